// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"
#include "engine/metronome_state.h"
#include "engine/own_click_sounds.h"
#include "engine/sound_bank.h"
#include "engine/working_waves.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

std::vector<std::int16_t> bankSamples(int index) {
    Wave wave;
    // A bank entry is a whole WAV image, so it goes through Wave to get at the samples, which are
    // copied out because the Wave ends with this call.
    wave.load(soundBank()[static_cast<std::size_t>(index)].image);
    const auto s = wave.samples();
    return {s.begin(), s.end()};
}

// The rebuild written the long way round: build the whole subdivision pattern, then mix it.
std::vector<std::int16_t> mixedByPattern(int bankIndex, int subIndex, int beatBytes, int a) {
    auto wave = bankSamples(bankIndex);
    const auto sub = bankSamples(subIndex);
    // Bytes from one click to the next, rounded down to even so that each copy starts on a whole
    // 16-bit sample: 52920 / 8 is 6615, which becomes 6614.
    std::size_t n = static_cast<std::size_t>(beatBytes / a);
    if (n % 2 != 0)
        --n;
    // Ten copies are laid down whatever the click count, so the pattern must hold 10 * n bytes
    // even when that exceeds the beat. Where the copies fall short of the beat, the zeros remain
    // as silence.
    std::vector<std::uint8_t> pattern(std::max<std::size_t>(beatBytes, 10 * n), 0);
    for (int copy = 0; copy < 10; ++copy)
        std::copy_n(reinterpret_cast<const std::uint8_t*>(sub.data()), n,
                    pattern.begin() + static_cast<std::ptrdiff_t>(copy * n));
    // Stops at the shorter of wave and pattern; wave samples past the pattern keep their full
    // level instead of being halved.
    for (std::size_t k = 0; k < wave.size() && 2 * k + 1 < pattern.size(); ++k) {
        const auto p = static_cast<std::int16_t>(pattern[2 * k] | pattern[2 * k + 1] << 8);
        // The sum is formed in int, so two full-scale samples cannot overflow before the division.
        wave[k] = static_cast<std::int16_t>((wave[k] + p) / 2);
    }
    return wave;
}

std::vector<std::int16_t> samplesOf(const Wave& w) {
    const auto s = w.samples();
    return {s.begin(), s.end()};
}

TEST(Makewfirst, MixingTruncatesTowardZeroWithoutOverflow) {
    struct Case {
        std::int16_t w, p, mixed;
    };
    // The odd negative sums tell division from a shift: -3 / 2 gives -1 where an arithmetic shift
    // gives -2, and 32767 + -32768 gives 0, not -1.
    const Case cases[] = {{-32768, -32768, -32768},
                          {32767, 32767, 32767},
                          {-3, 0, -1},
                          {3, 0, 1},
                          {32767, -32768, 0},
                          {-1, 0, 0},
                          {100, 201, 150}};
    for (const Case& c : cases)
        EXPECT_EQ(mixSamples(c.w, c.p), c.mixed) << c.w << " + " << c.p;
}

TEST(Makewfirst, OneClickPerBeatCopiesTheBankForEverySet) {
    // Shared by all the sets, so each rebuild must fully replace the waves left by the one before.
    WorkingWaves waves;
    for (int set = 1; set <= 5; ++set) {
        MetronomeState state;
        state.soundSet = set;
        makewfirst(waves, state, 1);
        // Each set takes three consecutive bank entries, in the order beat, accent, subdivision
        // click; set 5 therefore starts at entry 12.
        const int first = (set - 1) * 3;
        EXPECT_EQ(samplesOf(waves.beatWave), bankSamples(first)) << set;
        EXPECT_EQ(samplesOf(waves.accentWave), bankSamples(first + 1)) << set;
        EXPECT_EQ(samplesOf(waves.subWave), bankSamples(first + 2)) << set;
        const auto buffer = waves.beatBuffer(true, state.beatBytes);
        EXPECT_EQ(buffer.size(), 52920U);
        // The samples start 44 bytes into the image, after its header, so the accent buffer is
        // compared with the raw bank bytes.
        EXPECT_TRUE(
            std::equal(buffer.begin(), buffer.end(), soundBank()[first + 1].image.begin() + 44));
    }
}

TEST(Makewfirst, SoundSetFiveIsSnareKickAndHat) {
    const auto& bank = soundBank();
    EXPECT_EQ(bank[12].name, "Snare");
    EXPECT_EQ(bank[13].name, "Kick");
    EXPECT_EQ(bank[14].name, "hat");
}

TEST(Makewfirst, MixesTheSubdivisionPatternIntoBothBeatWaves) {
    struct Case {
        int tempo, a, soundSet;
    };
    // Short and long patterns; 8 at 100 leaves the grid 8 bytes short; 10 at 320 leaves 18
    // silent bytes; 2 at 40 makes a pattern far longer than the waves.
    const Case cases[] = {{100, 4, 1}, {100, 8, 2}, {320, 10, 3}, {40, 2, 4},
                          {40, 10, 5}, {192, 3, 1}, {320, 7, 4},  {64, 5, 2}};
    WorkingWaves waves;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tempo " << c.tempo << " a " << c.a);
        MetronomeState state;
        applyTempo(state, c.tempo);
        state.soundSet = c.soundSet;
        makewfirst(waves, state, c.a);
        const int first = (c.soundSet - 1) * 3;
        // The expected waves come from the separate long-hand mix above, so an error in the grid
        // arithmetic of makewfirst does not also shift the expectation.
        EXPECT_EQ(samplesOf(waves.beatWave),
                  mixedByPattern(first, first + 2, state.beatBytes, c.a));
        EXPECT_EQ(samplesOf(waves.accentWave),
                  mixedByPattern(first + 1, first + 2, state.beatBytes, c.a));
        // The subdivision click is only a source for the mix and must come out unchanged.
        EXPECT_EQ(samplesOf(waves.subWave), bankSamples(first + 2));
    }
}

TEST(Makewfirst, ClicksStartOnTheSubdivisionGrid) {
    struct Case {
        int tempo, a, n;
    };
    // Here n is the grid step in bytes: a beat at tempo 100 has 52920 bytes, and a quarter of it
    // is 13230.
    const Case cases[] = {{100, 4, 13230}, {100, 8, 6614}, {320, 10, 1652}};
    WorkingWaves waves;
    for (const Case& c : cases) {
        MetronomeState state;
        applyTempo(state, c.tempo);
        makewfirst(waves, state, c.a);
        const auto beat = bankSamples(0);
        const auto sub = bankSamples(2);
        for (int copy = 0; copy < c.a; ++copy) {
            // Turns a byte offset into a sample index; n is even, so nothing is lost. Copy 3 of
            // 13230 bytes starts at byte 39690, sample 19845.
            const std::size_t at = static_cast<std::size_t>(copy * c.n / 2);
            EXPECT_EQ(waves.beatWave.sample(at + 1), mixSamples(beat[at + 1], sub[1]))
                << "tempo " << c.tempo << " copy " << copy;
        }
    }
}

// Mixing with silence still halves the beat sound, so the tail is not a plain copy of the bank.
TEST(Makewfirst, TheGridTailAtTempo320WithTenClicksIsSilence) {
    MetronomeState state;
    applyTempo(state, 320);
    WorkingWaves waves;
    makewfirst(waves, state, 10);
    const auto beat = bankSamples(0);
    // Ten copies of 1652 bytes cover 16520 of the 16538 bytes; the rest mixes with zeros.
    for (std::size_t k = 16520 / 2; k < 16538 / 2; ++k)
        EXPECT_EQ(waves.beatWave.sample(k), mixSamples(beat[k], 0)) << k;
}

TEST(Makewfirst, EveryRebuildStartsFromTheBank) {
    MetronomeState state;
    WorkingWaves waves;
    makewfirst(waves, state, 6);
    // The second identical rebuild would mix the clicks in twice, and halve the beat again, if it
    // started from the waves already built.
    makewfirst(waves, state, 6);
    EXPECT_EQ(samplesOf(waves.beatWave), mixedByPattern(0, 2, state.beatBytes, 6));
    makewfirst(waves, state, 1);
    EXPECT_EQ(samplesOf(waves.beatWave), bankSamples(0));
}

// Neither click count is usable as it stands: 0 would divide by zero and 99 is past the ten copies
// of the pattern. The beat length exceeds the wave, so the buffer is cut to the wave's size, and a
// negative length gives an empty buffer.
TEST(Makewfirst, OutOfRangeArgumentsStayInsideTheWaves) {
    MetronomeState state;
    state.soundSet = 9;
    state.beatBytes = 1 << 30;
    WorkingWaves waves;
    makewfirst(waves, state, 0);
    makewfirst(waves, state, 99);
    EXPECT_EQ(waves.beatBuffer(false, state.beatBytes).size(), waves.beatWave.dataBytes());
    EXPECT_EQ(waves.beatBuffer(false, -4).size(), 0U);
}

TEST(Makewfirst, OwnSoundsReplaceTheSetsAccentAndBeatButNotItsClick) {
    // Short sounds: every beat, the longest at 40 BPM included, is still whole (silence after
    // the sound).
    const std::vector<std::int16_t> accent(300, 9000);
    const std::vector<std::int16_t> beat(200, -7000);
    const OwnClickSounds own{clickImage(accent), clickImage(beat)};
    WorkingWaves waves;
    // Only a pointer is stored, so the sounds must outlive every rebuild that uses them.
    waves.ownSounds = &own;
    MetronomeState state;
    applyTempo(state, 40);
    state.soundSet = 3;

    makewfirst(waves, state, 1);
    const auto accentBuffer = waves.beatBuffer(true, state.beatBytes);
    // A beat at 40 BPM is 1.5 seconds, 132300 bytes at 88200 bytes per second, far more than the
    // 600 bytes of the accent.
    ASSERT_EQ(accentBuffer.size(), 132300U);
    EXPECT_EQ(waves.accentWave.sample(0), 9000);
    EXPECT_EQ(waves.accentWave.sample(300), 0);
    EXPECT_EQ(waves.beatWave.sample(199), -7000);
    EXPECT_EQ(waves.beatWave.sample(200), 0);
    EXPECT_EQ(waves.beatBuffer(false, state.beatBytes).size(), 132300U);
    EXPECT_EQ(samplesOf(waves.subWave), bankSamples(3 * 3 - 1));

    // Subdivision clicks are mixed into the own sounds as into the set's.
    makewfirst(waves, state, 2);
    const auto click = bankSamples(8);
    EXPECT_EQ(waves.beatWave.sample(1), mixSamples(-7000, click[1]));
    // With two clicks the second starts at byte 66150, sample 33075. The own accent ended at
    // sample 300, so the click mixes with silence there.
    EXPECT_EQ(waves.accentWave.sample(33075 + 1), mixSamples(0, click[1]));

    // Without them, the set comes back.
    waves.ownSounds = nullptr;
    makewfirst(waves, state, 1);
    // Set 3 starts at bank entry 6, which puts its accent at 7.
    EXPECT_EQ(samplesOf(waves.accentWave), bankSamples(7));
}

TEST(OwnClickSounds, ALongSoundKeepsEverySample) {
    // Two seconds of sound, longer than the 1.5 seconds of the slowest beat used above, so cutting
    // a sound to a beat's length would show.
    std::vector<std::int16_t> samples(88200);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i % 2000 - 1000);
    Wave wave;
    ASSERT_TRUE(wave.load(clickImage(samples)));
    // Must stop the test on a mismatch, because the comparison below reads as many samples from
    // the wave as were put in.
    ASSERT_EQ(wave.sampleCount(), 88200U);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), wave.samples().begin()));
}

} // namespace
} // namespace orvalin
