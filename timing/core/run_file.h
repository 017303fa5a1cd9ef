// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/hit_matcher.h"
#include "timing/core/run_interruption.h"
#include "timing/core/run_start.h"

#include <span>
#include <string>
#include <system_error>

namespace orvalin {

/// A run's hits as the CSV the user can take elsewhere: the header
/// "time_s,beat,position,offset_ms,muted", then per hit its seconds from the run's first click
/// (three decimals), its beat (0 = the run's first), its position in the bar (1 = the
/// accent), its offset in ms (two decimals, + = late) and 1 when the beat was muted, else 0.
/// A run that stopped timing early ends with one comment line saying why ("# the input was
/// lost: ..."), which CSV readers told that '#' begins a comment skip. Lines end with LF.
std::string runFileText(std::span<const TimedHit> hits,
                        RunInterruption interruption = RunInterruption::None);

/// "timing/<start>.csv", the run file's name in the data folder.
std::string runFileName(const RunStart& start);

/// Writes the run file atomically into `dataFolder` (ending with "/"), making its "timing"
/// folder when needed. A file of that name is never replaced: a second run started in the
/// same second gets "-2" (up to "-9") before ".csv". Returns whether the file was written;
/// `path` is the file tried last, `error` why it failed.
bool saveRunFile(const std::string& dataFolder, const RunStart& start,
                 std::span<const TimedHit> hits, std::string& path, std::error_code& error,
                 RunInterruption interruption = RunInterruption::None);

} // namespace orvalin
