// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/speech/module_speech_engine.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// Exercises an engine whose speech code lives in a module that is loaded on the first call. With
// no folder to search, the calls still return, without voices, and the reason stays readable in
// loadError(). With the build's own folder, loading must leave that error empty.
TEST(ModuleSpeechEngine, WithoutItsModuleThereIsNoVoiceAndNothingIsSpoken) {
    ModuleSpeechEngine engine(std::vector<std::filesystem::path>{});
    EXPECT_EQ(engine.loadError(), "") << "nothing is loaded before the first call";
    testing::internal::CaptureStderr();
    engine.waitUntilDone(std::chrono::milliseconds(1));
    EXPECT_TRUE(engine.voices().empty());
    EXPECT_FALSE(engine.selectVoice(0));
    engine.speak("Stretch your neck");
    // The capture spans four calls, so this exact match also shows that the later ones do not
    // repeat the message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "orvalin: no speech: liborvalin-espeak.so was not found\n")
        << "one line, once";
    EXPECT_EQ(engine.loadError(), "liborvalin-espeak.so was not found");
}

TEST(ModuleSpeechEngine, TheBuiltModuleLoadsOnTheFirstCall) {
    ModuleSpeechEngine engine({std::filesystem::path(ORVALIN_MODULE_FOLDER)});
    engine.waitUntilDone(std::chrono::milliseconds(1));
    EXPECT_EQ(engine.loadError(), "");
    // Whether voices are listed depends on the machine's sound output; asking must be safe.
    const std::vector<std::string> voices = engine.voices();
    EXPECT_EQ(engine.voices(), voices);
}

} // namespace
} // namespace orvalin
