// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_io.h"
#include "tests/base/temp_folder.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvalin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Status = FileContents::Status;

// Exercises reading a whole file, replacing a file atomically and clearing away temporary files,
// on a real file system in a fresh folder for each test. Besides the returned status or error, the
// tests look at what is left on disk: bytes, mode, links and the folder's listing, where a
// forgotten temporary file would show. Cases that depend on permissions run in a child without
// superuser rights, and the last test kills a writing child to see what an interrupted write
// leaves.
TEST(ReadWholeFile, ReadsOnlyRegularFilesWithinTheLimit) {
    TempFolder folder;
    writeBytes(folder.file("small"), "abc");
    // One byte more than the limit of 1000 passed below, so the file must be refused as a whole
    // and not cut short.
    writeBytes(folder.file("large"), std::string(1001, 'x'));
    std::filesystem::create_directory(folder.path() / "folder.ini");
    // Nobody writes to this pipe, so a plain blocking open for reading would wait forever; the
    // reader has to turn it down without hanging the test.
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

// Runs `check` in a child process on which file permissions bind: a superuser's child first
// becomes the unprivileged user nobody, so these tests run under root (as on CI) too. Exits 0
// when the check holds.
void expectAsUnprivileged(const std::function<bool()>& check) {
    // The rights are dropped in the child that EXPECT_EXIT starts, so the test process keeps its
    // own. The groups go before the user id, because after setuid the child may no longer change
    // them. Exit code 2 means the rights could not be dropped and 1 that the check failed; either
    // one fails the test.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                                     ::setuid(kNobody) != 0)) {
                ::_exit(2);
            }
            ::_exit(check() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ReadWholeFile, AFileWithoutReadPermissionIsUnreadable) {
    TempFolder folder;
    writeBytes(folder.file("locked"), "abc");
    std::filesystem::permissions(folder.file("locked"), std::filesystem::perms::none);
    ::chmod(folder.path().c_str(), 0755); // the folder itself is open to everyone
    // mkdtemp makes the folder with mode 0700, so without the chmod to 0755 the user nobody could
    // not even reach the file, and the test would say nothing about the file's own permissions.
    expectAsUnprivileged(
        [&] { return readWholeFile(folder.file("locked"), 1000).status == Status::Unreadable; });
}

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const auto path = folder.file("tsettings.ini");
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    writeBytes(path, "first");
    ::chmod(path.c_str(), 0640);
    // The file now has mode 0640. Replacing it by a rename puts a new file under the name, so the
    // mode survives only if the writer carries it over. The "\r\n" shows that line ends are
    // written as given.
    ASSERT_TRUE(writeFileAtomically(path, "second\r\n"));
    EXPECT_EQ(readBytes(path), "second\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.listing(), "tsettings.ini"); // no temporary file left behind
}

TEST(WriteFileAtomically, KeepModeCreatesAMissingFileButNeverReplacesOne) {
    TempFolder folder;
    writeBytes(folder.file("data.dat"), "");
    ::symlink("nowhere", folder.file("link.qms").c_str());
    // Keep goes by the name alone: an empty file counts as existing, and so does a link whose
    // target "nowhere" does not exist. Only the free name is created.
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
    // The length 4 is given because the second byte is zero, and a string built from the bare
    // literal would end after "E".
    EXPECT_EQ(readBytes(folder.file("data.dat")), std::string("E\0\xFF\n", 4));
}

TEST(WriteFileAtomically, FailsWithoutLeavingAnythingBehind) {
    TempFolder folder;
    // A folder with a file in it takes the target's name, so the write has to fail and the content
    // of the folder has to survive.
    std::filesystem::create_directory(folder.path() / "folder.ini");
    writeBytes(folder.file("folder.ini/inside"), "kept");
    EXPECT_FALSE(writeFileAtomically(folder.file("folder.ini"), "x"));
    EXPECT_FALSE(writeFileAtomically(folder.file("no-such-folder/msettings.ini"), "x"));
    EXPECT_FALSE(
        writeFileAtomically(folder.file("no-such-folder/data.dat"), "x", ExistingFile::Keep));
    EXPECT_EQ(folder.listing(), "folder.ini");
    EXPECT_EQ(readBytes(folder.file("folder.ini/inside")), "kept");
}

TEST(WriteFileAtomically, ReplacesTheFileALinkLeadsToAndKeepsTheLink) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "synced");
    writeBytes(folder.file("synced/data.dat"), "old");
    ::chmod(folder.file("synced/data.dat").c_str(), 0600);
    ::symlink("synced/data.dat", folder.file("direct").c_str()); // relative to its folder
    ::symlink(folder.file("direct").c_str(), folder.file("chain").c_str()); // a link to a link
    ::symlink("synced/new.ini", folder.file("dangling").c_str());

    // "direct" holds a relative target, which counts from the link's folder and not from the
    // current one. "chain" leads through "direct" to the same file, so the second case overwrites
    // what the first wrote, and that is why each is read back at once. The target of "dangling"
    // does not exist yet and is created.
    const std::pair<std::string, std::string> cases[] = {{"direct", "synced/data.dat"},
                                                         {"chain", "synced/data.dat"},
                                                         {"dangling", "synced/new.ini"}};
    for (const auto& [link, target] : cases) {
        SCOPED_TRACE(link);
        std::error_code error;
        ASSERT_TRUE(
            writeFileAtomically(folder.file(link), "new " + link, ExistingFile::Replace, error))
            << error.message();
        EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link)));
        EXPECT_EQ(readBytes(folder.file(target)), "new " + link);
    }
    // The mode 0600 has to outlast both replacements made through "direct" and "chain".
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("synced/data.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The listing covers only the top level, so new.ini, created inside "synced", does not appear
    // in it.
    EXPECT_EQ(folder.listing(), "chain dangling direct synced");
}

TEST(WriteFileAtomically, AFailureSaysWhyAndLeavesEverythingAsItWas) {
    TempFolder folder;
    ::symlink("loop", folder.file("loop").c_str());
    ::symlink("missing/data.dat", folder.file("data.dat").c_str());
    std::filesystem::create_directory(folder.path() / "folder.ini");
    // "loop" points to itself. "data.dat" dangles like the link in the test above, but here the
    // folder of its target is missing too, so the file cannot be created.
    const std::pair<std::string, std::errc> cases[] = {
        {"loop", std::errc::too_many_symbolic_link_levels},
        {"data.dat", std::errc::no_such_file_or_directory},
        {"folder.ini", std::errc::is_a_directory},
        {"no-such-folder/msettings.ini", std::errc::no_such_file_or_directory},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        std::error_code error;
        EXPECT_FALSE(writeFileAtomically(folder.file(name), "x", ExistingFile::Replace, error));
        // Two error codes are equal only if their categories match as well, so the writer has to
        // report these reasons in the generic category.
        EXPECT_EQ(error, std::make_error_code(reason)) << error.message();
    }
    EXPECT_EQ(std::filesystem::read_symlink(folder.file("loop")), "loop");
    EXPECT_EQ(folder.listing(), "data.dat folder.ini loop");
}

TEST(WriteFileAtomically, AReadOnlyFolderFailsWithItsReason) {
    TempFolder folder;
    writeBytes(folder.file("tsettings.ini"), "old");
    ::chmod(folder.file("tsettings.ini").c_str(), 0644);
    ::chmod(folder.path().c_str(), 0555);
    // The file's own mode lets its owner write, but mode 0555 on the folder forbids adding or
    // renaming entries, which an atomic replacement needs. So the write fails although the file
    // itself could be opened for writing by its owner.
    expectAsUnprivileged([&] {
        std::error_code error;
        return !writeFileAtomically(folder.file("tsettings.ini"), "new", ExistingFile::Replace,
                                    error) &&
               error == std::errc::permission_denied;
    });
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(readBytes(folder.file("tsettings.ini")), "old");
    EXPECT_EQ(folder.listing(), "tsettings.ini"); // no temporary file left behind
}

// A process id that no process has now: a child that has already ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    // Until waitpid has collected it, an ended child stays in the process table and its id still
    // counts as taken.
    return child;
}

TEST(RemoveLeftoverTemporaryFiles, RemovesOnlyThoseOfEndedProcesses) {
    TempFolder folder;
    const std::string ended = std::to_string(endedProcess());
    // The parent of the test program stands for another process that is still at work.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> leftovers = {".data.dat.tmp-" + ended + "-0",
                                                ".msettings.ini.tmp-" + ended + "-12"};
    // Apart from the first, each name misses the pattern in one place: no final number, "x" for
    // the process id, no leading dot, something after the number, or no temporary part at all.
    // Files like these may be the user's, so they have to stay.
    const std::vector<std::string> others = {
        ".data.dat.tmp-" + running + "-3", // its writer may still rename it into place
        ".data.dat.tmp-" + ended,          // not a name the writer gives
        ".data.dat.tmp-x-1",
        "data.dat.tmp-" + ended + "-1",
        ".data.dat.tmp-" + ended + "-1.bak",
        "data.dat",
    };
    for (const auto& name : leftovers)
        writeBytes(folder.file(name), "x");
    for (const auto& name : others)
        writeBytes(folder.file(name), "x");
    // The name fits the pattern, but it belongs to a folder, so it is neither removed nor counted.
    const std::string folderNamedLikeOne = ".tsettings.ini.tmp-" + ended + "-2";
    std::filesystem::create_directory(folder.path() / folderNamedLikeOne);

    EXPECT_EQ(removeLeftoverTemporaryFiles(folder.path().string()), leftovers.size());
    for (const auto& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
    for (const auto& name : others)
        EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file(folderNamedLikeOne)));
}

TEST(WriteFileAtomically, AKillDuringTheWriteLeavesTheOldOrTheNewFileAndNoTemporary) {
    TempFolder folder;
    const std::string path = folder.file("data.dat");
    // The two contents differ in letter and in length (1 MiB and 8 MiB), so a cut or mixed file
    // equals neither of them.
    const std::string before(1 << 20, 'o');
    const std::string after(8 << 20, 'n');
    writeBytes(path, before);
    int leftovers = 0;
    for (int round = 0; round < 10; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child never leaves this loop; only SIGKILL ends it, so it cannot run the rest of
            // the test or remove the shared folder.
            for (;;) {
                writeFileAtomically(path, after);
                writeFileAtomically(path, before);
            }
        }
        // The pause grows from 5 ms in the first round to 68 ms in the last, so the kills fall at
        // different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = readBytes(path);
        EXPECT_TRUE(now == before || now == after) << "round " << round;
        // The child has been collected by now, so its process id counts as ended and its temporary
        // file may be removed.
        leftovers += static_cast<int>(removeLeftoverTemporaryFiles(folder.path().string()));
        EXPECT_EQ(folder.listing(), "data.dat") << "round " << round;
    }
    // Where the file system has unnamed files, a named one exists only for the moment between
    // link and rename, so a kill seldom leaves one for the next start to remove (about one kill
    // in a hundred lands there; with named temporary files nearly every kill would).
    const int unnamed = ::open(folder.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    // The open was only a probe: it fails where the file system has no unnamed files, and then the
    // number of leftovers is not limited.
    if (unnamed >= 0) {
        ::close(unnamed);
        EXPECT_LE(leftovers, 3);
    }
}

} // namespace
} // namespace orvalin
