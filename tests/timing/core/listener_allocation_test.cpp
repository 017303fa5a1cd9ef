// SPDX-License-Identifier: GPL-3.0-or-later
// Counts every allocation in this test program to show that listening, once set up,
// allocates nothing: the capture path may run where allocation is not allowed.
#include "tests/base/allocation_count.h"
#include "timing/core/hit_listener.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

class CountOnsets : public OnsetSink {
  public:
    void onOnset(double) override { ++count; }
    int count = 0;
};

TEST(ListenerRealTime, PushAndExpectAllocateNothing) {
    CountOnsets onsets;
    HitListener listener(44100, onsets);
    std::vector<std::int16_t> click(3000);
    for (std::size_t i = 0; i < click.size(); ++i)
        click[i] = static_cast<std::int16_t>(20000.0 * std::exp(-0.003 * static_cast<double>(i)) *
                                             std::sin(0.9 * static_cast<double>(i)));
    const int sound = listener.bleed().addSound(std::span<const std::int16_t>(click));

    // Two seconds of a click every half second, with a hit 30 ms after each, in blocks of 441.
    std::vector<std::int16_t> recording(88200);
    for (std::size_t beat = 0; beat < 4; ++beat) {
        const std::size_t start = 2000 + beat * 22050;
        for (std::size_t i = 0; i < click.size(); ++i)
            recording[start + i] = static_cast<std::int16_t>(click[i] / 2);
        for (std::size_t i = 0; i < 2000; ++i)
            recording[start + 1323 + i] = static_cast<std::int16_t>(
                recording[start + 1323 + i] +
                ((i * 7919) % 13 < 6 ? 6000 : -6000) * std::exp(-0.002 * static_cast<double>(i)));
    }

    const long before = testing::allocationCount();
    for (std::size_t block = 0; block * 441 < recording.size(); ++block) {
        if (block % 50 == 0) {
            const auto start = static_cast<std::int64_t>(2000 + block / 50 * 22050);
            ASSERT_TRUE(listener.bleed().expect(sound, start));
        }
        listener.push(std::span<const std::int16_t>(recording.data() + block * 441, 441));
    }
    EXPECT_EQ(testing::allocationCount() - before, 0);
    EXPECT_EQ(onsets.count, 4);
}

} // namespace
} // namespace orvalin
