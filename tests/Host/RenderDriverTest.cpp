#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/RenderDriver.h"
#include "Run.h"

#ifdef __linux__
// A machine counts as having a graphics card only when a device the card's GL would open is there: a
// render node (a display node alone is not enough) or the proprietary driver's control device.
TEST(RenderDriver, AGraphicsCardIsARenderNodeOrADriversControlDevice) {
    struct Case {
        const char* what;
        std::vector<std::string> devices;
        bool card;
    };
    const Case cases[] = {
        {"no dri folder", {}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"a display node only", {"dri/card0"}, false},
        {"a render node", {"dri/card0", "dri/renderD128"}, true},
        {"a second render node alone", {"dri/renderD129"}, true},
        {"a control device", {"nvidiactl"}, true},
        {"a name that only starts alike", {"dri/render"}, false},
    };
    for (const Case& c : cases) {
        Folder dev;
        for (const std::string& name : c.devices) {
            if (const size_t slash = name.find('/'); slash != std::string::npos)
                mkdir((dev.path + "/" + name.substr(0, slash)).c_str(), 0755);
            if (name.back() != '/') close(open((dev.path + "/" + name).c_str(), O_CREAT | O_WRONLY, 0666));
        }
        EXPECT_EQ(RenderDriver::graphicsCardPresent(dev.path), c.card) << c.what;
    }
}

// A card the process may not open is no card to it (a user outside the card's group): its GL falls back to
// the processor as well. Root opens anything, so as root the look is taken by a child as nobody.
TEST(RenderDriver, ARenderNodeThatCannotBeOpenedIsNoCard) {
    Folder dev;
    chmod(dev.path.c_str(), 0755);
    mkdir((dev.path + "/dri").c_str(), 0755);
    close(open((dev.path + "/dri/renderD128").c_str(), O_CREAT | O_WRONLY, 0600));
    chmod((dev.path + "/dri/renderD128").c_str(), 0400);  // not writable, even by its owner
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(3);
        _exit(RenderDriver::graphicsCardPresent(dev.path) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the unopenable node counted as a card; 3: could not become nobody";
}
#endif
