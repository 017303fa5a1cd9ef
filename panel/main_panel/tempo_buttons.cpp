// SPDX-License-Identifier: GPL-3.0-or-later
// The tempo step buttons with their hold-to-repeat, halve/double and the three cycle buttons.
// A change closes the output device on the press and restarts playback on the release, so
// the click is silent while a control is held and then starts afresh on the first beat.

#include "engine/beat_length.h"
#include "panel/main_panel/main_panel.h"
#include "panel/main_panel/window_timer.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"
#include "widgets/image_button.h"

namespace orvalin {

namespace {
// A held button steps at once, again after 500 ms, then every 70 ms: held for 650 ms it makes four
// steps, at about 0, 500, 570 and 640 ms.
constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatMs = 70;

// Takes a signed 64-bit value so that a step below zero or a doubled tempo reaches clampTempo
// intact; cast to unsigned first, a negative result would become a huge tempo.
std::uint32_t clampedTempo(std::int64_t value) {
    return static_cast<std::uint32_t>(clampTempo(value));
}
} // namespace

void TForm1::suiImageButton1MouseDown(Qt::MouseButton button, QPoint point) {
    tempoStepPress(suiImageButton1, TrainerValue::Start, 1, button, point);
}

void TForm1::suiImageButton2MouseDown(Qt::MouseButton button, QPoint point) {
    tempoStepPress(suiImageButton2, TrainerValue::Target, 5, button, point);
}

void TForm1::suiImageButton3MouseDown(Qt::MouseButton button, QPoint point) {
    tempoStepPress(suiImageButton3, TrainerValue::Final, 10, button, point);
}

// The press's height picks the direction: on a button 40 pixels high, y = 19 raises the tempo and
// y = 20 lowers it. In the Trainer mode the hold belongs to trainer_, and neither Timer1 nor the
// output device is touched.
void TForm1::tempoStepPress(ImageButton* sender, TrainerValue trainerRole, int step,
                            Qt::MouseButton button, QPoint point) {
    if (button == Qt::RightButton)
        return;
    buttonHeld_ = true;
    if (inTrainerMode()) {
        trainer_.beginHold(trainerRole, pressDirection(point.y(), sender->height()));
        return;
    }
    closeOutputDevice();
    // The signed step is kept because the timer's ticks carry no pointer position; they repeat the
    // direction chosen at the press.
    repeatStep_ = point.y() < sender->height() / 2 ? step : -step;
    stepTempoCounter();
    // Timer1Timer leaves the interval at 70 ms, so the long first delay has to be set again for
    // each hold.
    setWindowTimerInterval(Timer1, kFirstRepeatMs);
    enableWindowTimer(Timer1);
}

// Adds to the current state_.tempo, not to a value saved at the press, so each tick builds on the
// tempo it finds.
void TForm1::stepTempoCounter() {
    VrCounter1->setValue(clampedTempo(std::int64_t{state_.tempo} + repeatStep_));
}

void TForm1::Timer1Timer() {
    // True only on a hold's first tick, which switches from the long delay to the fast rate.
    if (Timer1.interval() > kRepeatMs)
        setWindowTimerInterval(Timer1, kRepeatMs);
    stepTempoCounter();
}

void TForm1::suiImageButton3MouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return;
    buttonHeld_ = false;
    // Both kinds of repeat are ended without asking for the mode, so a hold begun in either one
    // stops here.
    trainer_.endHold();
    Timer1.stop();
    restartPlayback();
}

void TForm1::suiImageButton5MouseDown(Qt::MouseButton button, QPoint point) {
    if (button == Qt::RightButton || inTrainerMode())
        return;
    // The device stays open: the queued beats finish and the next ones use the new tempo
    // until the release restarts the click.
    const std::int64_t tempo = state_.tempo;
    const bool doubling = point.x() > suiImageButton5->width() / 2;
    // Halving drops the fraction: 125 becomes 62, and doubling that gives 124, not 125.
    VrCounter1->setValue(clampedTempo(doubling ? tempo * 2 : tempo / 2));
}

void TForm1::suiImageButton5MouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton || inTrainerMode())
        return;
    restartPlayback();
}

void TForm1::suiImageButton7MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton || inTrainerMode())
        return;
    closeOutputDevice();
}

void TForm1::suiImageButton7Click() {
    if (inTrainerMode()) {
        // In the Trainer mode this button starts a trainer run instead of changing the sound.
        Button1Click();
        return;
    }
    setSoundSet(state_.soundSet + 1 > kSoundSetCount ? 1 : state_.soundSet + 1);
}

void TForm1::suiImageButton8Click() {
    if (inTrainerMode())
        return;
    setBeatsPerMeasure(
        state_.beatsPerMeasure + 1 > kMaxBeatsPerMeasure ? 1 : state_.beatsPerMeasure + 1);
}

void TForm1::suiImageButton9Click() {
    if (inTrainerMode())
        return;
    setSubdivision(state_.subdivision + 1 > kMaxSubdivision ? 1 : state_.subdivision + 1);
}

// Expects a count from 1 up and does not check it: the meter button wraps its value and the
// setlist recall clamps first. Frames count from 0, so 4 beats show frame 3.
void TForm1::setBeatsPerMeasure(int beats) {
    state_.beatsPerMeasure = beats;
    VrBitmapImage3->setFrame(beats - 1);
    noteAccessibleChange(PanelItem::Meter, AccessibleChange::Value);
    emit playerStateChanged();
}

void TForm1::setSoundSet(int set) {
    state_.soundSet = set;
    VrBitmapImage6->setFrame(set - 1);
    noteAccessibleChange(PanelItem::Sound, AccessibleChange::Value);
}

void TForm1::setSubdivision(int clicks) {
    state_.subdivision = clicks;
    VrBitmapImage4->setFrame(clicks - 1);
    noteAccessibleChange(PanelItem::Tuplet, AccessibleChange::Value);
    emit playerStateChanged();
}

void TForm1::suiImageButton7MouseUp(Qt::MouseButton button) {
    // The same test as on the press, so a press that was ignored does not restart playback when it
    // ends.
    if (button == Qt::RightButton || inTrainerMode())
        return;
    restartPlayback();
}

void TForm1::suiImageButton8MouseUp(Qt::MouseButton button) {
    suiImageButton7MouseUp(button);
}

} // namespace orvalin
