/*
 * Stands in for sound output by counting each play's remaining seconds down. load() keeps only a
 * file's length, play() turns it into a time to run, and pump() moves channels whose time is up
 * into ended_. A stopped channel leaves playing_ without being added there.
 */
#include "platform/SilentAudio.h"

#include <algorithm>

Audio::SoundId SilentAudio::load(const std::string& path) {
    const double seconds = wavSeconds(path);
    if (seconds < 0) return 0;
    // Ids count from 1, keeping 0 free for a failed load.
    const SoundId id = SoundId(durations_.size()) + 1;
    durations_[id] = seconds;
    return id;
}

double SilentAudio::duration(SoundId sound) const {
    auto it = durations_.find(sound);
    return it == durations_.end() ? 0.0 : it->second;
}

SilentAudio::Playing* SilentAudio::find(ChannelId channel) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.channel == channel; });
    return it == playing_.end() ? nullptr : &*it;
}

const SilentAudio::Playing* SilentAudio::find(ChannelId channel) const {
    return const_cast<SilentAudio*>(this)->find(channel);
}

Audio::ChannelId SilentAudio::play(SoundId sound, double startMs, int repeats, double volume) {
    auto it = durations_.find(sound);
    if (it == durations_.end()) return 0;
    const double pass = it->second;
    // The offset shortens only the first pass: a 2 s sound from 500 ms with 1 repeat runs 1.5 + 2
    // = 3.5 s. A start past the end without repeats leaves 0, which the next pump() ends.
    const double remaining = std::max(0.0, pass - startMs / 1000.0) + pass * std::max(0, repeats);
    const ChannelId id = nextChannel_++;
    playing_.push_back({id, remaining, std::clamp(volume, 0.0, 1.0)});
    return id;
}

void SilentAudio::setVolume(ChannelId channel, double volume) {
    if (Playing* p = find(channel)) p->volume = std::clamp(volume, 0.0, 1.0);
}

void SilentAudio::stop(ChannelId channel) {
    std::erase_if(playing_, [&](const Playing& p) { return p.channel == channel; });
}

bool SilentAudio::isPlaying(ChannelId channel) const { return find(channel) != nullptr; }

double SilentAudio::volume(ChannelId channel) const {
    const Playing* p = find(channel);
    return p ? p->volume : 0.0;
}

void SilentAudio::pump(double seconds) {
    for (Playing& p : playing_) {
        p.remaining -= seconds;
        if (p.remaining <= 0) ended_.push_back(p.channel);
    }
    std::erase_if(playing_, [](const Playing& p) { return p.remaining <= 0; });
}
