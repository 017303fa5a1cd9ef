// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_file.h"

#include "base/file_io.h"
#include "settings/core/ini_document.h"
#include "settings/core/whole_number.h"

#include <limits>
#include <optional>

namespace orvalin {
namespace {

constexpr std::string_view kSection = "practice";
constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024; // the file holds a few short lines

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

// A whole number from the file, or absent; numbers beyond the int range, however long, are
// squeezed to it so that clamping still sees which side they were on.
std::optional<int> readNumber(const IniDocument& ini, std::string_view key) {
    const auto text = ini.value(kSection, key);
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

std::string patternKey(int meter) {
    return "pattern." + std::to_string(meter);
}

std::string joinPath(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/')
        return folder + std::string(name);
    return folder + "/" + std::string(name);
}

} // namespace

PracticeFile PracticeFile::load(const std::string& folder) {
    const FileContents contents = readWholeFile(joinPath(folder, kFileName), kMaxFileBytes);
    PracticeFile file;
    if (contents.status == FileContents::Status::Unreadable) {
        file.mayOverwrite_ = false;
        file.readError_ = contents.error;
    } else if (contents.status == FileContents::Status::Read) {
        file = parse(contents.bytes);
    }
    file.path_ = joinPath(folder, kFileName);
    return file;
}

PracticeFile PracticeFile::parse(std::string_view bytes) {
    PracticeFile file;
    const IniDocument ini = IniDocument::parse(bytes);
    PracticeSettings settings;
    if (const auto enabled = readNumber(ini, "gap.enabled"); enabled == 0 || enabled == 1)
        settings.gapEnabled = *enabled == 1;
    settings.playBars = readNumber(ini, "gap.play").value_or(settings.playBars);
    settings.muteBars = readNumber(ini, "gap.mute").value_or(settings.muteBars);
    settings.randomPercent = readNumber(ini, "random.percent").value_or(settings.randomPercent);
    settings.countInBars = readNumber(ini, "countin.bars").value_or(settings.countInBars);
    for (int meter = 1; meter <= kMaxBeatsPerMeasure; ++meter) {
        const auto text = ini.value(kSection, patternKey(meter));
        if (const auto pattern = text ? parseBeatPattern(*text, meter) : std::nullopt)
            settings.patterns[static_cast<std::size_t>(meter - 1)] = *pattern;
    }
    file.settings_ = settings.clamped();
    const auto left = readNumber(ini, "window.left");
    const auto top = readNumber(ini, "window.top");
    if (left && top)
        file.windowPlace_ = WindowPlace{*left, *top};
    return file;
}

std::string PracticeFile::serialize(const PracticeSettings& settings,
                                    const std::optional<WindowPlace>& place) {
    const PracticeSettings s = settings.clamped();
    IniDocument ini;
    ini.setValue(kSection, "gap.enabled", s.gapEnabled ? "1" : "0");
    ini.setValue(kSection, "gap.play", std::to_string(s.playBars));
    ini.setValue(kSection, "gap.mute", std::to_string(s.muteBars));
    ini.setValue(kSection, "random.percent", std::to_string(s.randomPercent));
    // Later keys are written only when they differ from their defaults: a file of a player who
    // never used them stays as it was.
    const PracticeSettings defaults;
    if (s.countInBars != defaults.countInBars)
        ini.setValue(kSection, "countin.bars", std::to_string(s.countInBars));
    for (int meter = 1; meter <= kMaxBeatsPerMeasure; ++meter) {
        if (s.pattern(meter) != defaults.pattern(meter))
            ini.setValue(kSection, patternKey(meter), beatPatternText(s.pattern(meter), meter));
    }
    if (place) {
        ini.setValue(kSection, "window.left", std::to_string(place->left));
        ini.setValue(kSection, "window.top", std::to_string(place->top));
    }
    return ini.serialize();
}

bool PracticeFile::save(const PracticeSettings& settings, const std::optional<WindowPlace>& place,
                        std::error_code& error) const {
    if (!mayOverwrite_ || path_.empty())
        return false;
    return writeFileAtomically(path_, serialize(settings, place), ExistingFile::Replace, error);
}

} // namespace orvalin
