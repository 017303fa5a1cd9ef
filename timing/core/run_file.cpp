// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/run_file.h"

#include "base/file_io.h"
#include "timing/core/decimal_text.h"

#include <filesystem>

namespace orvalin {

// Renders a run's hits as CSV text, derives the file's name from the run's start and writes the
// one under the other. saveRunFile makes the folder first, renders the text once and then tries up
// to nine names until one is free.
std::string runFileText(std::span<const TimedHit> hits, RunInterruption interruption) {
    std::string text = "time_s,beat,position,offset_ms,muted\n";
    for (const TimedHit& h : hits) {
        text += decimalText(h.time, 3);
        text += ',';
        text += std::to_string(h.beat);
        text += ',';
        text += std::to_string(h.barPosition);
        text += ',';
        text += decimalText(h.offsetMs, 2);
        text += h.muted ? ",1\n" : ",0\n";
    }
    switch (interruption) {
    case RunInterruption::InputLost:
        text += "# the input was lost: nothing after this was timed\n";
        break;
    case RunInterruption::FellBehind:
        text += "# listening fell behind the recording: nothing after this was timed\n";
        break;
    case RunInterruption::None:
        break;
    }
    return text;
}

std::string runFileName(const RunStart& start) {
    return "timing/" + start.text() + ".csv";
}

bool saveRunFile(const std::string& dataFolder, const RunStart& start,
                 std::span<const TimedHit> hits, std::string& path, std::error_code& error,
                 RunInterruption interruption) {
    error.clear();
    // An existing folder makes this return false without an error, so the error is tested and not
    // the result.
    std::filesystem::create_directories(dataFolder + "timing", error);
    if (error)
        return false;
    const std::string text = runFileText(hits, interruption);
    const std::string name = runFileName(start);
    // Cuts the four characters of ".csv" so that a copy number can go before them.
    const std::string stem = dataFolder + name.substr(0, name.size() - 4);
    for (int copy = 1; copy <= 9; ++copy) {
        path = copy == 1 ? stem + ".csv" : stem + "-" + std::to_string(copy) + ".csv";
        if (writeFileAtomically(path, text, ExistingFile::Keep, error))
            return true;
        // Only a taken name is worth another try; any other failure ends the search with its error
        // kept for the caller.
        if (error != std::errc::file_exists)
            return false;
    }
    // All nine names were taken: `path` holds the "-9" one and `error` is still file_exists.
    return false;
}

} // namespace orvalin
