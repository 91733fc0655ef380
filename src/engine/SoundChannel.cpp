#include "engine/SoundChannel.h"

#include "engine/Defs.h"
#include "platform/Audio.h"
#include "platform/HostServices.h"

void SoundChannel::stop() {
    if (Defs::host && Defs::host->audio) Defs::host->audio->stop(id);
}

void SoundChannel::setVolume(double volume) {
    if (Defs::host && Defs::host->audio) Defs::host->audio->setVolume(id, volume);
}

bool SoundChannel::isPlaying() const { return Defs::host && Defs::host->audio && Defs::host->audio->isPlaying(id); }
