// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's keyboard: the keys drive the same handlers as the mouse, with the points that
// select the upper or lower half of a button. Every auto-repeated press counts as a new press;
// a release that the system marks as auto-repeat is not a release.

#include "panel/main_panel/main_panel.h"
#include "widgets/bitmap_image.h"
#include "widgets/image_button.h"
#include "widgets/mode_switch.h"
#include "widgets/num_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace orvalin {

void TForm1::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier))
        return; // Alt+F4 never closes the panel
    if (entryBoxOpen())
        return; // the entry box takes every key while it is open
    if (focusKeyPress(event))
        return;
    FormKeyDown(event);
    FormKeyPress(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (focusKeyRelease(event))
        return;
    if (heldTempoKey_ != 0 && event->key() == heldTempoKey_) {
        // Every press that started the tempo repeat gets its release, even when the mode went
        // to Trainer while the key was held: Timer1 would otherwise go on stepping the tempo
        // to the end of its range.
        releaseHeldTempoKey();
        return;
    }
    if (event->key() == swallowedKeyRelease_) {
        // The key that closed the entry box: its press went to the box, so its release does
        // not tap or restart anything here.
        swallowedKeyRelease_ = 0;
        return;
    }
    if (entryBoxOpen())
        return;
    FormKeyUp(event);
}

void TForm1::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The keyboard went to the entry box or to another window, where the held key's release
    // will go: end the repeat now.
    if (heldTempoKey_ != 0)
        releaseHeldTempoKey();
    if (pressedItem_)
        releasePressedItem();
}

void TForm1::releaseHeldTempoKey() {
    heldTempoKey_ = 0;
    suiImageButton3MouseUp(Qt::LeftButton);
}

void TForm1::FormKeyDown(QKeyEvent* event) {
    const bool trainer = inTrainerMode();
    // The point 2 pixels above the bottom of a tempo button: its lower half.
    const auto lower = [](const ImageButton* b) { return QPoint(2, b->height() - 2); };
    switch (event->key()) {
    case Qt::Key_Left:
        suiImageButton5MouseDown(Qt::LeftButton, QPoint(2, 1));
        break;
    case Qt::Key_Right:
        suiImageButton5MouseDown(Qt::LeftButton, QPoint(suiImageButton5->width() - 2, 1));
        break;
    case Qt::Key_Up:
        if (!trainer) {
            suiImageButton1MouseDown(Qt::LeftButton, QPoint(2, 1));
            heldTempoKey_ = event->key();
        }
        break;
    case Qt::Key_Down:
        if (!trainer) {
            suiImageButton1MouseDown(Qt::LeftButton, lower(suiImageButton1));
            heldTempoKey_ = event->key();
        }
        break;
    case Qt::Key_PageUp:
        if (!trainer) {
            suiImageButton2MouseDown(Qt::LeftButton, QPoint(2, 1));
            heldTempoKey_ = event->key();
        }
        break;
    case Qt::Key_PageDown:
        if (!trainer) {
            suiImageButton2MouseDown(Qt::LeftButton, lower(suiImageButton2));
            heldTempoKey_ = event->key();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!trainer)
            suiImageButton4MouseDown(Qt::LeftButton, QPoint(2, 2));
        break;
    default:
        break;
    }
}

void TForm1::FormKeyUp(QKeyEvent* event) {
    const bool trainer = inTrainerMode();
    const int key = event->key();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        suiImageButton5MouseUp(Qt::LeftButton);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!trainer)
            suiImageButton3MouseUp(Qt::LeftButton);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!trainer)
            suiImageButton4MouseUp(Qt::LeftButton);
        break;
    case Qt::Key_Space:
        toggleClick();
        break;
    default:
        if (key >= Qt::Key_F1 && key <= Qt::Key_F7 && !trainer) {
            closeOutputDevice();
            setBeatsPerMeasure(key - Qt::Key_F1 + 1);
            restartPlayback();
        }
        break;
    }
}

void TForm1::FormKeyPress(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() != 1 || text.at(0) < u'0' || text.at(0) > u'9' || inTrainerMode())
        return;
    const int digit = text.at(0).unicode() - u'0';
    closeOutputDevice();
    setSubdivision(digit == 0 ? kMaxSubdivision : digit);
    restartPlayback();
}

} // namespace orvalin
