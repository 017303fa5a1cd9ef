#include "engine/sound_bank.h"
#include "engine/stream_audio_out.h"
#include "engine/wave.h"
#include "tests/engine/fake_audio_stream.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

class StreamAudioOutTest : public testing::Test {
  protected:
    StreamAudioOutTest() : out(stream, StreamAudioOut::Options{}, [this] { return seconds; }) {
        out.setVolume(65535);
        out.setBufferDoneHandler([this] { ++done; });
    }

    bool write(std::vector<std::int16_t> samples) {
        return out.write(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2);
    }

    FakeStream stream;
    double seconds = 0;
    StreamAudioOut out;
    int done = 0;
};

TEST_F(StreamAudioOutTest, AFailedOpenSaysSoOnceAndTheNextOpenTriesAgain) {
    stream.fails = true;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(out.open());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "orvalin: audio output unavailable: no sound card\n");
    EXPECT_FALSE(out.isOpen());
    EXPECT_FALSE(write({1, 2}));

    stream.fails = false;
    EXPECT_TRUE(out.open());
    EXPECT_EQ(stream.starts, 2);
    EXPECT_TRUE(out.open()); // already open: nothing to do
    EXPECT_EQ(stream.starts, 2);
}

TEST_F(StreamAudioOutTest, NotifiesInOrderWhenEachBufferReachesTheDac) {
    std::vector<int> order;
    out.setBufferDoneHandler([&] { order.push_back(static_cast<int>(order.size())); });
    ASSERT_TRUE(out.open());
    write({1, 2, 3});
    write({4, 5});
    EXPECT_TRUE(write({}));
    EXPECT_EQ(stream.render(8), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 0, 0, 0}));
    EXPECT_EQ(out.service(), StreamAudioOut::ServiceNeed::Fast);
    EXPECT_TRUE(order.empty()); // the DAC has not played them yet
    stream.clock += 2.5 / 44100;
    out.service();
    EXPECT_EQ(order, (std::vector<int>{0}));
    stream.clock += 2.0 / 44100;
    EXPECT_EQ(out.service(), StreamAudioOut::ServiceNeed::Slow);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

TEST_F(StreamAudioOutTest, CloseSilencesAtOnceAndItsBuffersNeverNotify) {
    ASSERT_TRUE(out.open());
    write(std::vector<std::int16_t>(100, 7));
    write(std::vector<std::int16_t>(100, 8));
    stream.render(50);
    out.close();
    EXPECT_EQ(stream.render(4), std::vector<std::int16_t>(4, 0));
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
    EXPECT_EQ(stream.render(2), (std::vector<std::int16_t>{0, 0}));
}

TEST_F(StreamAudioOutTest, AnIdleStreamStopsAndStartsAgainWhenNeeded) {
    ASSERT_TRUE(out.open());
    out.close();
    seconds = 14;
    EXPECT_EQ(out.service(), StreamAudioOut::ServiceNeed::Slow);
    EXPECT_TRUE(stream.isRunning());
    seconds = 15;
    EXPECT_EQ(out.service(), StreamAudioOut::ServiceNeed::None);
    EXPECT_FALSE(stream.isRunning());

    // An open but silent device also lets the card go; its next write takes it back.
    ASSERT_TRUE(out.open());
    seconds = 40;
    out.service();
    EXPECT_FALSE(stream.isRunning());
    EXPECT_TRUE(out.isOpen());
    EXPECT_TRUE(write({4}));
    EXPECT_TRUE(stream.isRunning());
    EXPECT_EQ(stream.render(1)[0], 4);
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
    EXPECT_EQ(out.service(), StreamAudioOut::ServiceNeed::Slow); // never idle while the tone plays
    out.stop();
    EXPECT_FALSE(out.isPlaying());
    EXPECT_EQ(stream.render(3), std::vector<std::int16_t>(3, 0));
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
