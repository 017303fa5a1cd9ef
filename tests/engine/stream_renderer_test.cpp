// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/stream_renderer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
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

// Renders `frames` frames whose first is `at` frames after kDac.
std::vector<std::int16_t> renderAt(StreamRenderer& r, std::size_t frames, std::size_t at) {
    std::vector<std::int16_t> out(frames);
    r.render(out.data(), frames, kDac + static_cast<double>(at) / 44100.0);
    return out;
}

std::vector<std::int16_t> joined(std::initializer_list<std::vector<std::int16_t>> parts) {
    std::vector<std::int16_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(StreamRenderer, WithdrawsTheNewestUnbegunBuffersAndWhatFollowsTakesTheirPlace) {
    StreamRenderer r;
    r.setLevel(65535);
    const auto a = ramp(100, 1), b = ramp(50, 200), c = ramp(50, 300), d = ramp(50, 400);
    for (const auto* buffer : {&a, &b, &c})
        ASSERT_TRUE(submit(r, *buffer));
    const auto begun = renderAt(r, 60, 0);
    EXPECT_EQ(r.withdrawUnstarted(), 2U); // c, then b; a has begun
    EXPECT_EQ(r.withdrawUnstarted(), 0U);
    ASSERT_TRUE(submit(r, d));
    const auto rest = renderAt(r, 140, 60);
    EXPECT_EQ(joined({begun, rest}), joined({a, d, std::vector<std::int16_t>(50, 0)}));

    const std::unique_ptr<ClickBuffer> played = r.reclaimDue(kDac + 1);
    ASSERT_NE(played, nullptr);
    EXPECT_FALSE(played->dropped);
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<ClickBuffer> withdrawn = r.reclaimDue(kDac + 1);
        ASSERT_NE(withdrawn, nullptr);
        EXPECT_TRUE(withdrawn->dropped && withdrawn->withdrawn());
    }
    const std::unique_ptr<ClickBuffer> replacement = r.reclaimDue(kDac + 1);
    ASSERT_NE(replacement, nullptr);
    EXPECT_DOUBLE_EQ(replacement->endDacTime, kDac + 149 / 44100.0);
    EXPECT_EQ(r.outstanding(), 0U);

    // A buffer is begun by the first render that reaches it, not by the one that ends at it.
    ASSERT_TRUE(submit(r, a));
    ASSERT_TRUE(submit(r, b));
    renderAt(r, 100, 200);
    EXPECT_EQ(r.withdrawUnstarted(), 1U);
    // Nor can anything be taken back of an older generation.
    ASSERT_TRUE(submit(r, c));
    r.dropAll();
    EXPECT_EQ(r.withdrawUnstarted(), 0U);
}

TEST(StreamRenderer, AReplacementQueuedLateStillStartsOnTheWithdrawnBuffersPlace) {
    struct Case {
        std::size_t waited; // frames rendered after the withdrawal before the replacements
        double firstEnd;    // the first replacement's last sample, in frames after kDac
        double secondEnd;
    };
    // Two buffers of 100 frames withdrawn: their place is frames 100 to 299, and the two
    // replacements take it, whatever of it has gone by skipped from the first. Waiting beyond
    // that whole buffer moves the grid by the rest, as a queue that ran dry does.
    for (const Case& c :
         {Case{0, 199, 299}, Case{30, 199, 299}, Case{100, 199, 299}, Case{150, 249, 349}}) {
        StreamRenderer r;
        r.setLevel(65535);
        for (const int start : {1, 1000, 1100})
            ASSERT_TRUE(submit(r, ramp(100, start)));
        renderAt(r, 100, 0);
        ASSERT_EQ(r.withdrawUnstarted(), 2U);
        const auto waiting = renderAt(r, c.waited, 100);
        EXPECT_EQ(waiting, std::vector<std::int16_t>(c.waited, 0));
        const auto first = ramp(100, 2000), second = ramp(100, 3000), third = ramp(100, 4000);
        for (const auto* buffer : {&first, &second, &third})
            ASSERT_TRUE(submit(r, *buffer));
        const auto heard = renderAt(r, 310 - c.waited, 100 + c.waited);
        auto expected = joined({first, second, third});
        expected.erase(expected.begin(),
                       expected.begin() + static_cast<long>(std::min<std::size_t>(c.waited, 100)));
        expected.resize(heard.size(), 0);
        EXPECT_EQ(heard, expected) << c.waited;
        r.reclaimDue(kDac + 1); // the one played
        r.reclaimDue(kDac + 1); // the withdrawn ones
        r.reclaimDue(kDac + 1);
        for (const double end : {c.firstEnd, c.secondEnd}) {
            const std::unique_ptr<ClickBuffer> replacement = r.reclaimDue(kDac + 1);
            ASSERT_NE(replacement, nullptr);
            EXPECT_DOUBLE_EQ(replacement->endDacTime, kDac + end / 44100.0) << c.waited;
        }
    }

    // A new generation owes nothing to the old grid: it starts with its first sample.
    StreamRenderer r;
    r.setLevel(65535);
    ASSERT_TRUE(submit(r, ramp(100, 1)));
    ASSERT_TRUE(submit(r, ramp(100, 1000)));
    renderAt(r, 100, 0);
    ASSERT_EQ(r.withdrawUnstarted(), 1U);
    renderAt(r, 30, 100);
    r.dropAll();
    ASSERT_TRUE(submit(r, ramp(10, 500)));
    EXPECT_EQ(renderAt(r, 2, 130), (std::vector<std::int16_t>{500, 501}));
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

// The audio thread of the two-thread tests: renders in small chunks until `done`, keeping every
// non-zero sample heard, and sleeps while nothing was queued.
std::thread renderUntilDone(StreamRenderer& r, Turns& submitted, Turns& rendered,
                            const std::atomic<bool>& done, std::vector<std::int16_t>& heard,
                            std::chrono::steady_clock::time_point deadline) {
    return std::thread([&r, &submitted, &rendered, &done, &heard, deadline] {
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
}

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
    std::thread audio = renderUntilDone(r, submitted, rendered, done, heard, deadline);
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

// The UI thread withdraws what the audio thread has not begun, at any moment, and queues the
// same beats again while the audio thread renders: no withdrawn buffer is ever heard, what is
// heard keeps the order of the beats, and every buffer comes back. Each sample says which beat
// and which of its versions it belongs to.
TEST(StreamRenderer, ConcurrentWithdrawalsNeverPlayAWithdrawnBufferNorReorderBeats) {
    StreamRenderer r(8);
    r.setLevel(65535);
    constexpr int kBeats = 50000;
    constexpr int kVersions = 16; // a beat queued more often than that is let be
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto value = [](int beat, int version) {
        return static_cast<std::int16_t>((beat % 2000) * kVersions + version + 1);
    };
    const auto length = [](int beat) { return static_cast<std::size_t>(1 + beat % 40); };
    Turns submitted;
    Turns rendered;
    std::atomic<bool> done{false};
    std::vector<std::int16_t> heard;
    heard.reserve(kBeats * 45);
    std::thread audio = renderUntilDone(r, submitted, rendered, done, heard, deadline);
    std::vector<int> version(kBeats, 0); // the last version queued of every beat
    std::vector<int> unbegun;            // beats queued since the last withdrawal, in order
    std::size_t withdrawals = 0;
    const auto queue = [&](int beat) {
        const std::vector<std::int16_t> samples(length(beat), value(beat, version[beat]));
        while (!submit(r, samples) && std::chrono::steady_clock::now() < deadline) {
            const std::uint64_t seen = rendered.seen();
            bool reclaimed = false;
            while (r.reclaimDue(1e9) != nullptr)
                reclaimed = true;
            if (!reclaimed)
                rendered.waitPast(seen, deadline);
        }
        unbegun.push_back(beat);
        submitted.raise();
    };
    for (int beat = 0; beat < kBeats && std::chrono::steady_clock::now() < deadline; ++beat) {
        queue(beat);
        if (beat % 3 != 0)
            continue;
        const std::size_t withdrawn = r.withdrawUnstarted();
        ASSERT_LE(withdrawn, unbegun.size());
        withdrawals += withdrawn;
        std::vector<int> again(unbegun.end() - static_cast<long>(withdrawn), unbegun.end());
        unbegun.clear();
        for (const int b : again) {
            if (version[b] + 1 < kVersions)
                ++version[b];
            else
                version[b] = kVersions - 1; // same samples again: still tells order apart
            queue(b);
        }
    }
    while (r.outstanding() > 0 && std::chrono::steady_clock::now() < deadline) {
        const std::uint64_t seen = rendered.seen();
        bool reclaimed = false;
        while (r.reclaimDue(1e9) != nullptr)
            reclaimed = true;
        if (!reclaimed)
            rendered.waitPast(seen, deadline);
    }
    done = true;
    submitted.raise();
    audio.join();
    EXPECT_EQ(r.outstanding(), 0U) << "a submitted buffer never came back";
    EXPECT_GT(withdrawals, 0U);

    // Runs of one value are one buffer (neighbouring beats differ); beats come in order, each in
    // its last version. Only beats queued again may lose their start, or be skipped whole:
    // they take the place of what was withdrawn, and the audio thread may have got there first.
    int lastBeat = -1;
    std::size_t i = 0;
    while (i < heard.size()) {
        std::size_t end = i;
        while (end < heard.size() && heard[end] == heard[i])
            ++end;
        const int code = heard[i] - 1;
        const int versionHeard = code % kVersions;
        int beat = code / kVersions;
        // The beat numbers wrap at 2000: the next one heard is the nearest one after the last.
        beat += ((lastBeat + 1 - beat + 1999) / 2000) * 2000;
        ASSERT_LT(beat, kBeats) << "at sample " << i;
        ASSERT_EQ(versionHeard, version[beat])
            << "beat " << beat << " heard in a withdrawn version";
        for (int skipped = lastBeat + 1; skipped < beat; ++skipped)
            ASSERT_GT(version[skipped], 0) << "beat " << skipped << " never heard";
        if (version[beat] == 0) {
            ASSERT_EQ(end - i, length(beat)) << "beat " << beat;
        } else {
            ASSERT_LE(end - i, length(beat)) << "beat " << beat;
        }
        lastBeat = beat;
        i = end;
    }
}

} // namespace
} // namespace orvalin
