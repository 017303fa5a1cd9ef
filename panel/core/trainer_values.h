// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace orvalin {

/// The trainer's four settings, each shown on a counter of its own.
enum class TrainerValue { Start, Target, Final, Minutes };

inline constexpr std::array<TrainerValue, 4> kTrainerValues{
    TrainerValue::Start, TrainerValue::Target, TrainerValue::Final, TrainerValue::Minutes};

/// Inclusive range of a trainer value.
struct TrainerRange {
    std::uint32_t low;
    std::uint32_t high;
};

/// 40..320 for the three tempos, 1..60 for the minutes.
TrainerRange rangeOf(TrainerValue which);

/// The counters' change rule: a value above the range becomes the upper limit, one below it the
/// lower limit (values are unsigned, as the counters hold them).
std::uint32_t clampTrainerValue(TrainerValue which, std::uint32_t value);

/// The trainer's settings: start tempo (T1), target tempo (T2), final tempo (T3) and the length
/// of the whole run in minutes (Time). Defaults are those of a fresh install.
struct TrainerValues {
    std::uint32_t trainerStart = 60;
    std::uint32_t trainerTarget = 120;
    std::uint32_t trainerFinal = 100;
    std::uint32_t trainerMinutes = 5;

    std::uint32_t get(TrainerValue which) const;
    void set(TrainerValue which, std::uint32_t value);
};

} // namespace orvalin
