#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <regex>

#include "app/FrameTrace.h"

// A trace is read by JSON tools: every number in it is a JSON number that reads back as the value it
// stands for, whatever the value (a fade's residue can be tiny), and what JSON cannot hold is null.
TEST(FrameTrace, EveryNumberIsAJsonNumberThatReadsBackTheSame) {
    const std::regex jsonNumber(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
    const double values[] = {0, 1, -2, 0.5, 0.1 + 0.2, 1.0 / 3, 5e-05, 1.3877787807814457e-16, 1e21, 123456789012345678.0};
    for (double v : values) {
        const std::string text = FrameTrace::number(v);
        EXPECT_TRUE(std::regex_match(text, jsonNumber)) << v << " written as " << text;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(FrameTrace::number(v), "null") << v;
}
