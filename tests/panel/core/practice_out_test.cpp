// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"
#include "engine/beat_queue.h"
#include "engine/fake_audio_out.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"
#include "panel/core/practice_out.h"
#include "sounds/core/count_words.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orvalin {
namespace {

// The beat queue writing through the practice wrapper into a fake device, driven beat by beat
// as the buffer-done handler drives it: a first few, then one new beat per finished one.
class PracticeOutTest : public testing::Test {
  protected:
    PracticeOutTest() { device.open(); }

    void start(int beatsPerMeasure, int beats = 7) {
        state.beatsPerMeasure = beatsPerMeasure;
        nextBeat = beatsPerMeasure >= 2 ? 1 : 0;
        makewfirst(waves, state, 1);
        plan.restart(beatsPerMeasure);
        playOn(beats);
    }

    void playOn(int beats) {
        for (int i = 0; i < beats; ++i)
            ASSERT_TRUE(queueNextBeat(nextBeat, state, waves, out));
    }

    // Every write as A (accent), B (ordinary beat), P (the sound set's plain beat click, no
    // subdivision) or - (silence); ? for anything else.
    std::string sequence() const {
        std::string s;
        for (const auto& w : device.writes()) {
            const auto is = [&](std::span<const std::uint8_t> b) {
                return std::equal(w.bytes.begin(), w.bytes.end(), b.begin(), b.end());
            };
            if (std::all_of(w.bytes.begin(), w.bytes.end(), [](auto b) { return b == 0; }))
                s += '-';
            else if (is(waves.beatBuffer(true, state.beatBytes)))
                s += 'A';
            else if (is(waves.beatBuffer(false, state.beatBytes)))
                s += 'B';
            else if (is(plainBeat()))
                s += 'P';
            else
                s += '?';
        }
        return s;
    }

    std::span<const std::uint8_t> plainBeat() const {
        WorkingWaves plain;
        makewfirst(plain, state, 1);
        plainBeat_.assign(plain.beatWave.data(),
                          plain.beatWave.data() +
                              std::min<std::size_t>(plain.beatWave.dataBytes(),
                                                    static_cast<std::size_t>(state.beatBytes)));
        return plainBeat_;
    }

    MetronomeState state;
    mutable std::vector<std::uint8_t> plainBeat_;
    int nextBeat = 0;
    WorkingWaves waves;
    FakeAudioOut device;
    PracticePlan plan{1};
    PracticeOut out{device, plan, waves, state};
};

TEST_F(PracticeOutTest, MutedBeatsAreSilenceOfTheBeatsOwnLength) {
    struct Case {
        int meter;
        int play;
        int mute;
        std::string expected;
    };
    for (const Case& c :
         {Case{4, 1, 1, "ABBB----ABBB----ABBB"}, Case{3, 2, 1, "ABBABB---ABBABB---"},
          Case{7, 1, 1, "ABBBBBB-------ABBBBBB"}, Case{1, 2, 2, "BB--BB--BB"}}) {
        device.clearWrites();
        plan.setSettings({.gapEnabled = true, .playBars = c.play, .muteBars = c.mute});
        start(c.meter);
        playOn(static_cast<int>(c.expected.size() - device.writes().size()));
        EXPECT_EQ(sequence(), c.expected) << "meter " << c.meter;
        for (const auto& w : device.writes())
            EXPECT_EQ(w.bytes.size(), static_cast<std::size_t>(state.beatBytes));
    }
}

TEST_F(PracticeOutTest, OffChangesNothing) {
    start(4);
    playOn(9);
    EXPECT_EQ(sequence(), "ABBBABBBABBBABBB");
}

TEST_F(PracticeOutTest, TrainerKeepsSteppingThroughAGap) {
    // The trainer raises the tempo while it runs and every buffer is cut for the tempo of its
    // moment; a muted beat is as long as the beat it stands for.
    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 2});
    state.tempo = 60;
    state.beatBytes = beatBytesForTempo(state.tempo);
    start(3, 5);
    std::vector<std::size_t> lengths(device.writes().size(),
                                     static_cast<std::size_t>(state.beatBytes));
    for (int beat = 0; beat < 20; ++beat) {
        state.tempo += 7;
        state.beatBytes = beatBytesForTempo(state.tempo);
        makewfirst(waves, state, 1);
        ASSERT_TRUE(queueNextBeat(nextBeat, state, waves, out));
        lengths.push_back(static_cast<std::size_t>(state.beatBytes));
    }
    ASSERT_EQ(device.writes().size(), lengths.size());
    std::string silent;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const auto& bytes = device.writes()[i].bytes;
        EXPECT_EQ(bytes.size(), lengths[i]) << "beat " << i;
        silent +=
            std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; }) ? '-' : 'x';
    }
    EXPECT_EQ(silent, "xxx------xxx------xxx----");
}

TEST_F(PracticeOutTest, AFailedWriteTriesTheSameBeatAgain) {
    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 1});
    start(2, 2); // A B
    device.close();
    EXPECT_FALSE(queueNextBeat(nextBeat, state, waves, out));
    EXPECT_FALSE(queueNextBeat(nextBeat, state, waves, out));
    device.open();
    playOn(4);
    EXPECT_EQ(sequence(), "AB--AB");
}

TEST_F(PracticeOutTest, CountInPlainClicksThenThePatternOverSubdividedBeats) {
    // Three clicks a beat make the accent and the ordinary beat differ from the plain click.
    state.tempo = 120;
    state.beatBytes = beatBytesForTempo(state.tempo);
    state.beatsPerMeasure = 4;
    state.subdivision = 3;
    state.soundSet = 4;
    makewfirst(waves, state, state.subdivision);
    PracticeSettings settings{.countInBars = 1};
    settings.patterns[3] = *parseBeatPattern("NMAN", 4);
    plan.setSettings(settings);
    plan.setCountInAtNextRestart(true);
    plan.restart(4);
    nextBeat = 1;
    playOn(12);
    EXPECT_EQ(sequence(), "PPPPB-ABB-AB");
    for (const auto& w : device.writes())
        EXPECT_EQ(w.bytes.size(), static_cast<std::size_t>(state.beatBytes));
}

TEST_F(PracticeOutTest, AccentsTakeTheBeatsOwnLengthAtEveryTempo) {
    // The accent of a pattern may fall where the queue wrote an ordinary beat: what is written
    // is always as long as what the queue gave, from 40 to 320 beats a minute.
    PracticeSettings settings;
    settings.patterns[1] = *parseBeatPattern("NA", 2);
    plan.setSettings(settings);
    for (int tempo : {40, 41, 99, 120, 233, 320}) {
        device.clearWrites();
        state.tempo = tempo;
        state.beatBytes = beatBytesForTempo(tempo);
        start(2, 4);
        EXPECT_EQ(sequence(), "BABA") << tempo;
        for (const auto& w : device.writes())
            EXPECT_EQ(w.bytes.size(), static_cast<std::size_t>(state.beatBytes)) << tempo;
    }
}

TEST_F(PracticeOutTest, WordsAreSaidFromEachBeatsFirstSampleAndNeverPastItAt320Bpm) {
    // At 320 BPM, the fastest tempo, a beat holds 8269 samples. Over a count-in bar and a
    // bar with a muted beat: a word that fits, one cut to its beat (three quarters of it), one
    // left out (less than half would remain) and one exactly as long as the beat.
    state.tempo = 320;
    state.beatBytes = beatBytesForTempo(state.tempo);
    const auto beatSamples = static_cast<std::size_t>(state.beatBytes / 2);
    ASSERT_EQ(beatSamples, 8269U);
    CountWords words;
    const std::size_t lengths[] = {4410, 11025, 17640, beatSamples};
    for (std::size_t i = 0; i < 4; ++i)
        words.words[i].assign(lengths[i], 5000);
    PracticeSettings settings{.countInBars = 1, .countVoice = true, .countInVoice = true};
    settings.patterns[3] = *parseBeatPattern("ANMN", 4);
    plan.setSettings(settings);

    // The same run with and without the words; what the words add, beat by beat.
    std::vector<std::vector<std::uint8_t>> alone;
    for (const CountWords* said : std::array<const CountWords*, 2>{nullptr, &words}) {
        device.clearWrites();
        out.setWords(said);
        plan.setCountInAtNextRestart(true);
        start(4, 8);
        if (said == nullptr) {
            for (const auto& w : device.writes())
                alone.push_back(w.bytes);
        }
    }
    ASSERT_EQ(device.writes().size(), 8U);
    // Where each beat differs from its click alone: [first, last] sample, or none.
    const auto sampleOf = [](const std::vector<std::uint8_t>& b, std::size_t i) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[2 * i] | b[2 * i + 1] << 8));
    };
    std::string spans;
    for (std::size_t beat = 0; beat < 8; ++beat) {
        const auto& with = device.writes()[beat].bytes;
        ASSERT_EQ(with.size(), alone[beat].size());
        ASSERT_EQ(with.size(), static_cast<std::size_t>(state.beatBytes)) << "beat " << beat;
        std::optional<std::size_t> first;
        std::size_t last = 0;
        for (std::size_t i = 0; i < beatSamples; ++i) {
            if (sampleOf(with, i) != sampleOf(alone[beat], i)) {
                first = first.value_or(i);
                last = i;
            }
        }
        spans += first ? std::to_string(*first) + "-" + std::to_string(last) + " " : "none ";
    }
    // A cut word fades to nothing at the beat's last sample; a word as long as the beat is
    // not cut and is heard to its end.
    EXPECT_EQ(spans, "0-4409 0-8267 none 0-8268 "   // the count-in: one, two, (three), four
                     "0-4409 0-8267 none 0-8268 "); // the bar: one, two, (muted), four
}

} // namespace
} // namespace orvalin
