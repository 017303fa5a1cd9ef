// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_platform_choice.h"

#include <cstdlib>

namespace orvalin {

namespace {
// Sets a Qt platform list for this process when both display variables have a value and the user's
// variable has none. The decision takes its variables as arguments, apart from the real
// environment.
bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}
} // namespace

std::optional<std::string> chosenQtPlatform(const PlatformEnvironment& environment) {
    if (isSet(environment.qtPlatform) || !isSet(environment.waylandDisplay) ||
        !isSet(environment.display))
        return std::nullopt;
    return "xcb;wayland";
}

void chooseQtPlatform() {
    const auto platform = chosenQtPlatform({.waylandDisplay = std::getenv("WAYLAND_DISPLAY"),
                                            .display = std::getenv("DISPLAY"),
                                            .qtPlatform = std::getenv("QT_QPA_PLATFORM")});
    // Overwriting is required: an empty QT_QPA_PLATFORM counts as unset but still exists, and
    // setenv would otherwise leave it empty.
    if (platform)
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
}

} // namespace orvalin
