#include "widgets/window_system_move.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace orvalin {

bool windowsPlaceThemselves(QStringView platformName) {
    // The Wayland plug-ins are "wayland", "wayland-egl", "wayland-xcomposite-glx" and so on.
    return !platformName.startsWith(u"wayland");
}

bool startWindowSystemMove(QWidget& window) {
    if (windowsPlaceThemselves(QGuiApplication::platformName()))
        return false;
    QWindow* handle = window.window()->windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

} // namespace orvalin
