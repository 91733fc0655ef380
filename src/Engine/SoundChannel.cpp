/*
 * Passes calls on to the host's audio under this channel's id; with no host or no audio, stopping
 * and setting the volume do nothing and the channel counts as not playing.
 */
#include "SoundChannel.h"

#include "Defs.h"
#include "Host/Audio.h"
#include "Host/HostServices.h"

void SoundChannel::stop() {
    if (Defs::host && Defs::host->audio) Defs::host->audio->stop(id);
}

void SoundChannel::setVolume(double volume) {
    if (Defs::host && Defs::host->audio) Defs::host->audio->setVolume(id, volume);
}

bool SoundChannel::isPlaying() const { return Defs::host && Defs::host->audio && Defs::host->audio->isPlaying(id); }
