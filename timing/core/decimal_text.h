// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orvalin {

/// `value` with exactly `decimals` digits after a '.', whatever the process's locale; a value
/// that rounds to zero is written without a minus sign, one that is not finite as 0.
std::string decimalText(double value, int decimals);

} // namespace orvalin
