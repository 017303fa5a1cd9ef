// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/window/timing_text.h"

#include <cmath>

namespace orvalin {

namespace {

const QString kMissing = QStringLiteral("\u2013");
const QChar kMinus(0x2212);
// Larger values are written as beyond it, so a wild figure cannot widen the window.
constexpr double kLargest = 9999.9;

// Halves round away from zero, the same way for every figure.
QString oneDecimal(double value) {
    return QString::number(std::round(value * 10.0) / 10.0, 'f', 1);
}

} // namespace

QString signedNumber(double value) {
    if (!std::isfinite(value))
        return kMissing;
    if (value > kLargest)
        return QStringLiteral(">+9999.9");
    if (value < -kLargest)
        return QStringLiteral("<") + kMinus + QStringLiteral("9999.9");
    // Rounded first, so a value that shows as 0.0 carries no sign.
    const double rounded = std::round(value * 10.0) / 10.0;
    const QString digits = oneDecimal(std::abs(rounded));
    if (rounded > 0.0)
        return QLatin1Char('+') + digits;
    if (rounded < 0.0)
        return kMinus + digits;
    return digits;
}

QString signedTick(double value) {
    QString text = signedNumber(value);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

QString signedMs(double ms) {
    return std::isfinite(ms) ? signedNumber(ms) + QStringLiteral(" ms") : kMissing;
}

QString plainMs(double ms) {
    if (!std::isfinite(ms) || ms < 0.0)
        return kMissing;
    if (ms > kLargest)
        return QStringLiteral(">9999.9 ms");
    return oneDecimal(ms) + QStringLiteral(" ms");
}

QString msPerMinute(double ms) {
    return std::isfinite(ms) ? signedNumber(ms) + QStringLiteral(" ms/min") : kMissing;
}

} // namespace orvalin
