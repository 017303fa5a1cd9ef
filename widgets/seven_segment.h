// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace orvalin {

/// One lit-segment pattern of a seven-segment digit: bit N-1 is segment segN.
using SegmentPattern = std::uint8_t;

/// The segments of a digit and their bits. The numbering is the display's own (it is not the
/// common a..g order): 1 top, 2 middle, 3 bottom, 4 upper left, 5 upper right, 6 lower left,
/// 7 lower right, 8 decimal point.
enum SegmentBit : SegmentPattern {
    seg1 = 1U << 0U,
    seg2 = 1U << 1U,
    seg3 = 1U << 2U,
    seg4 = 1U << 3U,
    seg5 = 1U << 4U,
    seg6 = 1U << 5U,
    seg7 = 1U << 6U,
    seg8 = 1U << 7U,
};

inline constexpr SegmentPattern noSegments = 0;

/// The pattern of the figure `n` (0..9), or nothing for any other number.
constexpr std::optional<SegmentPattern> figurePattern(int n) {
    constexpr SegmentPattern figures[10] = {
        seg1 | seg3 | seg4 | seg5 | seg6 | seg7,        // 0 = 125
        seg5 | seg7,                                    // 1
        seg1 | seg2 | seg3 | seg5 | seg6,               // 2
        seg1 | seg2 | seg3 | seg5 | seg7,               // 3
        seg2 | seg4 | seg5 | seg7,                      // 4
        seg1 | seg2 | seg3 | seg4 | seg7,               // 5
        seg1 | seg2 | seg3 | seg4 | seg6 | seg7,        // 6
        seg1 | seg5 | seg7,                             // 7
        seg1 | seg2 | seg3 | seg4 | seg5 | seg6 | seg7, // 8 = 127
        seg1 | seg2 | seg3 | seg4 | seg5 | seg7,        // 9 = 95
    };
    if (n < 0 || n > 9) {
        return std::nullopt;
    }
    return figures[n];
}

} // namespace orvalin
