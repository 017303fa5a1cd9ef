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
    /// When a press starts moving the window.
    enum class Start {
        AtOnce, ///< with the pointer's first move (the main panel, the big display)
        /// Only once the pointer has gone past the desktop's drag distance from the press: in a
        /// window whose labels hand their clicks on to it, a click that wobbles a little stays
        /// a click. The move that opens the gate puts the grabbed point back under the pointer.
        PastDragDistance,
    };

    /// Where the window goes when the drag proposes a new top-left corner (the big display
    /// snaps it to the screen's edges); the proposed point itself when not given.
    using Placement = std::function<QPoint(QPoint proposed)>;

    explicit WindowDrag(QWidget& window, Start start = Start::AtOnce,
                        SystemMove systemMove = startWindowSystemMove, Placement place = {});

    /// For tests: stands in for the window system.
    void setSystemMove(SystemMove systemMove) { systemMove_ = std::move(systemMove); }

    void press(QPoint globalPoint);
    /// Whether this move dragged the window: moved it, or handed it to the window system.
    bool move(QPoint globalPoint);
    void release() { pressPointer_.reset(); }
    /// Between a press and its release, unless the window system took the drag over.
    bool active() const { return pressPointer_.has_value(); }

  private:
    QWidget& window_;
    SystemMove systemMove_;
    Placement place_;
    Start start_;
    std::optional<QPoint> pressPointer_;
    bool started_ = false; // this press moves the window: at once, or past the drag distance
    QPoint pressWindow_;
    bool systemMoveOffered_ = false;
};

} // namespace orvalin
