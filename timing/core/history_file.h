// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/run_interruption.h"
#include "timing/core/run_start.h"
#include "timing/core/timing_figures.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvalin {

/// What the history keeps of one run.
struct RunSummary {
    RunStart start;
    std::size_t hits = 0;
    double meanMs = 0.0;
    double spreadMs = 0.0;
    double driftMsPerMinute = 0.0;
    std::size_t mutedHits = 0;
    double mutedMeanMs = 0.0;
    double mutedSpreadMs = 0.0;
    RunInterruption interruption = RunInterruption::None;

    static RunSummary of(const RunStart& start, const RunFigures& figures,
                         RunInterruption interruption = RunInterruption::None);
    bool operator==(const RunSummary&) const = default;
};

/// The history of runs: timing-history.txt in the data folder, one line per run, oldest
/// first, in a form a person can read and edit:
///   2026-12-17T18-11-29 hits=120 mean=3.25 spread=8.10 drift=-0.50 muted_hits=16
///   muted_mean=5.00 muted_spread=9.00
/// (one line), and " interrupted=input_lost" (or fell_behind) at its end for a run that
/// stopped timing early. Lines starting with '#', blank lines and lines that do not read are
/// skipped, and kept in the file; fields may come in any order, unknown ones (and unknown
/// interruptions) are ignored, the muted ones, drift and interrupted may be missing.
class HistoryFile {
  public:
    static constexpr std::string_view kFileName = "timing-history.txt";
    /// Larger files are left alone: neither read nor written.
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

    /// A run's line, with its LF.
    static std::string line(const RunSummary& run);
    /// The runs in `text`, in the order of their lines.
    static std::vector<RunSummary> parse(std::string_view text);

    /// The runs in the file of `dataFolder` (ending with "/"); none when it is missing or
    /// cannot be read.
    static std::vector<RunSummary> load(const std::string& dataFolder);
    /// Adds a run's line at the end of the file, every byte before it kept, and writes the
    /// file atomically, under the lock that keeps another copy of the program from adding its
    /// own meanwhile (FileUpdateLock). A file that exists but cannot be read is not touched.
    /// Returns whether the run was added; `error` says why not.
    static bool append(const std::string& dataFolder, const RunSummary& run,
                       std::error_code& error);
};

} // namespace orvalin
