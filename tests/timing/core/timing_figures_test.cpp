// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/timing_figures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

// Both tests feed hand-made hits to runFigures and check the mean, spread, drift and per-position
// bias it returns, once for the whole run and once for the muted beats alone. The first uses four
// hits small enough to work out by hand; the second covers runs too short for a spread or a slope.
TEST(TimingFigures, MeanSpreadDriftAndBiasPerPosition) {
    // Offsets +10, -10, +20, +20 at bar positions 1, 2, 1, 2, one second apart; the last two
    // in muted beats.
    const std::vector<TimedHit> hits{{0.0, 0, 1, false, 10.0},
                                     {1.0, 1, 2, false, -10.0},
                                     {2.0, 2, 1, true, 20.0},
                                     {3.0, 3, 2, true, 20.0}};
    const RunFigures f = runFigures(hits);
    EXPECT_EQ(f.all.hits, 4u);
    EXPECT_DOUBLE_EQ(f.all.meanMs, 10.0);
    // The deviations from the mean are 0, -20, 10 and 10, so their squares sum to 600, divided by
    // one less than the number of hits.
    EXPECT_NEAR(f.all.spreadMs, std::sqrt(600.0 / 3.0), 1e-12);
    // The least-squares line through the four points rises 6 ms per second.
    EXPECT_NEAR(f.all.driftMsPerMinute, 360.0, 1e-9);
    // Each entry is position, hit count and mean: position 1 averages 10 and 20, position 2
    // averages -10 and 20.
    EXPECT_EQ(f.all.bias, (std::vector<PositionBias>{{1, 2, 15.0}, {2, 2, 5.0}}));

    EXPECT_EQ(f.muted.hits, 2u);
    EXPECT_DOUBLE_EQ(f.muted.meanMs, 20.0);
    EXPECT_DOUBLE_EQ(f.muted.spreadMs, 0.0);
    EXPECT_NEAR(f.muted.driftMsPerMinute, 0.0, 1e-9);
    EXPECT_EQ(f.muted.bias, (std::vector<PositionBias>{{1, 1, 20.0}, {2, 1, 20.0}}));
}

TEST(TimingFigures, TooFewHitsGiveZeroesNotNonsense) {
    const RunFigures none = runFigures({});
    EXPECT_EQ(none.all.hits, 0u);
    EXPECT_EQ(none.all.meanMs, 0.0);
    EXPECT_TRUE(none.all.bias.empty());

    // With one hit the spread's divisor would be zero and no line has a slope, so both must come
    // out as exactly 0.
    const std::vector<TimedHit> one{{4.0, 8, 1, false, -12.5}};
    const RunFigures single = runFigures(one);
    EXPECT_EQ(single.all.meanMs, -12.5);
    EXPECT_EQ(single.all.spreadMs, 0.0);
    EXPECT_EQ(single.all.driftMsPerMinute, 0.0);
    EXPECT_EQ(single.muted.hits, 0u);
}

} // namespace
} // namespace orvalin
