#pragma once
#include <map>
#include <vector>

#include "platform/Audio.h"

// Plays nothing but keeps the same channel bookkeeping, ending each play after its real duration counted in
// game time, so the game behaves as it would with sound.
class SilentAudio : public Audio {
public:
    SoundId load(const std::string& path) override;
    double duration(SoundId sound) const override;
    ChannelId play(SoundId sound, double startMs, int repeats, double volume) override;
    void setVolume(ChannelId channel, double volume) override;
    void stop(ChannelId channel) override;
    bool isPlaying(ChannelId channel) const override;
    void pump(double seconds) override;

    double volume(ChannelId channel) const;  // of a playing channel, else 0

private:
    struct Playing {
        ChannelId channel;
        double remaining;
        double volume;
    };
    Playing* find(ChannelId channel);
    const Playing* find(ChannelId channel) const;

    std::map<SoundId, double> durations_;
    std::vector<Playing> playing_;  // in channel order, as channels are numbered upwards; reused storage
    ChannelId nextChannel_ = 1;
};
