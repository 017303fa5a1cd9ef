// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/fake_timer.h"
#include "tests/tutor/core/fake_speech_engine.h"
#include "tutor/core/message_tree.h"
#include "tutor/core/reminders.h"
#include "tutor/core/tutor_switch.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

using std::chrono::milliseconds;
using State = TutorSwitchState;

// Checks a switch that turns a horizontal position into one of three states and passes the result
// on. The first test covers the pure mapping, where x = 0 and x = 28 already lie outside the
// picture. The fixture then joins a real Reminders object to a fake speech engine and a fake timer
// and records the switch's callbacks, so each release can be followed to the frame, the window
// flag and the countdown without waiting.
TEST(TutorSwitchZones, ThirdsOfTheTwentyEightPixelPicture) {
    const std::vector<std::pair<int, std::optional<State>>> cases = {
        {-3, std::nullopt},    {0, std::nullopt},  {1, State::Off},    {9, State::Off},
        {10, State::On},       {14, State::On},    {18, State::On},    {19, State::Settings},
        {27, State::Settings}, {28, std::nullopt}, {40, std::nullopt},
    };
    for (const auto& [x, zone] : cases)
        EXPECT_EQ(TutorSwitch::zoneAt(x), zone) << "x = " << x;
}

struct TutorSwitchTest : ::testing::Test {
    TutorSwitchTest() {
        // Built in the constructor body, when the members that the callbacks write to are already
        // initialised.
        tutorSwitch = std::make_unique<TutorSwitch>(
            reminders,
            TutorSwitch::Actions{[this](int f) { frames.push_back(f); },
                                 [this] { windowShown = true; }, [this] { windowShown = false; }});
    }

    MessageTree tree;
    testing::FakeSpeechEngine speech;
    testing::FakeTimer ticks;
    // Must stay below tree, speech and ticks, which it is constructed from.
    Reminders reminders{tree, speech, ticks, 7};
    std::unique_ptr<TutorSwitch> tutorSwitch;
    std::vector<int> frames;
    bool windowShown = false;
};

TEST_F(TutorSwitchTest, StartsOffWithTheTimerStopped) {
    EXPECT_EQ(tutorSwitch->state(), State::Off);
    EXPECT_EQ(tutorSwitch->frame(), 4);
    EXPECT_FALSE(reminders.timer().enabled());
    EXPECT_FALSE(ticks.active());
}

TEST_F(TutorSwitchTest, EachZoneSetsFrameWindowAndTimer) {
    struct Case {
        int x;
        int frame;
        bool window;
        bool timer;
    };
    // The order makes both flags go on and off again: 20 shows the window, 14 hides it and starts
    // the timer, 25 stops the timer.
    for (const Case& c : {Case{20, 6, true, false}, Case{14, 5, false, true},
                          Case{25, 6, true, false}, Case{3, 4, false, false}}) {
        tutorSwitch->releaseAt(c.x);
        EXPECT_EQ(frames.back(), c.frame) << c.x;
        EXPECT_EQ(windowShown, c.window) << c.x;
        EXPECT_EQ(reminders.timer().enabled(), c.timer) << c.x;
        EXPECT_EQ(ticks.active(), c.timer) << c.x;
    }
    frames.clear();
    tutorSwitch->releaseAt(0); // on the edge: nothing happens
    EXPECT_TRUE(frames.empty());
}

TEST_F(TutorSwitchTest, OnAgainWithUnchangedMinutesDoesNotRestartTheCountdown) {
    reminders.setMinutes(7);
    tutorSwitch->releaseAt(14);
    tutorSwitch->releaseAt(14);
    // 7 minutes are 7 * 60000 = 420000 ms, and two releases leave a single start.
    EXPECT_EQ(ticks.starts, (std::vector<milliseconds>{milliseconds(420000)}));
    reminders.setMinutes(10);
    EXPECT_EQ(ticks.starts.back(), milliseconds(600000));
}

TEST_F(TutorSwitchTest, CloseHidesTheWindowAndSwitchesTheRemindersOn) {
    tutorSwitch->releaseAt(25);
    ASSERT_TRUE(windowShown);
    tutorSwitch->closeWindow();
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(tutorSwitch->state(), State::On);
    EXPECT_EQ(frames.back(), 5);
    EXPECT_TRUE(ticks.active());
    EXPECT_EQ(ticks.starts.back(), milliseconds(300000));
}

} // namespace
} // namespace orvalin
