// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's controls as items: what each is called and shows in the present mode, and what
// pressing it or setting its value does. The keyboard's focus and the screen reader's view
// (panel_accessible.cpp) both act through these, with the handlers a mouse reaches.

#include "panel/main_panel/panel_items.h"

#include "engine/metronome_state.h"
#include "panel/big_display/big_display.h"
#include "panel/core/volume.h"
#include "panel/main_panel/main_panel.h"
#include "tutor/core/tutor_switch.h"
#include "widgets/bitmap_image.h"
#include "widgets/counter.h"
#include "widgets/image_button.h"

#include <algorithm>
#include <array>

namespace orvalin {

namespace {

// Indexed by the sound set number less one: set 1 is "metro1", set 5 is "drum". The array takes
// its length from kSoundSetCount, so raising that count without adding a name leaves a null
// pointer at the end.
constexpr std::array<const char*, kSoundSetCount> kSoundSetNames{"metro1", "metro2", "wood",
                                                                 "bongo", "drum"};
// A volume button pressed through the screen reader moves the level this many steps at once:
// there is no holding it.
constexpr int kVolumeActionSteps = 4;

// In the parent's coordinates, not the button's own, because x() and y() are relative to the
// parent; item rectangles are given in the panel's pixels.
QRect upperHalf(const QWidget* w) {
    return {w->x(), w->y(), w->width(), w->height() / 2};
}
// Takes the odd pixel, so the halves meet with no gap or overlap: a height of 25 splits into 12
// above and 13 below.
QRect lowerHalf(const QWidget* w) {
    return {w->x(), w->y() + w->height() / 2, w->width(), w->height() - w->height() / 2};
}
QRect leftHalf(const QWidget* w) {
    return {w->x(), w->y(), w->width() / 2, w->height()};
}
// Takes the odd pixel of the width, as lowerHalf does of the height.
QRect rightHalf(const QWidget* w) {
    return {w->x() + w->width() / 2, w->y(), w->width() - w->width() / 2, w->height()};
}
// Points the mouse would press: near the top or bottom edge, the left or right edge.
QPoint upperPoint() {
    // In the button's own coordinates, unlike the rectangles above. It lies near the left edge as
    // well as the top, so it also stands for the left half of the buttons split sideways (Half and
    // Volume down).
    return {2, 1};
}
// One pixel inside the last row, which is height() - 1: a button 24 high gives y = 22.
QPoint lowerPoint(const QWidget* w) {
    return {2, w->height() - 2};
}
QPoint rightPoint(const QWidget* w) {
    return {w->width() - 2, 1};
}

// The tutor switch's positions, left to right, and the mode slider's, top to bottom.
int tutorPosition(PanelItem item) {
    // Gives 0, 1 or 2. It counts from TutorOff, so the three tutor items must stay next to each
    // other and in this order in PanelItem.
    return static_cast<int>(item) - static_cast<int>(PanelItem::TutorOff);
}
// The items run from the top of the slider down while the modes count the other way, hence the
// subtraction from ModeOff: ModeOff gives 0, ModePlay 1, ModeTrainer 2 and ModeTone 3. Reordering
// either enum breaks the match.
ClickMode modeOf(PanelItem item) {
    return static_cast<ClickMode>(static_cast<int>(PanelItem::ModeOff) - static_cast<int>(item));
}

} // namespace

// Null for an item that is not a number counter. itemInfo uses the result without a check for the
// five items listed here, so each of them needs a case.
Counter* TForm1::counterOf(PanelItem item) const {
    switch (item) {
    case PanelItem::T1:
        return trainerCounter(TrainerValue::Start);
    case PanelItem::T2:
        return trainerCounter(TrainerValue::Target);
    case PanelItem::T3:
        return trainerCounter(TrainerValue::Final);
    case PanelItem::Time:
        return trainerCounter(TrainerValue::Minutes);
    case PanelItem::Tempo:
        return VrCounter1;
    default:
        return nullptr;
    }
}

// Asks itemInfo for each item in turn, so it finds only items that own a whole widget. The halves
// of a shared button, the switch positions, the volume bar and TAP leave the widget null and are
// not found by it; a null argument gives no item either.
std::optional<PanelItem> TForm1::itemOfWidget(const QWidget* widget) const {
    for (int i = 0; i < kPanelItemCount; ++i) {
        const auto item = static_cast<PanelItem>(i);
        if (widget != nullptr && itemInfo(item).widget == widget)
            return item;
    }
    return std::nullopt;
}

// Builds a fresh snapshot from the widgets, the state and the scheduler on each call. Nothing is
// cached, so a result held across a change of mode or value is stale. The defaults of
// PanelItemInfo describe a plain button that is shown, enabled and a Tab stop; a case sets only
// what differs. A new item needs a case here, or it comes back with no name and an empty
// rectangle.
PanelItemInfo TForm1::itemInfo(PanelItem item) const {
    const bool trainer = inTrainerMode();
    PanelItemInfo info;
    // Fills in everything the five counters have in common. The limits given here are also the
    // ones setItemValue clamps to.
    const auto counterItem = [&](const QString& name, const QString& description, int low,
                                 int high) {
        Counter* counter = counterOf(item);
        info.role = QAccessible::SpinBox;
        info.name = name;
        info.description = description;
        info.widget = counter;
        info.rect = counter->geometry();
        // The four trainer counters are on the panel in trainer mode only, the tempo counter in
        // every mode.
        info.shown = item == PanelItem::Tempo || trainer;
        info.value = PanelItemValue{static_cast<int>(counter->value()), low, high};
    };
    // One half of a step button, whose meaning follows the mode: the upper half of the first
    // button is "Tempo up 1" normally and "T1 up" in trainer mode. The widget stays null because
    // the button is two items.
    const auto stepItem = [&](const ImageButton* button, bool upper, int step,
                              const char* trainerName) {
        info.rect = upper ? upperHalf(button) : lowerHalf(button);
        if (trainer)
            info.name = QStringLiteral("%1 %2").arg(
                QLatin1String(trainerName), upper ? QStringLiteral("up") : QStringLiteral("down"));
        else
            info.name = QStringLiteral("Tempo %1 %2")
                            .arg(upper ? QStringLiteral("up") : QStringLiteral("down"))
                            .arg(step);
    };

    switch (item) {
    case PanelItem::T1:
        counterItem(QStringLiteral("T1"), QStringLiteral("Trainer start tempo, beats per minute"),
                    kMinTempo, kMaxTempo);
        break;
    case PanelItem::T2:
        counterItem(QStringLiteral("T2"), QStringLiteral("Trainer target tempo, beats per minute"),
                    kMinTempo, kMaxTempo);
        break;
    case PanelItem::T3:
        counterItem(QStringLiteral("T3"), QStringLiteral("Trainer final tempo, beats per minute"),
                    kMinTempo, kMaxTempo);
        break;
    case PanelItem::Time:
        counterItem(QStringLiteral("Time"), QStringLiteral("Trainer time in minutes"), 1, 60);
        break;
    case PanelItem::Tempo:
        counterItem(QStringLiteral("BPM"), QStringLiteral("Tempo in beats per minute"), kMinTempo,
                    kMaxTempo);
        info.enabled = !trainer; // the trainer's ramp shows here
        break;
    case PanelItem::BeatNumber:
        info.role = QAccessible::StaticText;
        // Frames count from 0 and beats from 1, so frame 0 reads "Beat 1".
        info.name = QStringLiteral("Beat %1").arg(VrBitmapImage5->frame() + 1);
        info.widget = VrBitmapImage5;
        info.rect = VrBitmapImage5->geometry();
        // Relative to the panel, so the number still counts as shown while the panel itself is
        // hidden, provided it was not hidden on its own.
        info.shown = VrBitmapImage5->isVisibleTo(this);
        info.focusable = false;
        break;
    case PanelItem::Volume:
        info.role = QAccessible::Slider;
        info.name = QStringLiteral("Volume");
        // As wide as there are volume steps, one pixel to a step, whatever the width of Image4.
        info.rect = QRect(Image4->pos(), QSize(kMaxVolumeStep, Image4->height()));
        // Tab skips the level and stops at Volume down and Volume up instead; a screen reader can
        // still set it through setItemValue.
        info.focusable = false;
        info.value = PanelItemValue{volumeStep_, 0, kMaxVolumeStep};
        break;
    case PanelItem::Help:
        // The label depends on the mode, so modeItemsChanged reports a name change for this item,
        // as it does for Sound and the tempo steps.
        info.name = trainer ? QStringLiteral("About") : QStringLiteral("Help");
        info.widget = suiImageButton10;
        info.rect = suiImageButton10->geometry();
        break;
    case PanelItem::Tuplet:
        info.role = QAccessible::SpinBox;
        info.name = QStringLiteral("Tuplet");
        info.description = QStringLiteral("Clicks per beat");
        info.widget = suiImageButton9;
        info.rect = suiImageButton9->geometry();
        info.enabled = !trainer;
        info.value = PanelItemValue{state_.subdivision, 1, kMaxSubdivision};
        break;
    case PanelItem::Meter:
        info.role = QAccessible::SpinBox;
        info.name = QStringLiteral("Meter");
        info.description = QStringLiteral("Beats per measure");
        info.widget = suiImageButton8;
        info.rect = suiImageButton8->geometry();
        info.enabled = !trainer;
        info.value = PanelItemValue{state_.beatsPerMeasure, 1, kMaxBeatsPerMeasure};
        break;
    case PanelItem::Sound:
        info.widget = suiImageButton7;
        info.rect = suiImageButton7->geometry();
        // In trainer mode the same button starts the run. It then keeps the default button role
        // and carries no value, which makes setItemValue refuse it.
        if (trainer) {
            info.name = QStringLiteral("Start");
            info.description = QStringLiteral("Starts the trainer's run");
        } else {
            info.role = QAccessible::SpinBox;
            info.name = QStringLiteral("Sound");
            // The clamp keeps at() from throwing on a number outside the sets: 0 would read as
            // "metro1". The value below is passed on as it stands.
            info.description = QStringLiteral("Sound set %1")
                                   .arg(QLatin1String(kSoundSetNames.at(static_cast<std::size_t>(
                                       std::clamp(state_.soundSet, 1, kSoundSetCount) - 1))));
            info.value = PanelItemValue{state_.soundSet, 1, kSoundSetCount};
        }
        break;
    case PanelItem::Half:
        info.name = QStringLiteral("Half");
        info.description = QStringLiteral("Halves the tempo");
        info.rect = leftHalf(suiImageButton5);
        info.enabled = !trainer;
        break;
    case PanelItem::Double:
        info.name = QStringLiteral("Double");
        info.description = QStringLiteral("Doubles the tempo");
        info.rect = rightHalf(suiImageButton5);
        info.enabled = !trainer;
        break;
    case PanelItem::VolumeDown:
        info.name = QStringLiteral("Volume down");
        info.rect = leftHalf(suiImageButton6);
        break;
    case PanelItem::VolumeUp:
        info.name = QStringLiteral("Volume up");
        info.rect = rightHalf(suiImageButton6);
        break;
    case PanelItem::TempoUp1:
    case PanelItem::TempoDown1:
        stepItem(suiImageButton1, item == PanelItem::TempoUp1, 1, "T1");
        break;
    case PanelItem::TempoUp5:
    case PanelItem::TempoDown5:
        stepItem(suiImageButton2, item == PanelItem::TempoUp5, 5, "T2");
        break;
    case PanelItem::TempoUp10:
    case PanelItem::TempoDown10:
        stepItem(suiImageButton3, item == PanelItem::TempoUp10, 10, "T3");
        break;
    case PanelItem::Tap:
        info.name = QStringLiteral("TAP");
        info.description = QStringLiteral("Sets the tempo from your taps");
        info.rect = suiImageButton4->geometry();
        // TAP and the two Time items share one button; the mode decides which of them is on the
        // panel, so they are not shown together.
        info.shown = !trainer;
        break;
    case PanelItem::TimeUp:
    case PanelItem::TimeDown:
        info.name =
            item == PanelItem::TimeUp ? QStringLiteral("Time up") : QStringLiteral("Time down");
        info.rect =
            item == PanelItem::TimeUp ? upperHalf(suiImageButton4) : lowerHalf(suiImageButton4);
        info.shown = trainer;
        break;
    case PanelItem::TutorOff:
    case PanelItem::TutorOn:
    case PanelItem::TutorSettings: {
        static const std::array<const char*, 3> names{"Tutor off", "Tutor on", "Tutor settings"};
        const int position = tutorPosition(item);
        info.role = QAccessible::RadioButton;
        info.name = QString::fromLatin1(names.at(static_cast<std::size_t>(position)));
        // The last position takes what the division leaves over: a width of 50 gives 16, 16 and
        // 18.
        const int third = Image5->width() / 3;
        info.rect = QRect(Image5->x() + position * third, Image5->y(),
                          position == 2 ? Image5->width() - 2 * third : third, Image5->height());
        info.checkable = true;
        // The picture's frame is the record of the tutor switch's position: the three frames from
        // kOffFrame on match positions 0 to 2.
        info.checked = Image5->frame() == TutorSwitch::kOffFrame + position;
        break;
    }
    case PanelItem::ModeTone:
    case PanelItem::ModeTrainer:
    case PanelItem::ModePlay:
    case PanelItem::ModeOff: {
        static const std::array<const char*, kClickModeCount> names{"Stop", "Start", "Auto",
                                                                    "A440"};
        const ClickMode mode = modeOf(item);
        // Turns the mode's number upside down: with four modes, 3 (A440) is at position 0 and 0
        // (Stop) at position 3.
        const int position = kClickModeCount - 1 - static_cast<int>(mode); // from the top
        // Kept as a double so that rounding does not add up. Both edges come from the same
        // multiples, so neighbours touch exactly: a height of 90 gives edges at 0, 22, 45, 67 and
        // 90.
        const double quarter = VrBitmapImage1->height() / double{kClickModeCount};
        const int top = static_cast<int>(position * quarter);
        const int bottom = static_cast<int>((position + 1) * quarter);
        info.role = QAccessible::RadioButton;
        info.name = QString::fromLatin1(names.at(static_cast<std::size_t>(mode)));
        info.description = QStringLiteral("Mode");
        info.rect = QRect(VrBitmapImage1->x(), VrBitmapImage1->y() + top, VrBitmapImage1->width(),
                          bottom - top);
        info.checkable = true;
        info.checked = scheduler_.mode() == mode;
        break;
    }
    case PanelItem::Visual:
        info.name = QStringLiteral("Visual");
        info.description = QStringLiteral("Shows or hides the big beat display");
        info.widget = suiImageButton11;
        info.rect = suiImageButton11->geometry();
        info.checkable = true;
        // Read from the display itself, so it is right however the display was opened or closed.
        info.checked = deps_.bigDisplay.isVisible();
        break;
    case PanelItem::Off:
        info.name = QStringLiteral("Off");
        info.description = QStringLiteral("Ends Orvalin and saves everything");
        info.widget = suiImageButton12;
        info.rect = suiImageButton12->geometry();
        break;
    }
    return info;
}

// The button to draw pressed or released for an item, with both halves giving the same one. Null
// for the counters, the volume bar, the beat number and the two switches, which have no pressed
// picture to show.
ImageButton* TForm1::buttonOf(PanelItem item) const {
    switch (item) {
    case PanelItem::Help:
        return suiImageButton10;
    case PanelItem::Tuplet:
        return suiImageButton9;
    case PanelItem::Meter:
        return suiImageButton8;
    case PanelItem::Sound:
        return suiImageButton7;
    case PanelItem::Half:
    case PanelItem::Double:
        return suiImageButton5;
    case PanelItem::VolumeDown:
    case PanelItem::VolumeUp:
        return suiImageButton6;
    case PanelItem::TempoUp1:
    case PanelItem::TempoDown1:
        return suiImageButton1;
    case PanelItem::TempoUp5:
    case PanelItem::TempoDown5:
        return suiImageButton2;
    case PanelItem::TempoUp10:
    case PanelItem::TempoDown10:
        return suiImageButton3;
    case PanelItem::Tap:
    case PanelItem::TimeUp:
    case PanelItem::TimeDown:
        return suiImageButton4;
    case PanelItem::Visual:
        return suiImageButton11;
    case PanelItem::Off:
        return suiImageButton12;
    default:
        return nullptr;
    }
}

// The first half of a click; a releaseItem for the same item must follow, or the button stays
// drawn as pressed and its mouse-up handler does not run. It does not check whether the item is
// shown or enabled: activateItem does so itself, and the keyboard presses only the framed item.
void TForm1::pressItem(PanelItem item) {
    if (ImageButton* button = buttonOf(item))
        button->showPressed(true);
    const Qt::MouseButton left = Qt::LeftButton;
    switch (item) {
    case PanelItem::Tempo:
        // In trainer mode this counter shows the ramp, so no entry opens on it.
        if (!inTrainerMode())
            upisi(VrCounter1);
        break;
    case PanelItem::T1:
    case PanelItem::T2:
    case PanelItem::T3:
    case PanelItem::Time:
        upisi(counterOf(item));
        break;
    case PanelItem::Tuplet:
    case PanelItem::Meter:
    case PanelItem::Sound:
        // The three buttons share one press handler; what tells them apart comes in releaseItem.
        suiImageButton7MouseDown(left);
        break;
    case PanelItem::Half:
        suiImageButton5MouseDown(left, upperPoint());
        break;
    case PanelItem::Double:
        suiImageButton5MouseDown(left, rightPoint(suiImageButton5));
        break;
    case PanelItem::VolumeDown:
        suiImageButton6MouseDown(left, upperPoint());
        break;
    case PanelItem::VolumeUp:
        suiImageButton6MouseDown(left, rightPoint(suiImageButton6));
        break;
    case PanelItem::TempoUp1:
        suiImageButton1MouseDown(left, upperPoint());
        break;
    case PanelItem::TempoDown1:
        suiImageButton1MouseDown(left, lowerPoint(suiImageButton1));
        break;
    case PanelItem::TempoUp5:
        suiImageButton2MouseDown(left, upperPoint());
        break;
    case PanelItem::TempoDown5:
        suiImageButton2MouseDown(left, lowerPoint(suiImageButton2));
        break;
    case PanelItem::TempoUp10:
        suiImageButton3MouseDown(left, upperPoint());
        break;
    case PanelItem::TempoDown10:
        suiImageButton3MouseDown(left, lowerPoint(suiImageButton3));
        break;
    case PanelItem::Tap:
        suiImageButton4MouseDown(left, QPoint(2, 2));
        break;
    case PanelItem::TimeUp:
        suiImageButton4MouseDown(left, upperPoint());
        break;
    case PanelItem::TimeDown:
        suiImageButton4MouseDown(left, lowerPoint(suiImageButton4));
        break;
    case PanelItem::ModeTone:
    case PanelItem::ModeTrainer:
    case PanelItem::ModePlay:
    case PanelItem::ModeOff:
        // The mode changes on the press, so releaseItem has no case for these items.
        setModeSwitch(modeOf(item));
        break;
    default:
        break; // the rest act on the release, as their clicks do
    }
}

// The second half of a click. The keyboard reaches it when the key is let go, and also through
// setFocusedItem when the frame moves on while the key is held, so leaving a held item completes
// its click rather than cancelling it.
void TForm1::releaseItem(PanelItem item) {
    if (ImageButton* button = buttonOf(item))
        button->showPressed(false);
    const Qt::MouseButton left = Qt::LeftButton;
    switch (item) {
    case PanelItem::Help:
        suiImageButton10Click();
        break;
    case PanelItem::Tuplet:
        // Click first, then mouse-up, the order kept for each button here that has both.
        suiImageButton9Click();
        suiImageButton8MouseUp(left);
        break;
    case PanelItem::Meter:
        suiImageButton8Click();
        suiImageButton8MouseUp(left);
        break;
    case PanelItem::Sound:
        suiImageButton7Click();
        suiImageButton7MouseUp(left);
        break;
    case PanelItem::Half:
    case PanelItem::Double:
        // No click handler here: the press has already been handled, and only the mouse-up is
        // left.
        suiImageButton5MouseUp(left);
        break;
    case PanelItem::VolumeDown:
    case PanelItem::VolumeUp:
        suiImageButton6MouseUp(left);
        break;
    case PanelItem::TempoUp1:
    case PanelItem::TempoDown1:
    case PanelItem::TempoUp5:
    case PanelItem::TempoDown5:
    case PanelItem::TempoUp10:
    case PanelItem::TempoDown10:
        // One mouse-up handler serves the three step buttons and both their halves.
        suiImageButton3MouseUp(left);
        break;
    case PanelItem::Tap:
    case PanelItem::TimeUp:
    case PanelItem::TimeDown:
        suiImageButton4Click();
        suiImageButton4MouseUp(left);
        break;
    // Multiplying before dividing keeps the point centred: a switch 60 wide gives x = 10, 30 and
    // 50 for the three positions.
    case PanelItem::TutorOff:
    case PanelItem::TutorOn:
    case PanelItem::TutorSettings:
        // The middle of the position's third, as a release of the mouse there.
        emit tutorSwitchReleased(
            QPoint((2 * tutorPosition(item) + 1) * Image5->width() / 6, Image5->height() / 2));
        break;
    case PanelItem::Visual:
        suiImageButton11Click();
        break;
    case PanelItem::Off:
        suiImageButton12Click();
        break;
    default:
        break;
    }
}

// A whole click at once, for a caller that has no key or button to hold. An item that is hidden or
// disabled in this mode is ignored; one with no case in pressItem or releaseItem, such as the beat
// number, does nothing.
void TForm1::activateItem(PanelItem item) {
    const PanelItemInfo info = itemInfo(item);
    if (!info.shown || !info.enabled)
        return;
    // The volume ramps while a button is held, which an action cannot do: a few steps at once.
    if (item == PanelItem::VolumeDown || item == PanelItem::VolumeUp) {
        // Leaves before pressItem, so the button is not drawn as pressed and its handlers do not
        // run.
        setVolumeStep(volumeStep_ +
                      (item == PanelItem::VolumeUp ? kVolumeActionSteps : -kVolumeActionSteps));
        return;
    }
    pressItem(item);
    releaseItem(item);
}

// False means the item has no value or does not act in this mode, and nothing was touched. A value
// out of range is not refused but moved to the nearest limit: 90 minutes for Time becomes 60, and
// the result is still true.
bool TForm1::setItemValue(PanelItem item, int value) {
    const PanelItemInfo info = itemInfo(item);
    if (!info.value || !info.shown || !info.enabled)
        return false;
    value = std::clamp(value, info.value->minimum, info.value->maximum);
    // Handled before the device is closed, so a volume change does not interrupt the click.
    if (item == PanelItem::Volume) {
        setVolumeStep(value);
        return true;
    }
    // As a typed value or a key does: silent while it changes, then a fresh start.
    closeOutputDevice();
    // The change must come between closing the device and restartPlayback, which opens it again
    // and starts the present mode anew with the new value.
    switch (item) {
    case PanelItem::Tuplet:
        setSubdivision(value);
        break;
    case PanelItem::Meter:
        setBeatsPerMeasure(value);
        break;
    case PanelItem::Sound:
        setSoundSet(value);
        break;
    default:
        // Only the counters get this far, since the other items with a value have cases above. The
        // value goes in through the counter, as showTempo does it, rather than straight into the
        // state.
        if (Counter* counter = counterOf(item))
            counter->setValue(static_cast<std::uint32_t>(value));
        break;
    }
    // Goes on without a count-in. It also stops the trainer, so setting T1, T2, T3 or Time during
    // a run ends that run.
    restartPlayback();
    return true;
}

} // namespace orvalin
