// The playback scheduler: the mode switch, the restart after a change and the buffer-done
// handler that keeps the device one buffer per beat ahead and moves the beat indicators.

#include "engine/audio_out.h"
#include "engine/beat_length.h"
#include "engine/beat_queue.h"
#include "engine/tone_player.h"
#include "panel/big_display/big_display.h"
#include "panel/main_panel/main_panel.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"
#include "widgets/mode_switch.h"

#include <QCoreApplication>

namespace orvalin {

namespace {
enum Mode { Off = 0, Play = 1, Trainer = 2, Tone = 3 };
constexpr int kPlayPrimePasses = 5;
} // namespace

int TForm1::mode() const {
    return VrSwitch1->offset();
}

void TForm1::setMode(int mode) {
    VrSwitch1->setOffset(mode);
}

void TForm1::toggleClick() {
    setMode(mode() == Play ? Off : Play);
}

bool TForm1::inTrainerMode() const {
    return VrSwitch1->offset() == Trainer;
}

void TForm1::closeOutputDevice() {
    deps_.audio.close();
}

void TForm1::VrSwitch1Change() {
    ++switchGeneration_;

    // Tear every mode down.
    VrBitmapImage6->show();
    deps_.bigDisplay.blank();
    VrCounter2->hide();
    VrCounter3->hide();
    VrCounter4->hide();
    state_.blinkPhase = true;
    VrCounter5->hide();
    VrBitmapImage5->hide();
    trainer_.stop();
    closeOutputDevice();
    VrBitmapImage2->hide();
    deps_.tone.stop();

    switch (VrSwitch1->offset()) {
    case Off:
        VrBitmapImage1->setFrame(0);
        break;
    case Play:
        startPlay();
        break;
    case Trainer:
        VrBitmapImage6->hide();
        VrBitmapImage1->setFrame(2);
        for (Counter* counter : {VrCounter2, VrCounter3, VrCounter4, VrCounter5})
            counter->show();
        break;
    case Tone:
        VrBitmapImage2->setFrame(2);
        VrBitmapImage2->show();
        VrBitmapImage1->setFrame(3);
        deps_.tone.start();
        break;
    default:
        break;
    }
}

void TForm1::showFirstBeat() {
    if (state_.beatsPerMeasure >= 2) {
        VrBitmapImage5->setFrame(0);
        VrBitmapImage5->show();
        deps_.bigDisplay.showNumber(1);
    } else {
        state_.blinkPhase = false;
        deps_.bigDisplay.showSegments(seg4);
    }
}

void TForm1::startPlay() {
    makewfirst(waves_, state_, state_.subdivision);
    VrBitmapImage1->setFrame(1);
    state_.lampPhase = 0;
    VrBitmapImage2->setFrame(0);
    VrBitmapImage2->show();
    showFirstBeat();

    // Notifications of every stream closed before this point are dropped here, while the
    // device is closed, so none reaches the new stream.
    const std::uint64_t generation = switchGeneration_;
    QCoreApplication::processEvents();
    if (generation != switchGeneration_)
        return; // the switch moved meanwhile; that change has set up its own mode

    if (!deps_.audio.open())
        return;
    state_.nextBeat = state_.beatsPerMeasure >= 2 ? 1 : 0;
    practice_.restart(state_.beatsPerMeasure);
    PrimeBeatQueue(kPlayPrimePasses, state_, waves_, practiceOut_);
}

void TForm1::RestartPlayback() {
    deps_.audio.open();
    VrSwitch1Change();
}

void TForm1::deAudioOut1AudioPlayed() {
    // Beat number, counted from the picture's own frame.
    int beat = VrBitmapImage5->frame() + 1;
    if (beat >= state_.beatsPerMeasure)
        beat = 0;
    VrBitmapImage5->setFrame(beat);

    if (state_.beatsPerMeasure >= 2) {
        deps_.bigDisplay.showNumber(beat + 1);
    } else {
        deps_.bigDisplay.showSegments(state_.blinkPhase ? seg4 : seg5);
        state_.blinkPhase = !state_.blinkPhase;
    }

    state_.lampPhase = 1 - state_.lampPhase;
    VrBitmapImage2->setFrame(state_.lampPhase);

    // The trainer changes the tempo as it runs: cut every beat from waves for the current one.
    if (inTrainerMode())
        makewfirst(waves_, state_, state_.subdivision);
    QueueNextBeat(state_, waves_, practiceOut_);
}

void TForm1::VrCounter1Change(std::uint32_t value) {
    const int clamped = applyTempo(state_, value);
    if (static_cast<std::uint32_t>(clamped) != value)
        VrCounter1->setValue(static_cast<std::uint32_t>(clamped));
}

} // namespace orvalin
