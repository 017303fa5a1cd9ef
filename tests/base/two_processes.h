// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace orvalin::testing {

/// Runs `work` in two child processes released at the same moment, as two copies of the
/// program would, and waits for both; true when both returned true. `work` gets 0 or 1, which
/// copy it is. No gtest assertion may run inside it.
bool runInTwoProcesses(const std::function<bool(int copy)>& work);

} // namespace orvalin::testing
