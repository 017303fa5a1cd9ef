// SPDX-License-Identifier: GPL-3.0-or-later
// The Trainer mode's side of the panel: the four trainer counters and what the tempo trainer
// asks of the window to start a run.

#include "engine/audio_out.h"
#include "panel/main_panel/main_panel.h"
#include "widgets/counter.h"

#include <utility>

namespace orvalin {

void TForm1::Button1Click() {
    trainer_.start();
    emit playerStateChanged(); // a run started (or gave up)
}

Counter* TForm1::trainerCounter(TrainerValue which) const {
    switch (which) {
    case TrainerValue::Start:
        return VrCounter2;
    case TrainerValue::Target:
        return VrCounter3;
    case TrainerValue::Final:
        return VrCounter4;
    case TrainerValue::Minutes:
        return VrCounter5;
    }
    return VrCounter5;
}

void TForm1::trainerCounterChanged(TrainerValue which, std::uint32_t value) {
    const std::uint32_t kept = trainer_.setValue(which, value);
    if (kept != value)
        trainerCounter(which)->setValue(kept);
}

void TForm1::setTempoCounter(std::uint32_t value) {
    const bool wasAutomatic = std::exchange(automaticTempo_, true);
    VrCounter1->setValue(value);
    automaticTempo_ = wasAutomatic;
}

std::uint32_t TForm1::tempo() const {
    return static_cast<std::uint32_t>(state_.tempo);
}

void TForm1::resetBeatIndicators() {
    scheduler_.showFirstBeat();
}

void TForm1::openOutputDevice() {
    deps_.audio.open();
}

void TForm1::primeBeatQueue() {
    practice_.setCountInAtNextRestart(true); // the trainer's start is a start from silence
    scheduler_.primeTrainerQueue();
}

void TForm1::showTrainerValue(TrainerValue which, std::uint32_t value) {
    trainerCounter(which)->setValue(value);
}

} // namespace orvalin
