// The build's layers, read from the sources: app -> game -> engine -> platform -> SDL, arrows down only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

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
