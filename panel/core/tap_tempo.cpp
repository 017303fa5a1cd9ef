// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/tap_tempo.h"

#include "panel/core/rounding.h"

namespace orvalin {

namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

// a / b > 1.5 or b / a > 1.5; a zero on either side is a departure too (a pause of 120 s or more
// stores 0, and the pace after such a pause has nothing to be compared with).
bool departs(std::int64_t a, std::int64_t b) {
    if (a <= 0 || b <= 0) {
        return true;
    }
    return 2 * a > 3 * b || 2 * b > 3 * a;
}

} // namespace

std::int32_t IntervalToTempo(std::int64_t intervalMs) {
    if (intervalMs <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(divideRoundHalfEven(60'000, intervalMs));
}

std::int32_t AverageTapIntervals(std::int64_t sum_of_entries_1_to_n, std::int64_t n) {
    return static_cast<std::int32_t>(divideRoundHalfEven(sum_of_entries_1_to_n, n));
}

std::optional<std::uint32_t> TapTempo::tap() {
    std::chrono::nanoseconds previous = lastTapCount_;
    lastTapCount_ = clock_.now();
    std::int64_t interval =
        divideRoundHalfEven((lastTapCount_ - previous).count(), kNanosecondsPerMillisecond);

    std::int32_t entry = interval > 0 ? IntervalToTempo(interval) : 0;
    beforeNewest_ = newest_;
    newest_ = entry;
    if (count_ > 0) {
        sumAfterFirst_ += entry;
    }
    ++count_;

    if (count_ > 2 && departs(newest_, beforeNewest_)) {
        count_ = 0;
        sumAfterFirst_ = 0;
        newest_ = 0;
        beforeNewest_ = 0;
        return std::nullopt;
    }
    if (count_ < 2) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(AverageTapIntervals(sumAfterFirst_, count_ - 1));
}

} // namespace orvalin
