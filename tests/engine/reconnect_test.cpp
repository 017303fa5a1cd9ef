// SPDX-License-Identifier: GPL-3.0-or-later
// Reconnecting after the sound server went away: the back-off on its own, then the output
// device following a server that leaves, stays away or hangs, and returns.

#include "engine/reconnect_backoff.h"
#include "engine/stream_audio_out.h"
#include "tests/engine/fake_audio_stream.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace orvalin {
namespace {

TEST(ReconnectBackoff, TriesSoonThenLessOftenDownToAFloor) {
    ReconnectBackoff backoff;
    backoff.lost(10.0);
    EXPECT_DOUBLE_EQ(backoff.nextAttempt(), 10.1);
    std::vector<double> delays;
    double now = backoff.nextAttempt();
    for (int attempt = 0; attempt < 6; ++attempt) {
        backoff.attempting(now);
        delays.push_back(backoff.nextAttempt() - now);
        now = backoff.nextAttempt();
    }
    const std::vector<double> expected{0.2, 0.4, 0.8, 0.8, 0.8, 0.8};
    ASSERT_EQ(delays.size(), expected.size());
    for (std::size_t i = 0; i < delays.size(); ++i)
        EXPECT_NEAR(delays[i], expected[i], 1e-9) << "attempt " << i;
    // A second loss starts the short delays again.
    backoff.lost(100.0);
    EXPECT_DOUBLE_EQ(backoff.nextAttempt(), 100.1);
    backoff.attempting(100.1);
    EXPECT_DOUBLE_EQ(backoff.attemptDeadline(), 101.1);
}

class ReconnectTest : public testing::Test {
  protected:
    ReconnectTest() : out(stream, StreamAudioOut::Options{}, [this] { return seconds; }) {
        out.setOutputStateHandler([this](bool available) { states.push_back(available); });
        out.setBufferDoneHandler([this] { ++done; });
        out.open();
        play();
    }

    // Queues a beat and lets the event loop turn, as the scheduler's start does.
    bool play() {
        const std::vector<std::int16_t> beat(4410, 100);
        const bool written =
            out.write(reinterpret_cast<const std::uint8_t*>(beat.data()), beat.size() * 2);
        out.service();
        return written;
    }

    // Runs the device as the UI thread's timer does, waking when service() asks, for
    // `span` seconds of the fake clock; returns every delay it asked for.
    std::vector<double> runFor(double span) {
        std::vector<double> delays;
        const double end = seconds + span;
        while (seconds < end) {
            const std::optional<double> delay = out.service();
            if (!delay)
                break;
            delays.push_back(*delay);
            seconds += *delay;
        }
        return delays;
    }

    FakeStream stream;
    double seconds = 0;
    StreamAudioOut out;
    std::vector<bool> states;
    int done = 0;
};

TEST_F(ReconnectTest, AServerThatStaysAwayIsTriedAboutOnceASecondWithoutABusyLoop) {
    ASSERT_TRUE(stream.isRunning());
    stream.connection = AudioStream::Link::Lost;
    stream.answer = AudioStream::Link::Down; // refused at once, as with no socket
    const std::vector<double> delays = runFor(60.0);

    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_FALSE(out.available());
    EXPECT_FALSE(stream.held) << "the lost stream is let go";
    for (const double delay : delays)
        EXPECT_GE(delay, 0.1) << "a wake-up sooner than the first delay is a busy loop";
    EXPECT_GE(stream.connects, 60 / 0.8 - 1);
    EXPECT_LE(stream.connects, 60 / 0.8 + 4);
    // Nothing is queued or started while the server is away.
    EXPECT_FALSE(play());
    EXPECT_EQ(stream.starts, 1);
    EXPECT_EQ(done, 0);
}

TEST_F(ReconnectTest, AServerThatAcceptsAndNeverAnswersIsGivenUpAfterEachAttemptsBound) {
    stream.connection = AudioStream::Link::Lost;
    stream.answer = AudioStream::Link::Connecting;
    const std::vector<double> delays = runFor(30.0);
    for (const double delay : delays)
        EXPECT_GT(delay, 0.05);
    // Each hung attempt lasts its full second, then the next begins.
    EXPECT_GE(stream.connects, 25);
    EXPECT_LE(stream.connects, 31);
    EXPECT_EQ(states, std::vector<bool>{false});
}

TEST_F(ReconnectTest, ThePlayerIsToldOnceWhenTheServerIsBackAndPlaysAgainFromAFreshStream) {
    stream.connection = AudioStream::Link::Lost;
    stream.answer = AudioStream::Link::Down;
    runFor(5.0);
    const int connectsWhileAway = stream.connects;
    stream.answer = AudioStream::Link::Up;
    // The next attempt finds it, at most the longest delay later.
    const double answeredAt = seconds;
    runFor(1.0);
    EXPECT_LE(seconds - answeredAt, 0.8 + 1e-9);
    EXPECT_EQ(stream.connects, connectsWhileAway + 1);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(out.available());

    // What the player queues then starts a new stream, which plays it from its first sample.
    ASSERT_TRUE(play());
    EXPECT_EQ(stream.starts, 2);
    EXPECT_EQ(stream.render(1)[0], 0) << "the lead-in of silence comes first";
}

TEST_F(ReconnectTest, AStartWhileNoServerAnswersWaitsForOneAndPlaysOnceItDoes) {
    out.close();
    stream.fails = true;
    stream.connection = AudioStream::Link::Down;
    stream.answer = AudioStream::Link::Down;
    out.open();
    EXPECT_TRUE(play()) << "queued; the start fails at the next service()";
    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_FALSE(out.available());
    runFor(3.0);
    EXPECT_EQ(states, std::vector<bool>{false});

    stream.fails = false;
    stream.answer = AudioStream::Link::Up;
    runFor(1.0);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    ASSERT_TRUE(play());
    EXPECT_TRUE(stream.isRunning());
}

TEST_F(ReconnectTest, AStreamThatCannotStartWhileTheServerAnswersIsNotWaitedFor) {
    out.close();
    stream.fails = true; // the server answers, but will not play
    out.open();
    EXPECT_TRUE(play());
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(play()) << "writes fail until the next open";
    EXPECT_EQ(stream.connects, 0);
}

TEST_F(ReconnectTest, AServerLostWhileNothingPlaysIsLetGoWithoutAWord) {
    out.close();
    stream.connection = AudioStream::Link::Lost;
    EXPECT_EQ(out.service(), std::nullopt) << "nothing left to wake up for";
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(stream.link(), AudioStream::Link::Down);
    EXPECT_EQ(stream.connects, 0);
    out.open();
    EXPECT_TRUE(play()) << "the next start connects afresh";
    EXPECT_EQ(stream.starts, 2);
}

} // namespace
} // namespace orvalin
