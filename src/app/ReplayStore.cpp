/*
 * Writes the given settings into a newly made temporary folder and deletes the folder with the
 * object.
 */
#include "app/ReplayStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;

ReplayStore::ReplayStore(const InputScript::Settings& settings) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "zubo-replay-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with a terminator.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (ec || !::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the replay's settings in " + pattern);
    folder_ = name.data();
    std::ofstream file(folder_ + "/Zubo_config", std::ios::binary);
    file << KeyValueStore::serialise(settings);
    // Flushing makes a failed write show here.
    if (!file.flush()) {
        const std::string why = "cannot write the replay's settings in " + folder_;
        // The destructor does not run when the constructor throws, so the folder is removed here.
        fs::remove_all(folder_, ec);
        throw std::runtime_error(why);
    }
}

ReplayStore::~ReplayStore() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
}
