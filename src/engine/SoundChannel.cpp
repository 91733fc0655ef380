/*
 * Forwards each call to the host's audio under the channel's current id, which reuse() can change.
 */
#include "engine/SoundChannel.h"

#include "platform/Audio.h"

void SoundChannel::stop() {
    audio_.stop(id_);
}

void SoundChannel::setVolume(double volume) {
    audio_.setVolume(id_, volume);
}

bool SoundChannel::isPlaying() const { return audio_.isPlaying(id_); }
