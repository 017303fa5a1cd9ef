// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fallback_audio_stream.h"
#include "engine/stream_renderer.h"
#include "fake_audio_stream.h"

#include <gtest/gtest.h>

namespace orvalin {
namespace {

// A preferred stream and a fallback the test can reach after handing both over.
struct Streams {
    // The raw pointer is taken before ownership moves into the stream, so a test can still steer
    // the fake. The factory captures this, so a Streams object must stay where it was built.
    explicit Streams(bool preferredFails) {
        auto owned = std::make_unique<FakeStream>();
        preferred = owned.get();
        preferred->fails = preferredFails;
        preferred->error = "no sound server";
        stream = std::make_unique<FallbackAudioStream>(std::move(owned), [this] {
            ++fallbacksMade;
            auto made = std::make_unique<FakeStream>();
            // Read when the factory runs, so a test has to set fallbackFails before the first call
            // that may fall back.
            made->fails = fallbackFails;
            // Differs from the preferred fake's default of 100.0, so now() shows which stream's
            // clock is being read.
            made->clock = 7.0;
            fallback = made.get();
            return made;
        });
    }

    FakeStream* preferred = nullptr;
    // Null until the factory has run, so tests assert on it before looking inside.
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
    // Halting silences the stream but keeps the device, so held stays true until stop().
    s.stream->halt();
    EXPECT_FALSE(s.stream->isRunning());
    EXPECT_TRUE(s.preferred->held);
    s.stream->stop();
    EXPECT_FALSE(s.preferred->held);
    EXPECT_EQ(s.fallbacksMade, 0);
    EXPECT_FALSE(s.stream->fellBack());
}

TEST(FallbackAudioStream, TheFallbackPlaysOnlyTheStartsThePreferredStreamCannotTake) {
    // Failing in prepare (shortly after start-up) or only at the first start.
    for (const bool prepareFirst : {true, false}) {
        SCOPED_TRACE(prepareFirst ? "prepare" : "start");
        Streams s(true);
        // FakeStream begins as Up even when it fails, so the refused connection has to be set by
        // hand.
        s.preferred->connection = AudioStream::Link::Down; // refused: no server runs
        if (prepareFirst) {
            EXPECT_TRUE(s.stream->prepare());
            ASSERT_NE(s.fallback, nullptr);
            EXPECT_EQ(s.fallback->prepares, 1) << "the fallback gets ready in the same idle time";
        }
        ASSERT_TRUE(s.stream->start(s.renderer));
        // In the second round nothing was prepared, so the fallback is first made inside start().
        ASSERT_NE(s.fallback, nullptr);
        EXPECT_TRUE(s.fallback->isRunning());
        EXPECT_TRUE(s.stream->fellBack());
        EXPECT_EQ(s.stream->now(), 7.0);
        s.stream->halt();

        // The server is back: the next start plays through it, and the sound card is let go.
        s.preferred->fails = false;
        s.preferred->connection = AudioStream::Link::Up;
        ASSERT_TRUE(s.stream->start(s.renderer));
        EXPECT_TRUE(s.preferred->isRunning());
        EXPECT_FALSE(s.stream->fellBack());
        // The halt() above left held true on the fallback, so false here means that switching back
        // also called stop() on it.
        EXPECT_FALSE(s.fallback->held);
        // One refused start and one accepted; prepare() has its own counter, so both rounds give
        // 2.
        EXPECT_EQ(s.preferred->starts, 2);
        EXPECT_EQ(s.fallbacksMade, 1);
    }
}

TEST(FallbackAudioStream, AServerThatAcceptsButDoesNotAnswerIsNeverFallenBackFrom) {
    // The sound card's default output would lead to the same hung server.
    Streams s(true);
    // The link state is what sets this case apart from a refused connection: Connecting keeps the
    // failure with the preferred stream, Down hands it to the fallback.
    s.preferred->connection = AudioStream::Link::Connecting;
    s.preferred->error = "the sound server does not answer";
    EXPECT_FALSE(s.stream->prepare());
    EXPECT_FALSE(s.stream->start(s.renderer));
    EXPECT_EQ(s.stream->lastError(), "the sound server does not answer");
    EXPECT_EQ(s.stream->link(), AudioStream::Link::Connecting);
    EXPECT_EQ(s.fallbacksMade, 0);
}

TEST(FallbackAudioStream, WhenBothFailTheFallbacksReasonIsReportedAndStartsKeepFailing) {
    Streams s(true);
    s.preferred->connection = AudioStream::Link::Down;
    s.fallbackFails = true;
    EXPECT_FALSE(s.stream->prepare());
    EXPECT_FALSE(s.stream->start(s.renderer));
    EXPECT_FALSE(s.stream->isRunning());
    // This is FakeStream's default text, while the preferred fake says "no sound server", so the
    // wording proves whose error is passed on.
    EXPECT_EQ(s.stream->lastError(), "no sound card");
    EXPECT_FALSE(s.stream->start(s.renderer));
    // A fallback that failed is kept and tried again: one made in prepare(), then two starts on
    // that same object.
    EXPECT_EQ(s.fallbacksMade, 1);
    EXPECT_EQ(s.fallback->starts, 2);
    EXPECT_EQ(s.preferred->starts, 2) << "each start tries the server first";
}

} // namespace
} // namespace orvalin
