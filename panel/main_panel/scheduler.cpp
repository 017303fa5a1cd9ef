// SPDX-License-Identifier: GPL-3.0-or-later
// The mode switch, the restart after a change and the buffer-done handler: thin entry points
// into the click scheduler, and the indicators it reports.

#include "engine/audio_out.h"
#include "engine/beat_length.h"
#include "panel/big_display/big_display.h"
#include "panel/main_panel/main_panel.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"
#include "widgets/mode_switch.h"

#include <QCoreApplication>
#include <utility>

namespace orvalin {

// The scheduler owns the mode; the switch is how the user and the player controls change it.
ClickMode TForm1::mode() const {
    return scheduler_.mode();
}

void TForm1::setMode(ClickMode mode) {
    setModeSwitch(mode);
}

void TForm1::toggleClick() {
    setModeSwitch(scheduler_.mode() == ClickMode::Play ? ClickMode::Off : ClickMode::Play);
}

bool TForm1::inTrainerMode() const {
    return scheduler_.mode() == ClickMode::Trainer;
}

void TForm1::closeOutputDevice() {
    deps_.audio.close();
}

void TForm1::VrSwitch1Change() {
    // The switch (Space and the media keys move it too) starts the click from silence.
    practice_.setCountInAtNextRestart(true);
    startMode(static_cast<ClickMode>(VrSwitch1->offset()));
}

void TForm1::startMode(ClickMode mode) {
    trainer_.stop();
    scheduler_.setMode(mode);
}

void TForm1::restartPlayback() {
    // A change of tempo, meter or subdivision while playing goes on without a count-in.
    practice_.setCountInAtNextRestart(false);
    deps_.audio.open();
    startMode(scheduler_.mode());
    emit playerStateChanged(); // a trainer run, for one, ends here
}

void TForm1::setPracticeSettings(const PracticeSettings& settings) {
    if (settings.clamped() == practice_.settings())
        return;
    practice_.setSettings(settings);
    scheduler_.replanQueued();
}

void TForm1::setCountWords(CountWords words) {
    countWords_ = std::move(words);
    practiceOut_.setWords(&countWords_);
    scheduler_.replanQueued();
}

void TForm1::setOwnSounds(const OwnClickSounds* sounds) {
    // Also with the same pointer: the sounds behind it may be new.
    waves_.ownSounds = sounds;
    // The trainer rebuilds its waves every beat; Play cuts its beats once, at its start.
    if (scheduler_.mode() == ClickMode::Play)
        restartPlayback();
}

void TForm1::deAudioOut1AudioPlayed() {
    scheduler_.bufferPlayed();
}

bool TForm1::outputAvailable() const {
    return deps_.audio.available();
}

void TForm1::outputStateChanged(bool available) {
    if (!available) {
        scheduler_.outputLost();
    } else if (scheduler_.mode() == ClickMode::Trainer) {
        // A running ramp goes on from where it is, at the tempo reached, from a fresh bar.
        if (trainer_.phase() != TrainerPhase::SetUp) {
            deps_.audio.close();
            scheduler_.showFirstBeat();
            deps_.audio.open();
            scheduler_.primeTrainerQueue();
        }
    } else {
        // Play starts from a fresh bar, the tone from its start; Off stays off.
        scheduler_.setMode(scheduler_.mode());
    }
    emit playerStateChanged();
}

void TForm1::showIndicators(const ClickIndicators& shown) {
    VrBitmapImage1->setFrame(shown.sliderFrame);
    VrBitmapImage6->setVisible(shown.soundSetShown);
    for (Counter* counter : {VrCounter2, VrCounter3, VrCounter4, VrCounter5})
        counter->setVisible(shown.trainerCountersShown);
    VrBitmapImage2->setFrame(shown.lampFrame);
    VrBitmapImage2->setVisible(shown.lampShown);
    VrBitmapImage5->setFrame(shown.beatNumberFrame);
    VrBitmapImage5->setVisible(shown.beatNumberShown);

    switch (shown.bigDigit.kind) {
    case BigDigit::Kind::Blank:
        deps_.bigDisplay.blank();
        break;
    case BigDigit::Kind::Number:
        deps_.bigDisplay.showNumber(shown.bigDigit.number);
        break;
    case BigDigit::Kind::LeftBlink:
        deps_.bigDisplay.showSegments(seg4);
        break;
    case BigDigit::Kind::RightBlink:
        deps_.bigDisplay.showSegments(seg5);
        break;
    }
}

void TForm1::processPendingMessages() {
    QCoreApplication::processEvents();
}

void TForm1::showTempo(int tempo) {
    // Through the counter, as a tempo typed or stepped by hand: the state follows, so a change
    // by hand during a bar-trainer run goes on from the tempo heard, which becomes the new start.
    const bool wasAutomatic = std::exchange(automaticTempo_, true);
    VrCounter1->setValue(static_cast<std::uint32_t>(tempo));
    automaticTempo_ = wasAutomatic;
    emit playerStateChanged();
}

void TForm1::sessionTimeUp() {
    // As if the player had switched the click off: the switch, the indicators and the media
    // controls all follow.
    setModeSwitch(ClickMode::Off);
    emit timeIsUp();
}

void TForm1::VrCounter1Change(std::uint32_t value) {
    const int clamped = applyTempo(state_, value);
    if (static_cast<std::uint32_t>(clamped) != value)
        VrCounter1->setValue(static_cast<std::uint32_t>(clamped));
}

} // namespace orvalin
