// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sound_bank.h"
#include "engine/wav_header.h"
#include "engine/wave.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>

namespace orvalin {
namespace {

struct Row {
    const char* name;
    // Sample data alone, without the 44-byte header: 132418 bytes are 66209 samples of 16 bits,
    // about 1.5 s.
    std::size_t sampleBytes;
    // Time of the last sample whose magnitude is at least 64, checked to within 5 ms.
    double audibleMs;
    int peak; // 0: full scale (32767 or -32768)
};

// Rows are matched to the bank by index, so their order counts; the repeated Maracas rows stand at
// 2, 5, 8 and 11.
const Row kRows[kBankSize] = {
    {"zoom", 132418, 165, 0},          {"clave", 132762, 25, 0},    {"Maracas", 133104, 42, 0},
    {"Metro Click 1", 132626, 220, 0}, {"lowclave", 132904, 33, 0}, {"Maracas", 133104, 42, 0},
    {"Wood2", 132944, 142, 0},         {"Wood1", 133566, 104, 0},   {"Maracas", 133104, 42, 0},
    {"Bongo2", 134856, 122, 0},        {"Bongo1", 134316, 234, 0},  {"Maracas", 133104, 42, 0},
    {"Snare", 134154, 230, 0},         {"Kick", 133042, 219, 0},    {"hat", 132606, 74, 20651},
};

TEST(SoundBank, EveryWaveMeetsItsRow) {
    const auto& bank = soundBank();
    constexpr std::size_t silentFrom = 13716; // first sample at or after 311 ms
    for (int i = 0; i < kBankSize; ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bank[i].name, row.name);
        Wave wave;
        ASSERT_TRUE(wave.load(bank[i].image));
        EXPECT_EQ(wave.dataOffset(), 44U);
        EXPECT_EQ(bank[i].image.size(), 44 + row.sampleBytes);
        // Asserted rather than expected, because the checks below index into the samples and rely
        // on this length.
        ASSERT_EQ(wave.dataBytes(), row.sampleBytes);
        const auto s = wave.samples();

        EXPECT_TRUE(std::any_of(s.begin(), s.begin() + 12, [](int v) { return std::abs(v) >= 64; }))
            << "no sound in the first 12 samples";

        std::size_t lastAudible = 0;
        for (std::size_t k = 0; k < s.size(); ++k)
            if (std::abs(s[k]) >= 64)
                lastAudible = k;
        // Dividing by 44.1 samples per millisecond turns the index into a time: 165 ms is near
        // sample 7277, and the tolerance is about 220 samples either way.
        EXPECT_NEAR(lastAudible / 44.1, row.audibleMs, 5.0);

        // The comparison picks the largest magnitude of either sign. It works in int, where the
        // magnitude of -32768 is 32768 and does not overflow.
        const int largest = std::abs(*std::max_element(
            s.begin(), s.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
        if (row.peak == 0)
            EXPECT_TRUE(largest == 32767 || largest == 32768) << largest;
        else
            EXPECT_EQ(largest, row.peak);

        EXPECT_TRUE(std::all_of(s.begin() + silentFrom, s.end(), [](int v) { return v == 0; }));

        // No DC offset: the sound averages out.
        double sum = 0;
        // Only the part before the silence is averaged, since the zeros after it would shrink the
        // mean and hide an offset.
        for (std::size_t k = 0; k < silentFrom; ++k)
            sum += s[k];
        EXPECT_LT(std::abs(sum / silentFrom), 32.0);
    }
}

TEST(SoundBank, TheFourMaracasAreIdentical) {
    const auto& bank = soundBank();
    // Whole images are compared with entry 2, header included.
    for (int i : {5, 8, 11})
        EXPECT_TRUE(std::equal(bank[i].image.begin(), bank[i].image.end(), bank[2].image.begin(),
                               bank[2].image.end()));
}

TEST(ToneImage, LayoutAndSamples) {
    const auto image = toneImage();
    // 46 bytes of header and 44100 of samples; the longer format record makes the header 2 bytes
    // longer than in the bank's waves.
    ASSERT_EQ(image.size(), 44146U);
    const auto layout = parseWavHeader(image);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(isProgramFormat(*layout));
    EXPECT_EQ(image[16], 18); // the 18-byte format record
    EXPECT_EQ(layout->dataOffset, 46U);
    EXPECT_EQ(layout->dataBytes, 44100U);

    Wave tone;
    ASSERT_TRUE(tone.load(image));
    const auto s = tone.samples();
    // Half a second at 44.1 kHz holds exactly 220 cycles of 440 Hz, so the loop joins without a
    // step.
    ASSERT_EQ(s.size(), 22050U);
    EXPECT_EQ(s[0], 0);
    // The formula below gives about 515.6 here, so the tolerance of 1.0 leaves room for the
    // conversion to whole numbers.
    EXPECT_EQ(s[1], 515);
    EXPECT_EQ(s[2], 1029);
    EXPECT_EQ(s[22049], -515); // one step before the loop's first sample
    for (std::size_t k = 0; k < s.size(); ++k)
        EXPECT_NEAR(s[k], 8230.3 * std::sin(2 * std::numbers::pi * 440 * k / 44100.0), 1.0) << k;
}

} // namespace
} // namespace orvalin
