/*
 * Loads sound recipes from a folder and turns them into 16-bit samples, either whole or in small
 * steps. Names wait in a queue whose front is worked on by each step, while half-made sounds are
 * kept by name, so reordering the queue loses no work.
 */
#include "platform/SoundMaker.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/sfx/WavWriter.h"

namespace fs = std::filesystem;
using zubo::sfx::RecipeParser;
using zubo::sfx::SoundRecipe;

SoundMaker::SoundMaker(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".sfx") files.push_back(entry.path());
    if (error) throw std::runtime_error("cannot read the sound recipes in " + folder + ": " + error.message());
    // Directory order is unspecified; sorting fixes which recipe wins below.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        for (SoundRecipe& sound : RecipeParser().parseFile(file.string())) recipes_.push_back(std::move(sound));
    // A name defined twice keeps its last recipe.
    for (size_t i = 0; i < recipes_.size(); ++i) index_[recipes_[i].name] = i;
}

const SoundRecipe& SoundMaker::recipe(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) throw std::runtime_error("no recipe for the sound \"" + name + "\"");
    return recipes_[it->second];
}

void SoundMaker::want(const std::string& name) {
    // Called only for its throw, so an unknown name never enters the queue.
    recipe(name);
    if (asked_.insert(name).second) queue_.push_back(name);
}

void SoundMaker::hurry(const std::string& name) {
    auto it = std::find(queue_.begin(), queue_.end(), name);
    if (it == queue_.end() || it == queue_.begin()) return;
    queue_.erase(it);
    queue_.push_front(name);
}

// A sound needing three mixNote calls takes five steps: begin, three mixes, finish. Only the last
// returns it.
std::optional<SoundMaker::Made> SoundMaker::step() {
    if (queue_.empty()) return std::nullopt;
    const std::string& name = queue_.front();
    auto it = making_.find(name);
    if (it == making_.end()) {  // sizing the buffer is the first step
        making_.emplace(name, synth_.begin(recipe(name)));
        return std::nullopt;
    }
    if (!it->second.mixed()) {
        synth_.mixNote(it->second);
        return std::nullopt;
    }
    Made made{name, pcm(synth_.finish(it->second).samples)};
    making_.erase(it);
    // Popped last, because `name` refers to the queue's front element.
    queue_.pop_front();
    return made;
}

SoundMaker::Made SoundMaker::make(const std::string& name) const { return {name, pcm(synth_.render(recipe(name)).samples)}; }

std::vector<int16_t> SoundMaker::pcm(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), zubo::sfx::WavWriter::pcm16);
    return out;
}
