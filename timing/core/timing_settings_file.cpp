// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/timing_settings_file.h"

#include "base/file_io.h"
#include "timing/core/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvalin {
namespace {

// Reads and writes the listening settings as key=value lines. parse() starts from the defaults and
// applies each line it recognises in turn, so a later line for a key is applied over an earlier
// one. load() passes a size-limited read of the file to parse(), and save() writes what text()
// renders.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<double> number(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number, so "12ms" is refused; from_chars also accepts "inf" and
    // "nan", which isfinite keeps out.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    // The file keeps hundredths of a millisecond: finer digits read as the file writes them.
    value = std::clamp(value, -TimingSettings::kLatencyLimitMs, TimingSettings::kLatencyLimitMs);
    // 23.456 becomes 23.46, while 5000 has already been clamped to 1000.
    return std::round(value * 100.0) / 100.0;
}

// A window coordinate: whole pixels, within what any desktop spans either way.
std::optional<int> coordinate(std::string_view text) {
    constexpr int kLimit = 100000;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Out of range is refused here, not clamped as in number(); a value too large for an int
    // arrives as an error from from_chars.
    if (error != std::errc() || stop != end || value < -kLimit || value > kLimit)
        return std::nullopt;
    return value;
}

} // namespace

TimingSettings TimingSettingsFile::parse(std::string_view text) {
    TimingSettings settings;
    // Held apart until the end, since the two lines may come in either order or one may be absent.
    std::optional<int> left;
    std::optional<int> top;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline must empty the text explicitly: npos + 1 wraps to 0 and
        // would read the same line forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto equals = line.find('=');
        // The empty test comes first because line[0] needs a character. A [section] line drops out
        // for having no '='.
        if (line.empty() || line[0] == '#' || line[0] == ';' || equals == std::string_view::npos)
            continue;
        // Split at the first '=', so a value may contain more of them.
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (key == "listen") {
            // Any other value leaves the setting as it was.
            if (value == "1" || value == "0")
                settings.listen = value == "1";
        } else if (key == "input") {
            // A source's name has no control characters; one that does is not a name.
            if (std::none_of(value.begin(), value.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
                settings.input = std::string(value);
        } else if (key == "calibration_ms") {
            // An unreadable number also gives none, which keeps "not calibrated" apart from a
            // measured 0.
            settings.calibrationMs = value == "none" ? std::nullopt : number(value);
        } else if (key == "manual_offset_ms") {
            // The offset has no "none" state, so an unreadable one falls back to 0.
            settings.manualOffsetMs = number(value).value_or(0.0);
        } else if (key == "window.left") {
            left = coordinate(value);
        } else if (key == "window.top") {
            top = coordinate(value);
        }
    }
    // One coordinate alone, or one that did not read, leaves the window without a stored place.
    if (left && top)
        settings.windowPlace = TimingWindowPlace{*left, *top};
    return settings;
}

std::string TimingSettingsFile::text(const TimingSettings& settings) {
    std::string text = "listen=";
    text += settings.listen ? "1" : "0";
    text += "\ninput=" + settings.input;
    text += "\ncalibration_ms=";
    text += settings.calibrationMs ? decimalText(*settings.calibrationMs, 2) : "none";
    text += "\nmanual_offset_ms=" + decimalText(settings.manualOffsetMs, 2) + "\n";
    // Both lines are written or neither, as parse() needs the pair.
    if (settings.windowPlace)
        text += "window.left=" + std::to_string(settings.windowPlace->left) +
                "\nwindow.top=" + std::to_string(settings.windowPlace->top) + "\n";
    return text;
}

TimingSettings TimingSettingsFile::load(const std::string& dataFolder) {
    const FileContents file = readWholeFile(dataFolder + std::string(kFileName), kMaxBytes);
    if (file.status != FileContents::Status::Read)
        return {};
    return parse(file.bytes);
}

bool TimingSettingsFile::save(const std::string& dataFolder, const TimingSettings& settings,
                              std::error_code& error) {
    // There is one settings file, so the one before is replaced, unlike run files, which keep what
    // exists.
    return writeFileAtomically(dataFolder + std::string(kFileName), text(settings),
                               ExistingFile::Replace, error);
}

} // namespace orvalin
