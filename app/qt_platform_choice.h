// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace orvalin {

/// The environment variables that decide the Qt platform; a null pointer is an unset variable.
struct PlatformEnvironment {
    const char* waylandDisplay = nullptr; ///< WAYLAND_DISPLAY: the session is Wayland
    const char* display = nullptr;        ///< DISPLAY: an X server, XWayland in a Wayland session
    const char* qtPlatform = nullptr;     ///< QT_QPA_PLATFORM: the user's own choice
};

/// The value to give QT_QPA_PLATFORM, or nothing to leave Qt's choice alone. In a Wayland
/// session with XWayland the program runs on X11: a compositor ignores a native Wayland
/// window's own positions, so the borderless windows could neither place, drag nor snap
/// themselves. Wayland stays second in the list, so an X server that cannot be reached does not
/// stop the program. A platform the user chose always wins; an empty variable counts as unset.
std::optional<std::string> chosenQtPlatform(const PlatformEnvironment& environment);

/// Applies chosenQtPlatform to this process's environment. Must run before the application
/// object exists, which reads QT_QPA_PLATFORM when it starts.
void chooseQtPlatform();

} // namespace orvalin
