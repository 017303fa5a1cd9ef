// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/stream_renderer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace orvalin {
namespace {

constexpr double kDac = 10.0;

bool submit(StreamRenderer& r, const std::vector<std::int16_t>& samples) {
    return r.submit(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size());
}

std::vector<std::int16_t> ramp(std::size_t count, int start) {
    std::vector<std::int16_t> v(count);
    for (std::size_t i = 0; i < count; ++i)
        v[i] = static_cast<std::int16_t>(start + static_cast<int>(i));
    return v;
}

std::vector<std::int16_t> renderFrames(StreamRenderer& r, std::size_t frames, std::size_t chunk) {
    std::vector<std::int16_t> out(frames);
    for (std::size_t at = 0; at < frames; at += chunk)
        r.render(out.data() + at, std::min(chunk, frames - at),
                 kDac + static_cast<double>(at) / 44100.0);
    return out;
}

TEST(StreamRenderer, PlaysBuffersBackToBackAndReportsWhenEachEnds) {
    StreamRenderer r;
    r.setLevel(65535);
    const auto a = ramp(100, 1), b = ramp(50, 1000);
    ASSERT_TRUE(submit(r, a));
    ASSERT_TRUE(submit(r, b));
    const auto out = renderFrames(r, 256, 64);
    std::vector<std::int16_t> expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    expected.resize(256, 0);
    EXPECT_EQ(out, expected);

    EXPECT_EQ(r.reclaimDue(kDac), nullptr); // not yet at the DAC
    const std::unique_ptr<ClickBuffer> first = r.reclaimDue(kDac + 1);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->endDacTime, kDac + 99 / 44100.0);
    const std::unique_ptr<ClickBuffer> second = r.reclaimDue(kDac + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->endDacTime, kDac + 149 / 44100.0);
    EXPECT_FALSE(first->dropped || second->dropped);
    EXPECT_EQ(r.outstanding(), 0U);
}

TEST(StreamRenderer, ALeadInIsSilenceBeforeClicksAndToneAcrossRenderCalls) {
    StreamRenderer r;
    r.setLevel(65535);
    r.leadInStopped(100);
    const auto a = ramp(10, 1);
    ASSERT_TRUE(submit(r, a));
    const ToneSource tone{std::vector<std::int16_t>(4, 1000)};
    r.playTone(&tone);
    const auto out = renderFrames(r, 128, 64); // the lead spans the first two calls
    std::vector<std::int16_t> expected(128, 0);
    for (std::size_t i = 100; i < 128; ++i)
        expected[i] = static_cast<std::int16_t>((i < 110 ? a[i - 100] : 0) + 1000);
    EXPECT_EQ(out, expected);
    const std::unique_ptr<ClickBuffer> done = r.reclaimDue(kDac + 1);
    ASSERT_NE(done, nullptr);
    EXPECT_DOUBLE_EQ(done->endDacTime, kDac + 109 / 44100.0);
    // Only once: the next start of the renderer's output has no lead unless asked again.
    r.playTone(nullptr);
    ASSERT_TRUE(submit(r, a));
    EXPECT_EQ(renderFrames(r, 2, 2), (std::vector<std::int16_t>{1, 2}));
}

TEST(StreamRenderer, GainIsLevelOver65535) {
    struct Case {
        int level;
        std::int16_t in, out;
    };
    const Case cases[] = {{65535, -32768, -32768},
                          {65535, 32767, 32767},
                          {16250, 32767, 8124},
                          {16250, -32768, -8125},
                          {0, 32767, 0},
                          {70000, 1000, 1000},
                          {-5, 1000, 0}};
    for (const Case& c : cases) {
        StreamRenderer r;
        r.setLevel(c.level);
        submit(r, {c.in});
        std::int16_t out = 1;
        r.render(&out, 1, kDac);
        EXPECT_EQ(out, c.out) << c.level << " x " << c.in;
    }
}

TEST(StreamRenderer, DropAllSilencesMidBufferAndLaterBuffersPlay) {
    StreamRenderer r;
    r.setLevel(65535);
    submit(r, ramp(1000, 1));
    submit(r, ramp(1000, 1));
    renderFrames(r, 64, 64);
    r.dropAll();
    EXPECT_EQ(renderFrames(r, 64, 64), std::vector<std::int16_t>(64, 0));
    submit(r, ramp(10, 500));
    const auto out = renderFrames(r, 16, 16);
    EXPECT_EQ(out[0], 500); // starts at once with the new generation's first sample
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<ClickBuffer> dropped = r.reclaimDue(0);
        ASSERT_NE(dropped, nullptr);
        EXPECT_TRUE(dropped->dropped);
    }
}

TEST(StreamRenderer, ToneLoopsSeamlesslyAndRestartsFromItsFirstSample) {
    StreamRenderer r;
    r.setLevel(65535);
    const ToneSource tone{ramp(7, 10)};
    r.playTone(&tone);
    const auto out = renderFrames(r, 20, 3);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i], 10 + static_cast<int>(i % 7)) << i;
    r.playTone(&tone);
    EXPECT_EQ(renderFrames(r, 1, 1)[0], 10);
    r.playTone(nullptr);
    EXPECT_EQ(renderFrames(r, 4, 4), std::vector<std::int16_t>(4, 0));
}

TEST(StreamRenderer, ToneAndClickMixWithoutWrapping) {
    StreamRenderer r;
    r.setLevel(65535);
    const ToneSource tone{{30000, -30000}};
    r.playTone(&tone);
    submit(r, {30000, -30000});
    EXPECT_EQ(renderFrames(r, 2, 2), (std::vector<std::int16_t>{32767, -32768}));
}

TEST(StreamRenderer, RefusesBuffersBeyondItsCapacityUntilReclaimed) {
    StreamRenderer r(2);
    EXPECT_TRUE(submit(r, {1}));
    EXPECT_TRUE(submit(r, {2}));
    EXPECT_FALSE(submit(r, {3}));
    renderFrames(r, 4, 4);
    r.reclaimDue(kDac + 1);
    EXPECT_TRUE(submit(r, {3}));
    EXPECT_TRUE(submit(r, std::vector<std::int16_t>{})); // empty: nothing queued
    EXPECT_EQ(r.outstanding(), 2U);
}

/// A count one thread raises and the other sleeps on, so that a thread with nothing to do
/// waits for the other instead of spinning, and the test's time does not depend on a free core.
class Turns {
  public:
    std::uint64_t seen() {
        const std::lock_guard lock(mutex_);
        return count_;
    }
    void raise() {
        {
            const std::lock_guard lock(mutex_);
            ++count_;
        }
        changed_.notify_all();
    }
    /// Sleeps until the count has moved past `seen`, or until `deadline`.
    void waitPast(std::uint64_t seen, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, deadline, [&] { return count_ != seen; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t count_ = 0;
};

// The UI thread submits and reclaims while the audio thread renders: every sample arrives once,
// in order. Two buffers at most keep the queue full, where a slot given back too late would
// lose a buffer; a lost buffer never comes back, which the deadline turns into a failure
// instead of a hang. Each thread sleeps while it waits for the other.
TEST(StreamRenderer, ConcurrentSubmitAndRenderKeepTheStreamIntact) {
    StreamRenderer r(2);
    r.setLevel(65535);
    constexpr int kBuffers = 200000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Turns submitted; // raised by the UI thread after each submit, and to end the run
    Turns rendered;  // raised by the audio thread after each render
    const auto reclaimOrWait = [&] {
        const std::uint64_t seen = rendered.seen();
        bool reclaimed = false;
        while (r.reclaimDue(1e9) != nullptr)
            reclaimed = true;
        if (!reclaimed)
            rendered.waitPast(seen, deadline);
    };
    std::atomic<bool> done{false};
    std::vector<std::int16_t> heard;
    heard.reserve(kBuffers * 40);
    std::thread audio([&] {
        std::int16_t chunk[37];
        while (!done.load()) {
            const std::uint64_t seen = submitted.seen();
            r.render(chunk, 37, 0.0);
            bool silent = true;
            for (std::int16_t s : chunk) {
                if (s != 0) {
                    heard.push_back(s);
                    silent = false;
                }
            }
            rendered.raise();
            if (silent) // nothing was queued: sleep until something is
                submitted.waitPast(seen, deadline);
        }
    });
    std::vector<std::int16_t> sent;
    for (int i = 0; i < kBuffers && std::chrono::steady_clock::now() < deadline; ++i) {
        const auto buffer = ramp(1 + i % 40, 1 + i % 1000);
        while (!submit(r, buffer) && std::chrono::steady_clock::now() < deadline)
            reclaimOrWait();
        submitted.raise();
        sent.insert(sent.end(), buffer.begin(), buffer.end());
    }
    while (r.outstanding() > 0 && std::chrono::steady_clock::now() < deadline)
        reclaimOrWait();
    done = true;
    submitted.raise();
    audio.join();
    EXPECT_EQ(r.outstanding(), 0U) << "a submitted buffer never came back";
    EXPECT_EQ(heard, sent);
}

} // namespace
} // namespace orvalin
