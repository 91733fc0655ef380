/*
 * Installs the build into a temporary prefix, checks that the expected files arrived, then plays a
 * short headless session from the installed copy and looks for its screenshot.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Run.h"

namespace fs = std::filesystem;

// The installed game runs from its prefix, finding its assets beside its binary, not in the build tree.
TEST(Install, TheInstalledBinaryRunsFromItsPrefix) {
    const std::string prefix = tempFolder();
    // The folder holding the built binary is passed as the build tree, so it must be the one CMake
    // configured.
    const auto install = run("cmake --install \"" + fs::path(ZUBO_BINARY).parent_path().string() + "\" --prefix " + prefix + " >/dev/null");
    ASSERT_EQ(install.status, 0) << install.err;
    for (const char* file : {"bin/zubo", "share/zubo/assets/gfx/gfx_oldTV.svg", "share/zubo/assets/sfx/sfx_yes.wav",
                             "share/zubo/assets/fnt_gameFont.ttf", "share/zubo/assets/fnt_gameFont.LICENSE.txt", "share/doc/zubo/LICENSE", "share/applications/zubo.desktop",
                             "share/metainfo/io.zubo.Zubo.metainfo.xml", "share/icons/hicolor/256x256/apps/zubo.png",
                             "share/icons/hicolor/scalable/apps/zubo.svg"})
        EXPECT_TRUE(fs::exists(prefix + "/" + file)) << file;
    // Unsetting ZUBO_ASSETS keeps a value from the caller's environment from reaching the game.
    // The screenshot is asked for on frame 30, the last one run.
    const auto r = run("env -u ZUBO_ASSETS " + prefix + "/bin/zubo --headless --frames 30 --store " + prefix +
                       "/store --screenshot 30:" + prefix + "/s.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(prefix + "/s.png"));
    fs::remove_all(prefix);
}
