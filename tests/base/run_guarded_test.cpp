// SPDX-License-Identifier: GPL-3.0-or-later
// The guarded call: a failing step ends with one line on stderr, and nothing escapes it.

#include "base/run_guarded.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace orvalin {
namespace {

TEST(ErrorGuard, AFailedStepLeavesOneLineOnStderr) {
    struct Case {
        std::function<void()> step;
        std::string expected;
    };
    const Case cases[] = {
        {[] {}, ""},
        {[] { throw std::runtime_error("disk full"); }, "orvalin: saving failed: disk full\n"},
        {[] { throw 42; }, "orvalin: saving failed\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        runGuarded("saving", c.step);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    }
}

} // namespace
} // namespace orvalin
