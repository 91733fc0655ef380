#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sfx/Recipe.h"
#include "platform/sfx/Synth.h"

// The game's sounds made from their recipes a step at a time (a note, or the finishing touches), for a page
// that has one thread and must not hold a frame up. Sounds are made in the order asked for; one needed now
// can be moved to the front, and the one it overtook goes on later from where it was.
class SoundMaker {
public:
    struct Made {
        std::string name;
        std::vector<int16_t> samples;  // mono at Synth::kSampleRate, as the sound's WAV file holds them
    };

    // Reads every recipe file (*.sfx) of `folder`; throws std::runtime_error quoting a malformed line.
    explicit SoundMaker(const std::string& folder);

    bool has(const std::string& name) const { return index_.count(name) != 0; }
    // Queues a sound behind the others; one asked for before is not queued again.
    void want(const std::string& name);
    // Moves a queued sound to the front.
    void hurry(const std::string& name);
    bool busy() const { return !queue_.empty(); }
    // One step of the sound at the front; the sound, when this step finished it.
    std::optional<Made> step();
    // A whole sound at once, apart from the queue.
    Made make(const std::string& name) const;

private:
    static std::vector<int16_t> pcm(const std::vector<float>& samples);
    const zubo::sfx::SoundRecipe& recipe(const std::string& name) const;

    zubo::sfx::Synth synth_;
    std::vector<zubo::sfx::SoundRecipe> recipes_;
    std::map<std::string, size_t> index_;  // name -> recipes_
    std::deque<std::string> queue_;
    std::set<std::string> asked_;  // queued once, made or not
    std::map<std::string, zubo::sfx::Synth::Rendering> making_;  // begun, by name
};
