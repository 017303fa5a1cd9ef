// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvalin {

/// How the timing window writes its figures: one decimal, a real minus sign, "–" for a value
/// that is not a finite number.

/// "+3.2 ms", "−0.8 ms", "0.0 ms": the sign says late (+) or early (−).
QString signedMs(double ms);
/// "8.1 ms", for a spread.
QString plainMs(double ms);
/// "+0.5 ms/min", "−1.2 ms/min".
QString msPerMinute(double ms);
/// A signed number with one decimal and no unit: "+3.2", "−0.8", "0.0".
QString signedNumber(double value);
/// As signedNumber without a ".0" ending, for a scale's labels: "+25", "+12.5", "0".
QString signedTick(double value);

} // namespace orvalin
