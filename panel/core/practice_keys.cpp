// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_keys.h"

#include "settings/core/whole_number.h"

#include <limits>

namespace orvalin::practice_keys {
namespace {

// For a well-formed whole number too long for 64 bits: whether it is negative.
std::optional<bool> overlongNumberIsNegative(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    std::string_view digits = "0123456789";
    if (!text.empty() && text.front() == '$') {
        digits = "0123456789abcdefABCDEF";
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of(digits) != std::string_view::npos)
        return std::nullopt;
    return negative;
}

std::string patternKey(int meter) {
    return "pattern." + std::to_string(meter);
}

} // namespace

std::optional<int> readNumber(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    const auto number = parseWholeNumber(*text);
    if (!number) {
        const auto negative = overlongNumberIsNegative(*text);
        if (!negative)
            return std::nullopt;
        return *negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    if (*number > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (*number < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(*number);
}

PracticeSettings read(const Lookup& value) {
    const auto number = [&](std::string_view key) { return readNumber(value(key)); };
    PracticeSettings settings;
    if (const auto enabled = number("gap.enabled"); enabled == 0 || enabled == 1)
        settings.gapEnabled = *enabled == 1;
    settings.playBars = number("gap.play").value_or(settings.playBars);
    settings.muteBars = number("gap.mute").value_or(settings.muteBars);
    settings.randomPercent = number("random.percent").value_or(settings.randomPercent);
    settings.countInBars = number("countin.bars").value_or(settings.countInBars);
    for (int meter = 1; meter <= kMaxBeatsPerMeasure; ++meter) {
        const auto text = value(patternKey(meter));
        if (const auto pattern = text ? parseBeatPattern(*text, meter) : std::nullopt)
            settings.patterns[static_cast<std::size_t>(meter - 1)] = *pattern;
    }
    return settings.clamped();
}

std::vector<IniEntry> write(const PracticeSettings& settings) {
    const PracticeSettings s = settings.clamped();
    std::vector<IniEntry> entries{
        {"gap.enabled", s.gapEnabled ? "1" : "0"},
        {"gap.play", std::to_string(s.playBars)},
        {"gap.mute", std::to_string(s.muteBars)},
        {"random.percent", std::to_string(s.randomPercent)},
    };
    // Later keys are written only when they differ from their defaults: a file of a player who
    // never used them stays as it was.
    const PracticeSettings defaults;
    if (s.countInBars != defaults.countInBars)
        entries.push_back({"countin.bars", std::to_string(s.countInBars)});
    for (int meter = 1; meter <= kMaxBeatsPerMeasure; ++meter) {
        if (s.pattern(meter) != defaults.pattern(meter))
            entries.push_back({patternKey(meter), beatPatternText(s.pattern(meter), meter)});
    }
    return entries;
}

} // namespace orvalin::practice_keys
