#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/StoreWriter.h"
#include "Run.h"

using namespace std::chrono_literals;

namespace {
// Whether `work` ends on its own well before `limit`, the writer's merge gap, would have passed.
bool endsPromptly(std::function<void()> work) {
    auto done = std::async(std::launch::async, std::move(work));
    return done.wait_for(20s) == std::future_status::ready;
}
}  // namespace

// With a merge gap of an hour, changes after the first write wait to be merged, and still a flush or the
// end of the writer writes the latest at once.
TEST(StoreWriter, BurstsAreMergedYetAFlushOrTheEndWritesAtOnce) {
    Folder d;
    const std::string file = d.path + "/settings";
    int failures = 0;
    auto writer = std::make_unique<StoreWriter>(file, [&](const std::string&) { ++failures; }, [] {}, std::chrono::hours(1));
    writer->submit("first\n");
    writer->flush();
    EXPECT_EQ(readFile(file), "first\n");
    for (const char* text : {"second\n", "third\n", "fourth\n"}) writer->submit(text);
    std::this_thread::sleep_for(200ms);  // time enough for a writer that does not wait
    EXPECT_EQ(readFile(file), "first\n") << "a change right after a write waits for more to merge";
    ASSERT_TRUE(endsPromptly([&] { writer->flush(); }));
    EXPECT_EQ(readFile(file), "fourth\n");
    writer->submit("fifth\n");
    ASSERT_TRUE(endsPromptly([&] { writer.reset(); }));
    EXPECT_EQ(readFile(file), "fifth\n");
    EXPECT_EQ(failures, 0);
}
