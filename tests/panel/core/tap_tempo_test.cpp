// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/rounding.h"
#include "panel/core/tap_tempo.h"
#include "simulated_time.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace orvalin {
namespace {

using namespace std::chrono_literals;

// Checks the path from tap times to a tempo: a gap is rounded to whole milliseconds, the
// milliseconds become a tempo, and the tempos in the list are averaged. These divisions all round
// to nearest with halves to even, so the rounding helper is tested first, then the two
// conversions, and last whole tap sequences on a fake clock. A tap too far from the pace so far
// empties the list and returns nothing.
TEST(DivideRoundHalfEven, RoundsToNearestAndHalvesToEven) {
    // Near the top of the range, doubling a remainder to compare it with the divisor would
    // overflow: (kMax - 1) / kMax leaves kMax - 1. kMax / 2 ends in a half and truncates to 2^62 -
    // 1, which is odd, so it goes up.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t numerator, denominator, expected;
    };
    for (const Case& c : std::vector<Case>{
             {5, 2, 2},
             {7, 2, 4},
             {-5, 2, -2},
             {-7, 2, -4},
             {60000, 1001, 60},
             {2, 3, 1},
             {-2, 3, -1},
             {0, 7, 0},
             {kMax, kMax - 1, 1},
             {kMax, 2, kMax / 2 + 1},
             {kMax - 1, kMax, 1},
         }) {
        EXPECT_EQ(divideRoundHalfEven(c.numerator, c.denominator), c.expected)
            << c.numerator << " / " << c.denominator;
    }
}

TEST(IntervalToTempo, GivesTheExactlyRoundedQuotient) {
    struct Case {
        // A gap of zero or less gives 0 instead of being divided by. 960 ms is 62.5 and goes down
        // to 62, while 320 ms is 187.5 and goes up to 188.
        std::int64_t interval_ms;
        std::int32_t tempo;
    };
    for (const Case& c : std::vector<Case>{
             {960, 62},
             {320, 188},
             {500, 120},
             {508, 118},
             {800, 75},
             {100, 600},
             {2000, 30},
             {40000, 2},  // 1.5 goes to the even 2
             {24000, 2},  // 2.5 goes to the even 2
             {119999, 1}, // just above a half
             {120000, 0}, // exactly 0.5
             {1, 60000},
             {0, 0},
             {-3, 0},
             {std::int64_t{1} << 40, 0}, // a pause too long for 32 bits of milliseconds
         }) {
        EXPECT_EQ(IntervalToTempo(c.interval_ms), c.tempo) << c.interval_ms << " ms";
    }
}

// The first argument is a sum and the second its count; the sums here are of tempos, not
// milliseconds. 241 / 2 = 120.5 goes down to 120 and 243 / 2 = 121.5 goes up to 122.
TEST(AverageTapIntervals, RoundsTheMeanHalfToEven) {
    EXPECT_EQ(AverageTapIntervals(120 + 118, 2), 119);
    EXPECT_EQ(AverageTapIntervals(120 + 121, 2), 120);
    EXPECT_EQ(AverageTapIntervals(121 + 122, 2), 122);
    EXPECT_EQ(AverageTapIntervals(0, 1), 0);
}

// One tap sequence: the time of the first tap, then the gaps before each following tap, and
// what each tap returns (nullopt: the tempo does not change).
struct TapRun {
    std::string name;
    std::chrono::nanoseconds first_tap;
    std::vector<std::chrono::nanoseconds> gaps;
    std::vector<std::optional<std::uint32_t>> results; // one per tap, the first one included
};

class TapSequence : public ::testing::TestWithParam<TapRun> {};

TEST_P(TapSequence, ReturnsTheTempoCounterValueOfEveryTap) {
    const TapRun& run = GetParam();
    testing::FakeClock clock;
    TapTempo taps(clock);
    clock.set(run.first_tap);
    std::vector<std::optional<std::uint32_t>> results{taps.tap()};
    for (std::chrono::nanoseconds gap : run.gaps) {
        // The clock is moved before the tap, so the gap is exact and no real time passes.
        clock.set(clock.now() + gap);
        results.push_back(taps.tap());
    }
    EXPECT_EQ(results, run.results);
}

constexpr std::nullopt_t none = std::nullopt;

// After 500 ms (120), a gap of 750 ms gives 80, a ratio of exactly 1.5, and the mean 100 is
// returned; 800 ms gives 75, a ratio of 1.6, and empties the list. The departing tap does not
// count as a new first tap: the next one returns nothing too, and only the one after that gives a
// tempo. The names end up in the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapSequence,
    ::testing::Values(
        TapRun{"Steady500ms", 10s, {500ms, 500ms, 500ms}, {none, 120, 120, 120}},
        TapRun{"SlightlySlower", 10s, {500ms, 508ms}, {none, 120, 119}},
        TapRun{"MeanHalfGoesDown", 10s, {500ms, 496ms}, {none, 120, 120}},
        TapRun{"MeanHalfGoesUp", 10s, {496ms, 492ms}, {none, 121, 122}},
        TapRun{"RatioOfExactlyOneAndAHalfStays", 10s, {500ms, 750ms}, {none, 120, 100}},
        TapRun{"DepartureEmptiesTheList",
               10s,
               {500ms, 800ms, 600ms, 600ms, 600ms},
               {none, 120, none, none, 100, 100}},
        TapRun{"FastTapsGiveMoreThan320", 10s, {100ms, 100ms}, {none, 600, 600}},
        TapRun{"SlowTapsGiveLessThan40", 10s, {2s, 2s}, {none, 30, 30}},
        TapRun{"SecondTapAfterLongPauseGivesZero", 10s, {120s}, {none, 0}},
        TapRun{"PauseBeforeThirdTapIsADeparture",
               10s,
               {500ms, 120s, 500ms, 500ms},
               {none, 120, none, none, 120}},
        TapRun{"PaceAfterAZeroEntryIsADeparture", 10s, {125s, 500ms, 500ms}, {none, 0, none, none}},
        TapRun{"SameInstantTwiceIsAZeroEntry", 10s, {500ms, 0ms, 500ms}, {none, 120, none, none}},
        TapRun{"FirstTapAtClockOrigin", 0s, {500ms}, {none, 120}},
        TapRun{"FirstTapAfterHalfASecond", 500ms, {1s}, {none, 60}},
        // 100.5 ms -> 100 ms (600), 101.5 ms -> 102 ms (588)
        TapRun{"SubMillisecondHalvesGoToEven", 10s, {100500us, 101500us}, {none, 600, 594}}),
    [](const ::testing::TestParamInfo<TapRun>& param_info) { return param_info.param.name; });

} // namespace
} // namespace orvalin
