// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sound_bank.h"
#include "engine/stream_audio_out.h"
#include "engine/wave.h"
#include "tests/engine/fake_audio_stream.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace orvalin {
namespace {

StreamAudioOut::Options withoutLeadIn() {
    StreamAudioOut::Options options;
    options.leadInFrames = 0;
    return options;
}

class StreamAudioOutTest : public testing::Test {
  protected:
    StreamAudioOutTest() : out(stream, withoutLeadIn(), [this] { return seconds; }) {
        out.setVolume(65535);
        out.setBufferDoneHandler([this] { ++done; });
    }

    // Writes, then lets the event loop turn once, as it does after every handler.
    bool write(std::vector<std::int16_t> samples) {
        const bool written =
            out.write(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2);
        out.service();
        return written;
    }

    FakeStream stream;
    double seconds = 0;
    StreamAudioOut out;
    int done = 0;
};

TEST_F(StreamAudioOutTest, TheDeviceIsTakenOnlyByTheFirstSound) {
    ASSERT_TRUE(out.open());
    EXPECT_EQ(out.service(), std::nullopt);
    EXPECT_EQ(stream.starts, 0);
    // Started once the handler has written all its buffers, so the device's buffer is filled
    // from them and their first sample is the stream's first.
    const std::vector<std::int16_t> first{7, 8}, second{9};
    out.write(reinterpret_cast<const std::uint8_t*>(first.data()), 4);
    out.write(reinterpret_cast<const std::uint8_t*>(second.data()), 2);
    EXPECT_EQ(stream.starts, 0);
    out.service();
    EXPECT_EQ(stream.starts, 1);
    EXPECT_EQ(stream.render(4), (std::vector<std::int16_t>{7, 8, 9, 0}));
}

TEST(StreamAudioOutLeadIn, EveryStreamStartBeginsWithTheLeadInOfSilence) {
    FakeStream stream;
    StreamAudioOut::Options options;
    options.leadInFrames = 3;
    StreamAudioOut out(stream, options);
    out.setVolume(65535);
    for (int start = 0; start < 2; ++start) {
        out.open();
        const std::vector<std::int16_t> click{5, 6};
        out.write(reinterpret_cast<const std::uint8_t*>(click.data()), 4);
        out.service();
        EXPECT_EQ(stream.render(6), (std::vector<std::int16_t>{0, 0, 0, 5, 6, 0}));
        out.close(); // halts: the next write starts the stream again
    }
    EXPECT_EQ(stream.starts, 2);
}

TEST_F(StreamAudioOutTest,
       AMissingDeviceFailsTheWritesOfOneOpenSaysSoOnceAndTheNextOpenTriesAgain) {
    stream.fails = true;
    ASSERT_TRUE(out.open());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(write({1, 2})); // queued; the stream's start fails when the event loop turns
    EXPECT_FALSE(write({3}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "orvalin: audio output unavailable: no sound card\n");
    EXPECT_EQ(stream.starts, 1);
    EXPECT_EQ(out.service(), std::nullopt);

    stream.fails = false;
    out.close();
    ASSERT_TRUE(out.open());
    EXPECT_TRUE(write({4}));
    EXPECT_EQ(stream.starts, 2);
    EXPECT_EQ(stream.render(2), (std::vector<std::int16_t>{4, 0})); // the failed ones never play
}

TEST_F(StreamAudioOutTest, NotifiesInOrderWhenEachBufferReachesTheDac) {
    std::vector<int> order;
    out.setBufferDoneHandler([&] { order.push_back(static_cast<int>(order.size())); });
    ASSERT_TRUE(out.open());
    write({1, 2, 3});
    write({4, 5});
    EXPECT_TRUE(write({}));
    EXPECT_EQ(stream.render(8), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 0, 0, 0}));
    // Not yet played by the DAC: service asks to run again when the first one has been.
    EXPECT_NEAR(*out.service(), 2.0 / 44100, 1e-9);
    EXPECT_TRUE(order.empty());
    stream.clock += 2.5 / 44100;
    EXPECT_NEAR(*out.service(), 1.5 / 44100, 1e-9);
    EXPECT_EQ(order, (std::vector<int>{0}));
    stream.clock += 2.0 / 44100;
    // All delivered: only the idle stop of the stream is left.
    EXPECT_EQ(out.service(), StreamAudioOut::Options{}.idleStopSeconds);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

TEST_F(StreamAudioOutTest, TheNextWakeUpIsKnownBeforeTheAudioThreadHandsTheBufferBack) {
    ASSERT_TRUE(out.open());
    write(std::vector<std::int16_t>(441, 1));
    // Not started yet: it cannot end before its own length has played.
    EXPECT_NEAR(*out.service(), 440.0 / 44100, 1e-9);
    write(std::vector<std::int16_t>(4410, 2));
    stream.render(441 + 100); // the first has finished, the second has begun
    stream.clock += 441.0 / 44100;
    // Back to back: the second ends its own length after the first, to the sample.
    EXPECT_NEAR(*out.service(), 4409.0 / 44100, 1e-9);
    EXPECT_EQ(done, 1);
    // Due but not handed back (the stream ran late): look again shortly, not at once.
    stream.clock += 1;
    EXPECT_NEAR(*out.service(), 0.002, 1e-9);
    EXPECT_EQ(done, 1);
}

TEST_F(StreamAudioOutTest, WithdrawnBuffersNeverNotifyAndTheNextWritesPlayInTheirPlace) {
    std::vector<int> order;
    out.setBufferDoneHandler([&] { order.push_back(static_cast<int>(order.size())); });
    EXPECT_EQ(out.withdrawUnstarted(), 0U); // closed
    ASSERT_TRUE(out.open());
    write({1, 2, 3});
    write({4, 5});
    write({6});
    stream.render(2); // the first has begun
    EXPECT_EQ(out.withdrawUnstarted(), 2U);
    write({7, 8});
    stream.clock += 2.0 / 44100;
    EXPECT_EQ(stream.render(4), (std::vector<std::int16_t>{3, 7, 8, 0}));
    // The second buffer now is the replacement: it ends 2 samples after the first.
    stream.clock += 0.5 / 44100;
    EXPECT_NEAR(*out.service(), 1.5 / 44100, 1e-9);
    EXPECT_EQ(order, (std::vector<int>{0}));
    stream.clock += 2.0 / 44100;
    out.service();
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(out.withdrawUnstarted(), 0U);
}

TEST_F(StreamAudioOutTest, CloseSilencesAtOnceAndItsBuffersNeverNotify) {
    ASSERT_TRUE(out.open());
    write(std::vector<std::int16_t>(100, 7));
    write(std::vector<std::int16_t>(100, 8));
    stream.render(50);
    out.close();
    EXPECT_FALSE(stream.isRunning()); // halted: what the device had buffered goes too
    EXPECT_FALSE(write({1}));

    // Reopened at once, as a control's release does: only the new stream plays and notifies.
    ASSERT_TRUE(out.open());
    write({9, 9});
    EXPECT_EQ(stream.render(3), (std::vector<std::int16_t>{9, 9, 0}));
    stream.clock += 1;
    out.service();
    EXPECT_EQ(done, 1);
}

TEST_F(StreamAudioOutTest, BuffersWrittenBeforeACloseAreNeverHeardEvenIfNotYetStarted) {
    for (int restart = 0; restart < 3; ++restart) {
        ASSERT_TRUE(out.open());
        write({5, 5, 5});
        out.close();
    }
    ASSERT_TRUE(out.open());
    write({6});
    EXPECT_EQ(stream.render(2), (std::vector<std::int16_t>{6, 0}));
    stream.clock += 1;
    out.service();
    EXPECT_EQ(done, 1);
}

TEST_F(StreamAudioOutTest, NotificationsAfterACloseAreDroppedEvenIfAlreadyDue) {
    ASSERT_TRUE(out.open());
    write({1});
    stream.render(1);
    stream.clock += 1;
    out.close();
    out.service();
    ASSERT_TRUE(out.open());
    out.service();
    EXPECT_EQ(done, 0);
}

TEST_F(StreamAudioOutTest, BuffersLeftOnAnotherStreamsClockNeverHoldUpTheNextStart) {
    // A sound card's clock counts from the machine's start; the server's next stream from 0.
    stream.clock = 3.0e6;
    ASSERT_TRUE(out.open());
    write(std::vector<std::int16_t>(100, 7));
    stream.render(100); // handed back, due at 3e6 s on the old clock
    out.close();
    stream.clock = 0;
    ASSERT_TRUE(out.open());
    write(std::vector<std::int16_t>(100, 8));
    stream.render(100);
    stream.clock = 1;
    const std::optional<double> next = out.service();
    EXPECT_EQ(done, 1) << "the new stream's buffer is announced when it has played";
    EXPECT_TRUE(!next || *next < 10.0);
}

TEST_F(StreamAudioOutTest, AHandlerMayWriteAndCloseWhileBeingNotified) {
    ASSERT_TRUE(out.open());
    int calls = 0;
    out.setBufferDoneHandler([&] {
        ++calls;
        if (calls == 1)
            write({3});
        else
            out.close();
    });
    write({1});
    write({2});
    stream.render(2);
    stream.clock += 1;
    out.service(); // first: writes 3; second: closes, so nothing more is delivered
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(stream.isRunning());
    stream.clock += 1;
    out.service();
    EXPECT_EQ(calls, 2);
}

TEST_F(StreamAudioOutTest, SilenceHaltsTheStreamAtOnceAndLetsTheDeviceGoAfterAGracePeriod) {
    ASSERT_TRUE(out.open());
    write(std::vector<std::int16_t>(100, 7));
    stream.render(10);
    // A close halts the stream, so nothing it had buffered plays on, but keeps the device.
    out.close();
    EXPECT_FALSE(stream.isRunning());
    EXPECT_TRUE(stream.held);
    seconds = 2;
    EXPECT_NEAR(*out.service(), 1.0, 1e-9);
    EXPECT_TRUE(stream.held);
    seconds = 3;
    EXPECT_EQ(out.service(), std::nullopt);
    EXPECT_FALSE(stream.held);

    // The next write takes it back; an open device whose buffers have all played lets it go
    // after the same grace period.
    ASSERT_TRUE(out.open());
    EXPECT_TRUE(write({4}));
    EXPECT_EQ(stream.render(2), (std::vector<std::int16_t>{4, 0}));
    stream.clock += 1;
    seconds = 10;
    EXPECT_NEAR(*out.service(), 3.0, 1e-9);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(stream.isRunning());
    seconds = 13;
    EXPECT_EQ(out.service(), std::nullopt);
    EXPECT_FALSE(stream.held);
    EXPECT_TRUE(out.isOpen());
    EXPECT_TRUE(write({5}));
    EXPECT_EQ(stream.render(1)[0], 5);
}

TEST_F(StreamAudioOutTest, TheToneLoopsAtTheOutputVolumeAndRestartsFromItsStart) {
    out.setWave(toneImage());
    Wave tone;
    tone.load(toneImage());
    out.setVolume(16250);
    out.start();
    EXPECT_TRUE(out.isPlaying());
    const auto first = stream.render(22050 + 3);
    for (std::size_t k = 0; k < first.size(); ++k)
        ASSERT_EQ(first[k], tone.sample(k % 22050) * 16250 / 65535) << k;
    out.start();
    EXPECT_EQ(stream.render(2), (std::vector<std::int16_t>{0, 515 * 16250 / 65535}));
    seconds = 100;
    EXPECT_EQ(out.service(), std::nullopt); // never idle while the tone plays
    EXPECT_TRUE(stream.isRunning());
    out.stop();
    EXPECT_FALSE(out.isPlaying());
    EXPECT_FALSE(stream.isRunning());
}

TEST_F(StreamAudioOutTest, AToneWithoutADeviceIsSilentAndHarmless) {
    stream.fails = true;
    out.setWave(toneImage());
    testing::internal::CaptureStderr();
    out.start();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(out.isPlaying());
    out.stop();
    EXPECT_FALSE(out.isPlaying());
}

TEST_F(StreamAudioOutTest, VolumeIsClampedToTheLevelRange) {
    out.setVolume(100000);
    EXPECT_EQ(out.volume(), 65535);
    out.setVolume(-1);
    EXPECT_EQ(out.volume(), 0);
}

} // namespace
} // namespace orvalin
