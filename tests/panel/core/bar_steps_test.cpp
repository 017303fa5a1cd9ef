// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_plan.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvalin {
namespace {

// The tempo of each bar the plan queues, from a start at `startTempo`.
std::vector<int> barTempos(PracticePlan& plan, int meter, int bars) {
    // Reads the tempo before each advance(), since advancing moves the plan on to the next beat.
    // The plan must stand at a bar line on entry, or the beats of two bars would be compared as
    // one; it is left at the bar line after the last bar read.
    std::vector<int> tempos;
    for (int bar = 0; bar < bars; ++bar) {
        for (int beat = 0; beat < meter; ++beat) {
            if (beat == 0)
                tempos.push_back(plan.currentTempo());
            else
                EXPECT_EQ(plan.currentTempo(), tempos.back()) << "a bar keeps one tempo";
            plan.advance();
        }
    }
    return tempos;
}

struct StepsCase {
    const char* name;
    int start;
    PracticeSettings settings;
    int meter;
    // The length of this list also sets how many bars are played.
    std::vector<int> tempos; // of the bars in order
};

TEST(BarSteps, TheTempoStepsTowardTheTargetAtTheBarLines) {
    const auto steps = [](int add, int bars, int target, bool repeat) {
        return PracticeSettings{.stepsEnabled = true,
                                .stepAdd = add,
                                .stepBars = bars,
                                .stepTarget = target,
                                .stepRepeat = repeat};
    };
    // The step is a positive amount in both directions; the target's side of the start decides
    // whether it is added or taken off. A step that would pass the target is cut short: 114 + 7 =
    // 121 becomes 115. With repeat, the target gets its full count of bars before the start tempo
    // returns, so 120 is held for two bars and then comes 100.
    const std::vector<StepsCase> cases{
        {"off: the tempo holds", 100, PracticeSettings{.stepTarget = 200}, 4, {100, 100, 100}},
        {"up every bar", 100, steps(10, 1, 130, false), 1, {100, 110, 120, 130, 130, 130}},
        {"up every 2 bars at 4/4",
         100,
         steps(10, 2, 120, false),
         4,
         {100, 100, 110, 110, 120, 120, 120}},
        {"the last step stops at the target",
         100,
         steps(7, 1, 115, false),
         3,
         {100, 107, 114, 115, 115}},
        {"down", 120, steps(15, 1, 80, false), 2, {120, 105, 90, 80, 80}},
        {"repeat starts over after the target's bars",
         100,
         steps(10, 2, 120, true),
         1,
         {100, 100, 110, 110, 120, 120, 100, 100, 110}},
        {"repeat downward", 60, steps(10, 1, 40, true), 1, {60, 50, 40, 60, 50}},
        {"reaching 320", 300, steps(20, 1, 320, false), 1, {300, 320, 320}},
        {"reaching 40", 55, steps(20, 1, 40, false), 1, {55, 40, 40}},
        {"a target at the start holds it", 100, steps(5, 1, 100, true), 1, {100, 100, 100}},
    };
    for (const StepsCase& c : cases) {
        SCOPED_TRACE(c.name);
        PracticePlan plan{1};
        plan.setSettings(c.settings);
        plan.restart(c.meter, c.start);
        EXPECT_EQ(barTempos(plan, c.meter, static_cast<int>(c.tempos.size())), c.tempos);
    }
}

TEST(BarSteps, TheCountInPlaysAtTheStartAndTheStepsCountFromTheFirstBar) {
    PracticePlan plan{1};
    plan.setSettings({.countInBars = 1, .stepsEnabled = true, .stepAdd = 10, .stepBars = 1});
    plan.setCountInAtNextRestart(true);
    plan.restart(2, 100);
    // The first 100 is the count-in bar and the second is the first bar that counts toward a step.
    // Without the count-in, 110 would already be the second entry.
    EXPECT_EQ(barTempos(plan, 2, 4), (std::vector<int>{100, 100, 110, 120}));
}

TEST(BarSteps, ARewindPlansTheStepsAgainFromThePositionAndNewSettingsStartAtTheNextBar) {
    PracticePlan plan{1};
    plan.setSettings({.stepsEnabled = true, .stepAdd = 10, .stepBars = 1, .stepTarget = 200});
    plan.restart(2, 100);
    barTempos(plan, 2, 2); // 100, 110
    plan.advance();        // the first beat of the third bar, at 120
    // One beat of the third bar has been taken, so this position lies before the bar's second
    // beat.
    const PracticePlan::Position mid = plan.position();
    EXPECT_EQ(plan.currentTempo(), 120);
    // Finishes the third bar, because barTempos() has to begin at a bar line.
    plan.advance();
    EXPECT_EQ(barTempos(plan, 2, 2), (std::vector<int>{130, 140}));

    // Withdrawn from the middle of the third bar: it ends at 120, the next bar steps by 5.
    plan.rewind(mid);
    plan.setSettings({.stepsEnabled = true, .stepAdd = 5, .stepBars = 1, .stepTarget = 200});
    // The new step must not touch a bar already under way.
    EXPECT_EQ(plan.currentTempo(), 120);
    plan.advance();
    // The new step goes on from the tempo reached, 120 + 5 = 125, and does not count again from
    // 100.
    EXPECT_EQ(barTempos(plan, 2, 2), (std::vector<int>{125, 130}));

    // Switched off, the next bar is back at the tempo of the start.
    plan.setSettings({});
    // Default settings have the steps off. The plan then returns to the 100 given to restart()
    // instead of holding the 130 it had reached.
    EXPECT_EQ(barTempos(plan, 2, 1), (std::vector<int>{100}));
}

} // namespace
} // namespace orvalin
