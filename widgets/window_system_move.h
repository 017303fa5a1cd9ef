// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QStringView>
#include <functional>

class QWidget;

namespace orvalin {

/// Hands the drag of a borderless window to the window system, which then moves the window with
/// the pointer as it does for a title bar, and reports whether it took the drag over. The
/// windows ask it once per drag, at the pointer's first move past the desktop's drag distance
/// (see nextDragStep), so that a plain click stays a click; when it answers false they move
/// themselves for the rest of the drag.
using SystemMove = std::function<bool(QWidget& window)>;

/// Whether windows on the named Qt platform can place themselves with move(). A Wayland
/// compositor ignores a client's own positions; X11 and the offscreen platform honour them.
bool windowsPlaceThemselves(QStringView platformName);

/// The same for the platform the program runs on.
bool windowsPlaceThemselves();

/// The program's SystemMove: where windows place themselves it declines, so the window keeps
/// its exact positions and the big display its snap; elsewhere it asks the window system's own
/// move, which a platform without one refuses.
bool startWindowSystemMove(QWidget& window);

/// What a dragged window does with one pointer move.
enum class DragStep {
    Hold,       ///< stay where it is: the press may still be a click
    Follow,     ///< move itself with the pointer
    HandedOver, ///< the window system moves it now; the drag ends here for the window
};

/// Decides a pointer move `travel` pixels from the press of a drag. Within the desktop's drag
/// distance the press is still a click, so the window system is kept out of it: once it holds
/// the pointer the release never arrives, and a right click would lose its menu. Meanwhile a
/// window that places itself follows the pointer from the first pixel, and one that cannot
/// (on Wayland its own moves are ignored) holds still. At the first move past that distance
/// `systemMove` is offered the drag, once: `offered` remembers it until the next press clears it.
DragStep nextDragStep(QWidget& window, QPoint travel, bool& offered, const SystemMove& systemMove);

} // namespace orvalin
