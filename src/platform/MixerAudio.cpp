#include "platform/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/WorkerThread.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <filesystem>
#include <fstream>

#include "platform/SoundMaker.h"
#include "platform/sfx/Synth.h"

// A sound made afresh from its recipe, for the page's tests to hold against the desktop's file; the
// samples stay until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* zubo_sound_samples(const char* name, int* count) {
    static SoundMaker maker("/assets/sfx");
    static std::vector<int16_t> samples;
    samples = maker.has(name) ? maker.make(name).samples : std::vector<int16_t>{};
    *count = int(samples.size());
    return samples.data();
}

struct MixerAudio::Converting {
    SoundId sound = 0;
    std::vector<int16_t> samples;    // as made
    size_t frames = 0, done = 0;     // at the mixer's rate
    std::vector<int16_t> converted;  // interleaved, the mixer's channels
};
#endif

std::mutex MixerAudio::finishedLock_;
std::vector<int> MixerAudio::finished_;

namespace {
constexpr int kChannels = 32;  // two music loops and plenty of effects at once
#ifdef __EMSCRIPTEN__
constexpr int kMixRate = 44100, kMixChannels = 2, kMixFrames = 1024;
#else
// As the sounds are made: loading one is a copy, not a conversion, and keeps a quarter of the samples;
// SDL reaches the device's own rate as it plays. 512 frames are the same 23 ms of latency as 1024 at 44.1 kHz.
constexpr int kMixRate = 22050, kMixChannels = 1, kMixFrames = 512;
#endif

int mixerVolume(double volume) { return int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }
}

MixerAudio::MixerAudio() {
#ifndef __EMSCRIPTEN__
    openDevice();
#endif
}

void MixerAudio::openDevice() {
    if (deviceOpen_) return;
#ifdef __EMSCRIPTEN__
    if (silent_) return;
    try {
        openMixer();
        if (!recipeFolder_.empty()) makeMaker();
    } catch (const std::exception&) {
        silence();
        throw;
    }
#else
    openMixer();
#endif
}

void MixerAudio::openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixFrames) != 0) {
        // The subsystem stays up for whoever shuts SDL down: quitting it here waits up to 100 ms for the
        // driver's device watcher, and the game would open its window that much later.
        throw std::runtime_error(std::string("no audio device: ") + Mix_GetError());
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    deviceChannels_ = channels;
    // SDL chooses its sample converters on the first conversion, which the converter thread and a play
    // converting its own sound must not race into: a conversion built here chooses them first.
    SDL_AudioCVT warmUp;
    SDL_BuildAudioCVT(&warmUp, AUDIO_S16LSB, 1, 22050, format, Uint8(channels), frequency_);
    plays_.resize(size_t(Mix_AllocateChannels(kChannels)));
    finished_.reserve(plays_.size());
    finishing_.reserve(plays_.size());
    Mix_ChannelFinished(&MixerAudio::channelFinished);
    deviceOpen_ = true;
}

MixerAudio::~MixerAudio() {
    converter_.reset();
    if (!deviceOpen_) return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (Play& play : plays_)
        if (play.offsetChunk) Mix_FreeChunk(play.offsetChunk);
    for (auto& [id, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);  // a made sound's chunk leaves its samples to samples_
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::channelFinished(int mixerChannel) {
    std::lock_guard<std::mutex> lock(finishedLock_);
    finished_.push_back(mixerChannel);
}

Audio::SoundId MixerAudio::load(const std::string& path) {
    const SoundId id = SoundId(seconds_.size()) + 1;
#ifdef __EMSCRIPTEN__
    const std::filesystem::path file(path);
    long samples = -1;
    std::ifstream(file) >> samples;
    if (samples < 0) return 0;
    if (recipeFolder_.empty()) recipeFolder_ = file.parent_path().string();
    if (deviceOpen_ && !maker_ && !silent_) makeMaker();
    const std::string name = file.stem().string();
    if (maker_ && !maker_->has(name)) return 0;
    seconds_[id] = double(samples) / zubo::sfx::Synth::kSampleRate;
    names_[id] = name;
    ids_[name] = id;
    if (maker_) maker_->want(name);
#else
    const double seconds = wavSeconds(path);
    if (seconds < 0) return 0;
    seconds_[id] = seconds;
    paths_[id] = path;
    if (!converter_) converter_ = std::make_unique<WorkerThread>("zubo sounds");
    converter_->post([this, id, path] { converted(id, Mix_LoadWAV(path.c_str())); });
#endif
    return id;
}

void MixerAudio::converted(SoundId sound, Mix_Chunk* chunk) {
    std::lock_guard<std::mutex> lock(chunksLock_);
    if (!chunks_.emplace(sound, chunk).second && chunk) Mix_FreeChunk(chunk);  // the other thread's came first
}

Mix_Chunk* MixerAudio::chunk(SoundId sound) {
    if (!seconds_.count(sound)) return nullptr;
    {
        std::lock_guard<std::mutex> lock(chunksLock_);
        if (auto it = chunks_.find(sound); it != chunks_.end()) return it->second;
    }
    // Not converted yet: converted here and now rather than waiting for a converter that may not be running.
    converted(sound, Mix_LoadWAV(paths_[sound].c_str()));
    std::lock_guard<std::mutex> lock(chunksLock_);
    return chunks_[sound];
}

double MixerAudio::duration(SoundId sound) const {
    auto it = seconds_.find(sound);
    return it == seconds_.end() ? 0.0 : it->second;
}

Audio::ChannelId MixerAudio::play(SoundId sound, double startMs, int repeats, double volume) {
#ifdef __EMSCRIPTEN__
    if (!chunks_.count(sound)) {
        if (silent_ || !seconds_.count(sound)) return 0;
        if (maker_) maker_->hurry(names_[sound]);
        waiting_.push_back({nextChannel_, sound, startMs, repeats, volume});
        return nextChannel_++;
    }
#endif
    const ChannelId id = start(nextChannel_, chunk(sound), startMs, repeats, volume);
    if (id != 0) ++nextChannel_;
    return id;
}

Audio::ChannelId MixerAudio::start(ChannelId id, Mix_Chunk* chunk, double startMs, int repeats, double volume) {
    if (!chunk) return 0;
    Mix_Chunk* offsetChunk = nullptr;
    if (startMs > 0) {
        const Uint32 skip = Uint32(std::floor(startMs / 1000.0 * frequency_)) * Uint32(frameBytes_);
        if (skip >= chunk->alen) return 0;
        offsetChunk = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (!offsetChunk) return 0;
        chunk = offsetChunk;
    }
    const int mixerChannel = Mix_PlayChannel(-1, chunk, std::max(0, repeats));
    if (mixerChannel < 0) {
        if (offsetChunk) Mix_FreeChunk(offsetChunk);
        return 0;
    }
    Mix_Volume(mixerChannel, mixerVolume(volume));
    Play& play = plays_[size_t(mixerChannel)];
    // A play that ended on this mixer channel since the last pump ends now, before the channel is reused.
    if (play.id != 0) {
        ended_.push_back(play.id);
        if (play.offsetChunk) Mix_FreeChunk(play.offsetChunk);
    }
    play = {id, offsetChunk};
    return play.id;
}

MixerAudio::Play* MixerAudio::find(ChannelId id) {
    if (id == 0) return nullptr;
    auto it = std::find_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.id == id; });
    return it == plays_.end() ? nullptr : &*it;
}

void MixerAudio::setVolume(ChannelId channel, double volume) {
#ifdef __EMSCRIPTEN__
    if (Waiting* w = waiting(channel)) w->volume = volume;
    if (auto ramp = ramps_.find(channel); ramp != ramps_.end()) {
        ramp->second.volume = volume;
        volume *= ramp->second.reached();
    }
#endif
    if (Play* play = find(channel)) Mix_Volume(int(play - plays_.data()), mixerVolume(volume));
}

void MixerAudio::stop(ChannelId channel) {
#ifdef __EMSCRIPTEN__
    if (Waiting* w = waiting(channel)) {
        waiting_.erase(waiting_.begin() + (w - waiting_.data()));
        return;
    }
#endif
    Play* play = find(channel);
    if (!play) return;
    release(*play);  // forget it first, so the finish notice that Mix_HaltChannel raises is not an end
    Mix_HaltChannel(int(play - plays_.data()));
}

bool MixerAudio::isPlaying(ChannelId channel) const {
    auto* self = const_cast<MixerAudio*>(this);
#ifdef __EMSCRIPTEN__
    if (self->waiting(channel)) return true;
#endif
    return self->find(channel) != nullptr;
}

void MixerAudio::release(Play& play) {
    // A halted chunk is no longer read by the mixer once Mix_HaltChannel has returned.
    if (play.offsetChunk) {
        Mix_HaltChannel(int(&play - plays_.data()));
        Mix_FreeChunk(play.offsetChunk);
    }
    play = {};
}

void MixerAudio::pump([[maybe_unused]] double seconds) {
    finishing_.clear();
    {
        std::lock_guard<std::mutex> lock(finishedLock_);
        finishing_.swap(finished_);  // both lists keep their storage
    }
    for (int mixerChannel : finishing_) {
        if (mixerChannel < 0 || size_t(mixerChannel) >= plays_.size()) continue;
        Play& play = plays_[size_t(mixerChannel)];
        if (play.id == 0) continue;
        if (Mix_Playing(mixerChannel)) continue;  // a notice of an earlier play; a newer one runs there now
        const ChannelId id = play.id;
        release(play);
        ended_.push_back(id);
    }
#ifdef __EMSCRIPTEN__
    for (Waiting& w : waiting_) w.waited += seconds;
    rampUp(seconds);
    makeSounds();
    startWaiting();
#endif
}

#ifdef __EMSCRIPTEN__
// The recipes read, and the sounds loaded so far queued in the order loaded, those already asked to play
// first; one with no recipe is dropped.
void MixerAudio::makeMaker() {
    maker_ = std::make_unique<SoundMaker>(recipeFolder_);
    for (auto it = names_.begin(); it != names_.end();) {
        if (maker_->has(it->second)) {
            maker_->want(it->second);
            ++it;
            continue;
        }
        endWaiting([&](const Waiting& w) { return w.sound == it->first; });
        seconds_.erase(it->first);
        ids_.erase(it->second);
        it = names_.erase(it);
    }
    for (const Waiting& w : waiting_) maker_->hurry(names_[w.sound]);
}

void MixerAudio::silence() {
    silent_ = true;
    endWaiting([](const Waiting&) { return true; });
}

void MixerAudio::endWaiting(const std::function<bool(const Waiting&)>& which) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (!which(*it)) {
            ++it;
            continue;
        }
        ended_.push_back(it->id);
        it = waiting_.erase(it);
    }
}

MixerAudio::Waiting* MixerAudio::waiting(ChannelId id) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.id == id; });
    return it == waiting_.end() ? nullptr : &*it;
}

void MixerAudio::makeSounds() {
    if (!maker_) return;
    const uint64_t now = SDL_GetPerformanceCounter(), perSecond = SDL_GetPerformanceFrequency();
    if (lastSlice_ != 0 && double(now - lastSlice_) < kSliceEvery * double(perSecond)) return;
    const uint64_t until = now + uint64_t(kSlice * double(perSecond));
    while ((converting_ || maker_->busy()) && SDL_GetPerformanceCounter() < until) {
        if (converting_) convertSome();
        else if (auto made = maker_->step()) startConverting(ids_[made->name], std::move(made->samples));
    }
    lastSlice_ = SDL_GetPerformanceCounter();
}

void MixerAudio::startConverting(SoundId sound, std::vector<int16_t> samples) {
    auto c = std::make_unique<Converting>();
    c->sound = sound;
    c->frames = size_t(double(samples.size()) * frequency_ / zubo::sfx::Synth::kSampleRate);
    c->converted.resize(c->frames * size_t(deviceChannels_));
    c->samples = std::move(samples);
    converting_ = std::move(c);
}

// A slice of the sound being converted to the mixer's rate and channels (its 16-bit format is the one
// the sound is made in), by cubic interpolation; the last slice hands it to the mixer.
void MixerAudio::convertSome() {
    constexpr size_t kFrames = 8192;
    Converting& c = *converting_;
    const auto in = [&](long i) { return i >= 0 && size_t(i) < c.samples.size() ? double(c.samples[size_t(i)]) : 0.0; };
    const double step = zubo::sfx::Synth::kSampleRate / frequency_;
    const size_t end = std::min(c.frames, c.done + kFrames);
    for (size_t j = c.done; j < end; ++j) {
        const double t = double(j) * step;
        const long i = long(t);
        const double f = t - double(i), a = in(i - 1), b = in(i), d = in(i + 1), e = in(i + 2);
        const double y = b + 0.5 * f * (d - a + f * (2 * a - 5 * b + 4 * d - e + f * (3 * (b - d) + e - a)));
        const auto sample = int16_t(std::lround(std::clamp(y, -32768.0, 32767.0)));
        std::fill_n(c.converted.begin() + long(j) * deviceChannels_, deviceChannels_, sample);
    }
    c.done = end;
    if (c.done < c.frames) return;
    std::vector<int16_t>& kept = samples_[c.sound] = std::move(c.converted);
    converted(c.sound, Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(kept.data()), Uint32(kept.size() * sizeof(int16_t))));
    converting_.reset();
}

void MixerAudio::startWaiting() {
    for (size_t i = 0; i < waiting_.size();) {
        const Waiting w = waiting_[i];
        if (!chunks_.count(w.sound)) {
            ++i;
            continue;
        }
        waiting_.erase(waiting_.begin() + long(i));
        // A play that starts late fades in over about as long as it waited, so that it never starts at
        // once at the volume a fade has reached meanwhile.
        const bool late = w.waited > 0;
        if (start(w.id, chunks_[w.sound], w.startMs, w.repeats, late ? 0.0 : w.volume) == 0) ended_.push_back(w.id);
        else if (late) ramps_[w.id] = {std::clamp(w.waited, kShortestRamp, kLongestRamp), 0.0, w.volume};
    }
}

void MixerAudio::rampUp(double seconds) {
    for (auto it = ramps_.begin(); it != ramps_.end();) {
        Play* play = find(it->first);
        Ramp& ramp = it->second;
        ramp.elapsed += seconds;
        if (play) Mix_Volume(int(play - plays_.data()), mixerVolume(ramp.volume * ramp.reached()));
        it = !play || ramp.reached() >= 1 ? ramps_.erase(it) : std::next(it);
    }
}
#endif
