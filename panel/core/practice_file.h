#pragma once

#include "panel/core/practice_settings.h"

#include <string>
#include <string_view>
#include <system_error>

namespace orvalin {

/// practice.ini in the data folder: section [practice] with gap.enabled, gap.play, gap.mute
/// and random.percent, in that order.
class PracticeFile {
  public:
    static constexpr std::string_view kFileName = "practice.ini";

    /// Reads the file: a missing file or key, or a value that is not a number, gives the
    /// default; a number out of range is clamped.
    static PracticeFile load(const std::string& folder);

    /// The file's bytes for these settings.
    static std::string serialize(const PracticeSettings& settings);

    const PracticeSettings& settings() const { return settings_; }
    /// False when the file exists but could not be read: saving would destroy what is in it.
    bool mayOverwrite() const { return mayOverwrite_; }

    /// Writes the settings atomically, unless the file could not be read at load time.
    /// Returns whether the file now holds them; `error` tells why a write failed (and stays
    /// clear when nothing was written on purpose).
    bool save(const PracticeSettings& settings, std::error_code& error) const;
    /// The file's path in the data folder.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    PracticeSettings settings_;
    bool mayOverwrite_ = true;
};

} // namespace orvalin
