// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/count_words.h"
#include "sounds/core/word_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

// A word of `silence` zero samples, then a 440 Hz tone of `length` samples at `peak`.
std::vector<std::int16_t> word(std::size_t silence, std::size_t length, int peak, int rate) {
    std::vector<std::int16_t> samples(silence, 0);
    for (std::size_t i = 0; i < length; ++i)
        samples.push_back(static_cast<std::int16_t>(std::lround(
            peak * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / rate + 0.3))));
    return samples;
}

int peakOf(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(CountWords, EachWordBeginsWithItsFirstAudibleSampleAtTheProgramsRate) {
    for (const int rate : {22050, 44100, 48000}) {
        // "one" after a breath of silence, a quieter "two", no "three", "four" loud.
        const auto stream =
            encodeWordStream(static_cast<std::uint32_t>(rate),
                             {word(rate / 10, static_cast<std::size_t>(rate / 4), 8000, rate),
                              word(0, static_cast<std::size_t>(rate / 5), 2000, rate),
                              {},
                              word(50, static_cast<std::size_t>(rate / 4), 16000, rate)});
        const auto words = readCountWords(stream);
        ASSERT_TRUE(words) << rate;
        // A quarter of a second at any rate becomes a quarter of a second at 44.1 kHz, its
        // silence cut: within a few samples of the converter's edges.
        EXPECT_NEAR(static_cast<double>(words->word(1).size()), 11025, 40) << rate;
        EXPECT_NEAR(static_cast<double>(words->word(2).size()), 8820, 40) << rate;
        EXPECT_TRUE(words->word(3).empty());
        EXPECT_TRUE(words->word(5).empty());
        EXPECT_TRUE(words->word(0).empty());
        EXPECT_TRUE(words->word(8).empty());
        // The first sample is heard: at least 2 % of the word's peak.
        for (const int number : {1, 2, 4})
            EXPECT_GE(std::abs(words->word(number)[0]) * 50, peakOf(words->word(number)))
                << rate << " word " << number;
        // The loudest word at half of full scale, the others in proportion.
        EXPECT_NEAR(peakOf(words->word(4)), 16384, 200) << rate;
        EXPECT_NEAR(peakOf(words->word(1)), 8192, 200) << rate;
    }
}

TEST(CountWords, AStreamThatCannotBeUsedGivesNoWords) {
    const auto good = encodeWordStream(22050, {word(0, 2000, 8000, 22050)});
    ASSERT_TRUE(readCountWords(good));
    auto badMagic = good;
    badMagic[3] = '2';
    auto tooManySamples = good;
    tooManySamples[12] = 0xFF; // the word claims more samples than follow
    struct Case {
        std::string what;
        std::vector<std::uint8_t> stream;
    };
    for (const Case& c : {
             Case{"empty", {}},
             Case{"bad magic", badMagic},
             Case{"cut short", {good.begin(), good.end() - 1}},
             Case{"header only", {good.begin(), good.begin() + 12}},
             Case{"word longer than the stream", tooManySamples},
             Case{"rate too low", encodeWordStream(100, {word(0, 2000, 8000, 22050)})},
             Case{"rate too high", encodeWordStream(1'000'000, {word(0, 2000, 8000, 22050)})},
             Case{"no word", encodeWordStream(22050, {})},
             Case{"only silence", encodeWordStream(22050, {std::vector<std::int16_t>(500, 0)})},
             Case{"over the bound", std::vector<std::uint8_t>(kMaxWordStreamBytes + 1, 0)},
         })
        EXPECT_FALSE(readCountWords(c.stream)) << c.what;
}

TEST(CountWords, ALongWordIsCutAtThreeSecondsAndWordsPastSevenAreIgnored) {
    std::vector<std::vector<std::int16_t>> many(9, word(0, 1000, 8000, 44100));
    many[0] = word(0, 5 * 44100, 8000, 44100);
    const auto words = readCountWords(encodeWordStream(44100, many));
    ASSERT_TRUE(words);
    EXPECT_EQ(words->word(1).size(), 3U * 44100);
    EXPECT_EQ(words->word(7).size(), 1000U);
}

} // namespace
} // namespace orvalin
