#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

// Sound through SDL2_mixer: every play is a chunk on a mixer channel. A play from an offset gets a chunk that
// views the samples from there; it is released once its channel has ended.
class MixerAudio : public Audio {
public:
    // Opens the audio device; throws std::runtime_error when there is none.
    MixerAudio();
    ~MixerAudio() override;

    SoundId load(const std::string& path) override;
    double duration(SoundId sound) const override;
    ChannelId play(SoundId sound, double startMs, int repeats, double volume) override;
    void setVolume(ChannelId channel, double volume) override;
    void stop(ChannelId channel) override;
    bool isPlaying(ChannelId channel) const override;
    void pump(double seconds) override;

private:
    // What plays on one mixer channel.
    struct Play {
        ChannelId id = 0;                  // 0 when nothing of ours plays there
        Mix_Chunk* offsetChunk = nullptr;  // owned, or null when the sound's own chunk plays
    };
    static void channelFinished(int mixerChannel);
    Play* find(ChannelId id);
    void release(Play& play);

    std::map<SoundId, Mix_Chunk*> chunks_;
    std::vector<Play> plays_;     // by mixer channel
    std::vector<int> finishing_;  // the audio thread's finish notices, taken over by pump()
    ChannelId nextChannel_ = 1;
    int frequency_ = 0;
    int frameBytes_ = 0;

    static std::mutex finishedLock_;
    static std::vector<int> finished_;  // mixer channels, filled on the audio thread
};
