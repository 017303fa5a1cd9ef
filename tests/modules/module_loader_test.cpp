// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/module_loader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvalin {
namespace {

namespace fs = std::filesystem;

// Checks how a module's entry point is looked up by file name across an ordered list of folders,
// and which two folders are searched by default. Each table row hands loadModuleEntry a folder
// list and an entry name, and gets back a pointer or null with a reason text. Rows with a null
// reason expect a pointer; the others expect null and a fragment of that text.
TEST(ModuleLoader, GivesTheEntryOfTheFirstFolderThatHoldsTheModuleOrSaysWhyNot) {
    const fs::path folder =
        fs::temp_directory_path() / ("orvalin-modules-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Plain text under the module's name is found but cannot be loaded as a library, which sets
    // this case apart from a missing file.
    std::ofstream(folder / "liborvalin-portaudio.so") << "not a library";
    const fs::path built(ORVALIN_MODULE_FOLDER);
    const struct {
        const char* name;
        std::vector<fs::path> folders;
        const char* entryPoint;
        const char* reason; ///< null: the entry is found
    } cases[] = {
        {"no folder", {}, "orvalinCreatePortAudioStream", "was not found"},
        {"a folder without it, then the build",
         {"/nonexistent", built},
         "orvalinCreatePortAudioStream",
         nullptr},
        // The loader's own message names the damaged file; the build folder is not tried.
        {"a damaged file first",
         {folder, built},
         "orvalinCreatePortAudioStream",
         "orvalin-modules-"},
        {"an entry point it lacks", {built}, "orvalinNoSuchEntry", "has no orvalinNoSuchEntry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        void* entry = loadModuleEntry("liborvalin-portaudio.so", c.entryPoint, c.folders, reason);
        if (c.reason == nullptr) {
            EXPECT_NE(entry, nullptr) << reason;
        } else {
            EXPECT_EQ(entry, nullptr);
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
    fs::remove_all(folder);
}

TEST(ModuleLoader, LooksBesideTheProgramThenInItsLibFolder) {
    const std::vector<fs::path> folders = moduleFolders();
    ASSERT_EQ(folders.size(), 2U);
    // The link resolves to the running test binary, so the expected folders do not depend on the
    // working directory.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(folders[0], program.parent_path());
    EXPECT_EQ(folders[1], program.parent_path().parent_path() / "lib" / "orvalin");
}

} // namespace
} // namespace orvalin
