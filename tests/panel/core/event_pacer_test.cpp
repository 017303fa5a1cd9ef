// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of the accessibility notices: at most one every interval, nothing lost.

#include "panel/core/event_pacer.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

TEST(EventPacerTest, TellsAFirstChangeAtOnce) {
    EventPacer pacer(250);
    EXPECT_EQ(pacer.changed(1000), 1000);
    EXPECT_TRUE(pacer.pending());
}

TEST(EventPacerTest, GathersChangesUntilTheIntervalHasPassed) {
    EventPacer pacer(250);
    pacer.changed(1000);
    pacer.told(1000);
    EXPECT_FALSE(pacer.pending());
    // The trainer's ramp at 107 ms a step: told at 1250, with both steps gathered.
    EXPECT_EQ(pacer.changed(1107), 1250);
    EXPECT_EQ(pacer.changed(1214), 1250);
    pacer.told(1250);
    EXPECT_EQ(pacer.changed(1321), 1500);
}

TEST(EventPacerTest, AChangeAfterAQuietSpellIsToldAtOnce) {
    EventPacer pacer(250);
    pacer.changed(0);
    pacer.told(0);
    EXPECT_EQ(pacer.changed(250), 250);
    pacer.told(250);
    EXPECT_EQ(pacer.changed(10'000), 10'000);
}

TEST(EventPacerTest, AHeldButtonIsToldFourTimesASecond) {
    // Steps every 70 ms for two seconds: no more tellings than the interval allows.
    EventPacer pacer(250);
    int told = 0;
    std::int64_t due = -1;
    for (std::int64_t now = 0; now <= 2000; now += 10) {
        if (now % 70 == 0)
            due = pacer.changed(now);
        if (pacer.pending() && now >= due) {
            pacer.told(now);
            ++told;
        }
    }
    EXPECT_LE(told, 9);
    EXPECT_GE(told, 8);
}

} // namespace
} // namespace orvalin
