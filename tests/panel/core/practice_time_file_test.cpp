// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_tally.h"
#include "panel/core/practice_time_file.h"
#include "tests/base/temp_folder.h"
#include "tests/base/two_processes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace orvalin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

constexpr std::string_view kToday = "2026-12-18";

TEST(PracticeTimeFile, ReadsTheDaysFirstGoodLineAndIgnoresWhatDoesNotRead) {
    struct Case {
        std::string_view text;
        std::int64_t total;
    };
    for (const Case c : {
             Case{"", 0}, Case{"2026-12-18 3725\n", 3725},
             Case{"2026-12-17 50\n2026-12-18 3725\n2026-12-19 70\n", 3725},
             Case{"2026-12-18 10\r\n2026-12-18 20\r\n", 10}, // CR LF; the first line counts
             Case{"  2026-12-18\t 86400  ", 86400},          // blanks, no LF, a whole day
             Case{"2026-12-18 86401\n2026-12-18 5\n", 5},    // more than a day: damaged
             Case{"2026-12-18 -1\n2026-12-18 0x10\n2026-12-18 1e3\n", 0},
             Case{"2026-12-18 99999999999999999999999\n", 0},
             Case{"2026-12-18\n2026-12-18=5\n# 2026-12-18 5\n", 0},
             Case{"2026-13-18 5\n2026-12-32 5\n26-12-18 5\n2026/12/18 5\n", 0},
             Case{std::string_view("2026-12-18 5\0", 13), 0}, // a NUL after the number
         }) {
        EXPECT_EQ(PracticeTimeFile::totalOn(c.text, kToday), c.total) << c.text;
    }
}

TEST(PracticeTimeFile, SettingADaysTotalKeepsEveryOtherByte) {
    const std::string kept = "# my practice\n2026-12-18 oops\n";
    EXPECT_EQ(PracticeTimeFile::withTotal(kept + "2026-12-18 10\n2026-12-19 7", kToday, 70),
              kept + "2026-12-18 70\n2026-12-19 7");
    EXPECT_EQ(PracticeTimeFile::withTotal("2026-12-17 7", kToday, 70),
              "2026-12-17 7\n2026-12-18 70\n");
    EXPECT_EQ(PracticeTimeFile::withTotal("", kToday, 999999), "2026-12-18 86400\n");
}

TEST(PracticeTimeFile, AddingWritesTheFileAndLeavesAnUnreadableOneAlone) {
    TempFolder folder;
    const std::string name(PracticeTimeFile::kFileName);
    std::error_code error;
    EXPECT_EQ(PracticeTimeFile::load(folder.path().string(), kToday), 0);
    EXPECT_EQ(PracticeTimeFile::add(folder.path().string(), kToday, 60, error), 60);
    // Another run of the program added to the same day meanwhile: both count.
    writeBytes(folder.file(name), "2026-12-17 5\r\n2026-12-18 100\r\n");
    EXPECT_EQ(PracticeTimeFile::add(folder.path().string(), kToday, 30, error), 130);
    EXPECT_EQ(readBytes(folder.file(name)), "2026-12-17 5\r\n2026-12-18 130\r\n");
    EXPECT_EQ(PracticeTimeFile::load(folder.path().string(), kToday), 130);

    std::filesystem::remove(folder.file(name));
    std::filesystem::create_directory(folder.file(name)); // a folder of that name
    EXPECT_EQ(PracticeTimeFile::add(folder.path().string(), kToday, 30, error), -1);
    EXPECT_TRUE(error);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file(name)));
    EXPECT_EQ(PracticeTimeFile::load(folder.path().string(), kToday), 0);

    EXPECT_EQ(PracticeTimeFile::add(folder.file("no/such/folder"), kToday, 30, error), -1);
    EXPECT_TRUE(error);
}

TEST(PracticeTimeFile, TwoCopiesAddingAtOnceBothCount) {
    TempFolder folder;
    constexpr int kAddsEach = 100;
    ASSERT_TRUE(testing::runInTwoProcesses([&](int /*copy*/) {
        std::error_code error;
        for (int i = 0; i < kAddsEach; ++i)
            if (PracticeTimeFile::add(folder.path().string(), kToday, 1, error) < 0)
                return false;
        return true;
    }));
    EXPECT_EQ(PracticeTimeFile::load(folder.path().string(), kToday), 2 * kAddsEach);
}

TEST(PracticeTally, CollectsIntoTheDayAndWritesWholeSecondsOnlyWhenSaved) {
    TempFolder folder;
    const std::string file = folder.file(std::string(PracticeTimeFile::kFileName));
    writeBytes(file, "2026-12-17 100\n2026-12-18 7\n");
    PracticeTally tally(folder.path().string());
    std::error_code error;
    tally.collect(0, "2026-12-17");
    tally.collect(44100 * 5 / 2, "2026-12-17"); // 2.5 s
    EXPECT_EQ(tally.daySeconds(), 102);
    EXPECT_EQ(readBytes(file), "2026-12-17 100\n2026-12-18 7\n") << "nothing written yet";
    ASSERT_TRUE(tally.save(error));
    EXPECT_EQ(readBytes(file), "2026-12-17 102\n2026-12-18 7\n");

    // Past midnight: the half second left over and the earlier day's time go to the file at
    // the first collection of the new day, which starts from that day's total.
    tally.collect(44100 * 4, "2026-12-17"); // 1.5 s more: 4 s in all
    tally.collect(44100 * 4, "2026-12-18");
    EXPECT_EQ(readBytes(file), "2026-12-17 104\n2026-12-18 7\n");
    EXPECT_EQ(tally.daySeconds(), 7);
    tally.collect(44100 * 10, "2026-12-18");
    ASSERT_TRUE(tally.save(error));
    EXPECT_EQ(readBytes(file), "2026-12-17 104\n2026-12-18 13\n");

    // A failed save keeps the time; the next one that works writes it.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    tally.collect(44100 * 13, "2026-12-18");
    EXPECT_FALSE(tally.save(error));
    EXPECT_TRUE(error);
    EXPECT_EQ(tally.daySeconds(), 16);
    std::filesystem::remove(file);
    ASSERT_TRUE(tally.save(error));
    EXPECT_EQ(readBytes(file), "2026-12-18 3\n") << "the file was gone: it starts again";
}

} // namespace
} // namespace orvalin
