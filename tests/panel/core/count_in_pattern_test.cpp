// SPDX-License-Identifier: GPL-3.0-or-later
// The count-in and the beat patterns of the practice plan, with silent bars and random mute on
// top, and the pattern text of practice.ini.
#include "panel/core/beat_pattern.h"
#include "panel/core/practice_plan.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

// The next `beats` decisions: c count-in, A accent, N ordinary beat, . silent.
std::string sounds(PracticePlan& plan, int beats) {
    std::string s;
    for (int i = 0; i < beats; ++i) {
        // The decision is read before advance() steps past it; the other way round the first beat
        // would be lost and every string would start one beat late.
        switch (plan.currentBeat()) {
        case PracticePlan::Sound::CountIn:
            s += 'c';
            break;
        case PracticePlan::Sound::Accent:
            s += 'A';
            break;
        case PracticePlan::Sound::Normal:
            s += 'N';
            break;
        case PracticePlan::Sound::Silent:
            s += '.';
            break;
        }
        plan.advance();
    }
    return s;
}

// `text` without the blanks that group it into bars for reading.
std::string beats(const char* text) {
    std::string s;
    for (const char* p = text; *p != '\0'; ++p)
        if (*p != ' ')
            s += *p;
    return s;
}

// Works on its own copy, so a shared constant such as kGap11 can be passed in. The text must be a
// valid pattern of exactly `meter` letters, since the parse result is dereferenced at once; a
// pattern for meter 4 lands in slot 3.
PracticeSettings withPattern(PracticeSettings settings, int meter, const char* text) {
    settings.patterns[static_cast<std::size_t>(meter - 1)] = *parseBeatPattern(text, meter);
    return settings;
}

struct PlanCase {
    const char* what;
    int meter;
    PracticeSettings settings;
    bool fromSilence; // a start from silence; otherwise a restart while playing
    const char* expected;
};

class CountInAndPattern : public testing::TestWithParam<PlanCase> {};

TEST_P(CountInAndPattern, DecidesEveryBeat) {
    const PlanCase& c = GetParam();
    PracticePlan plan(1);
    // Both calls come before restart(): settings given later would wait for the next bar, and a
    // count-in is asked for only for the restart that follows.
    plan.setSettings(c.settings);
    plan.setCountInAtNextRestart(c.fromSilence);
    plan.restart(c.meter);
    const std::string expected = beats(c.expected);
    EXPECT_EQ(sounds(plan, static_cast<int>(expected.size())), expected) << c.what;
}

// One bar heard, one bar silent, in turn: over "ANMN" that gives AN.N, four silent beats, then
// AN.N again.
const PracticeSettings kGap11{.gapEnabled = true, .playBars = 1, .muteBars = 1};

// Fields a row does not name keep their defaults: no count-in, no silent bars, no random mute. A
// count-in lasts countInBars times the meter, so four bars of 2 are eight c before the first A.
// The cycle of silent bars starts only after it: six c, three beats heard, three muted.
INSTANTIATE_TEST_SUITE_P(
    Table, CountInAndPattern,
    testing::Values(
        PlanCase{"defaults: as the click always sounded", 4, {}, true, "ANNN ANNN"},
        PlanCase{"one beat a bar has no accent", 1, {}, true, "N N N"},
        PlanCase{"count-in of one bar", 4, {.countInBars = 1}, true, "cccc ANNN ANNN"},
        PlanCase{"count-in of four bars in 2/4", 2, {.countInBars = 4}, true, "cc cc cc cc AN"},
        PlanCase{"count-in with one beat a bar", 1, {.countInBars = 3}, true, "c c c N N"},
        PlanCase{"count-in in 7", 7, {.countInBars = 1}, true, "ccccccc ANNNNNN"},
        PlanCase{
            "no count-in on a restart while playing", 4, {.countInBars = 2}, false, "ANNN ANNN"},
        PlanCase{"silent bars begin after the count-in",
                 3,
                 {.gapEnabled = true, .playBars = 1, .muteBars = 1, .countInBars = 2},
                 true,
                 "ccc ccc ANN ... ANN ..."},
        PlanCase{"the count-in is never muted at random",
                 2,
                 {.randomPercent = 90, .countInBars = 4},
                 true,
                 "cc cc cc cc AN"},
        PlanCase{"a pattern in 4/4", 4, withPattern({}, 4, "ANMN"), false, "AN.N AN.N AN.N"},
        PlanCase{"accents anywhere", 3, withPattern({}, 3, "NNA"), false, "NNA NNA"},
        PlanCase{"a whole bar muted by its pattern", 2, withPattern({}, 2, "MM"), false, ".. .."},
        PlanCase{"one beat a bar: A sounds as N, M mutes", 1, withPattern({}, 1, "M"), false,
                 ". . ."},
        PlanCase{"7/8 of accents and rests", 7, withPattern({}, 7, "AMANMAN"), false,
                 "A.AN.AN A.AN.AN"},
        PlanCase{"another meter's pattern does not apply", 3, withPattern({}, 4, "MMMM"), false,
                 "ANN ANN"},
        PlanCase{"the count-in ignores the pattern", 4, withPattern({.countInBars = 1}, 4, "MNAN"),
                 true, "cccc .NAN .NAN"},
        PlanCase{"silent bars on top of a pattern", 4, withPattern(kGap11, 4, "ANMN"), false,
                 "AN.N .... AN.N ...."}));

TEST(PracticePlan, AStartFromSilenceCountsInOnceAndAtTheMeterOfThatStart) {
    PracticePlan plan(1);
    plan.setSettings({.countInBars = 1});
    plan.setCountInAtNextRestart(true);
    plan.restart(3);
    EXPECT_EQ(sounds(plan, 5), "cccAN");
    plan.restart(2); // a meter change while playing
    // countInBars is still 1, yet no c appears: the first restart used up the request.
    EXPECT_EQ(sounds(plan, 4), "ANAN");
    plan.setCountInAtNextRestart(true);
    plan.restart(2);
    EXPECT_EQ(sounds(plan, 4), "ccAN");
}

TEST(PracticePlan, APatternChangeWaitsForTheNextBar) {
    PracticePlan plan(1);
    plan.restart(4);
    EXPECT_EQ(sounds(plan, 2), "AN");
    plan.setSettings(withPattern({}, 4, "MMMA"));
    // The bar begun under the default ANNN plays its last two beats from it, although the new
    // pattern would mute the third beat and accent the fourth.
    EXPECT_EQ(sounds(plan, 2), "NN");
    EXPECT_EQ(sounds(plan, 4), "...A");
}

TEST(PracticePlan, RewoundIntoTheCountInItCountsInAgainAndPatternsWaitForTheNextBar) {
    PracticePlan plan(1);
    plan.setSettings({.countInBars = 1});
    plan.setCountInAtNextRestart(true);
    plan.restart(3);
    EXPECT_EQ(sounds(plan, 1), "c");
    const PracticePlan::Position inCountIn = plan.position();
    EXPECT_EQ(sounds(plan, 4), "ccAN");
    // Two beats of the first bar, A and N, are behind this position and its last N is ahead.
    const PracticePlan::Position inFirstBar = plan.position();
    EXPECT_EQ(sounds(plan, 3), "NAN");
    // Withdrawn and planned again after a pattern change: the bar begun keeps its pattern.
    plan.setSettings(withPattern({.countInBars = 1}, 3, "NMA"));
    plan.rewind(inFirstBar);
    // One beat of the default bar is left, then the next bar takes NMA, heard as N.A.
    EXPECT_EQ(sounds(plan, 4), beats("N N.A"));
    plan.rewind(inCountIn);
    // No bar had begun at this position, so after the two remaining c even the first bar takes the
    // new pattern.
    EXPECT_EQ(sounds(plan, 5), beats("cc N.A"));
}

TEST(PracticePlan, RandomMuteNeverTakesAPatternsAccents) {
    PracticePlan plan(5);
    plan.setSettings(withPattern({.randomPercent = 90}, 5, "NANMA"));
    plan.restart(5);
    const std::string played = sounds(plan, 5 * 2000);
    int mutedNormal = 0;
    for (std::size_t i = 5; i < played.size(); ++i) {
        // The run starts on a bar's first beat, so i % 5 is the place in the bar: beat 8 has index
        // 3, the M.
        const char expected = "NANMA"[i % 5];
        if (expected == 'A')
            ASSERT_EQ(played[i], 'A') << "beat " << i;
        else if (expected == 'M')
            ASSERT_EQ(played[i], '.') << "beat " << i;
        else
            mutedNormal += played[i] == '.' ? 1 : 0;
    }
    // The loop leaves out the first bar, so 1999 bars with two N each are counted, 3998 beats.
    // Between 88 and 92 percent of them must be muted. A and M beats are not in the sum, since
    // their outcome is fixed.
    EXPECT_NEAR(100.0 * mutedNormal / (2 * 1999), 90.0, 2.0);
}

TEST(BeatPattern, ReadsExactlyOneLetterABeatAndWritesItBack) {
    struct Case {
        const char* text;
        int meter;
        bool good;
    };
    // The number of letters must equal the meter, and the meter must be 1 to 7; either case is
    // read, a blank is not. In "\xC0NMN" the hex escape ends at N, which is no hex digit, so that
    // text has the right length and fails on its first byte alone.
    const Case cases[] = {
        {"A", 1, true},         {"M", 1, true},        {"AN", 2, true},     {"ANN", 3, true},
        {"ANMN", 4, true},      {"MMMMM", 5, true},    {"NNNNNA", 6, true}, {"AMANMAN", 7, true},
        {"anmn", 4, true},      {"", 1, false},        {"AN", 1, false},    {"ANM", 4, false},
        {"ANMNA", 4, false},    {"ANXN", 4, false},    {"AN N", 4, false},  {"A", 0, false},
        {"AAAAAAAA", 8, false}, {"\xC0NMN", 4, false},
    };
    for (const Case& c : cases) {
        const auto pattern = parseBeatPattern(c.text, c.meter);
        ASSERT_EQ(pattern.has_value(), c.good) << c.text << " at " << c.meter;
        if (!pattern)
            continue;
        std::string upper(c.text);
        for (char& letter : upper)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        EXPECT_EQ(beatPatternText(*pattern, c.meter), upper);
    }
    // The same default serves every meter, cut to its length: 3 gives ANN and 1 gives A, which the
    // plan still sounds as an ordinary beat.
    for (int meter = 1; meter <= kMaxBeatsPerMeasure; ++meter)
        EXPECT_EQ(beatPatternText(defaultBeatPattern(), meter),
                  "A" + std::string(static_cast<std::size_t>(meter - 1), 'N'));
}

} // namespace
} // namespace orvalin
