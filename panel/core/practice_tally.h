// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace orvalin {

/// Today's practice time, as the practice window shows it and practice-time.txt keeps it. The
/// playing time the click scheduler has summed is collected now and then into the day it is
/// collected on, and written to the file only when asked (the click stopped, the program
/// ends), so the file is written rarely.
class PracticeTally {
  public:
    /// `dataFolder` holds the file.
    explicit PracticeTally(std::string dataFolder) : folder_(std::move(dataFolder)) {}

    /// `playedSamples`: the scheduler's playing time so far; `day`: today, "YYYY-MM-DD". What
    /// was played since the last call counts for `day`; time still unwritten from an earlier
    /// day is written first.
    void collect(std::int64_t playedSamples, const std::string& day);
    /// Writes the whole seconds collected and not yet written; the rest waits for the next
    /// save. On failure nothing is lost: the time waits too, and `error` says why.
    bool save(std::error_code& error);
    /// The total of the day last collected, in seconds: the file's as last read or written and
    /// what waits.
    std::int64_t daySeconds() const;

  private:
    std::string folder_;
    std::string day_;              // the day the waiting time belongs to
    std::int64_t fileSeconds_ = 0; // day_'s total in the file when last read or written
    std::int64_t waiting_ = 0;     // samples collected and not written
    std::int64_t lastPlayed_ = 0;
};

} // namespace orvalin
