// SPDX-License-Identifier: GPL-3.0-or-later
// Which Qt platform the program asks for, from the session's environment variables.

#include "app/qt_platform_choice.h"

#include <gtest/gtest.h>

namespace orvalin::testing {
namespace {

// Runs chosenQtPlatform() over a table of session environments. In these rows it names a platform
// only when a Wayland and an X display are both given and the user has not chosen; otherwise the
// empty result leaves the decision to Qt.
struct PlatformCase {
    const char* name;
    PlatformEnvironment environment;
    std::optional<std::string> expected;
};

TEST(QtPlatformChoiceTest, WaylandWithXWaylandRunsOnX11UnlessTheUserChose) {
    const std::optional<std::string> qtDecides;
    // Qt tries the platforms of such a list in order, so Wayland is the fallback if X11 cannot
    // start.
    const std::string x11First = "xcb;wayland";
    // An unset variable (nullptr) and an empty one give the same result in each position.
    const PlatformCase cases[] = {
        {"Wayland session with XWayland", {"wayland-0", ":0", nullptr}, x11First},
        {"an empty choice is no choice", {"wayland-0", ":0", ""}, x11First},
        {"the user chose Wayland", {"wayland-0", ":0", "wayland"}, qtDecides},
        {"the user chose X11", {"wayland-0", ":0", "xcb"}, qtDecides},
        {"the user chose offscreen", {"wayland-0", ":0", "offscreen"}, qtDecides},
        {"Wayland without XWayland", {"wayland-0", nullptr, nullptr}, qtDecides},
        {"Wayland with an empty DISPLAY", {"wayland-0", "", nullptr}, qtDecides},
        {"an X11 session", {nullptr, ":0", nullptr}, qtDecides},
        {"an empty WAYLAND_DISPLAY", {"", ":0", nullptr}, qtDecides},
        {"no display at all", {nullptr, nullptr, nullptr}, qtDecides},
    };
    for (const PlatformCase& c : cases)
        EXPECT_EQ(chosenQtPlatform(c.environment), c.expected) << c.name;
}

} // namespace
} // namespace orvalin::testing
