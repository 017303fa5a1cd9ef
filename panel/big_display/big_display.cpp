// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/big_display/big_display.h"

#include "panel/big_display/big_display_snap.h"
#include "widgets/seven_segment_digit.h"

#include <QMouseEvent>
#include <QScreen>

namespace orvalin {

// Builds the window and routes mouse events, its own and those of the digit inside it, through the
// same three Form handlers into drag_, which is given snapped() to adjust a proposed position.
// What the digit shows is kept in digit_ alone; the display calls pass straight through to it.
TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      drag_(*this, WindowDrag::Start::AtOnce, startWindowSystemMove,
            [this](QPoint proposed) { return snapped(proposed); }) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Orvalin"));
    setFixedSize(860, 604);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);

    digit_ = new SevenSegmentDigit(this);
    digit_->setObjectName(QStringLiteral("VrDigit1"));
    digit_->setGeometry(234, 15, 448, 578);
    digit_->setLowColor(QColor(0x0A, 0x0A, 0x0A));
    digit_->setHighColor(QColor(0xDF, 0xDF, 0xDF));
    digit_->setOutlineColor(Qt::black);
    digit_->setActiveOnly(false);
    digit_->setShowDecimal(false);
    // The digit covers much of the window and receives the mouse events over it first; the filter
    // lets a drag start there too.
    digit_->installEventFilter(this);

    move(0, 0);
}

void TForm3::blank() {
    digit_->blank();
}

void TForm3::showNumber(int n) {
    digit_->showNumber(n);
}

void TForm3::showSegments(SegmentPattern pattern) {
    digit_->setSegments(pattern);
}

SegmentPattern TForm3::segments() const {
    return digit_->segments();
}

void TForm3::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->globalPosition().toPoint());
}

// Qt sends a double-click event in place of the second press, so without this override the second
// of two quick presses would start no drag.
void TForm3::mouseDoubleClickEvent(QMouseEvent* event) {
    FormMouseDown(event->globalPosition().toPoint());
}

void TForm3::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove(event->globalPosition().toPoint());
}

void TForm3::mouseReleaseEvent(QMouseEvent* /*event*/) {
    FormMouseUp();
}

// The digit behaves like the window background.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == digit_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Global coordinates mean the same point whichever widget received the event, and they
            // don't shift as the window moves under the pointer.
            FormMouseDown(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Returning true ends the event here; passed on, it could travel from the digit up to
            // this window and be handled twice.
            return true;
        case QEvent::MouseMove:
            FormMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            FormMouseUp();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm3::FormMouseDown(QPoint globalPoint) {
    drag_.press(globalPoint);
}

void TForm3::FormMouseMove(QPoint globalPoint) {
    drag_.move(globalPoint);
}

void TForm3::FormMouseUp() {
    drag_.release();
    // Null when no panel was set or it has since been destroyed. The window is activated first
    // because a widget has the keyboard only while its window is active.
    if (focusReturn_) {
        focusReturn_->activateWindow();
        focusReturn_->setFocus(Qt::OtherFocusReason);
    }
}

QPoint TForm3::snapped(QPoint proposed) const {
    const QScreen* monitor = screen();
    // With no screen the empty rectangle is invalid, and the proposed position is used unsnapped.
    const QRect workArea = monitor != nullptr ? monitor->availableGeometry() : QRect();
    return workArea.isValid() ? snapToScreenEdges(proposed, frameGeometry().size(), workArea)
                              : proposed;
}

} // namespace orvalin
