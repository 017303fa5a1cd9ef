// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/speech/espeak_speech_engine.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orvalin {
namespace {

TEST(EspeakSpeechEngine, WithoutSoundOutputListsNoVoiceAndSpeaksNothing) {
    int probes = 0;
    EspeakSpeechEngine engine([&probes] {
        ++probes;
        return false;
    });
    engine.waitUntilDone(std::chrono::milliseconds(1));
    EXPECT_TRUE(engine.voices().empty());
    EXPECT_FALSE(engine.selectVoice(0));
    engine.speak("Stretch your neck"); // must neither crash nor block
    EXPECT_EQ(probes, 1) << "the connection is tried once, on first use";
}

TEST(EspeakSpeechEngine, ListsInstalledVoicesSortedAndStable) {
    EspeakSpeechEngine engine([] { return true; });
    const std::vector<std::string> voices = engine.voices();
    ASSERT_FALSE(voices.empty()) << "espeak-ng-data ships voices";
    EXPECT_TRUE(std::is_sorted(voices.begin(), voices.end()));
    // The order must not change between calls, because a voice is chosen by its index in this
    // list.
    EXPECT_EQ(engine.voices(), voices);
    EXPECT_NE(std::find(voices.begin(), voices.end(), "English (Great Britain)"), voices.end());

    EXPECT_TRUE(engine.selectVoice(0));
    // Valid indexes run from 0 to size() - 1, so the last voice is accepted and size() is refused.
    EXPECT_TRUE(engine.selectVoice(static_cast<int>(voices.size()) - 1));
    EXPECT_FALSE(engine.selectVoice(-1));
    EXPECT_FALSE(engine.selectVoice(static_cast<int>(voices.size())));
}

} // namespace
} // namespace orvalin
