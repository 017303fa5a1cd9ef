// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/tempo_trainer.h"
#include "recording_trainer_host.h"
#include "simulated_time.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using TempoChange = testing::RecordingTrainerHost::TempoChange;

// Runs the tempo trainer on simulated time and checks when it changes the tempo, what it asks of
// its host and how held buttons change its values. One timer drives the steps of a run, the other
// the repeats of a hold; both belong to the same simulated time, so advancing it fires them in
// place of an event loop. The recording host logs calls, tempo changes with their times, and shown
// values, which the tests compare with the plan. Members are built in order of declaration, so the
// time must come first and the trainer, which takes the host, timers and clock, last.
class TempoTrainerTest : public ::testing::Test {
  protected:
    void setValues(const TrainerValues& values) {
        // Each entry goes through setValue on its own, so the trainer applies its range to these
        // values as it does to a user's.
        for (TrainerValue which : kTrainerValues) {
            trainer.setValue(which, values.get(which));
        }
    }
    // Starts a run at the current time and forgets what came before it.
    void start() {
        trainer.start();
        // Cleared after the start, not before it, so the start's own calls and its setting of the
        // start tempo are dropped too and the lists hold only what the run does later.
        host.calls.clear();
        host.changes.clear();
    }

    testing::SimulatedTime time;
    testing::FakeTimer& stepTimer = time.makeTimer();
    testing::FakeTimer& holdTimer = time.makeTimer();
    testing::RecordingTrainerHost host{time};
    TempoTrainer trainer{host, stepTimer, holdTimer, time.clock()};
};

TEST_F(TempoTrainerTest, StartClosesPlansSetsTempoPumpsOpensPrimesThenStartsStepping) {
    trainer.start();
    // The sound is closed before the new tempo is set and opened and primed only after the pump,
    // so whatever the pump lets happen comes before the new sound.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "tempo 60", "indicators", "pump",
                                                    "open", "prime"}));
    EXPECT_EQ(trainer.phase(), TrainerPhase::FirstLeg);
    EXPECT_TRUE(trainer.trainerFirstLeg());
    // Asserted, since the interval below means nothing for a timer that is not running.
    ASSERT_TRUE(stepTimer.active());
    EXPECT_EQ(stepTimer.interval(), 2500ms);
}

TEST_F(TempoTrainerTest, DefaultRunRampsUpThenDownAndTheClickGoesOn) {
    start();
    std::vector<TempoChange> expected;
    // The first leg has 60 steps of 2500 ms and ends at 150000 ms; the second has 20 steps of 7500
    // ms and ends 150000 ms later.
    for (std::uint32_t i = 1; i <= 60; ++i) {
        expected.push_back({milliseconds(2500 * i), 60 + i});
    }
    for (std::uint32_t i = 1; i <= 20; ++i) {
        expected.push_back({milliseconds(150000 + 7500 * i), 120 - i});
    }
    // The step that reaches the target also switches the leg, so the phase is already the second
    // one at 150000 ms, not one tick later.
    time.advanceTo(150000ms);
    EXPECT_EQ(trainer.phase(), TrainerPhase::SecondLeg);
    time.advanceTo(299999ms);
    EXPECT_EQ(trainer.phase(), TrainerPhase::SecondLeg);
    time.advanceTo(300000ms);
    EXPECT_EQ(trainer.phase(), TrainerPhase::Finished);
    EXPECT_FALSE(stepTimer.active());
    // Running on long after the end shows that no further change is added to the list.
    time.advanceTo(1000000ms);
    EXPECT_EQ(host.changes, expected);
    EXPECT_EQ(host.tempo(), 100u);
    EXPECT_TRUE(host.calls.end() ==
                std::find(host.calls.begin(), host.calls.end(), std::string("close")))
        << "the click must go on after the ramp";
}

struct RunCase {
    const char* name;
    TrainerValues values;
    // A prefix of the expected changes, indexed against the real ones, so it must not be longer
    // than change_count. It may be empty, as for a run without any change.
    std::vector<TempoChange> first_changes; // the run's first tempo changes
    // Counted from time zero, where the fixture begins and the run is started.
    milliseconds finished_at;
    std::uint32_t final_tempo;
    std::size_t change_count;
};

class TrainerRun : public TempoTrainerTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TrainerRun, StepsAtThePlannedTimesAndStopsAtTheEnd) {
    const RunCase& run = GetParam();
    setValues(run.values);
    start();
    // Stopping 1 ms short and then on the exact time pins the end from both sides.
    time.advanceTo(run.finished_at - 1ms);
    EXPECT_NE(trainer.phase(), TrainerPhase::Finished);
    time.advanceTo(run.finished_at);
    EXPECT_EQ(trainer.phase(), TrainerPhase::Finished);
    time.advanceTo(run.finished_at + 3600s);
    EXPECT_EQ(host.tempo(), run.final_tempo);
    ASSERT_EQ(host.changes.size(), run.change_count);
    for (std::size_t i = 0; i < run.first_changes.size(); ++i) {
        EXPECT_EQ(host.changes[i], run.first_changes[i]) << "change " << i;
    }
}

// Ends follow from the rounded intervals, not from the minutes entered. 40 to 320 in one minute
// has 280 steps of 107 ms and ends at 29960 ms instead of 30000; 100 to 196 and back has 192 steps
// of 312 ms and ends at 59904 ms. With a flat second leg the run is over after half of its time,
// and with all values equal it waits that half without a change.
INSTANTIATE_TEST_SUITE_P(
    Runs, TrainerRun,
    ::testing::Values(
        RunCase{"Defaults", {60, 120, 100, 5}, {{2500ms, 61}, {5000ms, 62}}, 300000ms, 100, 80},
        RunCase{
            "FlatFirstLeg", {80, 80, 120, 4}, {{123000ms, 81}, {126000ms, 82}}, 240000ms, 120, 40},
        RunCase{"NoSecondLeg", {60, 100, 100, 2}, {{1500ms, 61}}, 60000ms, 100, 40},
        RunCase{"AllEqual", {90, 90, 90, 3}, {}, 90000ms, 90, 0},
        RunCase{"FallingFirstLeg", {120, 60, 60, 60}, {{30000ms, 119}}, 1800000ms, 60, 60},
        RunCase{"HalfMillisecondInterval",
                {100, 196, 100, 1},
                {{312ms, 101}, {624ms, 102}},
                59904ms,
                100,
                192},
        RunCase{"WidestSpanInOneMinute", {40, 320, 320, 1}, {{107ms, 41}}, 29960ms, 320, 280}),
    [](const ::testing::TestParamInfo<RunCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST_F(TempoTrainerTest, ATickHandledLateDelaysOnlyItsOwnStep) {
    struct LateCase {
        TrainerValues values;
        // Must stay below the step interval, since a longer delay makes the trainer count afresh,
        // as the next test shows.
        milliseconds late; // how long after its due time each tick is handled
    };
    const LateCase cases[] = {
        {{60, 130, 130, 5}, 23ms},  // 2143 ms steps
        {{100, 102, 101, 1}, 23ms}, // 15 s, then 30 s: the second leg counts from the plan
        {{40, 320, 320, 1}, 1ms},   // 107 ms steps
        {{40, 80, 40, 30}, 999ms},  // 22.5 s steps
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.values.trainerStart << " " << c.values.trainerTarget << " "
                     << c.values.trainerFinal << " " << c.values.trainerMinutes);
        setValues(c.values);
        start();
        const milliseconds begin = time.now();
        // Three hours outlast the longest run, whose minutes are limited to 60, so the list below
        // is complete.
        time.advance(3h); // the run as planned
        // Copied, because the second start clears the host's list.
        std::vector<TempoChange> planned = host.changes;
        ASSERT_FALSE(planned.empty());

        start();
        const milliseconds lateBegin = time.now();
        // The guard ends the loop if the trainer never stops its timer; the size check below would
        // then fail instead of the test hanging.
        for (int guard = 0; stepTimer.active() && guard < 1000; ++guard) {
            // The clock is set past the deadline and the tick fired by hand, because advancing the
            // simulated time would handle it exactly when due.
            time.clock().set(*stepTimer.deadline() + c.late);
            stepTimer.fire();
        }
        ASSERT_EQ(host.changes.size(), planned.size());
        for (std::size_t i = 0; i < planned.size(); ++i) {
            // Each step is late by the same amount, not by a growing one: with 2143 ms steps
            // handled 23 ms late, the second comes at 4286 + 23 ms, not 4286 + 46.
            EXPECT_EQ(host.changes[i].at - lateBegin, planned[i].at - begin + c.late) << i;
            EXPECT_EQ(host.changes[i].tempo, planned[i].tempo) << i;
        }
    }
}

TEST_F(TempoTrainerTest, ATickHeldUpForMoreThanAnIntervalStartsTheCountAfresh) {
    setValues({60, 120, 100, 5}); // 2500 ms steps
    start();
    // The tick due at 2500 is handled at 8500, when those due at 5000 and 7500 have passed as
    // well. One step is made, and the next is due 2500 ms after it, at 11000.
    time.clock().set(*stepTimer.deadline() + 6000ms); // the event loop was blocked
    stepTimer.fire();
    time.advanceTo(13500ms);
    EXPECT_EQ(host.changes, (std::vector<TempoChange>{{8500ms, 61}, {11000ms, 62}, {13500ms, 63}}))
        << "no burst of missed steps";
}

TEST_F(TempoTrainerTest, StartDuringOrAfterARunBeginsAgainAtTheStartTempo) {
    start();
    // Four steps have been made by now, the last at 10000.
    time.advanceTo(11000ms); // 64, next step of this run due at 12500
    start();
    EXPECT_EQ(host.tempo(), 60u);
    time.advanceTo(13500ms);
    // The old run's step due at 12500 must be gone; only the new one shows, 2500 ms after the
    // start at 11000.
    EXPECT_EQ(host.changes, (std::vector<TempoChange>{{13500ms, 61}}));

    // The run begun at 11000 takes 300000 ms, so it ended at 311000.
    time.advanceTo(400000ms); // finished
    start();
    EXPECT_EQ(host.tempo(), 60u);
    EXPECT_EQ(trainer.phase(), TrainerPhase::FirstLeg);
    time.advanceTo(402500ms);
    EXPECT_EQ(host.changes, (std::vector<TempoChange>{{402500ms, 61}}));
}

TEST_F(TempoTrainerTest, ATickOfTheOldRunDueWhilePumpingDoesNotStepTheNewRun) {
    start();
    time.advanceTo(2400ms);
    // Moves the time from 2400 to 2900 in the middle of the start. The new run counts from the end
    // of the pump, so its first step is due at 2900 + 2500 = 5400.
    host.on_pump = [&] { time.advance(500ms); }; // the old run's tick was due at 2500
    start();
    time.advanceTo(5399ms);
    EXPECT_TRUE(host.changes.empty());
    time.advanceTo(5400ms);
    EXPECT_EQ(host.changes, (std::vector<TempoChange>{{5400ms, 61}}));
}

TEST_F(TempoTrainerTest, StartGivesUpWhenStoppedOrRestartedWhilePumping) {
    struct Case {
        const char* name;
        // Called by the host while the trainer is still inside start, so start has to notice
        // afterwards whether it is still the current one.
        std::function<void(TempoTrainer&)> duringPump;
        // How often the sound is opened, and equally primed. With a second start inside the first
        // the total is still one, so two starts never open it twice.
        std::size_t opens;
        bool stepping;
    };
    for (const Case& c : std::vector<Case>{
             {"mode change", [](TempoTrainer& t) { t.stop(); }, 0, false},
             // A value alone does not stop a run: the restart that follows the user's change does.
             {"value change", [](TempoTrainer& t) { t.setValue(TrainerValue::Target, 130); }, 1,
              true},
             {"second start", [](TempoTrainer& t) { t.start(); }, 1, true},
         }) {
        SCOPED_TRACE(c.name);
        // Each case begins without a run, since the one before it may have left the step timer
        // active.
        trainer.stop();
        host.calls.clear();
        host.on_pump = [&] { c.duringPump(trainer); };
        trainer.start();
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "open"), c.opens);
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "prime"), c.opens);
        EXPECT_EQ(stepTimer.active(), c.stepping);
    }
}

TEST_F(TempoTrainerTest, AValueChangeLeavesTheRunSteppingTowardsTheGoalAsItNowStands) {
    start(); // 60 -> 120 -> 100 over 5 minutes: first-leg steps every 2500 ms
    time.advanceTo(5000ms);
    // setValue returns the value as kept, so a caller can show 320 for an entry of 400.
    EXPECT_EQ(trainer.setValue(TrainerValue::Final, 400), 320u);
    EXPECT_EQ(trainer.phase(), TrainerPhase::FirstLeg);
    // The tempo is 62 here, and the next step, still at 7500 as first planned, reaches the new
    // target. A fresh plan for 60 to 63 would have had steps of 50000 ms.
    trainer.setValue(TrainerValue::Target, 63); // the leg now ends at 63
    time.advanceTo(7600ms);
    EXPECT_EQ(host.changes.back(), (TempoChange{7500ms, 63}));
    EXPECT_EQ(trainer.phase(), TrainerPhase::SecondLeg);
}

struct HoldCase {
    TrainerValue which;
    std::uint32_t initial;
    int direction;
    // How long the button stays down. The first step comes with the press itself, so 0 ms still
    // gives one.
    milliseconds held;
    std::uint32_t expected;
    // The number of values shown, not of values changed: a press at a limit shows the unchanged
    // value once and then does not repeat.
    std::size_t steps;
};

// The repeats are due at 200, 270, 340 ms and so on. Within 1000 ms these are 12 besides the step
// at the press, so 100 held downwards gives 13 steps and ends at 87.
TEST_F(TempoTrainerTest, HoldStepsAtOnceAfter200msThenEvery70msUntilReleaseOrLimit) {
    for (const HoldCase& c : std::vector<HoldCase>{
             {TrainerValue::Start, 60, +1, 150ms, 61, 1},
             {TrainerValue::Start, 60, -1, 150ms, 59, 1},
             {TrainerValue::Start, 80, +1, 0ms, 81, 1}, // as restored from the settings
             {TrainerValue::Start, 60, +1, 199ms, 61, 1},
             {TrainerValue::Start, 60, +1, 200ms, 62, 2},
             {TrainerValue::Start, 60, +1, 269ms, 62, 2},
             {TrainerValue::Start, 60, +1, 270ms, 63, 3},
             {TrainerValue::Final, 100, -1, 1000ms, 87, 13},
             {TrainerValue::Target, 320, +1, 1000ms, 320, 1},
             {TrainerValue::Target, 41, -1, 1000ms, 40, 1},
             {TrainerValue::Minutes, 1, -1, 1000ms, 1, 1},
             {TrainerValue::Minutes, 55, +1, 1000ms, 60, 5},
         }) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.which) << " from " << c.initial
                                          << " dir " << c.direction << " for " << c.held.count());
        trainer.setValue(c.which, c.initial);
        // Cleared after the value is set, so only what the hold shows is counted.
        host.shown.clear();
        milliseconds pressed = time.now();
        trainer.beginHold(c.which, c.direction);
        time.advanceTo(pressed + c.held);
        trainer.endHold();
        // A hold timer left running after the release would add steps here.
        time.advance(10s);
        EXPECT_EQ(trainer.values().get(c.which), c.expected);
        ASSERT_EQ(host.shown.size(), c.steps);
        EXPECT_EQ(host.shown.back().value, c.expected);
    }
}

TEST_F(TempoTrainerTest, AHoldDuringARunLetsTheRampStepUntilTheReleaseStopsIt) {
    start(); // tempo steps at 2500, 5000, 7500, 10000 ms
    time.advanceTo(4000ms);
    trainer.beginHold(TrainerValue::Start, +1); // T1 steps at 4000, 4200, 4270, ...
    EXPECT_EQ(trainer.phase(), TrainerPhase::FirstLeg);
    time.advanceTo(8000ms);
    EXPECT_EQ(host.changes, (std::vector<TempoChange>{{2500ms, 61}, {5000ms, 62}, {7500ms, 63}}));
    // From 4200 to 8000 there is room for 54 repeats of 70 ms, so 62 + 54 = 116. The run's tempo
    // is untouched by this, as the changes above show.
    EXPECT_EQ(trainer.values().trainerStart, 116u); // 61 at 4000, 62 at 4200, +1 every 70 ms
    // The release: the hold ends and the window's restart stops the run.
    trainer.endHold();
    trainer.stop();
    EXPECT_EQ(trainer.phase(), TrainerPhase::SetUp);
    EXPECT_FALSE(stepTimer.active());
    // Past 10000 ms, where the stopped run would have made its next step.
    time.advanceTo(20000ms);
    EXPECT_EQ(host.changes.back(), (TempoChange{7500ms, 63}));
    EXPECT_EQ(trainer.values().trainerStart, 116u);
}

TEST_F(TempoTrainerTest, StopEndsAHold) {
    trainer.beginHold(TrainerValue::Start, +1);
    trainer.stop();
    EXPECT_FALSE(trainer.holding());
    // Without an endHold, the repeats due from 200 ms on must still be gone, which leaves only the
    // step made at the press.
    time.advanceTo(1000ms);
    EXPECT_EQ(trainer.values().trainerStart, 61u);
}

// The first argument is the position from the top, the second the height; the lower half begins at
// height / 2 in integer division, so 21 of 42 already lowers.
TEST(PressDirection, UpperHalfRaisesLowerHalfLowers) {
    EXPECT_EQ(pressDirection(0, 42), 1);
    EXPECT_EQ(pressDirection(20, 42), 1);
    EXPECT_EQ(pressDirection(21, 42), -1);
    EXPECT_EQ(pressDirection(41, 42), -1);
    EXPECT_EQ(pressDirection(10, 21), -1); // 21 / 2 truncates to 10
    EXPECT_EQ(pressDirection(9, 21), 1);
}

} // namespace
} // namespace orvalin
