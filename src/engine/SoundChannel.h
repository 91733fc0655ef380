#pragma once
#include <functional>

class Audio;

// One play of a sound. `onComplete` runs when the sound ends by itself (not when it is stopped), between
// frames.
class SoundChannel {
public:
    SoundChannel(int hostId, Audio& audio) : id(hostId), audio_(audio) {}

    void stop();
    void setVolume(double volume);
    bool isPlaying() const;

    const int id;
    std::function<void()> onComplete;

private:
    Audio& audio_;
};
