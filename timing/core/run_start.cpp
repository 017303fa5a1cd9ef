// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/run_start.h"

#include <array>
#include <cstdio>

namespace orvalin {
namespace {

// Reads `count` digits at `at`; -1 when any is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    // Turns a local time into fixed-width text and back. parse() compares the length and the
    // separators with a shape before it reads any field, and digits() relies on that, as it does
    // no bounds check itself. A field with a bad digit reads as -1, below the lower bound of each
    // range, so one range test catches bad digits and bad values alike.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

RunStart RunStart::local(std::time_t time) {
    std::tm parts{};
    // A time that cannot be converted gives the default start.
    if (localtime_r(&time, &parts) == nullptr)
        return {};
    // std::tm counts years from 1900 and months from 0: tm_year 100 with tm_mon 0 is year 2000,
    // month 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::string RunStart::text() const {
    std::array<char, 32> buffer{};
    // The zero padding keeps each field at the position parse() reads it from.
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d-%02d-%02d", year, month, day,
                  hour, minute, second);
    return buffer.data();
}

std::optional<RunStart> RunStart::parse(std::string_view text) {
    // Each field: its position, its length, its range.
    constexpr std::string_view kShape = "0000-00-00T00-00-00";
    if (text.size() != kShape.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i])
            return std::nullopt;
    const RunStart start{digits(text, 0, 4),  digits(text, 5, 2),  digits(text, 8, 2),
                         digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
    // Second 60 is allowed because std::tm has it for a leap second.
    if (start.year < 0 || start.month < 1 || start.month > 12 || start.day < 1 || start.day > 31 ||
        start.hour < 0 || start.hour > 23 || start.minute < 0 || start.minute > 59 ||
        start.second < 0 || start.second > 60)
        return std::nullopt;
    return start;
}

} // namespace orvalin
