// SPDX-License-Identifier: GPL-3.0-or-later
// Creates the panel's controls at their places on the panel picture.

#include "engine/metronome_state.h"
#include "panel/core/click_mode.h"
#include "panel/main_panel/main_panel.h"
#include "tutor/core/tutor_switch.h"
#include "widgets/bitmap_image.h"
#include "widgets/bitmap_list.h"
#include "widgets/counter.h"
#include "widgets/image_button.h"
#include "widgets/mode_switch.h"
#include "widgets/num_edit.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace orvalin {

namespace {

/// Resource paths `:/panel/<stem>1.svg` .. `<stem><count>.svg` (or from 0 when `first` is 0).
QStringList numberedPictures(const char* stem, int first, int count) {
    // `count` is the number of pictures, not the last number: "lamp" from 0 with count 3 gives
    // lamp0, lamp1 and lamp2.
    QStringList paths;
    for (int i = first; i < first + count; ++i)
        paths << QStringLiteral(":/panel/%1%2.svg").arg(QLatin1String(stem)).arg(i);
    return paths;
}

// The parent owns the new control and deletes it with itself; callers keep the pointer only to use
// it.
BitmapImage* makeImage(QWidget* parent, const char* name, QRect geometry, const BitmapList& list) {
    auto* image = new BitmapImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(geometry);
    image->setList(list);
    return image;
}

// The number names both the control and its pictures, so button 10 needs button10.svg and
// button10_down.svg among the resources.
ImageButton* makeButton(QWidget* parent, int number, QRect geometry) {
    auto* button = new ImageButton(parent);
    button->setObjectName(QStringLiteral("suiImageButton%1").arg(number));
    button->setGeometry(geometry);
    button->setSvgPictures(QStringLiteral(":/panel/button%1.svg").arg(number),
                           QStringLiteral(":/panel/button%1_down.svg").arg(number));
    return button;
}

Counter* makeCounter(QWidget* parent, int number, QRect geometry, int digits, std::uint32_t value) {
    auto* counter = new Counter(parent);
    counter->setObjectName(QStringLiteral("VrCounter%1").arg(number));
    counter->setGeometry(geometry);
    counter->setDigits(digits);
    // The colours of the panel's display glass, so the counters sit in it without a seam.
    counter->setColors(QColor(0x0b, 0x0f, 0x0a), QColor(0x9d, 0xff, 0x3c),
                       QColor(0x1b, 0x26, 0x17));
    counter->setValue(value);
    counter->setCursor(Qt::PointingHandCursor);
    return counter;
}

} // namespace

// Children of one parent stack in the order they are made. The body picture fills the whole 360 by
// 237 panel, so it comes first; made later, it would cover the controls before it.
void TForm1::createControls() {
    const QSize body(360, 237);
    Image1 = makeImage(this, "Image1", QRect(QPoint(0, 0), body),
                       BitmapList::fromSvg({QStringLiteral(":/panel/body.svg")}, body));

    VrCounter1 = makeCounter(this, 1, QRect(33, 75, 60, 31), 3, 100);
    // The start values of these four counters, 60, 120, 100 and 5, repeat the defaults of
    // TrainerValues; change them together.
    VrCounter2 = makeCounter(this, 2, QRect(33, 49, 24, 12), 3, 60);
    VrCounter3 = makeCounter(this, 3, QRect(64, 49, 24, 12), 3, 120);
    VrCounter4 = makeCounter(this, 4, QRect(95, 49, 24, 12), 3, 100);
    VrCounter5 = makeCounter(this, 5, QRect(126, 49, 16, 12), 2, 5);
    // The trainer's counters start hidden because they share the display with other controls:
    // VrCounter2 lies over part of VrBitmapImage6.
    for (Counter* trainerCounter : {VrCounter2, VrCounter3, VrCounter4, VrCounter5})
        trainerCounter->hide();

    VrBitmapImage6 =
        makeImage(this, "VrBitmapImage6", QRect(33, 50, 31, 15),
                  BitmapList::fromSvg(numberedPictures("sound", 1, kSoundSetCount), {31, 15}));
    Image3 = makeImage(this, "Image3", QRect(33, 62, 17, 12),
                       BitmapList::fromSvg({QStringLiteral(":/panel/vol.svg")}, {17, 12}));
    // The full bar is kept as the source that showVolumeBar cuts from. Its 40 pixels match
    // kMaxVolumeStep, one column per step.
    volumeBar_ = BitmapList::fromSvg({QStringLiteral(":/panel/volume_bar.svg")}, {40, 10}).frame(0);
    Image4 = makeImage(this, "Image4", QRect(50, 64, 40, 10), {});
    // Needs both volumeBar_ and Image4, so it follows them; it gives the still empty Image4 its
    // width and picture.
    showVolumeBar();
    // The pictures count from 1 but frames count from 0, so beat 1 is frame 0.
    VrBitmapImage5 =
        makeImage(this, "VrBitmapImage5", QRect(93, 62, 22, 32),
                  BitmapList::fromSvg(numberedPictures("beat", 1, kMaxBeatsPerMeasure), {22, 32}));
    VrBitmapImage5->hide();
    VrBitmapImage2 = makeImage(this, "VrBitmapImage2", QRect(120, 83, 45, 22),
                               BitmapList::fromSvg(numberedPictures("lamp", 0, 3), {45, 22}));
    VrBitmapImage2->hide();
    VrBitmapImage3 =
        makeImage(this, "VrBitmapImage3", QRect(147, 51, 17, 12),
                  BitmapList::fromSvg(numberedPictures("meter", 1, kMaxBeatsPerMeasure), {17, 12}));
    VrBitmapImage4 =
        makeImage(this, "VrBitmapImage4", QRect(147, 66, 17, 12),
                  BitmapList::fromSvg(numberedPictures("tuplet", 1, kMaxSubdivision), {17, 12}));

    suiImageButton10 = makeButton(this, 10, QRect(192, 37, 21, 21));
    suiImageButton9 = makeButton(this, 9, QRect(192, 62, 21, 21));
    suiImageButton8 = makeButton(this, 8, QRect(192, 84, 21, 21));
    suiImageButton7 = makeButton(this, 7, QRect(192, 108, 21, 21));
    suiImageButton5 = makeButton(this, 5, QRect(30, 124, 43, 17));
    // The handler splits this button at half its width: 43 / 2 is 21, so x from 22 up raises the
    // volume and the rest lowers it.
    suiImageButton6 = makeButton(this, 6, QRect(122, 124, 43, 17));
    suiImageButton1 = makeButton(this, 1, QRect(11, 152, 42, 42));
    suiImageButton2 = makeButton(this, 2, QRect(54, 152, 42, 42));
    suiImageButton3 = makeButton(this, 3, QRect(97, 152, 42, 42));
    suiImageButton4 = makeButton(this, 4, QRect(144, 152, 42, 42));

    // One picture list for the two slides: the mode slider's four frames, then the tutor
    // switch's three (off, on, settings), which the tutor side shows by their numbers 4..6.
    BitmapList VrBitmapList1 =
        BitmapList::fromSvg(numberedPictures("slider", 0, kClickModeCount), {26, 54});
    // Appended after the slider's frames, so their numbers start at kClickModeCount. Another mode
    // would shift them, and the tutor switch's frame numbers would have to follow.
    for (const QString& tutorFrame : numberedPictures("tutor_switch", 0, 3))
        VrBitmapList1.appendSvg(tutorFrame, {TutorSwitch::kWidth, TutorSwitch::kHeight});

    Image5 = makeImage(this, "Image5", QRect(288, 145, 28, 20), VrBitmapList1);
    // Set explicitly because the shared list begins with the slider's pictures.
    Image5->setFrame(TutorSwitch::kOffFrame);
    Image5->setCursor(Qt::PointingHandCursor);
    // The mouse handler divides this height among the modes: 54 / 4 is 13.5, so y 1 to 13 is the
    // top mode and y 14 begins the next. Another height moves these borders.
    VrBitmapImage1 = makeImage(this, "VrBitmapImage1", QRect(320, 161, 26, 54), VrBitmapList1);
    VrBitmapImage1->setCursor(Qt::PointingHandCursor);

    suiImageButton11 = makeButton(this, 11, QRect(257, 201, 13, 13));
    suiImageButton12 = makeButton(this, 12, QRect(332, 17, 13, 13));

    // Gets no place or picture here: the user changes the mode on VrBitmapImage1, whose mouse
    // handler calls setModeSwitch.
    VrSwitch1 = new ModeSwitch(kClickModeCount, this);
    VrSwitch1->setObjectName(QStringLiteral("VrSwitch1"));
}

// Returns the box hidden on the first call; the caller places, fills and shows it. Code that only
// asks about the box tests VrNumEdit1 for null instead of calling this, which would build it.
NumEdit* TForm1::entryBox() {
    // Built on first use: a line edit with its style sheet and font is the costliest control
    // of the panel, and most runs never type a value.
    if (VrNumEdit1 == nullptr) {
        VrNumEdit1 = new NumEdit(this);
        VrNumEdit1->setObjectName(QStringLiteral("VrNumEdit1"));
        // Only the size lasts: y 284 is below the 237-pixel picture, and upisi moves the box onto
        // the pressed counter before showing it.
        VrNumEdit1->setGeometry(131, 284, 50, 21);
        VrNumEdit1->setMaxLength(3);
        VrNumEdit1->setMinimum(1);
        // One box serves counters with different ranges, so its limit is the tempo's. The
        // counter's own rule narrows the number afterwards: 200 for the minutes ends as 60.
        VrNumEdit1->setMaximum(kMaxTempo);
        VrNumEdit1->hide();
        // Connected inside the null test, so once per box; a connection on every call would handle
        // each key several times.
        connect(VrNumEdit1, &NumEdit::keyDown, this, [this](int key) { VrNumEdit1KeyDown(key); });
    }
    return VrNumEdit1;
}

// False before the box is first built, and asking does not build it, which matters because every
// key press on the panel may ask.
bool TForm1::entryBoxOpen() const {
    return VrNumEdit1 != nullptr && VrNumEdit1->isVisible();
}

} // namespace orvalin
