#include "engine/fallback_audio_stream.h"
#include "engine/stream_renderer.h"
#include "fake_audio_stream.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// A preferred stream and a fallback the test can reach after handing both over.
struct Streams {
    explicit Streams(bool preferredFails) {
        auto owned = std::make_unique<FakeStream>();
        preferred = owned.get();
        preferred->fails = preferredFails;
        preferred->error = "no sound server";
        stream = std::make_unique<FallbackAudioStream>(std::move(owned), [this] {
            ++fallbacksMade;
            auto made = std::make_unique<FakeStream>();
            made->fails = fallbackFails;
            made->clock = 7.0;
            fallback = made.get();
            return made;
        });
    }

    FakeStream* preferred = nullptr;
    FakeStream* fallback = nullptr;
    bool fallbackFails = false;
    int fallbacksMade = 0;
    std::unique_ptr<FallbackAudioStream> stream;
    StreamRenderer renderer;
};

TEST(FallbackAudioStream, AnAnsweringPreferredStreamIsUsedAndTheFallbackNeverMade) {
    Streams s(false);
    EXPECT_TRUE(s.stream->prepare());
    ASSERT_TRUE(s.stream->start(s.renderer));
    EXPECT_TRUE(s.preferred->isRunning());
    s.preferred->clock = 3.5;
    EXPECT_EQ(s.stream->now(), 3.5);
    s.stream->halt();
    EXPECT_FALSE(s.stream->isRunning());
    EXPECT_TRUE(s.preferred->held);
    s.stream->stop();
    EXPECT_FALSE(s.preferred->held);
    EXPECT_EQ(s.fallbacksMade, 0);
    EXPECT_FALSE(s.stream->fellBack());
}

TEST(FallbackAudioStream, TheFallbackTakesOverForGoodWhenThePreferredStreamFails) {
    // Failing in prepare (shortly after start-up) or only at the first start.
    for (const bool prepareFirst : {true, false}) {
        SCOPED_TRACE(prepareFirst ? "prepare" : "start");
        Streams s(true);
        if (prepareFirst) {
            EXPECT_TRUE(s.stream->prepare());
            ASSERT_NE(s.fallback, nullptr);
            EXPECT_EQ(s.fallback->prepares, 1) << "the fallback gets ready in the same idle time";
        }
        ASSERT_TRUE(s.stream->start(s.renderer));
        ASSERT_NE(s.fallback, nullptr);
        EXPECT_TRUE(s.fallback->isRunning());
        EXPECT_EQ(s.stream->now(), 7.0);
        s.stream->halt();
        ASSERT_TRUE(s.stream->start(s.renderer));
        EXPECT_EQ(s.fallbacksMade, 1);
        EXPECT_EQ(s.fallback->starts, 2);
        EXPECT_TRUE(s.stream->fellBack());
    }
}

TEST(FallbackAudioStream, WhenBothFailTheFallbacksReasonIsReportedAndStartsKeepFailing) {
    Streams s(true);
    s.fallbackFails = true;
    EXPECT_FALSE(s.stream->prepare());
    EXPECT_FALSE(s.stream->start(s.renderer));
    EXPECT_FALSE(s.stream->isRunning());
    EXPECT_EQ(s.stream->lastError(), "no sound card");
    EXPECT_FALSE(s.stream->start(s.renderer));
    EXPECT_EQ(s.fallbacksMade, 1);
    EXPECT_EQ(s.fallback->starts, 2);
}

} // namespace
} // namespace orvalin
