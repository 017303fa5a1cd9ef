// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_system_move.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace orvalin {

// Settles for each pointer move of a drag whether the window waits, moves itself or goes to the
// window system, with the caller's `offered` flag carrying the single offer from move to move.
bool windowsPlaceThemselves(QStringView platformName) {
    // The Wayland plug-ins are "wayland", "wayland-egl", "wayland-xcomposite-glx" and so on.
    return !platformName.startsWith(u"wayland");
}

bool windowsPlaceThemselves() {
    return windowsPlaceThemselves(QGuiApplication::platformName());
}

bool startWindowSystemMove(QWidget& window) {
    if (windowsPlaceThemselves())
        return false;
    // The handle is null until the top-level window has a native window; that counts as a refusal.
    QWindow* handle = window.window()->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

DragStep nextDragStep(QWidget& window, QPoint travel, bool& offered, const SystemMove& systemMove) {
    if (offered)
        return DragStep::Follow;
    // With a drag distance of 10, travel (6, 4) is still within it and (6, 5) is past it.
    if (travel.manhattanLength() <= QGuiApplication::styleHints()->startDragDistance())
        return windowsPlaceThemselves() ? DragStep::Follow : DragStep::Hold;
    // Set before asking, so a refusal also lasts for the rest of the drag.
    offered = true;
    return systemMove && systemMove(window) ? DragStep::HandedOver : DragStep::Follow;
}

} // namespace orvalin
