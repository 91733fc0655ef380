// The build's layers, read from the sources: app -> game -> engine -> platform -> SDL, arrows down only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = ZUBO_SOURCE_DIR;
const std::map<std::string, int> kLayers = {{"platform", 0}, {"engine", 1}, {"game", 2}, {"app", 3}};

// Every include of every file under src/: the file's own layer, and the include's text.
struct Include {
    std::string file;
    std::string layer;
    std::string target;
    bool quoted;
};

std::vector<Include> includesOfSrc() {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), kSource / "src");
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include))
                out.push_back({("src" / rel).string(), rel.begin()->string(), m[2], m[1] == "\""});
    }
    return out;
}

TEST(Layers, EverySourceFileLivesInALayer) {
    for (const auto& entry : fs::directory_iterator(kSource / "src"))
        EXPECT_TRUE(entry.is_directory() && kLayers.count(entry.path().filename().string()))
            << entry.path() << " is outside the layers' folders";
}

TEST(Layers, OnlyThePlatformIncludesSdl) {
    const std::vector<Include> all = includesOfSrc();
    ASSERT_GT(all.size(), 500u);
    for (const Include& i : all)
        if (i.target.rfind("SDL", 0) == 0) {
            EXPECT_EQ(i.layer, "platform") << i.file << " includes " << i.target;
        }
}

TEST(Layers, IncludesNameTheirLayerAndPointDown) {
    for (const Include& i : includesOfSrc()) {
        if (!i.quoted) continue;
        const std::string top = i.target.substr(0, i.target.find('/'));
        ASSERT_TRUE(kLayers.count(top)) << i.file << " includes \"" << i.target << "\" without its layer's path";
        EXPECT_LE(kLayers.at(top), kLayers.at(i.layer)) << i.file << " (" << i.layer << ") reaches up to " << i.target;
        EXPECT_TRUE(fs::exists(kSource / "src" / i.target)) << i.file << " includes a missing " << i.target;
    }
}

// Inside the game: core (grid, creature, time bar, overlay) <- run (state base, sequencer) <- mini-games
// and screens, side by side <- the root (the table of states, the game). Each mini-game's folder sees only
// itself, the shared parts in common/ and the mini-game base.
struct GamePlace {
    int level;            // 0 core, 1 run, 2 mini-games and screens, 3 the root
    std::string kind;     // "core", "run", "minigames", "screens" or "" for the root
    std::string folder;   // a mini-game's folder, "common", or "" for the base and elsewhere
};

GamePlace placeInGame(const std::string& pathFromSrc) {
    std::vector<std::string> parts;
    for (const auto& part : fs::path(pathFromSrc)) parts.push_back(part.string());
    if (parts.size() <= 2) return {3, "", ""};
    const std::string& kind = parts[1];
    const int level = kind == "core" ? 0 : kind == "run" ? 1 : 2;
    return {level, kind, kind == "minigames" && parts.size() > 3 ? parts[2] : ""};
}

TEST(Layers, InsideTheGameIncludesPointFromTheRootDownToTheCore) {
    int seen = 0;
    for (const Include& i : includesOfSrc()) {
        if (i.layer != "game" || i.target.rfind("game/", 0) != 0) continue;
        ++seen;
        const GamePlace from = placeInGame(i.file.substr(4)), to = placeInGame(i.target);
        EXPECT_LE(to.level, from.level) << i.file << " reaches up to " << i.target;
        if (from.level == 2 && to.level == 2) {
            EXPECT_EQ(from.kind, to.kind) << i.file << " reaches across to " << i.target;
            const bool ownOrShared = to.folder.empty() || to.folder == from.folder || (to.folder == "common" && !from.folder.empty());
            EXPECT_TRUE(ownOrShared) << i.file << " reaches into another mini-game: " << i.target;
        }
    }
    EXPECT_GT(seen, 200);
}

// A checkout on a disk that ignores case (the default on Windows and macOS) would merge such paths.
TEST(Layers, NoTwoPathsDifferOnlyInCase) {
    std::map<std::string, std::string> seen;
    for (const char* top : {"src", "tests", "assets", "bench", "tools", "scripts", "web", "packaging", "docs"}) {
        if (!fs::exists(kSource / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / top)) {
            const std::string path = fs::relative(entry.path(), kSource).string();
            std::string folded = path;
            std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
            auto [it, added] = seen.emplace(folded, path);
            EXPECT_TRUE(added) << path << " and " << it->second << " differ only in case";
        }
    }
}

}  // namespace
