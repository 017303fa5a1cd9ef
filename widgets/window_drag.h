// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/window_system_move.h"

#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

namespace orvalin {

/// Drags a borderless window by its background, from a press to the release: the window follows
/// the pointer's screen position, or the window system takes the drag over once it is a real
/// drag (nextDragStep). Following the screen position rather than the position inside the
/// moving window keeps the grabbed point under the pointer even when a move lands late.
/// Every window that drags itself (the main panel, the big display, the tutor and practice
/// windows) does it through this one class.
class WindowDrag {
  public:
    /// Where the window goes when the drag proposes a new top-left corner (the big display
    /// snaps it to the screen's edges); the proposed point itself when not given.
    using Placement = std::function<QPoint(QPoint proposed)>;

    explicit WindowDrag(QWidget& window, SystemMove systemMove = startWindowSystemMove,
                        Placement place = {});

    /// For tests: stands in for the window system.
    void setSystemMove(SystemMove systemMove) { systemMove_ = std::move(systemMove); }

    void press(QPoint globalPoint);
    void move(QPoint globalPoint);
    void release() { pressPointer_.reset(); }
    /// Between a press and its release, unless the window system took the drag over.
    bool active() const { return pressPointer_.has_value(); }

  private:
    QWidget& window_;
    SystemMove systemMove_;
    Placement place_;
    std::optional<QPoint> pressPointer_;
    QPoint pressWindow_;
    bool systemMoveOffered_ = false;
};

} // namespace orvalin
