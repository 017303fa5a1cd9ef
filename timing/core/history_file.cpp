// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/history_file.h"

#include "base/file_io.h"
#include "base/file_update_lock.h"
#include "timing/core/decimal_text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace orvalin {
namespace {

// Larger figures are not a musician's timing: a line carrying one is damaged.
constexpr double kLargestMs = 1e6;
// The limit itself still reads; one more makes readCount fail, and parseLine then drops the whole
// line.
constexpr std::size_t kLargestCount = 1000000000;

// The whole word must be a number, so "3.2ms" fails on the end check. from_chars also accepts
// "nan" and "inf"; the finite check is needed because NaN would pass the size comparison.
std::optional<double> readMs(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::abs(value) > kLargestMs)
        return std::nullopt;
    return value;
}

// from_chars takes no minus sign for an unsigned type, so "-1" fails, and a number too large for
// size_t is reported through ec.
std::optional<std::size_t> readCount(std::string_view text) {
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > kLargestCount)
        return std::nullopt;
    return value;
}

// The next word of `text` (separated by spaces or tabs), taken off its front.
std::string_view nextWord(std::string_view& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(begin);
    // The last word has no separator after it; min turns npos into the remaining length.
    const auto end = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// Takes the start from the first word, then reads key=value words until nextWord returns an empty
// one. A repeated key overwrites the earlier value, and one known figure that does not read
// rejects the whole line.
std::optional<RunSummary> parseLine(std::string_view text) {
    const auto start = RunStart::parse(nextWord(text));
    if (!start)
        return std::nullopt;
    RunSummary run;
    run.start = *start;
    bool hits = false;
    bool mean = false;
    bool spread = false;
    for (std::string_view word = nextWord(text); !word.empty(); word = nextWord(text)) {
        const auto equals = word.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = word.substr(0, equals);
        const std::string_view value = word.substr(equals + 1);
        bool read = true;
        // Both lambdas work on the current word's value and report through read; the target keeps
        // its old value on failure.
        const auto count = [&](std::size_t& into, bool* seen = nullptr) {
            const auto v = readCount(value);
            read = v.has_value();
            if (v)
                into = *v;
            if (seen)
                *seen = read;
        };
        const auto ms = [&](double& into, bool* seen = nullptr) {
            const auto v = readMs(value);
            read = v.has_value();
            if (v)
                into = *v;
            if (seen)
                *seen = read;
        };
        // A key that matches no branch leaves read true, so its value is never looked at.
        if (key == "hits")
            count(run.hits, &hits);
        else if (key == "mean")
            ms(run.meanMs, &mean);
        else if (key == "spread")
            ms(run.spreadMs, &spread);
        else if (key == "drift")
            ms(run.driftMsPerMinute);
        else if (key == "muted_hits")
            count(run.mutedHits);
        else if (key == "muted_mean")
            ms(run.mutedMeanMs);
        else if (key == "muted_spread")
            ms(run.mutedSpreadMs);
        else if (key == "interrupted")
            run.interruption = interruptionOfWord(value).value_or(RunInterruption::None);
        if (!read)
            return std::nullopt;
    }
    // Separate flags are needed because hits=0 or mean=0.00 is a valid entry that looks just like
    // a field left at its default.
    if (!hits || !mean || !spread)
        return std::nullopt;
    return run;
}

} // namespace

RunSummary RunSummary::of(const RunStart& start, const RunFigures& figures,
                          RunInterruption interruption) {
    // The values are matched to RunSummary's fields by position. Reordering the fields without
    // this list can still compile and put one figure in another's place.
    return {start,
            figures.all.hits,
            figures.all.meanMs,
            figures.all.spreadMs,
            figures.all.driftMsPerMinute,
            figures.muted.hits,
            figures.muted.meanMs,
            figures.muted.spreadMs,
            interruption};
}

std::string HistoryFile::line(const RunSummary& run) {
    // A figure that readMs would refuse is written as 0.00, since otherwise parse would skip the
    // entire run. Two decimals are kept, so 3.254 comes back as 3.25 and the reloaded summary no
    // longer compares equal.
    const auto ms = [](double value) {
        return decimalText(std::isfinite(value) && std::abs(value) <= kLargestMs ? value : 0.0, 2);
    };
    return run.start.text() + " hits=" + std::to_string(run.hits) + " mean=" + ms(run.meanMs) +
           " spread=" + ms(run.spreadMs) + " drift=" + ms(run.driftMsPerMinute) +
           " muted_hits=" + std::to_string(run.mutedHits) + " muted_mean=" + ms(run.mutedMeanMs) +
           " muted_spread=" + ms(run.mutedSpreadMs) +
           (run.interruption == RunInterruption::None
                ? std::string()
                : " interrupted=" + std::string(interruptionWord(run.interruption))) +
           "\n";
}

std::vector<RunSummary> HistoryFile::parse(std::string_view text) {
    std::vector<RunSummary> runs;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        std::string_view lineText = text.substr(0, end);
        // A last line without LF has end equal to the size, and removing one character more than
        // there are is undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
        // In a file saved with CRLF the '\r' would stick to the last value and make it unreadable.
        if (!lineText.empty() && lineText.back() == '\r')
            lineText.remove_suffix(1);
        if (lineText.empty() || lineText.front() == '#')
            continue;
        if (const auto run = parseLine(lineText))
            runs.push_back(*run);
    }
    return runs;
}

std::vector<RunSummary> HistoryFile::load(const std::string& dataFolder) {
    const FileContents contents = readWholeFile(dataFolder + std::string(kFileName), kMaxBytes);
    // Every status other than Read gives the same empty list, so a caller cannot tell a missing
    // file from an unreadable one.
    if (contents.status != FileContents::Status::Read)
        return {};
    return parse(contents.bytes);
}

// Reads the whole file, extends it in memory and replaces it. The lock must therefore span both
// the read and the write: two programs starting from the same bytes would each write their own
// line, and the later write would lose the other's.
bool HistoryFile::append(const std::string& dataFolder, const RunSummary& run,
                         std::error_code& error) {
    error.clear();
    const std::string path = dataFolder + std::string(kFileName);
    // Another copy of the program may be adding its run right now.
    const FileUpdateLock lock(path);
    FileContents contents = readWholeFile(path, kMaxBytes);
    if (contents.status == FileContents::Status::Unreadable) {
        // Unreadable without an error code is reported as too large, so a false return from here
        // still carries an error.
        error = contents.error ? contents.error : std::make_error_code(std::errc::file_too_large);
        return false;
    }
    std::string bytes = std::move(contents.bytes);
    // A hand-edited file may lack the final LF; without this the new run would be glued to the
    // last line, and neither would read.
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += '\n';
    bytes += line(run);
    // Checked before writing, because load reads no more than this limit and one line too many
    // would hide the whole history.
    if (bytes.size() > kMaxBytes) {
        error = std::make_error_code(std::errc::file_too_large);
        return false;
    }
    return writeFileAtomically(path, bytes, ExistingFile::Replace, error);
}

} // namespace orvalin
