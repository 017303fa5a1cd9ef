// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_plan.h"

#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

// The next `beats` decisions of the plan: 'x' sounds, '.' is silent.
std::string pattern(PracticePlan& plan, int beats) {
    // The plan is taken by reference and left where the last beat put it, so a second call carries
    // on from there and the tests can change settings between two calls. Each beat is asked about
    // before the plan moves on, so the first character is the beat the plan stands at now.
    std::string s;
    for (int i = 0; i < beats; ++i) {
        s += plan.currentBeatSounds() ? 'x' : '.';
        plan.advance();
    }
    return s;
}

// The random share is zero, so the gap cycle alone decides and the expected patterns can be exact.
PracticeSettings gap(int play, int mute) {
    return {.gapEnabled = true, .playBars = play, .muteBars = mute, .randomPercent = 0};
}

struct GapCase {
    int meter;
    int play;
    int mute;
    const char* expected; // bars separated by blanks for reading; the blanks are not beats
};

class GapPractice : public testing::TestWithParam<GapCase> {};

TEST_P(GapPractice, PlaysThenMutesWholeBarsOverAndOver) {
    const GapCase& c = GetParam();
    std::string expected;
    // With the blanks gone, the string's length is also the number of beats to ask the plan for.
    for (const char* p = c.expected; *p != '\0'; ++p)
        if (*p != ' ')
            expected += *p;
    PracticePlan plan(1);
    plan.setSettings(gap(c.play, c.mute));
    plan.restart(c.meter);
    EXPECT_EQ(pattern(plan, static_cast<int>(expected.size())), expected);
}

// With 3 played and 1 muted at meter 4, the cycle is 16 beats long, so beats 17 to 20 show it
// starting over. The 16/16 case looks only at the first two bars of a long played stretch.
INSTANTIATE_TEST_SUITE_P(Meters, GapPractice,
                         testing::Values(GapCase{1, 2, 2, "x x . . x x . . x x"},
                                         GapCase{1, 1, 3, "x . . . x . . . x"},
                                         GapCase{3, 2, 2, "xxx xxx ... ... xxx xxx ... ..."},
                                         GapCase{4, 1, 1, "xxxx .... xxxx .... xxxx ...."},
                                         GapCase{4, 3, 1, "xxxx xxxx xxxx .... xxxx"},
                                         GapCase{7, 1, 2, "xxxxxxx ....... ....... xxxxxxx"},
                                         GapCase{4, 16, 16, "xxxx xxxx"}));

TEST(PracticePlan, OffByDefaultEveryBeatSounds) {
    PracticePlan plan(7);
    plan.restart(4);
    EXPECT_EQ(pattern(plan, 200), std::string(200, 'x'));
}

TEST(PracticePlan, EveryRestartBeginsWithAPlayedBar) {
    PracticePlan plan(1);
    plan.setSettings(gap(1, 2));
    plan.restart(3);
    EXPECT_EQ(pattern(plan, 5), "xxx..");
    // Restarted in the middle of a muted bar, and with another meter.
    plan.restart(4);
    // The restart drops the place in the old cycle: 4 beats played, 8 muted, then 4 played. The
    // bar after these would be muted, so the next restart again has something to override.
    EXPECT_EQ(pattern(plan, 16), "xxxx........xxxx");
    plan.restart(4);
    EXPECT_EQ(pattern(plan, 4), "xxxx");
}

TEST(PracticePlan, NewSettingsWaitForTheNextBar) {
    PracticePlan plan(1);
    plan.restart(4);
    EXPECT_EQ(pattern(plan, 6), "xxxxxx");
    plan.setSettings(gap(1, 1)); // two beats into the second bar
    EXPECT_EQ(pattern(plan, 2), "xx");
    // Switched on, the cycle starts with its played bar at the third bar.
    EXPECT_EQ(pattern(plan, 12), "xxxx....xxxx");
    plan.setSettings({}); // switched off in the middle of a played bar
    // Twenty beats have gone by, so the sixth bar is about to begin. The 1/1 cycle would have
    // muted it, but a change made before a bar's first beat is asked for still reaches that bar.
    EXPECT_EQ(pattern(plan, 2), "xx");
    EXPECT_EQ(pattern(plan, 6), "xxxxxx");
}

TEST(PracticePlan, RewindingPlansTheSameBeatsAgainWithNewSettingsFromTheNextBar) {
    PracticePlan plan(1);
    plan.setSettings(gap(1, 2));
    plan.restart(3);
    EXPECT_EQ(pattern(plan, 4), "xxx.");
    const PracticePlan::Position midBar = plan.position(); // the muted bar's second beat
    // Two beats left of the first muted bar, three of the second, then the played bar.
    EXPECT_EQ(pattern(plan, 8), ".....xxx");
    plan.rewind(midBar);
    EXPECT_EQ(pattern(plan, 8), ".....xxx");
    // Changed, then back to the middle of the muted bar: that bar stays muted to its end.
    plan.setSettings({});
    plan.rewind(midBar);
    EXPECT_EQ(pattern(plan, 8), "..xxxxxx");
    // Back to the start of the run: its first bar is played, whatever the settings.
    plan.restart(3);
    const PracticePlan::Position start = plan.position();
    plan.setSettings(gap(1, 1));
    EXPECT_EQ(pattern(plan, 6), "xxx...");
    plan.setSettings(gap(2, 1));
    plan.rewind(start);
    // The position was taken under a 1/1 cycle, yet the replay follows the 2/1 cycle set since:
    // rewinding restores the place in the run, not the old settings.
    EXPECT_EQ(pattern(plan, 9), "xxxxxx...");
}

TEST(PracticePlan, SettingsAreClamped) {
    PracticePlan plan(1);
    plan.setSettings({.gapEnabled = true, .playBars = 0, .muteBars = 40, .randomPercent = 200});
    // The limits show at once, without a restart or a beat in between: 0 is raised to 1, 40 cut to
    // 16 and 200 cut to 90.
    EXPECT_EQ(
        plan.settings(),
        (PracticeSettings{.gapEnabled = true, .playBars = 1, .muteBars = 16, .randomPercent = 90}));
}

TEST(PracticePlan, AskingAgainBeforeAdvancingGivesTheSameAnswer) {
    PracticePlan plan(3);
    plan.setSettings({.randomPercent = 50});
    plan.restart(2);
    std::string first;
    std::string again;
    for (int i = 0; i < 100; ++i) {
        // At meter 2 the first bar and the accents are exempt, which leaves 49 of the 100 beats
        // open to chance. If each question drew afresh at 50 percent, the two strings would almost
        // surely differ.
        first += plan.currentBeatSounds() ? 'x' : '.';
        again += plan.currentBeatSounds() ? 'x' : '.';
        plan.advance();
    }
    EXPECT_EQ(first, again);
}

struct RandomCase {
    int meter;
    int percent;
};

class RandomMute : public testing::TestWithParam<RandomCase> {};

TEST_P(RandomMute, KeepsFirstBarAndAccentsAndMutesAtTheChosenRate) {
    const auto [meter, percent] = GetParam();
    for (std::uint32_t seed : {1U, 2U, 99U}) {
        PracticePlan plan(seed);
        plan.setSettings({.randomPercent = percent});
        plan.restart(meter);
        // Even meter 1 leaves 19999 beats to count, where the spread at 25 percent is about 0.3
        // points, well inside the tolerance of 1.0. The seeds are fixed, so a result repeats from
        // run to run.
        constexpr int kBars = 20000;
        const std::string beats = pattern(plan, kBars * meter);

        EXPECT_EQ(beats.substr(0, static_cast<std::size_t>(meter)),
                  std::string(static_cast<std::size_t>(meter), 'x'));
        int candidates = 0;
        int muted = 0;
        for (std::size_t i = static_cast<std::size_t>(meter); i < beats.size(); ++i) {
            // At meter 1 every beat is a bar's first; exempting those would leave nothing to mute
            // and a division by zero below.
            const bool accent = meter >= 2 && i % static_cast<std::size_t>(meter) == 0;
            if (accent) {
                ASSERT_EQ(beats[i], 'x') << "accent at beat " << i << ", seed " << seed;
                continue;
            }
            ++candidates;
            muted += beats[i] == '.' ? 1 : 0;
        }
        const double rate = 100.0 * muted / candidates;
        EXPECT_NEAR(rate, percent, 1.0) << "meter " << meter << ", seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, RandomMute,
                         testing::Values(RandomCase{1, 25}, RandomCase{3, 50}, RandomCase{4, 10},
                                         RandomCase{7, 90}));

TEST(PracticePlan, SameSeedSameBeats) {
    auto run = [](std::uint32_t seed) {
        PracticePlan plan(seed);
        plan.setSettings({.randomPercent = 40});
        plan.restart(4);
        return pattern(plan, 400);
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST(PracticePlan, RandomMuteWorksOnlyInsidePlayedBars) {
    PracticePlan plan(11);
    plan.setSettings({.gapEnabled = true, .playBars = 2, .muteBars = 1, .randomPercent = 90});
    plan.restart(4);
    // A cycle is 3 bars of 4 beats, so this covers 30 cycles, or 90 bars.
    const std::string beats = pattern(plan, 12 * 30);
    bool someMutedInPlayedBar = false;
    for (std::size_t bar = 0; bar < 30 * 3; ++bar) {
        const std::string b = beats.substr(bar * 4, 4);
        if (bar % 3 == 2) {
            EXPECT_EQ(b, "....") << "bar " << bar;
            continue;
        }
        EXPECT_EQ(b[0], 'x') << "bar " << bar;
        // Just the run's first bar is spared in full; the played bars that open later cycles may
        // lose beats after their accent.
        if (bar == 0) {
            EXPECT_EQ(b, "xxxx");
        }
        // Without this, a plan that ignored the random share would pass every check in the loop.
        someMutedInPlayedBar |= b != "xxxx";
    }
    EXPECT_TRUE(someMutedInPlayedBar);
}

} // namespace
} // namespace orvalin
