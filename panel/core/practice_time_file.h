// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace orvalin {

/// Today's practice time: practice-time.txt in the data folder, one line per day in a form a
/// person can read and edit, the day and its playing time in whole seconds:
///   2026-12-18 3725
/// A day's total is its first line that reads. Lines that do not read (damaged or
/// hand-edited) are ignored and kept as they are; a total beyond a day's length does not read.
class PracticeTimeFile {
  public:
    static constexpr std::string_view kFileName = "practice-time.txt";
    /// Larger files are left alone: neither read nor written.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    static constexpr std::int64_t kSecondsADay = std::int64_t{24} * 60 * 60;

    /// The day's total in `text`, in seconds; `day` is "YYYY-MM-DD". 0 when no line has it.
    static std::int64_t totalOn(std::string_view text, std::string_view day);
    /// `text` with the day's total set to `seconds` (at most a day): its line rewritten where
    /// there is one, else a line added at the end; every other byte kept.
    static std::string withTotal(std::string_view text, std::string_view day, std::int64_t seconds);

    /// The day's total in the file of `dataFolder`; 0 when it is missing or cannot be read.
    static std::int64_t load(const std::string& dataFolder, std::string_view day);
    /// Adds `seconds` to the day's total in the file as it is on disk now, written atomically
    /// under the lock that keeps another copy of the program from adding meanwhile
    /// (FileUpdateLock).
    /// A file that exists but cannot be read is not touched. Returns the new total, or -1
    /// with `error` saying why it was not written.
    static std::int64_t add(const std::string& dataFolder, std::string_view day,
                            std::int64_t seconds, std::error_code& error);
};

} // namespace orvalin
