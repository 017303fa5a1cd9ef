// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/portaudio/portaudio_module.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

TEST(PortAudioModule, WithoutItsModuleTheStreamStaysSilentAndSaysWhy) {
    // With no folders to search the loader still returns a stream object, which fails and carries
    // the reason.
    const std::unique_ptr<AudioStream> stream = loadPortAudioStream({});
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->prepare());
    EXPECT_FALSE(stream->isRunning());
    EXPECT_EQ(stream->lastError(), "cannot load PortAudio: liborvalin-portaudio.so was not found");
    // Both calls must be harmless on a stream that never started.
    stream->halt();
    stream->stop();
}

TEST(PortAudioModule, TheBuiltModuleMakesAPortAudioStream) {
    // ORVALIN_MODULE_FOLDER has to be defined by the build and name the folder holding the built
    // module.
    const std::unique_ptr<AudioStream> stream =
        loadPortAudioStream({std::filesystem::path(ORVALIN_MODULE_FOLDER)});
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->lastError(), "") << "a PortAudio stream, not a stand-in";
    EXPECT_FALSE(stream->isRunning());
}

} // namespace
} // namespace orvalin
