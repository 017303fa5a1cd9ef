#include "panel/core/tempo_trainer.h"

#include <algorithm>

namespace orvalin {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kHoldFirstDelay{200};
constexpr milliseconds kHoldRepeatDelay{70};

// True once `tempo` has arrived at `goal` coming from the side `step` moves away from. Testing
// "at or beyond" rather than "equal" ends the leg even if the tempo was moved past the goal.
bool reached(std::uint32_t tempo, std::uint32_t goal, int step) {
    return step > 0 ? tempo >= goal : tempo <= goal;
}

} // namespace

int press_direction(int y, int button_height) {
    return y < button_height / 2 ? 1 : -1;
}

TempoTrainer::TempoTrainer(TrainerHost& host, Timer& step_timer, Timer& hold_timer,
                           const Clock& clock)
    : host_(host), stepTimer_(step_timer), clock_(clock),
      hold_(hold_timer, kHoldFirstDelay, kHoldRepeatDelay) {
    stepTimer_.set_handler([this] { Timer3Timer(); });
}

std::uint32_t TempoTrainer::set_value(TrainerValue which, std::uint32_t counter_value) {
    std::uint32_t value = clamp_trainer_value(which, counter_value);
    if (value != values_.get(which)) {
        values_.set(which, value);
        stop_run(); // the running plan no longer matches the settings
    }
    return value;
}

void TempoTrainer::Button1Click() {
    std::uint64_t generation = ++startGeneration_;
    // A tick of an earlier run, handled while pending events run below, would step the new run
    // before it has started.
    stepTimer_.stop();
    host_.close_output_device();
    phase_ = TrainerPhase::FirstLeg;
    plan_ = podesiauto(values_);
    host_.set_tempo_counter(values_.trainerStart);
    host_.reset_beat_indicators();
    host_.process_pending_messages();
    if (generation != startGeneration_) {
        return; // stopped (mode change, value change) or started again meanwhile
    }
    host_.open_output_device();
    host_.prime_beat_queue();
    nextStepDue_ = clock_.now();
    arm_step(nextStepDue_, plan_.firstLegInterval);
}

void TempoTrainer::Timer3Timer() {
    // The step this tick stands for was due at nextStepDue_; the next one is timed from there.
    const std::chrono::nanoseconds due = nextStepDue_;
    if (phase_ == TrainerPhase::FirstLeg) {
        if (plan_.firstLegStep != 0) {
            std::uint32_t tempo = step_tempo(plan_.firstLegStep);
            if (!reached(tempo, values_.trainerTarget, plan_.firstLegStep)) {
                arm_step(due, plan_.firstLegInterval);
                return;
            }
        }
        if (plan_.secondLegStep == 0) {
            finish();
            return;
        }
        phase_ = TrainerPhase::SecondLeg;
        arm_step(due, plan_.secondLegInterval);
        return;
    }
    if (phase_ == TrainerPhase::SecondLeg && plan_.secondLegStep != 0) {
        std::uint32_t tempo = step_tempo(plan_.secondLegStep);
        if (!reached(tempo, values_.trainerFinal, plan_.secondLegStep)) {
            arm_step(due, plan_.secondLegInterval);
            return;
        }
        finish();
        return;
    }
    stepTimer_.stop(); // a tick with no ramp to drive
}

void TempoTrainer::stop() {
    hold_.end();
    stop_run();
}

void TempoTrainer::begin_hold(TrainerValue which, int direction) {
    int step = direction > 0 ? 1 : -1;
    hold_.begin([this, which, step] { return step_held_value(which, step); });
}

void TempoTrainer::end_hold() {
    hold_.end();
}

bool TempoTrainer::step_held_value(TrainerValue which, int direction) {
    TrainerRange range = range_of(which);
    std::int64_t next = static_cast<std::int64_t>(values_.get(which)) + direction;
    auto value = static_cast<std::uint32_t>(std::clamp<std::int64_t>(next, range.low, range.high));
    set_value(which, value);
    host_.show_trainer_value(which, value);
    return direction > 0 ? value < range.high : value > range.low;
}

std::uint32_t TempoTrainer::step_tempo(int step) {
    std::int64_t next = static_cast<std::int64_t>(host_.tempo()) + step;
    host_.set_tempo_counter(static_cast<std::uint32_t>(std::max<std::int64_t>(next, 0)));
    return host_.tempo();
}

void TempoTrainer::arm_step(std::chrono::nanoseconds previous_due, std::int32_t interval_ms) {
    const std::chrono::nanoseconds now = clock_.now();
    nextStepDue_ = previous_due + milliseconds(interval_ms);
    // After a tick held up for more than a whole interval the count starts afresh, rather
    // than stepping at once to catch up.
    if (nextStepDue_ < now)
        nextStepDue_ = now + milliseconds(interval_ms);
    stepTimer_.start(std::chrono::ceil<milliseconds>(nextStepDue_ - now));
}

void TempoTrainer::finish() {
    stepTimer_.stop();
    phase_ = TrainerPhase::Finished;
}

void TempoTrainer::stop_run() {
    stepTimer_.stop();
    ++startGeneration_;
    phase_ = TrainerPhase::SetUp;
}

} // namespace orvalin
