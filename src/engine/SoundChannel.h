#pragma once
#include <functional>

class Audio;

// One play of a sound. `onComplete` runs when the sound ends by itself (not when it is stopped), between
// frames.
class SoundChannel {
public:
    SoundChannel(int hostId, Audio& audio) : id_(hostId), audio_(audio) {}

    void stop();
    void setVolume(double volume);
    bool isPlaying() const;
    int id() const { return id_; }

    // The engine hands out a channel nobody holds any more for the next play.
    void reuse(int hostId) {
        id_ = hostId;
        onComplete = nullptr;
    }

    std::function<void()> onComplete;

private:
    int id_;
    Audio& audio_;
};
