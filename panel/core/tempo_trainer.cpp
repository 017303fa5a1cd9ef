// SPDX-License-Identifier: GPL-3.0-or-later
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

int pressDirection(int y, int buttonHeight) {
    return y < buttonHeight / 2 ? 1 : -1;
}

TempoTrainer::TempoTrainer(TrainerHost& host, Timer& stepTimer, Timer& holdTimer,
                           const Clock& clock)
    : host_(host), stepTimer_(stepTimer), clock_(clock),
      hold_(holdTimer, kHoldFirstDelay, kHoldRepeatDelay) {
    stepTimer_.setHandler([this] { step(); });
}

std::uint32_t TempoTrainer::setValue(TrainerValue which, std::uint32_t counterValue) {
    // A running run goes on: the window restarts the playback after every change made by the
    // user (the release of a held button, the entry box's commit), and that restart stops it.
    // Until then the run keeps stepping, towards the goals as they stand now.
    std::uint32_t value = clampTrainerValue(which, counterValue);
    values_.set(which, value);
    return value;
}

void TempoTrainer::start() {
    std::uint64_t generation = ++startGeneration_;
    // A tick of an earlier run, handled while pending events run below, would step the new run
    // before it has started.
    stepTimer_.stop();
    host_.closeOutputDevice();
    phase_ = TrainerPhase::FirstLeg;
    plan_ = planSteps(values_);
    host_.setTempoCounter(values_.trainerStart);
    host_.resetBeatIndicators();
    host_.processPendingMessages();
    if (generation != startGeneration_) {
        return; // stopped (mode change, value change) or started again meanwhile
    }
    host_.openOutputDevice();
    host_.primeBeatQueue();
    nextStepDue_ = clock_.now();
    armStep(nextStepDue_, plan_.firstLegInterval);
}

void TempoTrainer::step() {
    // The step this tick stands for was due at nextStepDue_; the next one is timed from there.
    const std::chrono::nanoseconds due = nextStepDue_;
    if (phase_ == TrainerPhase::FirstLeg) {
        if (plan_.firstLegStep != 0) {
            std::uint32_t tempo = stepTempo(plan_.firstLegStep);
            if (!reached(tempo, values_.trainerTarget, plan_.firstLegStep)) {
                armStep(due, plan_.firstLegInterval);
                return;
            }
        }
        if (plan_.secondLegStep == 0) {
            finish();
            return;
        }
        phase_ = TrainerPhase::SecondLeg;
        armStep(due, plan_.secondLegInterval);
        return;
    }
    if (phase_ == TrainerPhase::SecondLeg && plan_.secondLegStep != 0) {
        std::uint32_t tempo = stepTempo(plan_.secondLegStep);
        if (!reached(tempo, values_.trainerFinal, plan_.secondLegStep)) {
            armStep(due, plan_.secondLegInterval);
            return;
        }
        finish();
        return;
    }
    stepTimer_.stop(); // a tick with no ramp to drive
}

void TempoTrainer::stop() {
    hold_.end();
    stepTimer_.stop();
    ++startGeneration_;
    phase_ = TrainerPhase::SetUp;
}

void TempoTrainer::beginHold(TrainerValue which, int direction) {
    int step = direction > 0 ? 1 : -1;
    hold_.begin([this, which, step] { return stepHeldValue(which, step); });
}

void TempoTrainer::endHold() {
    hold_.end();
}

bool TempoTrainer::stepHeldValue(TrainerValue which, int direction) {
    TrainerRange range = rangeOf(which);
    std::int64_t next = static_cast<std::int64_t>(values_.get(which)) + direction;
    auto value = static_cast<std::uint32_t>(std::clamp<std::int64_t>(next, range.low, range.high));
    setValue(which, value);
    host_.showTrainerValue(which, value);
    return direction > 0 ? value < range.high : value > range.low;
}

std::uint32_t TempoTrainer::stepTempo(int step) {
    std::int64_t next = static_cast<std::int64_t>(host_.tempo()) + step;
    host_.setTempoCounter(static_cast<std::uint32_t>(std::max<std::int64_t>(next, 0)));
    return host_.tempo();
}

void TempoTrainer::armStep(std::chrono::nanoseconds previousDue, std::int32_t intervalMs) {
    const std::chrono::nanoseconds now = clock_.now();
    nextStepDue_ = previousDue + milliseconds(intervalMs);
    // After a tick held up for more than a whole interval the count starts afresh, rather
    // than stepping at once to catch up.
    if (nextStepDue_ < now)
        nextStepDue_ = now + milliseconds(intervalMs);
    stepTimer_.start(std::chrono::ceil<milliseconds>(nextStepDue_ - now));
}

void TempoTrainer::finish() {
    stepTimer_.stop();
    phase_ = TrainerPhase::Finished;
}

} // namespace orvalin
