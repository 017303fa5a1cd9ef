// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/main_panel/main_panel.h"

#include "engine/audio_out.h"
#include "engine/sound_bank.h"
#include "engine/tone_player.h"
#include "panel/big_display/big_display.h"
#include "panel/core/volume.h"
#include "panel/main_panel/accessible_notices.h"
#include "panel/main_panel/panel_accessible.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"
#include "widgets/image_button.h"
#include "widgets/mode_switch.h"
#include "widgets/num_edit.h"

#include <QCloseEvent>

namespace orvalin {

namespace {
// Builds the main panel, ties it to the audio device and routes its controls' signals to the
// panel's handlers. Construction opens the output, registers two callbacks on it, sets the
// starting volume, tone and click waves, and then creates the widgets and connects them. After
// that, input flows from a widget or timer signal through a lambda into a handler; where the mode
// or tempo may have changed, screen reader notices and playerStateChanged follow it. The
// destructor takes both callbacks off the device again, which outlives the panel.
constexpr int kVolumeTickMs = 20;
} // namespace

// Members are built in the order the class declares them, not in the order of this list. deps_ has
// to come before the members that read its references, because the parameter is moved from, and
// Timer3 and holdTimer_ before the trainer that takes them.
TForm1::TForm1(MainPanelDeps deps, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), deps_(std::move(deps)),
      scheduler_(state_, waves_, practiceOut_, deps_.tone, *this), Timer3("Timer3"),
      holdTimer_("holdTimer"), trainer_(*this, Timer3, holdTimer_, deps_.clock), tap_(deps_.clock),
      drag_(*this, WindowDrag::Start::AtOnce, deps_.systemMove) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Orvalin"));
    setFixedSize(360, 237);
    setFocusPolicy(Qt::StrongFocus);
    // This is the plan practiceOut_ was built with, so the scheduler and the output work from the
    // same practice settings.
    scheduler_.setPracticePlan(&practice_);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer4.setObjectName(QStringLiteral("Timer4"));
    // Children by name, like every other part of the panel, though they live as members.
    for (QTimer* timer : {&Timer1, &Timer4, &Timer3.qtimer(), &holdTimer_.qtimer()})
        timer->setParent(this);
    Timer4.setInterval(kVolumeTickMs);

    // The device opens itself while the panel loads; a failure leaves the program running
    // silent, and the next Play tries again.
    deps_.audio.open();
    deps_.audio.setBufferDoneHandler([this] { deAudioOut1AudioPlayed(); });
    deps_.audio.setOutputStateHandler([this](bool available) { outputStateChanged(available); });

    // The run state starts at its defaults; the stored values arrive later through the
    // counters, when the settings are loaded.
    deps_.audio.setVolume(volumeLevel(volumeStep_));
    deps_.tone.setWave(toneImage());
    makewfirst(waves_, state_, 1);

    // The control pointers stay null until createControls() fills them, and connect() on a null
    // sender only prints a warning, so the wiring has to come second.
    createControls();
    connectControls();
    createContextMenu();
    installPanelAccessibility();
}

// Both handlers capture a bare this, and the device belongs to the caller. Empty functions replace
// them so that a buffer finishing later does not call into a destroyed panel.
TForm1::~TForm1() {
    deps_.audio.setBufferDoneHandler({});
    deps_.audio.setOutputStateHandler({});
}

void TForm1::connectControls() {
    connect(VrSwitch1, &ModeSwitch::changed, this, [this] {
        VrSwitch1Change();
        modeItemsChanged();
        emit playerStateChanged();
    });
    // A tempo set by the trainers still updates the screen reader's value and the player state,
    // but skips userTempoChanged(), which is kept for the user's own changes.
    connect(VrCounter1, &Counter::valueChanged, this, [this](uint v) {
        VrCounter1Change(v);
        noteAccessibleChange(PanelItem::Tempo, AccessibleChange::Value);
        if (!automaticTempo_)
            userTempoChanged();
        emit playerStateChanged();
    });
    // Inside this method the lambda hides the member function of the same name. The connected slot
    // outlives this call, so it copies which and item instead of referring to them.
    const auto trainerCounter = [this](Counter* counter, TrainerValue which, PanelItem item) {
        connect(counter, &Counter::valueChanged, this, [this, which, item](uint v) {
            trainerCounterChanged(which, v);
            noteAccessibleChange(item, AccessibleChange::Value);
        });
    };
    trainerCounter(VrCounter2, TrainerValue::Start, PanelItem::T1);
    trainerCounter(VrCounter3, TrainerValue::Target, PanelItem::T2);
    trainerCounter(VrCounter4, TrainerValue::Final, PanelItem::T3);
    trainerCounter(VrCounter5, TrainerValue::Minutes, PanelItem::Time);

    // A press on a counter opens the entry box over it; the tempo counter not in the Trainer
    // mode, where its place belongs to the trainer's own values.
    connect(VrCounter1, &Counter::pressed, this, [this] {
        if (!inTrainerMode())
            upisi(VrCounter1);
    });
    for (Counter* counter : {VrCounter2, VrCounter3, VrCounter4, VrCounter5})
        connect(counter, &Counter::pressed, this, [this, counter] { upisi(counter); });

    // The three helpers differ in what they pass on: onPress gives the handler button and point,
    // onRelease the button alone, onClick nothing. A handler's parameters must fit its helper or
    // the call does not compile.
    const auto onPress = [this](ImageButton* button, auto handler) {
        connect(button, &ImageButton::pressed, this,
                [this, handler](Qt::MouseButton b, QPoint p) { (this->*handler)(b, p); });
    };
    const auto onRelease = [this](ImageButton* button, auto handler) {
        connect(button, &ImageButton::released, this,
                [this, handler](Qt::MouseButton b, QPoint) { (this->*handler)(b); });
    };
    const auto onClick = [this](ImageButton* button, auto handler) {
        connect(button, &ImageButton::clicked, this, [this, handler] { (this->*handler)(); });
    };

    onPress(suiImageButton1, &TForm1::suiImageButton1MouseDown);
    onPress(suiImageButton2, &TForm1::suiImageButton2MouseDown);
    onPress(suiImageButton3, &TForm1::suiImageButton3MouseDown);
    for (ImageButton* tempoButton : {suiImageButton1, suiImageButton2, suiImageButton3})
        onRelease(tempoButton, &TForm1::suiImageButton3MouseUp);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    onPress(suiImageButton4, &TForm1::suiImageButton4MouseDown);
    onClick(suiImageButton4, &TForm1::suiImageButton4Click);
    onRelease(suiImageButton4, &TForm1::suiImageButton4MouseUp);

    onPress(suiImageButton5, &TForm1::suiImageButton5MouseDown);
    onRelease(suiImageButton5, &TForm1::suiImageButton5MouseUp);

    for (ImageButton* cycleButton : {suiImageButton7, suiImageButton8, suiImageButton9})
        connect(cycleButton, &ImageButton::pressed, this,
                [this](Qt::MouseButton b) { suiImageButton7MouseDown(b); });
    onClick(suiImageButton7, &TForm1::suiImageButton7Click);
    onClick(suiImageButton8, &TForm1::suiImageButton8Click);
    onClick(suiImageButton9, &TForm1::suiImageButton9Click);
    onRelease(suiImageButton7, &TForm1::suiImageButton7MouseUp);
    onRelease(suiImageButton8, &TForm1::suiImageButton8MouseUp);
    // Button 9 shares the release handler of button 8, while button 7 has its own.
    onRelease(suiImageButton9, &TForm1::suiImageButton8MouseUp);

    onPress(suiImageButton6, &TForm1::suiImageButton6MouseDown);
    onRelease(suiImageButton6, &TForm1::suiImageButton6MouseUp);
    connect(&Timer4, &QTimer::timeout, this, [this] { Timer4Timer(); });

    onClick(suiImageButton10, &TForm1::suiImageButton10Click);
    onClick(suiImageButton11, &TForm1::suiImageButton11Click);
    onClick(suiImageButton12, &TForm1::suiImageButton12Click);

    connect(VrBitmapImage1, &BitmapImage::mousePressed, this,
            [this](Qt::MouseButton, QPoint p) { VrBitmapImage1MouseDown(p); });
    connect(VrBitmapImage1, &BitmapImage::mouseMoved, this,
            [this](Qt::MouseButtons, QPoint p) { VrBitmapImage1MouseMove(p); });
    connect(VrBitmapImage1, &BitmapImage::mouseReleased, this, [this] { VrBitmapImage1MouseUp(); });

    connect(Image1, &BitmapImage::mousePressed, this, [this](Qt::MouseButton b, QPoint p) {
        // The flag follows the latest press: left down, then right down while left is still held,
        // sets it back to false, and the left release is then no click.
        image1LeftPressed_ = b == Qt::LeftButton;
        panelPicturePressed(b, p);
        Image1MouseDown(p);
    });
    connect(Image1, &BitmapImage::mouseMoved, this, [this](Qt::MouseButtons, QPoint p) {
        panelPictureMoved(p); // before the drag moves the window, while p is still current
        Image1MouseMove(p);
    });
    connect(Image1, &BitmapImage::mouseReleased, this, [this](Qt::MouseButton b, QPoint p) {
        // A click is a left press and release on the picture, and comes before the release.
        if (b == Qt::LeftButton && image1LeftPressed_ && Image1->rect().contains(p))
            Image1Click();
        // Only a left release clears the flag. With right down, left down, right up, left up, the
        // flag is still set at the last step and the click counts.
        if (b == Qt::LeftButton)
            image1LeftPressed_ = false;
        Image1MouseUp();
        panelPictureReleased(b, p);
    });

    connect(Image5, &BitmapImage::mouseReleased, this,
            [this](Qt::MouseButton, QPoint p) { emit tutorSwitchReleased(p); });
    // The three tutor items are parts of one picture, so a new frame can change the state of each
    // and all three are announced.
    connect(Image5, &BitmapImage::frameChanged, this, [this] {
        for (PanelItem item : {PanelItem::TutorOff, PanelItem::TutorOn, PanelItem::TutorSettings})
            noteAccessibleChange(item, AccessibleChange::State);
    });
}

// The enumerator's number is used directly as the switch position, so the order of ClickMode must
// match the positions on the switch.
void TForm1::setModeSwitch(ClickMode mode) {
    VrSwitch1->setOffset(static_cast<int>(mode));
}

// With the event ignored, QWidget::close() returns false and the panel stays open, so code that
// ends the program cannot rely on closing it.
void TForm1::closeEvent(QCloseEvent* event) {
    // Only the Off button ends the program; Alt+F4 and the desktop's close are refused.
    event->ignore();
}

} // namespace orvalin
