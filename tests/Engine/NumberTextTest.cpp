#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/NumberText.h"

namespace {
// What the store and the trace have always written: the fewest %g digits that read back the same.
std::string byPrintf(double value) {
    char buf[40];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return value == 0 ? "0" : buf;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}
}  // namespace

// Traces and stores written before must read the same: every number is written as printf wrote it.
TEST(NumberText, WritesEveryNumberAsPrintfsShortestRoundTrip) {
    const double chosen[] = {0.0, -0.0, 1.0, -3.0, 0.1, 0.5, 1.0 / 3, 2.0 / 3, 0.123456789012345678, 1e-5, 1.5e-7, 123456.789,
                             999999999999999.0, 1e15, 1.5e15, 9007199254740993.0, 1e21, 1e-300, 5e-324, 2.2250738585072014e-308,
                             0.30000000000000004, 1.7976931348623157e308, -0.016666666666666666, 0.9999999999999999};
    for (double v : chosen) EXPECT_EQ(NumberText::format(v), byPrintf(v)) << v;
    std::mt19937_64 bits(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 40000; ++i) {
        double v;
        const uint64_t raw = bits();
        std::memcpy(&v, &raw, sizeof v);
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(NumberText::format(v), byPrintf(v)) << raw;
        const double u = unit(bits) * (i % 7 == 0 ? 1e6 : 1.0);  // values like the game's: alphas, bar, volumes
        ASSERT_EQ(NumberText::format(u), byPrintf(u)) << u;
    }
}

TEST(NumberText, ReadsOnlyAWholeFiniteNumber) {
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {{"1.5", true}, {"-2", true}, {"", false}, {" 1", false}, {"1 ", false}, {"inf", false}, {"nan", false}, {"1x", false}};
    for (const Case& c : cases) EXPECT_EQ(NumberText::parse(c.text).has_value(), c.read) << c.text;
}
