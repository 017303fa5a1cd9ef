// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/temp_folder.h"
#include "timing/core/run_file.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

// The values exercise the rounding: 1.9999 s carries over to 2.000, 12.345 and -7.005 ms round
// away from zero to 12.35 and -7.01, and -0.004 ms must come out as 0.00 without a minus sign.
const std::vector<TimedHit> kHits{{0.0, 0, 1, false, 0.0},
                                  {0.5124, 1, 2, false, 12.345},
                                  {1.2, 2, 3, true, -7.005},
                                  {1.9999, 3, 1, true, -0.004},
                                  {3600.25, 7200, 4, false, 80.0}};

TEST(RunFile, HeaderThenOneLinePerHitWithTwoDecimalOffsets) {
    EXPECT_EQ(runFileText(kHits), "time_s,beat,position,offset_ms,muted\n"
                                  "0.000,0,1,0.00,0\n"
                                  "0.512,1,2,12.35,0\n"
                                  "1.200,2,3,-7.01,1\n"
                                  "2.000,3,1,0.00,1\n"
                                  "3600.250,7200,4,80.00,0\n");
    // A run without hits still gets its header line.
    EXPECT_EQ(runFileText({}), "time_s,beat,position,offset_ms,muted\n");
}

TEST(RunFile, ARunThatStoppedTimingEarlyEndsWithACommentSayingWhy) {
    const std::span<const TimedHit> first(kHits.data(), 2);
    const std::pair<RunInterruption, std::string> cases[] = {
        {RunInterruption::InputLost, "# the input was lost: nothing after this was timed\n"},
        {RunInterruption::FellBehind,
         "# listening fell behind the recording: nothing after this was timed\n"},
    };
    // The comment line comes last and leaves the header and the rows before it unchanged.
    for (const auto& [interruption, comment] : cases)
        EXPECT_EQ(runFileText(first, interruption), runFileText(first) + comment);
}

TEST(RunFile, NamedByItsStartInTheTimingFolderNeverReplacingARun) {
    testing::TempFolder folder;
    // The data folder is passed with its trailing slash, since the expected paths are that string
    // with the file name appended directly.
    const std::string data = folder.path().string() + "/";
    const RunStart start{2026, 3, 7, 9, 5, 4};
    // Single digits are padded to two places, so names sort in order of time.
    EXPECT_EQ(runFileName(start), "timing/2026-03-07T09-05-04.csv");

    std::string path;
    std::error_code error;
    ASSERT_TRUE(saveRunFile(data, start, kHits, path, error)) << error.message();
    EXPECT_EQ(path, data + "timing/2026-03-07T09-05-04.csv");
    EXPECT_EQ(testing::readBytes(path), runFileText(kHits));

    // A second run started in the same second.
    const std::vector<TimedHit> second(kHits.begin(), kHits.begin() + 1);
    // This run holds one hit instead of five, so overwriting the first file would show in the
    // comparison of its bytes below. The path handed back must be the name really used, with -2
    // added.
    ASSERT_TRUE(saveRunFile(data, start, second, path, error));
    EXPECT_EQ(path, data + "timing/2026-03-07T09-05-04-2.csv");
    EXPECT_EQ(testing::readBytes(data + "timing/2026-03-07T09-05-04.csv"), runFileText(kHits));
    EXPECT_EQ(folder.listing(), "timing");
}

TEST(RunFile, AFolderThatCannotBeMadeFailsWithItsReason) {
    testing::TempFolder folder;
    // A plain file already holds the name, so no folder can be created there.
    testing::writeBytes(folder.file("timing"), "a file where the folder should be");
    std::string path;
    std::error_code error;
    EXPECT_FALSE(saveRunFile(folder.path().string() + "/", {}, kHits, path, error));
    EXPECT_TRUE(error);
}

TEST(RunStart, TextAndBack) {
    // Second 60 is valid, as in a leap second, and must survive the trip through text.
    const RunStart start{1999, 12, 31, 23, 59, 60};
    EXPECT_EQ(start.text(), "1999-12-31T23-59-60");
    EXPECT_EQ(RunStart::parse(start.text()), start);
    // In order: empty, a one-digit second, month 13, a space in place of the T, day 0, a letter in
    // the year, and hour 24.
    for (const char* bad : {"", "1999-12-31T23-59-6", "1999-13-31T23-59-59", "1999-12-31 23-59-59",
                            "1999-12-00T23-59-59", "199a-12-31T23-59-59", "1999-12-31T24-00-00"})
        EXPECT_FALSE(RunStart::parse(bad)) << bad;
}

} // namespace
} // namespace orvalin
