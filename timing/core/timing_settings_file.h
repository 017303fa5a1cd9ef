// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace orvalin {

/// Where the user dragged the Timing window: its top-left corner on the desktop.
struct TimingWindowPlace {
    int left = 0;
    int top = 0;

    bool operator==(const TimingWindowPlace&) const = default;
};

/// What the user chose for listening.
struct TimingSettings {
    static constexpr double kLatencyLimitMs = 1000.0; ///< calibration and offset, either way

    bool listen = false;
    std::string input;                            ///< the sound server's source; empty: its default
    std::optional<double> calibrationMs;          ///< the measured round trip; none: not calibrated
    double manualOffsetMs = 0.0;                  ///< added to the latency in use
    std::optional<TimingWindowPlace> windowPlace; ///< none: beside the panel

    bool operator==(const TimingSettings&) const = default;
};

/// timing.ini in the data folder, lines of key=value:
///   listen=1
///   input=alsa_input.usb-mic.mono
///   calibration_ms=23.40      (or "none")
///   manual_offset_ms=0.00
///   window.left=120           (both, or neither: the window opens beside the panel)
///   window.top=80
/// Unknown keys, comments ('#' or ';'), blank lines and a [section] line are ignored; a value
/// that does not read gives the default, a number out of range is clamped.
class TimingSettingsFile {
  public:
    static constexpr std::string_view kFileName = "timing.ini";
    static constexpr std::size_t kMaxBytes = std::size_t{64} * 1024;

    static TimingSettings parse(std::string_view text);
    static std::string text(const TimingSettings& settings);

    /// The settings in the file of `dataFolder` (ending with "/"); the defaults when it is
    /// missing or cannot be read.
    static TimingSettings load(const std::string& dataFolder);
    /// Writes the file atomically; false with `error` when that failed.
    static bool save(const std::string& dataFolder, const TimingSettings& settings,
                     std::error_code& error);
};

} // namespace orvalin
