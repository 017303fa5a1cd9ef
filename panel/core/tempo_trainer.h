// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/clock.h"
#include "base/timer.h"
#include "panel/core/hold_repeater.h"
#include "panel/core/step_plan.h"
#include "panel/core/trainer_host.h"
#include "panel/core/trainer_values.h"

#include <cstdint>

namespace orvalin {

/// Where a trainer run stands.
enum class TrainerPhase {
    SetUp,     // no run: never started, or stopped
    FirstLeg,  // stepping from the start tempo towards the target
    SecondLeg, // stepping from the target towards the final tempo
    Finished,  // the ramp is over; the click goes on at the tempo reached
};

/// The tempo trainer: its four settings, the run that ramps the tempo and the press-and-hold
/// adjustment of the settings.
///
/// The window owns the widgets, timers and output device and reaches them through TrainerHost
/// and two Timers: `stepTimer` (the run's steps) and `holdTimer` (the hold loop). A change of a
/// setting leaves a running run stepping; the window's restart after the change (the release of
/// a held button, the entry box's commit) stops it through stop().
///
/// Steps keep to the plan: the n-th step of a leg is due n intervals after the leg began, read
/// on `clock`, and the step timer is re-armed for the time left after every step, so a tick
/// handled late delays that step only and never the ones after it.
class TempoTrainer {
  public:
    TempoTrainer(TrainerHost& host, Timer& stepTimer, Timer& holdTimer, const Clock& clock);

    TempoTrainer(const TempoTrainer&) = delete;
    TempoTrainer& operator=(const TempoTrainer&) = delete;

    // --- settings (start, target and final tempo, minutes) ---

    const TrainerValues& values() const { return values_; }

    /// A new value for a setting: clamps `counterValue` to the value's range, stores it and
    /// returns it. When the result differs from `counterValue` the window shows the result
    /// instead. A running run goes on; a leg's end is judged against the goal as it now stands.
    std::uint32_t setValue(TrainerValue which, std::uint32_t counterValue);

    // --- the run ---

    /// Starts a run: closes the device, plans the run, sets the tempo to the start tempo, resets
    /// the indicators, lets pending events run, opens the device, primes the beat queue and starts
    /// the step timer. If the run is stopped or started anew while pending events run, this start
    /// gives up before opening the device.
    void start();

    /// One step of a run: the step timer's tick.
    void step();

    /// Ends a run and any hold: the step timer stops. The window calls it whenever the click's
    /// mode changes (a mode change tears every mode down, the Trainer mode included).
    void stop();

    TrainerPhase phase() const { return phase_; }
    bool trainerFirstLeg() const { return phase_ == TrainerPhase::FirstLeg; }
    const StepPlan& plan() const { return plan_; }

    // --- press and hold (T1, T2, T3, Time in the Trainer mode) ---

    /// Press of a trainer button: steps `which` by `direction` (+1 or -1) at once, again after
    /// 200 ms, then every 70 ms until endHold() or the range's limit.
    void beginHold(TrainerValue which, int direction);

    /// The end of a press that began a hold.
    void endHold();

    bool holding() const { return hold_.holding(); }

  private:
    bool stepHeldValue(TrainerValue which, int direction);
    std::uint32_t stepTempo(int step); // returns the tempo after the counter's rule
    void finish();
    void armStep(std::chrono::nanoseconds previousDue, std::int32_t intervalMs);

    TrainerHost& host_;
    Timer& stepTimer_;
    const Clock& clock_;
    HoldRepeater hold_;
    TrainerValues values_;
    StepPlan plan_;
    TrainerPhase phase_ = TrainerPhase::SetUp;
    std::uint64_t startGeneration_ = 0;       // changes on every start and stop
    std::chrono::nanoseconds nextStepDue_{0}; // on clock_, while the step timer runs
};

/// Direction of a press on a two-halved button: +1 in the upper half (y below height / 2,
/// truncated), -1 in the lower half.
int pressDirection(int y, int buttonHeight);

} // namespace orvalin
