#pragma once

#include <QStringView>
#include <functional>

class QWidget;

namespace orvalin {

/// Hands the drag of a borderless window to the window system, which then moves the window with
/// the pointer as it does for a title bar, and reports whether it took the drag over. The
/// windows ask it once per drag, at the pointer's first move after the press, so that a plain
/// click stays a click; when it answers false they move themselves for the rest of the drag.
using SystemMove = std::function<bool(QWidget& window)>;

/// Whether windows on the named Qt platform can place themselves with move(). A Wayland
/// compositor ignores a client's own positions; X11 and the offscreen platform honour them.
bool windowsPlaceThemselves(QStringView platformName);

/// The program's SystemMove: where windows place themselves it declines, so the window keeps
/// its exact positions and the big display its snap; elsewhere it asks the window system's own
/// move, which a platform without one refuses.
bool startWindowSystemMove(QWidget& window);

} // namespace orvalin
