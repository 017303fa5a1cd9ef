#include "engine/portaudio/portaudio_module.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvalin {
namespace {

namespace fs = std::filesystem;

TEST(PortAudioModule, AModuleThatCannotBeLoadedGivesASilentStreamThatSaysWhy) {
    const fs::path folder =
        fs::temp_directory_path() / ("orvalin-module-" + std::to_string(getpid()));
    fs::create_directories(folder / "damaged");
    std::ofstream(folder / "damaged" / kPortAudioModuleName) << "not a library";
    const struct {
        const char* name;
        std::vector<fs::path> folders;
        const char* reason;
    } cases[] = {
        {"no folder", {}, "was not found"},
        {"an empty folder", {folder}, "was not found"},
        {"a damaged file", {folder / "damaged"}, "cannot load PortAudio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AudioStream> stream = loadPortAudioStream(c.folders);
        ASSERT_NE(stream, nullptr);
        EXPECT_FALSE(stream->prepare());
        EXPECT_FALSE(stream->isRunning());
        EXPECT_NE(stream->lastError().find(c.reason), std::string::npos) << stream->lastError();
        stream->halt();
        stream->stop();
    }
    fs::remove_all(folder);
}

TEST(PortAudioModule, TheBuiltModuleIsFoundInTheFirstFolderThatHoldsItAndMakesAStream) {
    const std::unique_ptr<AudioStream> stream =
        loadPortAudioStream({fs::path("/nonexistent"), fs::path(ORVALIN_MODULE_FOLDER)});
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->lastError(), "") << "a PortAudio stream, not a stand-in";
    EXPECT_FALSE(stream->isRunning());
}

TEST(PortAudioModule, IsLookedForBesideTheProgramThenInItsLibFolder) {
    const std::vector<fs::path> folders = portAudioModuleFolders();
    ASSERT_EQ(folders.size(), 2U);
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(folders[0], program.parent_path());
    EXPECT_EQ(folders[1], program.parent_path().parent_path() / "lib" / "orvalin");
}

} // namespace
} // namespace orvalin
