// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/change_point.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace orvalin {
namespace {

TEST(VarianceChangePoint, FindsTheFirstLoudSampleUnderNoise) {
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    for (const std::size_t start : {20u, 100u, 391u}) {
        std::vector<float> window(400);
        for (std::size_t i = 0; i < window.size(); ++i)
            window[i] =
                noise(random) +
                (i >= start ? 0.5f * std::sin(0.3f * static_cast<float>(i - start) + 1.0f) : 0.0f);
        EXPECT_EQ(varianceChangePoint(window), start);
    }
}

TEST(VarianceChangePoint, SilenceBeforeAndShortWindowsAreHandled) {
    std::vector<float> window(64, 0.0f);
    for (std::size_t i = 30; i < window.size(); ++i)
        window[i] = (i % 2 == 0) ? 0.2f : -0.2f;
    EXPECT_EQ(varianceChangePoint(window), 30u);
    EXPECT_EQ(varianceChangePoint(std::span(window).first(10)), 0u);
    EXPECT_EQ(varianceChangePoint({}), 0u);
}

// Exact zeros, a faint trace, then the loud part: below the floor, the trace is as quiet as
// the zeros and the loud part starts the second part; without one, the trace does.
TEST(VarianceChangePoint, AFloorMakesEverythingQuieterAlike) {
    std::vector<float> window(200, 0.0f);
    for (std::size_t i = 100; i < 110; ++i)
        window[i] = (i % 2 == 0) ? 0.01f : -0.01f;
    for (std::size_t i = 140; i < window.size(); ++i)
        window[i] = (i % 2 == 0) ? 3.0f : -3.0f;
    EXPECT_EQ(varianceChangePoint(window, 8, 0.01), 140u);
    EXPECT_EQ(varianceChangePoint(window), 100u);
}

} // namespace
} // namespace orvalin
