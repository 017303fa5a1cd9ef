// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/step_plan.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

// Checks how a trainer run of two legs is turned into a tick interval and a tempo step for each
// leg, and how the entries behind it are held in range. A case here pairs the four entries with
// the plan expected from them, and planSteps is run on each row. A leg gets half of the minutes,
// so its interval is minutes * 30000 ms divided by the tempo distance: 60 to 120 in 5 minutes is
// 150000 / 60 = 2500 ms.
struct PlanCase {
    TrainerValues values;
    StepPlan plan;
};

TEST(Podesiauto, PlansBothLegs) {
    // A flat first leg still waits out its half of the time with step 0, as 80 to 80 in 4 minutes
    // gives 120000 ms, while a flat second leg has the interval 0.
    for (const PlanCase& c : std::vector<PlanCase>{
             {{60, 120, 100, 5}, {2500, 7500, 1, -1}},
             {{80, 80, 120, 4}, {120000, 3000, 0, 1}},
             {{60, 100, 100, 2}, {1500, 0, 1, 0}},
             {{40, 320, 320, 1}, {107, 0, 1, 0}},     // 107.14...
             {{100, 196, 100, 1}, {312, 312, 1, -1}}, // 312.5 goes to the even 312
             {{120, 60, 60, 60}, {30000, 0, -1, 0}},
             {{90, 90, 90, 3}, {90000, 0, 0, 0}},
             {{320, 40, 41, 60}, {6429, 1800000, -1, 1}}, // 6428.57..., one step in 30 min
             {{100, 197, 100, 3}, {928, 928, 1, -1}},     // 927.83...
             {{100, 3, 100, 0}, {500, 500, -1, 1}},       // out of range: 40 and 1 minute
             {{4000, 120, 120, 99}, {9000, 0, -1, 0}},    // 320 and 60 minutes
         }) {
        StepPlan plan = planSteps(c.values);
        SCOPED_TRACE(::testing::Message()
                     << c.values.trainerStart << " " << c.values.trainerTarget << " "
                     << c.values.trainerFinal << " " << c.values.trainerMinutes);
        EXPECT_EQ(plan.firstLegInterval, c.plan.firstLegInterval);
        EXPECT_EQ(plan.firstLegStep, c.plan.firstLegStep);
        EXPECT_EQ(plan.secondLegInterval, c.plan.secondLegInterval);
        EXPECT_EQ(plan.secondLegStep, c.plan.secondLegStep);
    }
}

TEST(TrainerValueRule, ClampsUnsignedValuesToTheRange) {
    struct Case {
        // Tempos are held to 40..320 and minutes to 1..60. A value already on a limit comes back
        // unchanged, as 60 minutes does.
        TrainerValue which;
        std::uint32_t in, out;
    };
    for (const Case& c : std::vector<Case>{
             {TrainerValue::Start, 321, 320},
             {TrainerValue::Target, 39, 40},
             {TrainerValue::Final, 0, 40},
             {TrainerValue::Start, 0xFFFFFFFFu, 320}, // a negative entry seen unsigned
             {TrainerValue::Target, 200, 200},
             {TrainerValue::Minutes, 61, 60},
             {TrainerValue::Minutes, 0, 1},
             {TrainerValue::Minutes, 60, 60},
         }) {
        EXPECT_EQ(clampTrainerValue(c.which, c.in), c.out) << c.in;
    }
}

} // namespace
} // namespace orvalin
