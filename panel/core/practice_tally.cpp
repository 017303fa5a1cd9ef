// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_tally.h"

#include "engine/audio_format.h"
#include "panel/core/practice_time_file.h"

namespace orvalin {

void PracticeTally::collect(std::int64_t playedSamples, const std::string& day) {
    if (day != day_) {
        // The earlier day's time is written to it; what could not be is not lost, it counts
        // for the new day (and the next save reports the failure).
        if (!day_.empty()) {
            std::error_code ignored;
            save(ignored);
        }
        day_ = day;
        fileSeconds_ = PracticeTimeFile::load(folder_, day_);
    }
    waiting_ += playedSamples - lastPlayed_;
    lastPlayed_ = playedSamples;
}

bool PracticeTally::save(std::error_code& error) {
    error.clear();
    const std::int64_t seconds = waiting_ / kSampleRate;
    if (seconds == 0 || day_.empty())
        return true;
    const std::int64_t total = PracticeTimeFile::add(folder_, day_, seconds, error);
    if (total < 0)
        return false;
    fileSeconds_ = total;
    waiting_ -= seconds * kSampleRate;
    return true;
}

std::int64_t PracticeTally::daySeconds() const {
    return fileSeconds_ + waiting_ / kSampleRate;
}

} // namespace orvalin
