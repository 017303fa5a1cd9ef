#pragma once

#include "panel/core/clock.h"
#include "panel/core/hold_repeater.h"
#include "panel/core/step_plan.h"
#include "panel/core/timer.h"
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
/// and two Timers: `step_timer` (the run's steps, Timer3) and `hold_timer` (the hold loop).
/// Every change of a setting stops a running run; the window's release handler still closes
/// the output device through RestartPlayback.
///
/// Steps keep to the plan: the n-th step of a leg is due n intervals after the leg began, read
/// on `clock`, and the step timer is re-armed for the time left after every step, so a tick
/// handled late delays that step only and never the ones after it.
class TempoTrainer {
  public:
    TempoTrainer(TrainerHost& host, Timer& step_timer, Timer& hold_timer, const Clock& clock);

    TempoTrainer(const TempoTrainer&) = delete;
    TempoTrainer& operator=(const TempoTrainer&) = delete;

    // --- settings (VrCounter2 .. VrCounter5) ---

    const TrainerValues& values() const { return values_; }

    /// The change handler of a trainer counter: clamps `counter_value` to the value's range,
    /// stores it and returns it. When the result differs from `counter_value` the window sets
    /// the counter to the result. A real change stops a running run.
    std::uint32_t set_value(TrainerValue which, std::uint32_t counter_value);

    // --- the run ---

    /// The trainer start (Button1Click): closes the device, plans the run, sets the tempo to the
    /// start tempo, resets the indicators, lets pending events run, opens the device, primes
    /// the beat queue and starts the step timer. If the run is stopped or started anew while
    /// pending events run, this start gives up before opening the device.
    void Button1Click();

    /// One step of a run (the step timer's tick).
    void Timer3Timer();

    /// Ends a run and any hold: the step timer stops. The window calls it whenever the mode
    /// switch changes (VrSwitch1Change tears every mode down, the Trainer mode included).
    void stop();

    TrainerPhase phase() const { return phase_; }
    bool trainerFirstLeg() const { return phase_ == TrainerPhase::FirstLeg; }
    const StepPlan& plan() const { return plan_; }

    // --- press and hold (T1, T2, T3, Time in the Trainer mode) ---

    /// Press of a trainer button: steps `which` by `direction` (+1 or -1) at once, again after
    /// 200 ms, then every 70 ms until end_hold() or the range's limit.
    void begin_hold(TrainerValue which, int direction);

    /// Release of a trainer button (where the window clears buttonHeld).
    void end_hold();

    bool holding() const { return hold_.holding(); }

  private:
    bool step_held_value(TrainerValue which, int direction);
    std::uint32_t step_tempo(int step); // returns the tempo after the counter's rule
    void finish();
    void stop_run();
    void arm_step(std::chrono::nanoseconds previous_due, std::int32_t interval_ms);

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
int press_direction(int y, int button_height);

} // namespace orvalin
