// The Trainer mode's side of the panel: the four trainer counters and what the tempo trainer
// asks of the window to start a run.

#include "engine/audio_out.h"
#include "engine/beat_queue.h"
#include "panel/main_panel/main_panel.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"

#include <QCoreApplication>

namespace orvalin {

namespace {
constexpr int kTrainerPrimePasses = 3;
} // namespace

void TForm1::Button1Click() {
    trainer_.Button1Click();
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
    const std::uint32_t kept = trainer_.set_value(which, value);
    const auto stored = static_cast<std::int32_t>(kept);
    switch (which) {
    case TrainerValue::Start:
        state_.trainerStart = stored;
        break;
    case TrainerValue::Target:
        state_.trainerTarget = stored;
        break;
    case TrainerValue::Final:
        state_.trainerFinal = stored;
        break;
    case TrainerValue::Minutes:
        state_.trainerMinutes = stored;
        break;
    }
    if (kept != value)
        trainerCounter(which)->setValue(kept);
    emit playerStateChanged(); // a changed value stops a running run
}

void TForm1::close_output_device() {
    closeOutputDevice();
}

void TForm1::set_tempo_counter(std::uint32_t value) {
    VrCounter1->setValue(value);
}

std::uint32_t TForm1::tempo() const {
    return static_cast<std::uint32_t>(state_.tempo);
}

void TForm1::reset_beat_indicators() {
    state_.lampPhase = 0;
    VrBitmapImage2->show();
    showFirstBeat();
    VrBitmapImage2->setFrame(state_.lampPhase);
    VrBitmapImage5->setFrame(0);
}

void TForm1::process_pending_messages() {
    QCoreApplication::processEvents();
}

void TForm1::open_output_device() {
    deps_.audio.open();
}

void TForm1::prime_beat_queue() {
    state_.nextBeat = state_.beatsPerMeasure >= 2 ? 1 : 0;
    practice_.restart(state_.beatsPerMeasure);
    for (int pass = 0; pass < kTrainerPrimePasses; ++pass) {
        makewfirst(waves_, state_, state_.subdivision);
        PrimeBeatQueue(1, state_, waves_, practiceOut_);
    }
}

void TForm1::show_trainer_value(TrainerValue which, std::uint32_t value) {
    trainerCounter(which)->setValue(value);
}

} // namespace orvalin
