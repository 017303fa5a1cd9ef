// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timing/timing_settings_store.h"

#include "base/file_io.h"

#include <algorithm>
#include <cmath>

namespace orvalin {
namespace {

// Keeps one TimingSettings in memory, loaded when the store is built, and writes the whole of it
// back through save(). The setters that return a bool compare first and leave the disk alone when
// nothing differs; setCalibration() saves even an equal value.
double withinLimits(double ms) {
    return std::clamp(ms, -TimingSettings::kLatencyLimitMs, TimingSettings::kLatencyLimitMs);
}

} // namespace

TimingSettingsStore::TimingSettingsStore(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)), settings_(TimingSettingsFile::load(dataFolder_)) {}

bool TimingSettingsStore::setListen(bool on) {
    if (settings_.listen == on)
        return false;
    settings_.listen = on;
    save();
    return true;
}

bool TimingSettingsStore::setInput(const std::string& sourceName) {
    if (settings_.input == sourceName)
        return false;
    settings_.input = sourceName;
    save();
    return true;
}

bool TimingSettingsStore::setManualOffset(double ms) {
    // Finiteness is tested first because std::clamp passes a NaN through, and a NaN equals
    // nothing, so each call would count as a change and save. An infinity becomes 0 too, not the
    // limit.
    ms = std::isfinite(ms) ? withinLimits(ms) : 0.0;
    if (ms == settings_.manualOffsetMs)
        return false;
    settings_.manualOffsetMs = ms;
    save();
    return true;
}

void TimingSettingsStore::setCalibration(double ms) {
    settings_.calibrationMs = withinLimits(ms);
    save();
}

bool TimingSettingsStore::setWindowPlace(const TimingWindowPlace& place) {
    if (settings_.windowPlace == place)
        return false;
    settings_.windowPlace = place;
    save();
    return true;
}

void TimingSettingsStore::save() {
    // A failed write is only reported: the new value stays in memory and the setter still returns
    // true.
    std::error_code error;
    if (!TimingSettingsFile::save(dataFolder_, settings_, error))
        reportFailedSave(dataFolder_ + std::string(TimingSettingsFile::kFileName), error);
}

} // namespace orvalin
