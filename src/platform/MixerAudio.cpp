#include "platform/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/WorkerThread.h"

std::mutex MixerAudio::finishedLock_;
std::vector<int> MixerAudio::finished_;

namespace {
constexpr int kChannels = 32;  // two music loops and plenty of effects at once
}

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The subsystem stays up for whoever shuts SDL down: quitting it here waits up to 100 ms for the
        // driver's device watcher, and the game would open its window that much later.
        throw std::runtime_error(std::string("no audio device: ") + Mix_GetError());
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    plays_.resize(size_t(Mix_AllocateChannels(kChannels)));
    finished_.reserve(plays_.size());
    finishing_.reserve(plays_.size());
    Mix_ChannelFinished(&MixerAudio::channelFinished);
}

MixerAudio::~MixerAudio() {
    converter_.reset();
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (Play& play : plays_)
        if (play.offsetChunk) Mix_FreeChunk(play.offsetChunk);
    for (auto& [id, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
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
    // The page's sounds are compressed, and there is no second thread to convert them on.
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) return 0;
    seconds_[id] = frameBytes_ && frequency_ ? double(loaded->alen) / frameBytes_ / frequency_ : 0.0;
    converted(id, loaded);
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
    Mix_Chunk* chunk = this->chunk(sound);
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
    Mix_Volume(mixerChannel, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    Play& play = plays_[size_t(mixerChannel)];
    // A play that ended on this mixer channel since the last pump ends now, before the channel is reused.
    if (play.id != 0) {
        ended_.push_back(play.id);
        if (play.offsetChunk) Mix_FreeChunk(play.offsetChunk);
    }
    play = {nextChannel_++, offsetChunk};
    return play.id;
}

MixerAudio::Play* MixerAudio::find(ChannelId id) {
    if (id == 0) return nullptr;
    auto it = std::find_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.id == id; });
    return it == plays_.end() ? nullptr : &*it;
}

void MixerAudio::setVolume(ChannelId channel, double volume) {
    if (Play* play = find(channel))
        Mix_Volume(int(play - plays_.data()), int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void MixerAudio::stop(ChannelId channel) {
    Play* play = find(channel);
    if (!play) return;
    release(*play);  // forget it first, so the finish notice that Mix_HaltChannel raises is not an end
    Mix_HaltChannel(int(play - plays_.data()));
}

bool MixerAudio::isPlaying(ChannelId channel) const { return const_cast<MixerAudio*>(this)->find(channel) != nullptr; }

void MixerAudio::release(Play& play) {
    // A halted chunk is no longer read by the mixer once Mix_HaltChannel has returned.
    if (play.offsetChunk) {
        Mix_HaltChannel(int(&play - plays_.data()));
        Mix_FreeChunk(play.offsetChunk);
    }
    play = {};
}

void MixerAudio::pump(double) {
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
}
