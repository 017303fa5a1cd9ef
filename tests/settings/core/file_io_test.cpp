/*
 * Checks the reading and writing of whole files against real ones in a temporary folder. Reading
 * is judged by the status it returns for a regular file, a missing one, one over the limit, and
 * things that are not files. Writing is judged by the bytes, the permissions and the folder
 * listing afterwards, since a leftover temporary file would appear there. The tests share no
 * state, as each makes its own folder.
 */
#include "settings/core/file_io.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Status = FileContents::Status;

TEST(ReadWholeFile, ReadsOnlyRegularFilesWithinTheLimit) {
    TempFolder folder;
    writeBytes(folder.file("small"), "abc");
    // One byte over the limit of 1000 passed below, so a file cut short at the limit would be
    // noticed.
    writeBytes(folder.file("large"), std::string(1001, 'x'));
    std::filesystem::create_directory(folder.path() / "folder.ini");
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);

    const std::pair<std::string, Status> cases[] = {
        {"small", Status::Read},       {"missing", Status::Missing},
        {"large", Status::Unreadable}, {"folder.ini", Status::Unreadable},
        {"pipe", Status::Unreadable},
    };
    for (const auto& [name, status] : cases) {
        EXPECT_EQ(readWholeFile(folder.file(name), 1000).status, status) << name;
    }
    EXPECT_EQ(readWholeFile(folder.file("small"), 1000).bytes, "abc");
}

TEST(ReadWholeFile, AFileWithoutReadPermissionIsUnreadable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    TempFolder folder;
    writeBytes(folder.file("locked"), "abc");
    std::filesystem::permissions(folder.file("locked"), std::filesystem::perms::none);
    EXPECT_EQ(readWholeFile(folder.file("locked"), 1000).status, Status::Unreadable);
}

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const auto path = folder.file("tsettings.ini");
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    writeBytes(path, "first");
    ::chmod(path.c_str(), 0640);
    // A file put in place of the old one would normally get fresh permissions, so 0640 has to be
    // carried over.
    ASSERT_TRUE(writeFileAtomically(path, "second\r\n"));
    EXPECT_EQ(readBytes(path), "second\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.listing(), "tsettings.ini"); // no temporary file left behind
}

// Keep goes by whether the name is taken, not by what is behind it. An empty file counts, and so
// does a link whose target does not exist.
TEST(WriteFileAtomically, KeepModeCreatesAMissingFileButNeverReplacesOne) {
    TempFolder folder;
    writeBytes(folder.file("data.dat"), "");
    ::symlink("nowhere", folder.file("link.qms").c_str());
    const std::pair<std::string, bool> cases[] = {
        {"orvalin.chm", true}, {"data.dat", false}, {"link.qms", false}};
    for (const auto& [name, created] : cases) {
        EXPECT_EQ(writeFileAtomically(folder.file(name), "seed", ExistingFile::Keep), created)
            << name;
    }
    EXPECT_EQ(readBytes(folder.file("orvalin.chm")), "seed");
    EXPECT_EQ(readBytes(folder.file("data.dat")), "");
    EXPECT_EQ(std::filesystem::read_symlink(folder.file("link.qms")), "nowhere");
    EXPECT_EQ(folder.listing(), "data.dat link.qms orvalin.chm"); // no temporary file
}

TEST(WriteFileAtomically, WritesBinaryData) {
    TempFolder folder;
    const std::uint8_t bytes[] = {0x45, 0x00, 0xFF, 0x0A};
    ASSERT_TRUE(writeFileAtomically(folder.file("data.dat"), std::span(bytes)));
    // The length is given because the data contains a zero byte, at which a plain literal would
    // end after "E".
    EXPECT_EQ(readBytes(folder.file("data.dat")), std::string("E\0\xFF\n", 4));
}

TEST(WriteFileAtomically, FailsWithoutLeavingAnythingBehind) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "folder.ini");
    // A file inside keeps the folder from being replaced as an empty one might be, and shows that
    // its contents survive.
    writeBytes(folder.file("folder.ini/inside"), "kept");
    EXPECT_FALSE(writeFileAtomically(folder.file("folder.ini"), "x"));
    EXPECT_FALSE(writeFileAtomically(folder.file("no-such-folder/msettings.ini"), "x"));
    EXPECT_FALSE(
        writeFileAtomically(folder.file("no-such-folder/data.dat"), "x", ExistingFile::Keep));
    EXPECT_EQ(folder.listing(), "folder.ini");
    EXPECT_EQ(readBytes(folder.file("folder.ini/inside")), "kept");
}

} // namespace
} // namespace orvalin
