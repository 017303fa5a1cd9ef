// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/practice_settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace orvalin {

/// Where the user dragged the practice window: its top left corner on the desktop.
struct WindowPlace {
    int left = 0;
    int top = 0;

    bool operator==(const WindowPlace&) const = default;
};

/// practice.ini in the data folder: section [practice] with gap.enabled, gap.play, gap.mute
/// and random.percent, in that order; then countin.bars and pattern.1 .. pattern.7 (a beat
/// pattern per meter, A, N or M for each beat), each only when it is not at its default; then
/// window.left and window.top once the user has dragged the practice window.
class PracticeFile {
  public:
    static constexpr std::string_view kFileName = "practice.ini";

    /// Reads the file: a missing file or key, or a value that is not a number, gives the
    /// default; a number out of range is clamped. A pattern that is not one letter A, N or M
    /// for each beat of its meter gives that meter's default pattern.
    static PracticeFile load(const std::string& folder);
    /// The settings and place in a file's bytes, read as load() reads them; the result has no
    /// path and is never saved.
    static PracticeFile parse(std::string_view bytes);

    /// The file's bytes for these settings and window place.
    static std::string serialize(const PracticeSettings& settings,
                                 const std::optional<WindowPlace>& place = std::nullopt);

    const PracticeSettings& settings() const { return settings_; }
    const std::optional<WindowPlace>& windowPlace() const { return windowPlace_; }
    /// False when the file exists but could not be read: saving would destroy what is in it.
    bool mayOverwrite() const { return mayOverwrite_; }
    /// Why the file could not be read, when it could not.
    const std::error_code& readError() const { return readError_; }

    /// Writes the settings and the place atomically, unless the file could not be read at load
    /// time. Returns whether the file now holds them; `error` tells why a write failed (and
    /// stays clear when nothing was written on purpose).
    bool save(const PracticeSettings& settings, const std::optional<WindowPlace>& place,
              std::error_code& error) const;
    /// The file's path in the data folder.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    PracticeSettings settings_;
    std::optional<WindowPlace> windowPlace_;
    bool mayOverwrite_ = true;
    std::error_code readError_;
};

} // namespace orvalin
