// SPDX-License-Identifier: GPL-3.0-or-later
// The plots' scales and the window's numbers with ordinary and with wild values.

#include "timing/window/plot_scale.h"
#include "timing/window/timing_text.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace orvalin::testing {
namespace {

// Checks the functions that pick a plot's scale and grid step, clamp a value and write it as text.
// They are called directly, with ordinary values and with ones such as NaN and infinity, so no
// window is needed. Comparisons are exact: a result that is merely close fails.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(OffsetScale, HoldsMostOffsetsAndLetsStraysAndNonNumbersSitAtTheEdge) {
    struct Case {
        const char* what;
        std::vector<double> offsets;
        double scale;
    };
    // Of the 102 values in the end, 100 are 4.0, so the scale stays at 10 although two lie far
    // outside it.
    std::vector<double> tight(100, 4.0);
    tight.push_back(900.0); // one stray hit does not flatten the rest
    tight.push_back(kInf);
    std::vector<double> wide(50, -30.0);
    const Case cases[] = {
        {"none", {}, 50.0},
        {"only non-numbers", {kNaN, kNaN}, 50.0},
        {"small", {1.0, -3.0, 2.0}, 10.0},
        {"just over a scale", {-24.0}, 50.0},
        {"strays and infinities", tight, 10.0},
        {"all early", wide, 50.0},
        {"all far beyond", {1e300, -1e300, kInf, -kInf}, 1000.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offsetScale(c.offsets), c.scale) << c.what;
}

TEST(NiceStep, CutsASpanIntoRoundSteps) {
    EXPECT_EQ(niceStep(120.0, 6), 20.0);
    EXPECT_EQ(niceStep(7.0, 3), 5.0);
    // In doubles 0.3 / 3 falls a hair below 0.1, yet the step has to be exactly the double 0.1.
    EXPECT_EQ(niceStep(0.3, 3), 0.1);
    for (double bad : {0.0, -5.0, kNaN, kInf})
        EXPECT_EQ(niceStep(bad, 4), 1.0) << bad;
}

TEST(ClampToRange, InfinitiesGoToTheirEdgeAndNaNToTheLowOne) {
    EXPECT_EQ(clampToRange(kInf, -50, 50), 50);
    EXPECT_EQ(clampToRange(-kInf, -50, 50), -50);
    // NaN fails every ordered comparison, so the edge it takes is a rule of its own.
    EXPECT_EQ(clampToRange(kNaN, -50, 50), -50);
    EXPECT_EQ(clampToRange(12.5, -50, 50), 12.5);
}

TEST(TimingText, SignsUnitsAndValuesNoRunShouldHave) {
    struct Case {
        double value;
        const char* signedMs;
        const char* plainMs;
        const char* tick;
    };
    // 3.25 here and -1.25 below are exact in binary, so they are true ties, which rounding to even
    // would turn into 3.2 and -1.2. plainMs() writes a dash for a value below zero, even for
    // -0.04, which signedMs() shows as 0.0.
    const Case cases[] = {
        {3.25, "+3.3 ms", "3.3 ms", "+3.3"}, // halves away from zero, everywhere alike
        {-0.84, "\u22120.8 ms", "\u2013", "\u22120.8"},
        {-0.04, "0.0 ms", "\u2013", "0"}, // shows as zero, so no sign
        {25.0, "+25.0 ms", "25.0 ms", "+25"},
        {kNaN, "\u2013", "\u2013", "\u2013"},
        {kInf, "\u2013", "\u2013", "\u2013"},
        {1e300, ">+9999.9 ms", ">9999.9 ms", ">+9999.9"},
        {-1e300, "<\u22129999.9 ms", "\u2013", "<\u22129999.9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signedMs(c.value), QString::fromUtf8(c.signedMs)) << c.value;
        EXPECT_EQ(plainMs(c.value), QString::fromUtf8(c.plainMs)) << c.value;
        EXPECT_EQ(signedTick(c.value), QString::fromUtf8(c.tick)) << c.value;
    }
    EXPECT_EQ(msPerMinute(-1.25), QString::fromUtf8("\u22121.3 ms/min"));
}

} // namespace
} // namespace orvalin::testing
