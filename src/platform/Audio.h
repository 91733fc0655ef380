#pragma once
#include <string>
#include <vector>

// Sound playback on channels. A sound is loaded once and played any number of times; each play gets a
// channel handle that stays valid (and reports not playing) after the sound has ended, so a handle can be
// asked about long after the fact. Ends are learnt between frames, on the main thread, through pump().
class Audio {
public:
    using SoundId = int;    // 0 is no sound
    using ChannelId = int;  // 0 is no channel

    virtual ~Audio() = default;

    virtual SoundId load(const std::string& path) = 0;  // 0 when the file cannot be read
    virtual double duration(SoundId sound) const = 0;    // seconds of one pass

    // Plays from `startMs` into the sound, `repeats` further passes after the first; 0 when no channel is free.
    virtual ChannelId play(SoundId sound, double startMs, int repeats, double volume) = 0;
    virtual void setVolume(ChannelId channel, double volume) = 0;
    virtual void stop(ChannelId channel) = 0;
    virtual bool isPlaying(ChannelId channel) const = 0;

    // Between frames: `seconds` of game time have passed; collects the channels that ended since.
    virtual void pump(double seconds) = 0;
    // Hands over the channels that ended into `into` (cleared first); the two lists swap storage, so
    // steady play allocates nothing.
    void takeEnded(std::vector<ChannelId>& into) {
        into.clear();
        into.swap(ended_);
    }

    // The length of a WAV file in seconds, read without an audio device; negative when it cannot be read.
    static double wavSeconds(const std::string& path);

protected:
    std::vector<ChannelId> ended_;
};
