// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/timing_settings_file.h"

#include <string>

namespace orvalin {

/// The listening settings of the data folder's timing.ini, written back at each change (a
/// failed write prints one line, as for the other files). UI thread only.
class TimingSettingsStore {
  public:
    /// `dataFolder` ends with "/".
    explicit TimingSettingsStore(std::string dataFolder);

    const TimingSettings& settings() const { return settings_; }

    /// Each returns whether the setting changed (and was saved).
    bool setListen(bool on);
    bool setInput(const std::string& sourceName);
    /// Clamped to the limits; a value that is no number is 0.
    bool setManualOffset(double ms);
    /// A calibration's round trip, clamped to the limits.
    void setCalibration(double ms);
    bool setWindowPlace(const TimingWindowPlace& place);

  private:
    void save();

    std::string dataFolder_;
    TimingSettings settings_;
};

} // namespace orvalin
