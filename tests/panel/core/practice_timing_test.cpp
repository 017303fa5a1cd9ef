// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"
#include "engine/fake_audio_out.h"
#include "engine/fake_tone_player.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"
#include "panel/core/click_scheduler.h"
#include "panel/core/practice_out.h"
#include "panel/core/practice_plan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

class QuietHost : public ClickHost {
  public:
    void showIndicators(const ClickIndicators&) override {}
    void processPendingMessages() override {}
    void showTempo(int tempo) override { shownTempos.push_back(tempo); }
    void sessionTimeUp() override {}

    std::vector<int> shownTempos;
};

// The click scheduler playing through the silent-bars wrapper into a fake device whose
// buffers finish one after another, each taking its own length of simulated time. The device
// begins each buffer kBuffering before it is heard, as the sound server's buffer does; a
// change re-plans what has not begun.
class PracticeTimingTest : public testing::Test {
  protected:
    static constexpr double kBuffering = 0.3;

    PracticeTimingTest() {
        device.open();
        device.setBufferDoneHandler([this] { scheduler.bufferPlayed(); });
        scheduler.setPracticePlan(&plan);
    }

    static double seconds(std::size_t bytes) { return static_cast<double>(bytes) / (2 * 44100); }

    void play(int tempo, int beatsPerMeasure) {
        applyTempo(state, tempo);
        state.beatsPerMeasure = beatsPerMeasure;
        scheduler.setMode(ClickMode::Off);
        device.clearWrites();
        finished = 0;
        now = 0;
        scheduler.setMode(ClickMode::Play);
    }

    // The buffers that play: every write not withdrawn, in order.
    std::vector<const FakeAudioOut::Write*> played() const {
        std::vector<const FakeAudioOut::Write*> writes;
        for (const auto& w : device.writes())
            if (!w.withdrawn)
                writes.push_back(&w);
        return writes;
    }

    // Simulated time runs on by each finished buffer's length.
    void finishBeats(int count) {
        for (int i = 0; i < count; ++i) {
            now += seconds(played()[finished]->bytes.size());
            ASSERT_TRUE(device.finishNext());
            ++finished;
        }
    }

    // The practice window changes the settings `into` seconds after the sounding beat began:
    // every queued buffer that begins to be heard within kBuffering of then has begun.
    void change(const PracticeSettings& settings, double into) {
        const auto queued = played();
        std::size_t begun = 0;
        double start = now;
        for (std::size_t i = finished; i < queued.size() && start < now + into + kBuffering; ++i) {
            ++begun;
            start += seconds(queued[i]->bytes.size());
        }
        device.setBegunCount(begun);
        plan.setSettings(settings);
        scheduler.replanQueued();
    }

    // When the buffer `index` of the run starts to be heard.
    double startOf(std::size_t index) const {
        double t = 0;
        const auto all = played();
        for (std::size_t i = 0; i < index; ++i)
            t += seconds(all[i]->bytes.size());
        return t;
    }

    static bool silent(const FakeAudioOut::Write& w) {
        return std::all_of(w.bytes.begin(), w.bytes.end(), [](auto b) { return b == 0; });
    }

    // 'x' for a beat that sounds, '.' for a silent one, bars separated by blanks.
    std::string heard(int meter) const {
        std::string s;
        const auto all = played();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i > 0 && i % static_cast<std::size_t>(meter) == 0)
                s += ' ';
            s += silent(*all[i]) ? '.' : 'x';
        }
        return s;
    }

    MetronomeState state;
    WorkingWaves waves;
    FakeAudioOut device;
    FakeTonePlayer tone;
    QuietHost host;
    PracticePlan plan{1};
    PracticeOut out{device, plan, waves, state};
    ClickScheduler scheduler{state, waves, out, tone, host};
    std::size_t finished = 0;
    double now = 0;
};

TEST_F(PracticeTimingTest, SilentBarsSwitchedOffAreGoneFromTheFirstBarThatBeginsAfterTheBuffering) {
    // Switched off at every beat of a played and a muted bar, early and late in the beat: every
    // bar that begins to be heard more than the output's buffering after the switch sounds, so
    // the click is back within a bar and the buffering, at every meter and tempo.
    for (const int tempo : {40, 60, 120, 121, 200, 320}) {
        for (const int meter : {1, 2, 4, 7}) {
            const double beat = seconds(static_cast<std::size_t>(beatBytesForTempo(tempo)));
            for (int changeAt = meter; changeAt < 3 * meter; ++changeAt) {
                for (const double fraction : {0.0, 0.5, 0.95}) {
                    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 1});
                    play(tempo, meter);
                    finishBeats(changeAt);
                    const double changed = now + fraction * beat;
                    change({.gapEnabled = false, .playBars = 1, .muteBars = 1}, fraction * beat);
                    finishBeats(4 * meter + 8);
                    const std::string label = std::to_string(tempo) + " BPM, meter " +
                                              std::to_string(meter) + ", after beat " +
                                              std::to_string(changeAt) + " + " +
                                              std::to_string(fraction);
                    const auto all = played();
                    std::size_t firstFree = 0; // the first bar begun after the buffering
                    while (startOf(firstFree) < changed + kBuffering - 1e-9)
                        firstFree += static_cast<std::size_t>(meter);
                    EXPECT_LE(startOf(firstFree) - changed, meter * beat + kBuffering) << label;
                    for (std::size_t i = firstFree; i < all.size(); ++i)
                        EXPECT_FALSE(silent(*all[i])) << label << ": beat " << i << " silent";
                }
            }
        }
    }
}

TEST_F(PracticeTimingTest, ABarBegunKeepsItsSettingsToItsEndAndTheGridHolds) {
    // 320 BPM, four beats a measure: the sounding beat and three more are queued. Switched off
    // in the middle of a muted bar, its last beats were withdrawn and queued again, silent.
    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 1});
    play(320, 4);
    finishBeats(5); // the second beat of the muted bar sounds
    change({}, 0.0);
    finishBeats(10);
    EXPECT_EQ(heard(4).substr(0, 19), "xxxx .... xxxx xxxx");
    // Every buffer played has the beat's length, and the accent falls on every bar's first beat.
    const auto all = played();
    const auto accent = waves.beatBuffer(true, state.beatBytes);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->bytes.size(), static_cast<std::size_t>(state.beatBytes)) << i;
        if (!silent(*all[i])) {
            EXPECT_EQ(std::equal(all[i]->bytes.begin(), all[i]->bytes.end(), accent.begin(),
                                 accent.end()),
                      i % 4 == 0)
                << i;
        }
    }
    EXPECT_GT(device.writes().size(), all.size()); // some beats were queued twice
}

TEST_F(PracticeTimingTest, RandomMuteSwitchedOffStopsAtTheNextBarAtOneBeatAMeasure) {
    plan.setSettings({.randomPercent = 90});
    play(40, 1);
    finishBeats(3);
    change({}, 0.2); // early in the fourth beat: the fifth had not begun
    finishBeats(6);
    const auto all = played();
    for (std::size_t i = 4; i < all.size(); ++i)
        EXPECT_FALSE(silent(*all[i])) << "beat " << i;
}

TEST_F(PracticeTimingTest, WhatHasAllBegunOrIsNotPlayingIsLeftAlone) {
    // Everything queued has begun: the change waits for the next bar queued.
    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 1});
    play(40, 1);
    finishBeats(1); // the muted bar sounds, the next played bar is queued
    const std::size_t writes = device.writes().size();
    device.setBegunCount(2);
    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 2});
    scheduler.replanQueued();
    EXPECT_EQ(device.writes().size(), writes);
    finishBeats(5);
    EXPECT_EQ(heard(1), "x . x . . x . .");

    // Off, and in the tone mode, nothing is queued to plan again.
    for (const ClickMode mode : {ClickMode::Off, ClickMode::Tone}) {
        scheduler.setMode(mode);
        device.clearWrites();
        device.setBegunCount(0);
        scheduler.replanQueued();
        EXPECT_TRUE(device.writes().empty());
    }
}

TEST_F(PracticeTimingTest, AStartNotYetBegunIsPlannedAgainFromItsPlayedFirstBar) {
    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 1});
    play(60, 2);
    change({.gapEnabled = true, .playBars = 2, .muteBars = 1}, 0.0);
    device.setBegunCount(0);
    plan.setSettings({.gapEnabled = true, .playBars = 1, .muteBars = 2});
    scheduler.replanQueued();
    finishBeats(8);
    EXPECT_EQ(heard(2).substr(0, 11), "xx .. .. xx");
    EXPECT_EQ(scheduler.nextBeat(), static_cast<int>(played().size() % 2) + 1);
}

// The tempo each played buffer was cut for, from its length.
std::vector<int> tempos(const std::vector<const FakeAudioOut::Write*>& writes) {
    std::vector<int> out;
    for (const auto* w : writes) {
        int tempo = kMinTempo;
        while (tempo < kMaxTempo &&
               static_cast<std::size_t>(beatBytesForTempo(tempo)) != w->bytes.size())
            ++tempo;
        out.push_back(tempo);
    }
    return out;
}

TEST_F(PracticeTimingTest, TheBarTrainersBeatLengthsChangeAtTheBarLinesAndTheHostFollowsTheSound) {
    state.subdivision = 2; // the subdivision click moves with the beat length
    plan.setSettings({.stepsEnabled = true, .stepAdd = 10, .stepBars = 1, .stepTarget = 120});
    play(100, 2);
    finishBeats(1);
    EXPECT_TRUE(host.shownTempos.empty()) << "still the first bar";
    finishBeats(1);
    EXPECT_EQ(host.shownTempos, std::vector<int>{110}) << "shown as the second bar begins";
    finishBeats(6);
    std::vector<int> heardTempos = tempos(played());
    ASSERT_GE(heardTempos.size(), 8U);
    heardTempos.resize(8);
    EXPECT_EQ(heardTempos, (std::vector<int>{100, 100, 110, 110, 120, 120, 120, 120}));
    EXPECT_EQ(host.shownTempos, (std::vector<int>{110, 120}));

    // A beat at 110 is the accent or beat cut from waves made for 110, subdivision included.
    MetronomeState at110 = state;
    applyTempo(at110, 110);
    WorkingWaves waves110;
    makewfirst(waves110, at110, at110.subdivision);
    const auto accent = waves110.beatBuffer(true, at110.beatBytes);
    EXPECT_EQ(played()[2]->bytes, std::vector<std::uint8_t>(accent.begin(), accent.end()));
}

TEST_F(PracticeTimingTest, StoppingAfterAStepShowsTheStartAgain) {
    plan.setSettings({.stepsEnabled = true, .stepAdd = 10, .stepBars = 1, .stepTarget = 200});
    play(100, 1);
    finishBeats(3);
    EXPECT_EQ(host.shownTempos, (std::vector<int>{110, 120, 130}));
    scheduler.setMode(ClickMode::Off);
    EXPECT_EQ(host.shownTempos.back(), 100);
}

TEST_F(PracticeTimingTest, TheTrainerModeKeepsItsOwnTempoWhateverTheBarTrainerSays) {
    plan.setSettings({.stepsEnabled = true, .stepAdd = 10, .stepBars = 1, .stepTarget = 200});
    applyTempo(state, 100);
    scheduler.setMode(ClickMode::Trainer);
    device.open(); // the trainer's start opens the device itself
    scheduler.primeTrainerQueue();
    ASSERT_GE(played().size(), 2U);
    finishBeats(6);
    for (const auto* w : played())
        EXPECT_EQ(w->bytes.size(), static_cast<std::size_t>(beatBytesForTempo(100)));
    EXPECT_TRUE(host.shownTempos.empty());
}

TEST_F(PracticeTimingTest, AChangeMidRunRePlansTheQueuedStepsAndEveryBarKeepsOneTempo) {
    // 320 BPM down by 20 every bar at 2/4: several bars are queued when the step becomes 5.
    plan.setSettings({.stepsEnabled = true, .stepAdd = 20, .stepBars = 1, .stepTarget = 40});
    play(320, 2);
    finishBeats(3);
    change({.stepsEnabled = true, .stepAdd = 5, .stepBars = 1, .stepTarget = 40}, 0.0);
    finishBeats(12);
    const std::vector<int> heardTempos = tempos(played());
    ASSERT_GE(heardTempos.size(), 14U);
    bool slower = false; // the smaller step has begun
    for (std::size_t bar = 0; bar + 1 < heardTempos.size() / 2; ++bar) {
        EXPECT_EQ(heardTempos[2 * bar], heardTempos[2 * bar + 1]) << "bar " << bar;
        const int step = heardTempos[2 * bar] - heardTempos[2 * bar + 2];
        if (step == 5)
            slower = true;
        EXPECT_EQ(step, slower ? 5 : 20) << "bar " << bar;
    }
    EXPECT_TRUE(slower);
}

} // namespace
} // namespace orvalin
