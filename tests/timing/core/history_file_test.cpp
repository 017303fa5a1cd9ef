// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/temp_folder.h"
#include "tests/base/two_processes.h"
#include "timing/core/history_file.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Checks the practice history from its text to its file. The first tests turn runs into lines with
// line and read them back with parse, including damaged input; the later ones use append and load
// on a file in a temporary folder, at last from two processes at once. They share this run, whose
// mean has one decimal more than a line keeps, so it does not read back exactly.
const RunSummary kRun{{2026, 12, 17, 18, 11, 29}, 120, 3.254, 8.1, -0.5, 16, 5.0, 9.0};

TEST(HistoryFile, ALineReadsBackAsTheRun) {
    const std::string text = HistoryFile::line(kRun);
    EXPECT_EQ(text, "2026-12-17T18-11-29 hits=120 mean=3.25 spread=8.10 drift=-0.50 "
                    "muted_hits=16 muted_mean=5.00 muted_spread=9.00\n");
    const auto runs = HistoryFile::parse(text);
    ASSERT_EQ(runs.size(), 1u);
    // Lines hold two decimals, so 3.254 comes back as 3.25; the other figures fit and return
    // unchanged.
    RunSummary rounded = kRun;
    rounded.meanMs = 3.25;
    EXPECT_EQ(runs[0], rounded);
}

TEST(HistoryFile, ARunThatStoppedTimingEarlySaysWhyAndOlderLinesReadAsBefore) {
    const std::pair<RunInterruption, std::string> cases[] = {
        {RunInterruption::InputLost, " interrupted=input_lost\n"},
        {RunInterruption::FellBehind, " interrupted=fell_behind\n"},
    };
    for (const auto& [interruption, end] : cases) {
        RunSummary run = kRun;
        // A mean that fits two decimals, so the whole run can be compared after the round trip.
        run.meanMs = 3.25;
        run.interruption = interruption;
        const std::string text = HistoryFile::line(run);
        // The interruption has to be the last field, right before the line's end.
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        const auto runs = HistoryFile::parse(text);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0], run);
    }
    // An interruption this version does not know still leaves the run's figures.
    const auto runs = HistoryFile::parse("2026-01-02T03-04-05 hits=10 mean=1 spread=2 "
                                         "interrupted=power_cut\n");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].interruption, RunInterruption::None);
}

TEST(HistoryFile, DamagedAndHandEditedLinesAreSkippedTheRestRead) {
    const auto runs = HistoryFile::parse(
        "# my practice log\r\n"
        "\n"
        "2026-01-02T03-04-05 hits=10 mean=1 spread=2\r\n"            // short form, CR LF
        "2026-01-02T03-04-06   spread=4\tmean=-3 hits=7 mood=good\n" // any order, unknown key
        "2026-01-02T03-04-07 hits=10 mean=1\n"                       // no spread
        "2026-01-02T03-04-08 hits=-1 mean=1 spread=2\n"              // negative count
        "2026-01-02T03-04-09 hits=10 mean=nan spread=2\n"            // not a number
        "2026-01-02T03-04-10 hits=10 mean=1e300 spread=2\n"          // absurd
        "2026-01-02T03-04-11 hits=10 mean=1,5 spread=2\n"            // comma
        "2026-01-02T03-04-12 hits=10 mean spread=2\n"                // no value
        "yesterday hits=10 mean=1 spread=2\n"                        // no start
        "2026-01-02T03-04-13 hits=1 mean=0.5 spread=0 drift=2.5");   // no final LF
    // Kept, in file order: the short form, the one with its fields in another order, and the last
    // line without an LF.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].hits, 10u);
    // Fields that a short line leaves out read as 0.
    EXPECT_EQ(runs[0].mutedHits, 0u);
    EXPECT_EQ(runs[1].hits, 7u);
    EXPECT_EQ(runs[1].meanMs, -3.0);
    EXPECT_EQ(runs[1].spreadMs, 4.0);
    EXPECT_EQ(runs[2].driftMsPerMinute, 2.5);
    // A long run of NUL bytes without any line end must give no runs.
    EXPECT_TRUE(HistoryFile::parse(std::string(100000, '\0')).empty());
}

TEST(HistoryFile, AppendKeepsEveryByteBeforeTheNewLine) {
    testing::TempFolder folder;
    // The folder is passed with its trailing slash, because the file name is joined straight onto
    // it here.
    const std::string data = folder.path().string() + "/";
    const std::string path = data + std::string(HistoryFile::kFileName);
    std::error_code error;

    ASSERT_TRUE(HistoryFile::append(data, kRun, error)) << error.message();
    EXPECT_EQ(testing::readBytes(path), HistoryFile::line(kRun));

    // The byte 0xff is never valid UTF-8, and the last line has no LF: append must preserve the
    // first and cope with the second.
    const std::string edited = "# notes\n\xff garbage without an end";
    testing::writeBytes(path, edited);
    ASSERT_TRUE(HistoryFile::append(data, kRun, error));
    // The added LF closes the unfinished line. Without it the new run would be glued to the
    // garbage, and load would not find its one run.
    EXPECT_EQ(testing::readBytes(path), edited + "\n" + HistoryFile::line(kRun));
    EXPECT_EQ(HistoryFile::load(data).size(), 1u);
}

TEST(HistoryFile, AFileTooLargeToReadIsLeftAlone) {
    testing::TempFolder folder;
    const std::string data = folder.path().string() + "/";
    const std::string path = data + std::string(HistoryFile::kFileName);
    // One byte above the limit, the smallest size that must be refused.
    const std::string huge(HistoryFile::kMaxBytes + 1, '#');
    testing::writeBytes(path, huge);
    std::error_code error;
    EXPECT_FALSE(HistoryFile::append(data, kRun, error));
    EXPECT_TRUE(error);
    EXPECT_EQ(testing::readBytes(path).size(), huge.size());
    EXPECT_TRUE(HistoryFile::load(data).empty());
}

TEST(HistoryFile, TwoCopiesEndingRunsAtOnceKeepEachOthersLines) {
    testing::TempFolder folder;
    const std::string data = folder.path().string() + "/";
    constexpr std::size_t kRunsEach = 100;
    ASSERT_TRUE(testing::runInTwoProcesses([&](int copy) {
        RunSummary run = kRun;
        for (std::size_t i = 0; i < kRunsEach; ++i) {
            // Gives each run a number of its own: copy 0 writes 0 to 99 and copy 1 writes 100 to
            // 199, so a lost line can be told from a doubled one.
            run.hits = static_cast<std::size_t>(copy) * kRunsEach + i;
            std::error_code error;
            if (!HistoryFile::append(data, run, error))
                return false;
        }
        return true;
    }));
    const auto runs = HistoryFile::load(data);
    std::vector<bool> kept(2 * kRunsEach, false);
    // The order of the lines depends on how the processes interleave, so runs are ticked off by
    // number. at() throws if a damaged line yields a number above 199.
    for (const RunSummary& run : runs)
        kept.at(run.hits) = true;
    // Both checks are needed: 200 runs with no number missing means that each was written exactly
    // once.
    EXPECT_EQ(runs.size(), 2 * kRunsEach);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), false), 0);
}

} // namespace
} // namespace orvalin
