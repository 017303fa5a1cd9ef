// SPDX-License-Identifier: GPL-3.0-or-later
// Which platforms let a window place itself, and the window system's drag where they do.

#include "widgets/window_system_move.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace orvalin::testing {
namespace {

// Checks the platform-name rule on plain strings, so the Wayland cases need no Wayland session,
// then tries a real window on the platform the tests run on. That second test expects the system
// move to be declined, so it holds only where windows place themselves.
TEST(WindowSystemMoveTest, OnlyWaylandPlatformsKeepWindowsFromPlacingThemselves) {
    const struct {
        const char* platform;
        bool placesItself;
    } cases[] = {
        {"xcb", true},      {"offscreen", true},    {"minimal", true},
        {"wayland", false}, {"wayland-egl", false}, {"wayland-xcomposite-glx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsPlaceThemselves(QString::fromLatin1(c.platform)), c.placesItself)
            << c.platform;
}

TEST(WindowSystemMoveTest, AWindowThatPlacesItselfKeepsItsOwnDrag) {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(100, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A known position set beforehand lets the last check show that the declined call left the
    // window alone.
    window.move(40, 30);
    EXPECT_FALSE(startWindowSystemMove(window));
    EXPECT_EQ(window.pos(), QPoint(40, 30));
}

} // namespace
} // namespace orvalin::testing
