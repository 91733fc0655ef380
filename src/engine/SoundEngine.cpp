/*
 * Plays looping menu and game music and one-shot effects through the host's audio. Both kinds go
 * through start(), which gets an id from the host and wraps it in a channel from a reused pool.
 * For a fade, startMusic and stopMusic only set the volume, direction and flag; fadeMusic() must
 * then be called repeatedly to carry it out. When channels end by themselves, channelsEnded() lets
 * go of effects and runs the callbacks.
 */
#include "engine/SoundEngine.h"

#include <algorithm>

#include "engine/StoredSettings.h"
#include "platform/AssetLibrary.h"
#include "platform/Audio.h"
#include "platform/EventLog.h"
#include "platform/HostServices.h"

namespace {
// Volume change per fadeMusic() call. A fade-in starts at 0.07 and reaches full on the 14th call
// (15 x 0.07 = 1.05); a fade-out from 1 falls below 0 and stops on the 15th.
constexpr double kFadeStep = 0.07;
constexpr int kMusicRepeats = 10000;  // a loop plays for as long as anyone will listen
}  // namespace

SoundEngine::SoundEngine(HostServices& host, StoredSettings& settings) : host_(host), settings_(settings) {
    // The cast drops fractions, so a stored 0.5, which the setting's range admits, counts as off.
    musicVolume = int(settings_.get(Stored::Music));
    soundsVolume = int(settings_.get(Stored::Sound));
    musicMenu_ = createSound("snd_musicMenu1");
}

Sound* SoundEngine::createSound(const std::string& name) {
    auto it = library_.find(name);
    if (it != library_.end()) return it->second.get();
    // Without audio or assets the sound is still made, with id 0 and length 0, so callers get a
    // usable pointer either way.
    int id = 0;
    double length = 0;
    if (host_.audio && host_.assets) {
        id = host_.audio->load(host_.assets->soundPath(name));
        length = host_.audio->duration(id);
    }
    auto sound = std::make_unique<Sound>(name, id, length);
    // Taken before the move empties the unique_ptr. It stays valid because the map owns the object
    // and no entry is erased or replaced.
    Sound* raw = sound.get();
    library_[name] = std::move(sound);
    return raw;
}

std::shared_ptr<SoundChannel> SoundEngine::start(Sound* sound, double startMs, int repeats, double volume) {
    if (!sound || !host_.audio) return nullptr;
    const int id = host_.audio->play(sound->id, startMs, repeats, volume);
    // Id 0 means that nothing started, so no event is recorded and no channel is used up.
    if (id == 0) return nullptr;
    if (host_.events && host_.events->enabled()) host_.events->record("sound " + sound->name);
    return freeChannel(id);
}

// A use count of 1 means that only channels_ holds the channel. The caller must copy the returned
// pointer at once: the copy marks the channel as taken, and the reference itself may dangle when
// the vector grows.
const std::shared_ptr<SoundChannel>& SoundEngine::freeChannel(int hostId) {
    for (const std::shared_ptr<SoundChannel>& channel : channels_)
        if (channel.use_count() == 1) {  // stopped or ended, and let go by whoever played it
            channel->reuse(hostId);
            return channel;
        }
    return channels_.emplace_back(std::make_shared<SoundChannel>(hostId, *host_.audio));
}

void SoundEngine::loadGameMusic(const std::string& name) {
    // Loading only selects the loop. One already playing goes on, and the new one is heard at the
    // next start.
    if (name == musicGameName_) return;
    musicGame_ = createSound(name);
    musicGameName_ = name;
}

void SoundEngine::startMusic(Sound* music, std::shared_ptr<SoundChannel>& channel, double& volume, double& speed,
                             bool& fading, bool fade) {
    // A channel still held, even one fading out, keeps a second loop from starting over it.
    if (channel || musicVolume == 0) return;
    if (fade) {
        volume = kFadeStep;
        speed = kFadeStep;
        fading = true;
        // If the host starts nothing, the channel stays null and the next fadeStep lowers the
        // fading flag.
        channel = start(music, 0, kMusicRepeats, volume);
    } else {
        channel = start(music, 0, kMusicRepeats, musicVolume);
    }
}

void SoundEngine::stopMusic(std::shared_ptr<SoundChannel>& channel, double& volume, double& speed, bool& fading,
                            bool fade) {
    if (!channel) return;
    fading = fade;
    volume = musicVolume;  // a fade-out always starts from full volume
    if (fade) {
        speed = -kFadeStep;
    } else {
        channel->stop();
        // Letting go of the channel is what allows freeChannel to reuse it and startMusic to start
        // again.
        channel.reset();
    }
}

void SoundEngine::playGameMusic(bool on, bool fade) {
    if (!musicGame_) return;
    if (on)
        startMusic(musicGame_, gameChannel_, gameVolume_, gameFadeSpeed_, isFadeGameMusic_, fade);
    else
        stopMusic(gameChannel_, gameVolume_, gameFadeSpeed_, isFadeGameMusic_, fade);
}

void SoundEngine::playMenuMusic(bool on, bool fade) {
    if (on)
        startMusic(musicMenu_, menuChannel_, menuVolume_, menuFadeSpeed_, isFadeMenuMusic_, fade);
    else
        stopMusic(menuChannel_, menuVolume_, menuFadeSpeed_, isFadeMenuMusic_, fade);
}

void SoundEngine::fadeInGameMusic() { playGameMusic(true, true); }
void SoundEngine::startGameMusic() { playGameMusic(true, false); }
void SoundEngine::fadeOutGameMusic() { playGameMusic(false, true); }
void SoundEngine::stopGameMusic() { playGameMusic(false, false); }
void SoundEngine::fadeInMenuMusic() { playMenuMusic(true, true); }
void SoundEngine::fadeOutMenuMusic() { playMenuMusic(false, true); }
void SoundEngine::stopMenuMusic() { playMenuMusic(false, false); }

void SoundEngine::resumeGameMusic() {
    if (musicVolume != 0 && oneSound_) fadeInGameMusic();
}

// Moves one fade a step on. Strictly between 0 and full the new volume is simply applied; beyond
// either end the fade is over, and the music stays at full or is stopped and released. With
// `inclusive`, a volume of exactly full still counts as fading, so that fade ends one call later.
void SoundEngine::fadeStep(std::shared_ptr<SoundChannel>& channel, double& volume, double speed, bool& fading,
                           bool inclusive) {
    if (!fading) return;
    volume += speed;
    if (!channel) {  // music was switched off during the fade
        fading = false;
        return;
    }
    const double full = musicVolume;
    if (volume > 0 && (volume < full || (inclusive && volume <= full))) {
        channel->setVolume(volume);
        return;
    }
    fading = false;
    if (volume >= full) {
        channel->setVolume(full);
    } else {
        channel->stop();
        channel.reset();
    }
}

void SoundEngine::fadeMusic() {
    fadeStep(gameChannel_, gameVolume_, gameFadeSpeed_, isFadeGameMusic_, false);
    fadeStep(menuChannel_, menuVolume_, menuFadeSpeed_, isFadeMenuMusic_, true);
}

void SoundEngine::toggleMusic() {
    if (musicVolume == 0) {
        // Must come before the fade-in, since startMusic does nothing while musicVolume is 0.
        musicVolume = 1;
        fadeInMenuMusic();
    } else {
        musicVolume = 0;
        stopGameMusic();
        stopMusic(menuChannel_, menuVolume_, menuFadeSpeed_, isFadeMenuMusic_, false);
    }
    settings_.set(Stored::Music, musicVolume);
}

void SoundEngine::toggleSounds() {
    if (soundsVolume == 0) {
        soundsVolume = 1;
    } else {
        soundsVolume = 0;
        clear();
    }
    settings_.set(Stored::Sound, soundsVolume);
}

std::shared_ptr<SoundChannel> SoundEngine::playSound(Sound* sound, double startMs, double volume, int repeats) {
    // Null is a normal result here, with effects switched off or a volume of 0, so callers must
    // check before using the channel.
    if (!sound || soundsVolume == 0 || volume == 0) return nullptr;
    volume = std::min(volume, 1.0);
    auto channel = start(sound, startMs, repeats, volume);
    // This second reference keeps the channel from being reused, even if the caller drops its own,
    // until clear() or channelsEnded() removes it.
    if (channel) sounds_.push_back(channel);
    return channel;
}

void SoundEngine::clear() {
    for (auto& channel : sounds_) channel->stop();
    sounds_.clear();
}

void SoundEngine::stopAll() {
    stopMusic(menuChannel_, menuVolume_, menuFadeSpeed_, isFadeMenuMusic_, false);
    stopMusic(gameChannel_, gameVolume_, gameFadeSpeed_, isFadeGameMusic_, false);
    clear();
}

void SoundEngine::channelsEnded(const std::vector<int>& ids) {
    for (int id : ids) {
        auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c->id() == id; });
        // An id that belongs to no channel in the pool is skipped.
        if (it == channels_.end()) continue;
        SoundChannel* channel = it->get();
        // A finished effect needs no stopping any more.
        std::erase_if(sounds_, [&](const auto& c) { return c.get() == channel; });
        if (channel->onComplete) channel->onComplete();
    }
}
