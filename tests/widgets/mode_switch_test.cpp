// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/mode_switch.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Tests a switch that holds one offset out of a fixed number of positions and signals when it
// changes. The rows run in order on one switch, so a refused value must leave the offset of the
// row before: with four positions, 4 and -1 both leave 3.
TEST(ModeSwitchTest, ChangesOnlyToANewPositionInRange) {
    ModeSwitch modeSwitch(4);
    QSignalSpy spy(&modeSwitch, &ModeSwitch::changed);
    struct Case {
        int set;
        int offset;
        bool fires;
    };
    const Case cases[] = {
        {0, 0, false},                                              // already there
        {1, 1, true},   {1, 1, false}, {3, 3, true}, {4, 3, false}, // no such position
        {-1, 3, false}, {0, 0, true},
    };
    for (const Case& c : cases) {
        spy.clear();
        modeSwitch.setOffset(c.set);
        EXPECT_EQ(modeSwitch.offset(), c.offset) << "set " << c.set;
        EXPECT_EQ(spy.count(), c.fires ? 1 : 0) << "set " << c.set;
        if (c.fires) {
            EXPECT_EQ(spy.at(0).at(0).toInt(), c.offset);
        }
    }
}

TEST(ModeSwitchTest, HandlerSeesTheNewOffset) {
    ModeSwitch modeSwitch(4);
    // Starts at a value no offset can have, so a handler that never ran would show.
    int seen = -1;
    QObject::connect(&modeSwitch, &ModeSwitch::changed, [&](int) { seen = modeSwitch.offset(); });
    modeSwitch.setProperty("offset", 2);
    EXPECT_EQ(seen, 2);
}

TEST(ModeSwitchTest, FewerPositionsPullTheOffsetIn) {
    ModeSwitch modeSwitch(4);
    modeSwitch.setOffset(3);
    QSignalSpy spy(&modeSwitch, &ModeSwitch::changed);
    // Two positions allow offsets 0 and 1, so 3 drops to 1 and is signalled once.
    modeSwitch.setPositions(2);
    EXPECT_EQ(modeSwitch.offset(), 1);
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
} // namespace orvalin
