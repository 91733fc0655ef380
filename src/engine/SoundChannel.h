#pragma once
#include <functional>

// One play of a sound. `onComplete` runs when the sound ends by itself (not when it is stopped), between
// frames.
class SoundChannel {
public:
    explicit SoundChannel(int hostId) : id(hostId) {}

    void stop();
    void setVolume(double volume);
    bool isPlaying() const;

    const int id;
    std::function<void()> onComplete;
};
