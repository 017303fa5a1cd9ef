// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/seven_segment.h"
#include "widgets/window_drag.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace orvalin {

class SevenSegmentDigit;

/// The big beat display window: borderless, 860 x 604, black, holding one large
/// seven-segment digit (VrDigit1) that can be read from across the room. The playback
/// scheduler drives the digit through blank(), showNumber() and showSegments(); the window
/// has no controls and ignores the keyboard.
///
/// A press of any mouse button on the window or the digit starts a drag that moves the
/// window with the pointer; a position within 10 pixels of a screen edge snaps onto it. Where
/// the window cannot place itself the window system moves it instead. The release hands the
/// keyboard focus back to the main panel. Closing only hides it.
class TForm3 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm3(QWidget* parent = nullptr);

    /// The widget that gets the keyboard focus back when a drag ends (the main panel).
    void setFocusReturn(QWidget* mainPanel) { focusReturn_ = mainPanel; }

    /// Replaces the window system's drag (tests pass a fake).
    void setSystemMove(SystemMove systemMove) { drag_.setSystemMove(std::move(systemMove)); }

    /// No segment lit.
    void blank();
    /// The figure n (0..9); any other number leaves the digit as it is.
    void showNumber(int n);
    /// Exactly the given segments lit, e.g. showSegments(seg4).
    void showSegments(SegmentPattern pattern);
    SegmentPattern segments() const;

    SevenSegmentDigit* VrDigit1() const { return digit_; }
    bool isDragging() const { return drag_.active(); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormMouseDown(QPoint globalPoint);
    void FormMouseMove(QPoint globalPoint);
    void FormMouseUp();
    QPoint snapped(QPoint proposed) const; // onto a screen edge within 10 pixels of it

    SevenSegmentDigit* digit_;
    QPointer<QWidget> focusReturn_;
    WindowDrag drag_;
};

} // namespace orvalin
