// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/beat_length.h"
#include "engine/fake_audio_out.h"
#include "engine/fake_tone_player.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"
#include "panel/core/click_scheduler.h"
#include "panel/core/practice_out.h"
#include "panel/core/practice_plan.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

constexpr std::int64_t kMinute = std::int64_t{60} * 44100;

// Stops the click when the timer runs out, as the panel does, and notes what it saw then.
class StoppingHost : public ClickHost {
  public:
    void showIndicators(const ClickIndicators&) override {}
    void processPendingMessages() override {}
    void showTempo(int) override {}
    void sessionTimeUp() override {
        ++timeUps;
        queuedAtTimeUp = device->queuedCount();
        scheduler->setMode(ClickMode::Off);
    }

    FakeAudioOut* device = nullptr;
    ClickScheduler* scheduler = nullptr;
    int timeUps = 0;
    std::size_t queuedAtTimeUp = 0;
};

// The click scheduler playing through the practice wrapper into a fake device whose buffers
// finish one after another: simulated time is the samples of the buffers heard.
class SessionTimerTest : public testing::Test {
  protected:
    SessionTimerTest() {
        device.open();
        device.setBufferDoneHandler([this] { scheduler.bufferPlayed(); });
        scheduler.setPracticePlan(&plan);
        host.device = &device;
        host.scheduler = &scheduler;
    }

    void play(int tempo, int beatsPerMeasure) {
        applyTempo(state, tempo);
        state.beatsPerMeasure = beatsPerMeasure;
        device.clearWrites();
        plan.setCountInAtNextRestart(true); // a start from silence, as the mode switch does
        scheduler.setMode(ClickMode::Play);
    }

    void stop() { scheduler.setMode(ClickMode::Off); }

    // Lets the device play until it runs dry (the click stopped) or `most` buffers finished;
    // returns the length of each buffer heard, in samples.
    std::vector<std::int64_t> listen(int most = 1'000'000) {
        std::vector<std::int64_t> heard;
        for (int i = 0; i < most; ++i) {
            const std::size_t next = firstUnheard();
            if (!device.finishNext())
                break;
            heard.push_back(static_cast<std::int64_t>(device.writes()[next].bytes.size() / 2));
        }
        return heard;
    }

    static std::int64_t sum(const std::vector<std::int64_t>& lengths, std::size_t count) {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < count; ++i)
            total += lengths[i];
        return total;
    }

    // The first write of the current open that has not finished yet.
    std::size_t firstUnheard() const { return device.writes().size() - device.queuedCount(); }

    // The run `heard` (after `before` samples already counted, beats of `meter`) ended on the
    // first bar line at or after `limit`, and the host was asked to stop only once nothing was
    // left to play.
    void expectEndedOnTheBarLine(const std::vector<std::int64_t>& heard, int meter,
                                 std::int64_t limit, std::int64_t before,
                                 const std::string& label) {
        const auto bar = static_cast<std::size_t>(meter);
        ASSERT_GE(heard.size(), bar) << label;
        EXPECT_EQ(heard.size() % bar, 0U) << label << ": the click stopped inside a bar";
        EXPECT_GE(before + sum(heard, heard.size()), limit) << label << ": stopped early";
        EXPECT_LT(before + sum(heard, heard.size() - bar), limit) << label << ": a bar too many";
        EXPECT_EQ(host.timeUps, 1) << label;
        EXPECT_EQ(host.queuedAtTimeUp, 0U) << label << ": the last bar was cut off";
        EXPECT_EQ(scheduler.mode(), ClickMode::Off) << label;
    }

    MetronomeState state;
    WorkingWaves waves;
    FakeAudioOut device;
    FakeTonePlayer tone;
    StoppingHost host;
    PracticePlan plan{1};
    PracticeOut out{device, plan, waves, state};
    ClickScheduler scheduler{state, waves, out, tone, host};
};

TEST_F(SessionTimerTest, TheClickStopsAtTheEndOfTheBarInWhichTheTimeRunsOut) {
    // Beat lengths in samples: 22050 at 120, 8269 at 320, 66150 at 40, 21868 at 121, 26460
    // at 100. Where the limit falls exactly on a bar line, that bar is the last.
    struct Case {
        int tempo, meter, minutes, beats;
    };
    for (const Case c : {
             Case{120, 4, 1, 120}, // 30 bars of 88200: the minute ends on the bar line
             Case{120, 7, 1, 126}, // 17.1 bars of 154350: the 18th is played to its end
             Case{320, 4, 1, 320}, // 79.997 bars of 33076
             Case{40, 1, 1, 40},   // every beat a bar: 40 beats of 66150 exactly
             Case{121, 3, 2, 243}, // 80.7 bars of 65604
             Case{100, 5, 3, 300}, // 60 bars of 132300 exactly
         }) {
        const std::string label = std::to_string(c.tempo) + " BPM, meter " +
                                  std::to_string(c.meter) + ", " + std::to_string(c.minutes) +
                                  " min";
        host.timeUps = 0;
        plan.setSettings({.timerMinutes = c.minutes});
        play(c.tempo, c.meter);
        const auto heard = listen();
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(c.beats)) << label;
        expectEndedOnTheBarLine(heard, c.meter, c.minutes * kMinute, 0, label);
        EXPECT_EQ(plan.timerSamplesLeft(), 0) << label;
    }
}

TEST_F(SessionTimerTest, BarsOfChangingLengthAndTheCountInEndOnTheBarLineAfterTheLimit) {
    // The bar trainer changes the beat length at every bar line; a count-in before the first
    // bar is not playing time. The timer's minute is shortened to keep the runs small.
    // Each case has other minutes than the one before, so it starts afresh.
    struct Case {
        int tempo, meter, countIn, stepAdd, target, minutes;
        std::int64_t minute;
    };
    for (const Case c : {
             Case{100, 4, 0, 10, 320, 3, 44100},
             Case{100, 4, 2, 10, 320, 2, 44100},
             Case{300, 3, 1, 20, 40, 3, 3 * 44100},
             Case{60, 1, 4, 7, 310, 2, 2 * 44100},
             Case{200, 7, 1, 1, 201, 5, 44100 / 2},
         }) {
        const std::string label = std::to_string(c.tempo) + " BPM, meter " +
                                  std::to_string(c.meter) + ", count-in " +
                                  std::to_string(c.countIn) + ", " + std::to_string(c.minutes) +
                                  " x " + std::to_string(c.minute) + " samples";
        host.timeUps = 0;
        plan.setTimerMinute(c.minute);
        plan.setSettings({.countInBars = c.countIn,
                          .stepsEnabled = true,
                          .stepAdd = c.stepAdd,
                          .stepBars = 1,
                          .stepTarget = c.target,
                          .timerMinutes = c.minutes});
        play(c.tempo, c.meter);
        const std::int64_t before = scheduler.playedSamples();
        auto heard = listen();
        const auto countInBeats = static_cast<std::ptrdiff_t>(c.countIn * c.meter);
        ASSERT_GT(heard.size(), static_cast<std::size_t>(countInBeats)) << label;
        heard.erase(heard.begin(), heard.begin() + countInBeats);
        expectEndedOnTheBarLine(heard, c.meter, c.minutes * c.minute, 0, label);
        EXPECT_EQ(scheduler.playedSamples() - before, sum(heard, heard.size())) << label;
    }
}

TEST_F(SessionTimerTest, TheTrainerModesRunEndsTheSameWay) {
    plan.setSettings({.timerMinutes = 1});
    applyTempo(state, 320);
    state.beatsPerMeasure = 4;
    scheduler.setMode(ClickMode::Trainer);
    device.open(); // the trainer's start opens the device itself
    device.clearWrites();
    scheduler.primeTrainerQueue();
    const auto heard = listen();
    EXPECT_EQ(heard.size(), 320U);
    expectEndedOnTheBarLine(heard, 4, kMinute, 0, "Trainer");
}

TEST_F(SessionTimerTest, AStopPausesTheTimerAndTheStartAfterItRanOutBeginsAfresh) {
    // 1 minute at 120 in 4/4 is 30 bars. A stop after 7 beats heard keeps those 7 and forgets
    // the beats queued ahead but never heard; the tempo changed by hand while stopped.
    plan.setSettings({.timerMinutes = 1});
    play(120, 4);
    EXPECT_EQ(listen(7).size(), 7U);
    stop();
    EXPECT_EQ(plan.timerSamplesLeft(), kMinute - 7 * 22050);
    play(320, 4);
    const auto second = listen();
    expectEndedOnTheBarLine(second, 4, kMinute, 7 * 22050, "after the pause");

    // Ran out: the next start has the whole minute again.
    host.timeUps = 0;
    play(120, 4);
    EXPECT_EQ(listen().size(), 120U);
    EXPECT_EQ(host.timeUps, 1);
}

TEST_F(SessionTimerTest, ANewLimitCountsAfreshFromTheBarItTakesEffectIn) {
    // Set while stopped: the paused time is dropped.
    plan.setSettings({.timerMinutes = 2});
    play(120, 4);
    listen(10);
    stop();
    plan.setSettings({.timerMinutes = 1});
    EXPECT_EQ(plan.timerSamplesLeft(), kMinute);
    play(120, 4);
    EXPECT_EQ(listen().size(), 120U);

    // Set while playing, in the third beat of bar 5: bar 6 is the first of the new minute.
    // Only the beats not yet begun are planned again.
    host.timeUps = 0;
    plan.setSettings({.timerMinutes = 2});
    play(120, 4);
    listen(18);
    plan.setSettings({.timerMinutes = 1});
    scheduler.replanQueued();
    EXPECT_EQ(listen().size() + 18, 20U + 120U);
    EXPECT_EQ(host.timeUps, 1);
}

TEST_F(SessionTimerTest, WithTheTimerOffTheClickGoesOnAndThePlayingTimeIsStillSummed) {
    plan.setSettings({.countInBars = 1});
    play(120, 4);
    const auto heard = listen(4 + 400);
    EXPECT_EQ(heard.size(), 404U);
    EXPECT_EQ(host.timeUps, 0);
    EXPECT_EQ(scheduler.mode(), ClickMode::Play);
    EXPECT_EQ(plan.timerSamplesLeft(), 0);
    EXPECT_EQ(scheduler.playedSamples(), 400 * 22050) << "the count-in is not playing time";

    // The trainer's beats count too.
    stop();
    scheduler.setMode(ClickMode::Trainer);
    device.open(); // the trainer's start opens the device itself
    device.clearWrites();
    scheduler.primeTrainerQueue();
    EXPECT_EQ(listen(3).size(), 3U);
    EXPECT_EQ(scheduler.playedSamples(), 403 * 22050);
}

} // namespace
} // namespace orvalin
