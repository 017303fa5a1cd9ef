// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/hit_matcher.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

// Two bars of 3/4 at 120 bpm with two clicks per beat; the second bar is muted.
std::vector<GridClick> twoBars() {
    std::vector<GridClick> grid;
    for (int k = 0; k < 12; ++k)
        grid.push_back({0.25 * k, k / 2, k / 2 % 3 + 1, k >= 6});
    return grid;
}

struct MatchCase {
    double time;
    bool matched;
    std::int64_t beat;
    int barPosition;
    bool muted;
    double offsetMs;
};

class HitMatcherCases : public testing::TestWithParam<MatchCase> {};

TEST_P(HitMatcherCases, TimesEachHitAgainstTheNearestClick) {
    const MatchCase& c = GetParam();
    const auto grid = twoBars();
    const auto hit = matchHit(grid, c.time);
    ASSERT_EQ(hit.has_value(), c.matched);
    if (!hit)
        return;
    EXPECT_EQ(hit->beat, c.beat);
    EXPECT_EQ(hit->barPosition, c.barPosition);
    EXPECT_EQ(hit->muted, c.muted);
    EXPECT_NEAR(hit->offsetMs, c.offsetMs, 1e-9);
    EXPECT_EQ(hit->time, c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, HitMatcherCases,
    testing::Values(MatchCase{0.0, true, 0, 1, false, 0.0},     // on the first click
                    MatchCase{-0.08, true, 0, 1, false, -80.0}, // early for the first click
                    MatchCase{-0.126, false, 0, 0, false, 0.0}, // before the run
                    MatchCase{0.31, true, 0, 1, false, 60.0},   // late on the subdivision
                    MatchCase{0.47, true, 1, 2, false, -30.0},  // early for beat 2
                    MatchCase{0.375, true, 0, 1, false, 125.0}, // halfway: the earlier click
                    MatchCase{1.62, true, 3, 1, true, 120.0},   // in the silent bar
                    MatchCase{2.83, true, 5, 3, true, 80.0},    // after the last click
                    MatchCase{2.9, false, 0, 0, false, 0.0}));  // after the run

TEST(HitMatcher, EmptyGridLoneClickAndNonsense) {
    EXPECT_FALSE(matchHit({}, 1.0));
    const std::vector<GridClick> lone{{2.0, 7, 2, false}};
    ASSERT_TRUE(matchHit(lone, 2.4));
    EXPECT_EQ(matchHit(lone, 2.4)->beat, 7);
    EXPECT_FALSE(matchHit(lone, 2.6));
    EXPECT_FALSE(matchHit(twoBars(), std::numeric_limits<double>::quiet_NaN()));
}

} // namespace
} // namespace orvalin
