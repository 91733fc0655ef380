#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
class WorkerThread;

// Sound through SDL2_mixer: every play is a chunk on a mixer channel. A play from an offset gets a chunk that
// views the samples from there; it is released once its channel has ended.
// A sound's length is read from its file at once; its samples are converted for the device on a background
// thread, in the order the sounds were loaded; a play that comes first converts its own sound at once, and
// the one finished first is kept.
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
    void converted(SoundId sound, Mix_Chunk* chunk);  // null when the file could not be read
    Mix_Chunk* chunk(SoundId sound);                   // converted here when the converter has not yet

    std::map<SoundId, double> seconds_;
    std::map<SoundId, std::string> paths_;
    std::mutex chunksLock_;
    std::map<SoundId, Mix_Chunk*> chunks_;  // filled by the converter
    std::vector<Play> plays_;     // by mixer channel
    std::vector<int> finishing_;  // the audio thread's finish notices, taken over by pump()
    ChannelId nextChannel_ = 1;
    int frequency_ = 0;
    int frameBytes_ = 0;

    std::unique_ptr<WorkerThread> converter_;  // stopped first, while the rest is there

    static std::mutex finishedLock_;
    static std::vector<int> finished_;  // mixer channels, filled on the audio thread
};
