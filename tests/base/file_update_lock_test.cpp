// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_io.h"
#include "base/file_update_lock.h"
#include "tests/base/temp_folder.h"
#include "tests/base/two_processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace orvalin {
namespace {

using testing::TempFolder;

// Reads the file, adds a line and replaces it, as the program's records are updated.
bool addLine(const std::string& path, const std::string& line) {
    // The lock spans both the read and the replacement. Without it two processes could read the
    // same text, and the later replacement would drop the line the other had just added. A missing
    // file is no failure, so the first call creates it.
    const FileUpdateLock lock(path);
    FileContents contents = readWholeFile(path, 1 << 20);
    if (contents.status == FileContents::Status::Unreadable)
        return false;
    return writeFileAtomically(path, contents.bytes + line + "\n");
}

TEST(FileUpdateLock, TwoProcessesUpdatingOneFileLoseNoLine) {
    TempFolder folder;
    const std::string path = folder.file("records.txt");
    constexpr int kLinesEach = 150;
    ASSERT_TRUE(testing::runInTwoProcesses([&](int copy) {
        for (int i = 0; i < kLinesEach; ++i)
            if (!addLine(path, std::to_string(copy) + " " + std::to_string(i)))
                return false;
        return true;
    }));
    const std::string text = testing::readBytes(path);
    // The line end belongs to the text searched for: without it "0 1" would also be found in "0
    // 15", and a lost line could go unnoticed.
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < kLinesEach; ++i)
            EXPECT_NE(text.find(std::to_string(copy) + " " + std::to_string(i) + "\n"),
                      std::string::npos)
                << "copy " << copy << " line " << i;
}

TEST(FileUpdateLock, ALockHeldTooLongIsPassedWithALineOnStderr) {
    TempFolder folder;
    const std::string path = folder.file("records.txt");
    // flock ties a lock to the open file and not to the process, so this separate open can play
    // the other program within the same test.
    const int other = ::open(FileUpdateLock::lockFileOf(path).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    ::testing::internal::CaptureStderr();
    {
        // After 20 ms the constructor gives up waiting and returns without the lock, so the caller
        // can go on; held() tells the difference.
        const FileUpdateLock lock(path, std::chrono::milliseconds(20));
        EXPECT_FALSE(lock.held());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("records.txt"), std::string::npos) << said;

    ::close(other); // released: the next update takes the lock without a word
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(FileUpdateLock(path).held());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(FileUpdateLock, TheLockFileLiesHiddenBesideTheFile) {
    EXPECT_EQ(FileUpdateLock::lockFileOf("/data/Orvalin/timing-history.txt"),
              "/data/Orvalin/.timing-history.txt.lock");
    EXPECT_EQ(FileUpdateLock::lockFileOf("practice-time.txt"), ".practice-time.txt.lock");
}

TEST(FileUpdateLock, AFolderWithoutRightsIsNoReasonToWait) {
    TempFolder folder;
    // The lock file would lie beside the record file, in a folder that does not exist, so it
    // cannot be created. The object is constructed all the same and reports that it holds nothing.
    const FileUpdateLock lock(folder.file("no/such/folder/records.txt"));
    EXPECT_FALSE(lock.held());
}

} // namespace
} // namespace orvalin
