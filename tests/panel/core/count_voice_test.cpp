// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_plan.h"
#include "panel/core/word_mix.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

std::vector<std::uint8_t> beatOf(std::size_t samples, std::int16_t value) {
    std::vector<std::uint8_t> beat;
    for (std::size_t i = 0; i < samples; ++i) {
        beat.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF));
        beat.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
    }
    return beat;
}

std::int16_t sampleAt(const std::vector<std::uint8_t>& beat, std::size_t i) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(beat[2 * i] | beat[2 * i + 1] << 8));
}

TEST(WordMix, AWordStartsOnTheBeatAndIsCutAtItsEndOrLeftOut) {
    // 8269 samples are one beat at 320 BPM, the fastest tempo.
    struct Case {
        std::size_t beat;
        std::size_t word;
        std::size_t mixed; // 0: left out
    };
    for (const Case& c : {
             Case{8269, 4410, 4410},  // fits: all of it
             Case{8269, 8269, 8269},  // exactly the beat: nothing cut, no fade
             Case{8269, 11025, 8269}, // 250 ms: cut to the beat, three quarters kept
             Case{8269, 16538, 8269}, // exactly half is kept: still said
             Case{8269, 16539, 0},    // less than half would remain
             Case{4409, 4410, 0},     // the beat is shorter than the shortest cut word
             Case{4410, 4411, 4410},
             Case{0, 100, 0},
         }) {
        std::vector<std::uint8_t> beat = beatOf(c.beat, 1000);
        const std::vector<std::int16_t> word(c.word, 2000);
        EXPECT_EQ(mixWord(beat, word), c.mixed) << c.beat << " " << c.word;
        const bool cut = c.mixed > 0 && c.word > c.beat;
        for (std::size_t i = 0; i < c.beat; ++i) {
            std::int16_t expected = i < c.mixed ? 3000 : 1000;
            if (cut && i + kWordFadeSamples >= c.mixed) // the fade down to the click alone
                expected =
                    static_cast<std::int16_t>(1000 + 2000 * static_cast<int>(c.mixed - 1 - i) /
                                                         static_cast<int>(kWordFadeSamples));
            ASSERT_EQ(sampleAt(beat, i), expected) << c.beat << " " << c.word << " at " << i;
        }
    }
}

TEST(WordMix, TheSumSaturatesInsteadOfWrappingAround) {
    std::vector<std::uint8_t> beat = beatOf(3, 30000);
    const std::vector<std::int16_t> word{10000, -10000, -32768};
    mixWord(beat, word);
    EXPECT_EQ(sampleAt(beat, 0), 32767);
    EXPECT_EQ(sampleAt(beat, 1), 20000);
    beat = beatOf(3, -30000);
    mixWord(beat, word);
    EXPECT_EQ(sampleAt(beat, 0), -20000);
    EXPECT_EQ(sampleAt(beat, 2), -32768);
}

// The words the plan counts, beat by beat: the number, or '-' for none; a '|' after the
// count-in.
std::string words(PracticePlan& plan, int beats) {
    std::string said;
    for (int i = 0; i < beats; ++i) {
        const bool countIn = plan.currentBeat() == PracticePlan::Sound::CountIn;
        const int word = plan.currentWord();
        said += word > 0 ? static_cast<char>('0' + word) : '-';
        plan.advance();
        if (countIn && plan.position().countInLeft == 0)
            said += '|';
    }
    return said;
}

TEST(PracticePlan, CountsEachSoundingBeatsPlaceInItsBar) {
    struct Case {
        int meter;
        PracticeSettings settings;
        const char* pattern; // null: the default
        std::string expected;
    };
    for (const Case& c : {
             Case{4, {}, nullptr, "------------"},
             Case{4, {.countVoice = true}, nullptr, "123412341234"},
             Case{3, {.countInBars = 2, .countVoice = true}, nullptr, "------|123123"},
             Case{3, {.countInBars = 2, .countInVoice = true}, nullptr, "123123|------"},
             Case{7,
                  {.countInBars = 1, .countVoice = true, .countInVoice = true},
                  nullptr,
                  "1234567|1234567"},
             Case{1,
                  {.countInBars = 2, .countVoice = true, .countInVoice = true},
                  nullptr,
                  "11|1111"},
             // Muted beats are silence, words included; the count-in is never muted.
             Case{4,
                  {.countInBars = 1, .countVoice = true, .countInVoice = true},
                  "ANMN",
                  "1234|12-412-4"},
             Case{2,
                  {.gapEnabled = true, .playBars = 1, .muteBars = 1, .countVoice = true},
                  nullptr,
                  "12--12--"},
         }) {
        PracticeSettings settings = c.settings;
        if (c.pattern != nullptr)
            settings.patterns[static_cast<std::size_t>(c.meter - 1)] =
                *parseBeatPattern(c.pattern, c.meter);
        PracticePlan plan(1);
        plan.setSettings(settings);
        plan.setCountInAtNextRestart(true);
        plan.restart(c.meter);
        const auto beats = static_cast<int>(c.expected.size() - (c.settings.countInBars > 0));
        EXPECT_EQ(words(plan, beats), c.expected) << "meter " << c.meter;
    }
}

TEST(PracticePlan, CountingAloudInTheBarsWaitsForTheNextBarAndTheCountInFollowsAtOnce) {
    PracticePlan plan(1);
    plan.setSettings({.countInBars = 2});
    plan.setCountInAtNextRestart(true);
    plan.restart(4);
    EXPECT_EQ(words(plan, 2), "--");
    plan.setSettings({.countInBars = 2, .countVoice = true, .countInVoice = true});
    EXPECT_EQ(words(plan, 6), "341234|");
    // The bars: from the next bar on, as every practice change.
    PracticePlan bars(1);
    bars.restart(3);
    EXPECT_EQ(words(bars, 1), "-");
    bars.setSettings({.countVoice = true});
    EXPECT_EQ(words(bars, 5), "--123");
}

} // namespace
} // namespace orvalin
