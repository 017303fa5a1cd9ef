// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace orvalin {

/// The local date and time a run started, to the second.
struct RunStart {
    int year = 2000;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// The local time of `time`.
    static RunStart local(std::time_t time);

    /// "YYYY-MM-DDTHH-MM-SS": sorts by time and is a valid file name everywhere.
    std::string text() const;
    /// The inverse of text(); nothing for anything else.
    static std::optional<RunStart> parse(std::string_view text);

    bool operator==(const RunStart&) const = default;
};

} // namespace orvalin
