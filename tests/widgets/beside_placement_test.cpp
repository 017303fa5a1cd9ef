// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens beside the main panel, on screens of every shape.

#include "widgets/beside_placement.h"

#include <gtest/gtest.h>

namespace orvalin::testing {
namespace {

// Runs one table of panel positions through besidePosition and compares the corner it returns. For
// each row the loop also builds the window's rectangle and checks that it stays on the screen and,
// where there is room, off the panel.
TEST(BesidePosition, OpensRightElseLeftElseBelowAlwaysWhollyOnTheScreen) {
    const QSize tutor(348, 511);
    const QSize panel(360, 237);
    struct Case {
        const char* name;
        QRect screen;
        QPoint panelAt;
        QPoint expected;
    };
    // The gap is 8 pixels: 780 + 360 + 8 = 1148 on the right, 1500 - 8 - 348 = 1144 on the left. A
    // low panel gives 1080 - 511 = 569.
    const Case cases[] = {
        {"centred on a wide screen: right of it, top-aligned",
         {0, 0, 1920, 1080},
         {780, 420},
         {1148, 420}},
        {"near the right edge: left of it", {0, 0, 1920, 1080}, {1500, 420}, {1144, 420}},
        {"low on the screen: right of it, lifted onto the screen",
         {0, 0, 1920, 1080},
         {780, 800},
         {1148, 569}},
        {"no room at either side: below", {0, 0, 1024, 1080}, {332, 100}, {332, 345}},
        {"a second screen to the right of the first",
         {1920, 0, 1280, 1024},
         {1940, 40},
         {2308, 40}},
        {"a screen too small: against the edge with more room",
         {0, 0, 800, 600},
         {220, 181},
         {452, 89}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = besidePosition(QRect(c.panelAt, panel), tutor, c.screen);
        EXPECT_EQ(at, c.expected);
        const QRect placed(at, tutor);
        EXPECT_TRUE(c.screen.contains(placed)) << "wholly on the panel's screen";
        // Exempts the last row alone: each side has 220 pixels for a window 348 wide, so it must
        // overlap.
        if (c.screen.width() > 800) {
            EXPECT_FALSE(placed.intersects(QRect(c.panelAt, panel))) << "covers the panel";
        }
    }
}

} // namespace
} // namespace orvalin::testing
