// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"
#include "engine/metronome_state.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

// The length is 120.0 / tempo * 44100 bytes, two bytes a sample, and has to come out even. At 64
// the exact 82687.5 goes up to 82688, while at 192 the exact 27562.5 goes down to 27562. At 41 the
// exact length is about 129073.2, and the odd 129073 gives way to 129072.
TEST(BeatLength, KnownTempos) {
    struct Case {
        int tempo;
        int beatBytes;
    };
    // 64, 192 and 320 are the tempos whose exact length ends in .5.
    const Case cases[] = {{100, 52920}, {40, 132300}, {320, 16538}, {64, 82688},
                          {192, 27562}, {41, 129072}, {120, 44100}};
    for (const Case& c : cases)
        EXPECT_EQ(beatBytesForTempo(c.tempo), c.beatBytes) << "tempo " << c.tempo;
}

TEST(BeatLength, EveryTempoGivesWholeSamplesNearTheExactLength) {
    for (int tempo = kMinTempo; tempo <= kMaxTempo; ++tempo) {
        const int bytes = beatBytesForTempo(tempo);
        const double exact = 120.0 / tempo * 44100.0;
        // An odd count would split a 16-bit sample. Getting to an even one can cost a byte on top
        // of the rounding, so the lower bound is looser than the upper.
        EXPECT_EQ(bytes % 2, 0) << tempo;
        EXPECT_LE(bytes, exact + 0.5) << tempo;
        EXPECT_GE(bytes, exact - 1.5) << tempo;
    }
}

TEST(BeatLength, CounterValuesAreClampedBeforeUse) {
    struct Case {
        std::int64_t counter;
        int tempo;
    };
    // 4294967295 has to be clamped as a 64-bit value: cut to 32 bits it would turn into -1 and end
    // at 40 instead of 320.
    const Case cases[] = {{500, 320}, {10, 40}, {0, 40}, {4294967295LL, 320}, {-5, 40}, {77, 77}};
    for (const Case& c : cases) {
        MetronomeState state;
        EXPECT_EQ(applyTempo(state, c.counter), c.tempo) << c.counter;
        EXPECT_EQ(state.tempo, c.tempo);
        EXPECT_EQ(state.beatBytes, beatBytesForTempo(c.tempo));
    }
}

TEST(MetronomeState, CreationValues) {
    const MetronomeState s;
    EXPECT_EQ(s.tempo, 100);
    EXPECT_EQ(s.beatBytes, kCreationBeatBytes);
    // A state that never went through applyTempo must already hold the length matching its tempo.
    EXPECT_EQ(s.beatBytes, beatBytesForTempo(100));
    EXPECT_EQ(s.beatsPerMeasure, 1);
    EXPECT_EQ(s.subdivision, 1);
    EXPECT_EQ(s.soundSet, 1);
}

} // namespace
} // namespace orvalin
