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
    // The sign is noted before it is stripped; the blank check above guarantees a character to
    // look at.
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    std::string_view digits = "0123456789";
    // A `$` after the optional sign switches to hexadecimal digits.
    if (!text.empty() && text.front() == '$') {
        digits = "0123456789abcdefABCDEF";
        text.remove_prefix(1);
    }
    // A bare sign or `$`, or any other character, trailing blanks included, makes the text no
    // number.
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
        // A failed parse can mean junk or too many digits: "12a" gives nothing, while "-" followed
        // by thirty nines gives the smallest int.
        const auto negative = overlongNumberIsNegative(*text);
        if (!negative)
            return std::nullopt;
        return *negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    // Squeezed before the cast: 3000000000 becomes 2147483647, where a bare cast would wrap to
    // -1294967296 and later be clamped to the wrong end.
    if (*number > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (*number < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(*number);
}

// Starts from default settings and overwrites a field only when its key yields a usable value, so
// each missing key falls back by itself. Ranges are left to the clamp at the end.
PracticeSettings read(const Lookup& value) {
    const auto number = [&](std::string_view key) { return readNumber(value(key)); };
    PracticeSettings settings;
    // An absent number equals neither 0 nor 1, so a missing key, junk and a value such as 2 all
    // leave the default.
    if (const auto enabled = number("gap.enabled"); enabled == 0 || enabled == 1)
        settings.gapEnabled = *enabled == 1;
    settings.playBars = number("gap.play").value_or(settings.playBars);
    settings.muteBars = number("gap.mute").value_or(settings.muteBars);
    settings.randomPercent = number("random.percent").value_or(settings.randomPercent);
    settings.countInBars = number("countin.bars").value_or(settings.countInBars);
    for (int meter = 1; meter <= kMaxBeatsPerMeasure; ++meter) {
        const auto text = value(patternKey(meter));
        // Missing text and text the parser rejects both leave this meter's default. Meters count
        // from 1 and the array from 0, so pattern.3 lands in element 2.
        if (const auto pattern = text ? parseBeatPattern(*text, meter) : std::nullopt)
            settings.patterns[static_cast<std::size_t>(meter - 1)] = *pattern;
    }
    if (const auto enabled = number("steps.enabled"); enabled == 0 || enabled == 1)
        settings.stepsEnabled = *enabled == 1;
    settings.stepAdd = number("steps.add").value_or(settings.stepAdd);
    settings.stepBars = number("steps.bars").value_or(settings.stepBars);
    settings.stepTarget = number("steps.target").value_or(settings.stepTarget);
    if (const auto repeat = number("steps.repeat"); repeat == 0 || repeat == 1)
        settings.stepRepeat = *repeat == 1;
    if (const auto voice = number("count.voice"); voice == 0 || voice == 1)
        settings.countVoice = *voice == 1;
    if (const auto voice = number("countin.voice"); voice == 0 || voice == 1)
        settings.countInVoice = *voice == 1;
    settings.timerMinutes = number("timer.minutes").value_or(settings.timerMinutes);
    // Runs after all keys are in, so a number squeezed to the int range above still ends at the
    // limit on its own side.
    return settings.clamped();
}

// Clamps first, so the comparisons with the defaults and the written text use the same values. A
// key left out loses nothing, because read() puts the default back; changing a default therefore
// changes what existing files without that key mean. The order of the pushes is the order in the
// file.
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
        // Each meter is compared by itself, so editing the pattern of meter 4 alone adds just
        // pattern.4.
        if (s.pattern(meter) != defaults.pattern(meter))
            entries.push_back({patternKey(meter), beatPatternText(s.pattern(meter), meter)});
    }
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    if (s.stepsEnabled != defaults.stepsEnabled)
        entries.push_back({"steps.enabled", flag(s.stepsEnabled)});
    if (s.stepAdd != defaults.stepAdd)
        entries.push_back({"steps.add", std::to_string(s.stepAdd)});
    if (s.stepBars != defaults.stepBars)
        entries.push_back({"steps.bars", std::to_string(s.stepBars)});
    if (s.stepTarget != defaults.stepTarget)
        entries.push_back({"steps.target", std::to_string(s.stepTarget)});
    if (s.stepRepeat != defaults.stepRepeat)
        entries.push_back({"steps.repeat", flag(s.stepRepeat)});
    if (s.countVoice != defaults.countVoice)
        entries.push_back({"count.voice", flag(s.countVoice)});
    if (s.countInVoice != defaults.countInVoice)
        entries.push_back({"countin.voice", flag(s.countInVoice)});
    if (s.timerMinutes != defaults.timerMinutes)
        entries.push_back({"timer.minutes", std::to_string(s.timerMinutes)});
    return entries;
}

} // namespace orvalin::practice_keys
