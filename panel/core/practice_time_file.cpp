// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_time_file.h"

#include "base/file_io.h"
#include "base/file_update_lock.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace orvalin {
namespace {

// Turns lines of text into day totals and back. findDay scans for the first line that parseLine
// accepts for the wanted day, and totalOn and withTotal both build on that one search, so the line
// that is read is also the line that gets rewritten. Those functions work on text alone; load and
// add put file access around them. In add the lock is taken before the read and held past the
// write, so no total is computed from stale text. A DayLine's day is a view into the parsed text
// and must not outlive it.
struct DayLine {
    std::string_view day;
    std::int64_t seconds = 0;
};

bool isDay(std::string_view text) {
    // The length is tested first, so the fixed positions read below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9'))
            return false;
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int date = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && date >= 1 && date <= 31;
}

// "YYYY-MM-DD seconds", with blanks around and a CR before the LF allowed.
std::optional<DayLine> parseLine(std::string_view line) {
    const auto trim = [](std::string_view s) {
        const auto begin = s.find_first_not_of(" \t\r");
        if (begin == std::string_view::npos)
            return std::string_view{};
        const auto end = s.find_last_not_of(" \t\r");
        return s.substr(begin, end - begin + 1);
    };
    line = trim(line);
    const auto gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos)
        return std::nullopt;
    const std::string_view day = line.substr(0, gap);
    const std::string_view number = trim(line.substr(gap));
    std::int64_t seconds = 0;
    // from_chars skips no leading blanks and stops at the first character that is no digit, so the
    // end must be reached too: "3725s" does not read. A number too large for 64 bits is reported
    // through ec.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (!isDay(day) || ec != std::errc() || end != number.data() + number.size() || seconds < 0 ||
        seconds > PracticeTimeFile::kSecondsADay)
        return std::nullopt;
    return DayLine{day, seconds};
}

// Where the day's first line that reads begins and ends (its LF not included) in `text`.
std::optional<std::pair<std::size_t, std::size_t>> findDay(std::string_view text,
                                                           std::string_view day) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        // Without a final LF, find gives npos and min turns it into the end of the text; begin
        // then lands one past the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const auto line = parseLine(text.substr(begin, end - begin));
        if (line && line->day == day)
            return std::pair{begin, end};
        begin = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::int64_t PracticeTimeFile::totalOn(std::string_view text, std::string_view day) {
    const auto where = findDay(text, day);
    if (!where)
        return 0;
    // findDay returns only ranges that parsed, so this second parse has a value.
    return parseLine(text.substr(where->first, where->second - where->first))->seconds;
}

std::string PracticeTimeFile::withTotal(std::string_view text, std::string_view day,
                                        std::int64_t seconds) {
    const std::string line =
        std::string(day) + ' ' + std::to_string(std::clamp<std::int64_t>(seconds, 0, kSecondsADay));
    std::string out(text);
    if (const auto where = findDay(text, day)) {
        // The range leaves out the LF but includes a CR, which would be lost in the replacement.
        const bool crlf = where->second > where->first && text[where->second - 1] == '\r';
        out.replace(where->first, where->second - where->first, crlf ? line + '\r' : line);
        return out;
    }
    // Otherwise the new day would be glued to an unterminated last line and neither would read.
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out + line + '\n';
}

std::int64_t PracticeTimeFile::load(const std::string& dataFolder, std::string_view day) {
    const FileContents contents = readWholeFile(fileInFolder(dataFolder, kFileName), kMaxBytes);
    if (contents.status != FileContents::Status::Read)
        return 0;
    return totalOn(contents.bytes, day);
}

std::int64_t PracticeTimeFile::add(const std::string& dataFolder, std::string_view day,
                                   std::int64_t seconds, std::error_code& error) {
    error.clear();
    const std::string path = fileInFolder(dataFolder, kFileName);
    // Another copy of the program may be adding its time right now.
    const FileUpdateLock lock(path);
    const FileContents contents = readWholeFile(path, kMaxBytes);
    // Other statuses go on with the bytes they have; from empty bytes the total starts at 0.
    if (contents.status == FileContents::Status::Unreadable) {
        error = contents.error ? contents.error : std::make_error_code(std::errc::file_too_large);
        return -1;
    }
    // With 86000 seconds stored, adding 1000 gives 86400, not 87000, which parseLine would reject
    // on the next read.
    const std::int64_t total =
        std::min(totalOn(contents.bytes, day) + std::max<std::int64_t>(seconds, 0), kSecondsADay);
    const std::string bytes = withTotal(contents.bytes, day, total);
    // An added line can push the text past the limit, and such a file would no longer be read
    // back.
    if (bytes.size() > kMaxBytes) {
        error = std::make_error_code(std::errc::file_too_large);
        return -1;
    }
    if (!writeFileAtomically(path, bytes, ExistingFile::Replace, error))
        return -1;
    return total;
}

} // namespace orvalin
