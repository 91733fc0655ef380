/*
 * Each override lets the silent audio do its work first, then notes the result under the sound's
 * file stem, so tests can ask what was played by name. Loading fills a map from sound id to name,
 * playing copies that name to the new channel, and stopping or ending removes the channel. The
 * list of calls is separate and keeps its entries after their channels are gone.
 */
#include "Fakes.h"

#include <filesystem>

Audio::SoundId RecordingAudio::load(const std::string& path) {
    const SoundId id = SilentAudio::load(path);
    if (id) names_[id] = std::filesystem::path(path).stem().string();
    return id;
}

// Names come out in order of sound id, since that is the map's key.
std::vector<std::string> RecordingAudio::loaded() const {
    std::vector<std::string> names;
    for (const auto& [id, name] : names_) names.push_back(name);
    return names;
}

Audio::ChannelId RecordingAudio::play(SoundId sound, double startMs, int repeats, double volume) {
    const ChannelId id = SilentAudio::play(sound, startMs, repeats, volume);
    // The count check keeps operator[] from adding an empty name for an unknown id, which loaded()
    // would then report.
    const std::string name = names_.count(sound) ? names_[sound] : "?";
    if (id) channels_[id] = name;
    calls.push_back({"play", name, id, volume, repeats});
    calls.back().value = volume;
    return id;
}

void RecordingAudio::setVolume(ChannelId channel, double volume) {
    SilentAudio::setVolume(channel, volume);
    calls.push_back({"volume", soundOf(channel), channel, volume, 0});
}

void RecordingAudio::stop(ChannelId channel) {
    SilentAudio::stop(channel);
    // Noted before the erase below, because soundOf() finds the name through the channel's entry.
    calls.push_back({"stop", soundOf(channel), channel, 0, 0});
    channels_.erase(channel);
}

void RecordingAudio::pump(double seconds) {
    SilentAudio::pump(seconds);
    for (ChannelId ended : ended_) channels_.erase(ended);
}

// Gives an empty string for a channel that was never noted, was stopped or has ended.
std::string RecordingAudio::soundOf(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? "" : it->second;
}

std::vector<std::string> RecordingAudio::played() const {
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (c.what == "play") out.push_back(c.sound);
    return out;
}

int RecordingAudio::playing(const std::string& name) const {
    int n = 0;
    for (const auto& [channel, sound] : channels_)
        if (sound == name && isPlaying(channel)) ++n;
    return n;
}
