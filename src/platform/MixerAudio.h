#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
class SoundMaker;
class WorkerThread;

// Sound through SDL2_mixer: every play is a chunk on a mixer channel. A play from an offset gets a chunk that
// views the samples from there; it is released once its channel has ended.
// A sound's length is read from its file at once; its samples are converted for the device on a background
// thread, in the order the sounds were loaded; a play that comes first converts its own sound at once, and
// the one finished first is kept.
// In a browser, where the game has no second thread, the sounds are made from their recipes between frames,
// a slice of a few milliseconds an animation frame, in the order loaded (a sound's file there, NAME.length
// beside the recipes, holds its length in samples); a play asked for before its sound is made moves it to
// the front, and starts between the frames after it is made, fading in to the volume it has by then.
// There the device opens, and the recipes are read, only when openDevice() is called: a page's first sound
// output takes tens of milliseconds to open, which its first frame need not wait for.
class MixerAudio : public Audio {
public:
    // Opens the audio device (in a browser, not yet); throws std::runtime_error when there is none.
    MixerAudio();
    ~MixerAudio() override;
    // Opens the device once; throws std::runtime_error when there is none, or, in a browser, when the
    // recipes cannot be read: its plays then end and later ones get no channel.
    void openDevice();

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
    void openMixer();
    static void channelFinished(int mixerChannel);
    Play* find(ChannelId id);
    ChannelId start(ChannelId id, Mix_Chunk* chunk, double startMs, int repeats, double volume);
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
    int deviceChannels_ = 0;
    bool deviceOpen_ = false;

    std::unique_ptr<WorkerThread> converter_;  // stopped first, while the rest is there

#ifdef __EMSCRIPTEN__
    struct Waiting {  // a play whose sound is not made yet
        ChannelId id;
        SoundId sound;
        double startMs;
        int repeats;
        double volume;
        double waited = 0;  // seconds
    };
    struct Ramp {  // a play that started late, fading in
        double seconds, elapsed, volume;
        double reached() const { return std::min(1.0, elapsed / seconds); }
    };
    static constexpr double kShortestRamp = 0.25, kLongestRamp = 0.5;  // seconds
    struct Converting;  // a sound made, on its way to the mixer's format
    // Work on the sounds for at most kSlice, once an animation frame: the frames it catches up on share it.
    static constexpr double kSlice = 0.004, kSliceEvery = 0.008;  // seconds
    Waiting* waiting(ChannelId id);
    void makeMaker();
    void silence();
    void endWaiting(const std::function<bool(const Waiting&)>& which);
    void startWaiting();
    void rampUp(double seconds);
    void makeSounds();
    void startConverting(SoundId sound, std::vector<int16_t> samples);
    void convertSome();
    std::vector<Waiting> waiting_;
    std::map<ChannelId, Ramp> ramps_;
    std::string recipeFolder_;           // beside the first sound loaded
    std::unique_ptr<SoundMaker> maker_;  // made once the device is open
    bool silent_ = false;                // the device or the recipes failed
    std::map<SoundId, std::string> names_;
    std::map<std::string, SoundId> ids_;
    std::map<SoundId, std::vector<int16_t>> samples_;  // what the chunks of made sounds play
    std::unique_ptr<Converting> converting_;
    uint64_t lastSlice_ = 0;  // performance counter
#endif

    static std::mutex finishedLock_;
    static std::vector<int> finished_;  // mixer channels, filled on the audio thread
};
