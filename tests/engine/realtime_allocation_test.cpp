// SPDX-License-Identifier: GPL-3.0-or-later
// Counts every allocation in this test program to show that rendering never allocates.
#include "engine/stream_renderer.h"
#include "tests/base/allocation_count.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvalin {
namespace {

TEST(RealTime, RenderingAllocatesNothing) {
    StreamRenderer r;
    r.setLevel(16250);
    const std::vector<std::int16_t> beat(26460, 1234);
    for (int i = 0; i < 6; ++i)
        r.submit(reinterpret_cast<const std::uint8_t*>(beat.data()), beat.size());
    const ToneSource tone{std::vector<std::int16_t>(22050, 99)};
    r.playTone(&tone);
    std::vector<std::int16_t> out(128);

    const long before = testing::allocationCount();
    // Two seconds of audio: finishes buffers, loops the tone, then drops the rest mid-buffer.
    for (int i = 0; i < 700; ++i) {
        if (i == 500)
            r.dropAll();
        r.render(out.data(), out.size(), i * 128 / 44100.0);
    }
    EXPECT_EQ(testing::allocationCount() - before, 0);
    while (r.reclaimDue(1e9) != nullptr) {
    }
    EXPECT_EQ(r.outstanding(), 0U);
}

TEST(RealTime, TheCounterSeesAllocations) {
    const long before = testing::allocationCount();
    // Through a volatile pointer, so the compiler cannot leave the allocations out.
    std::vector<int>* volatile p = new std::vector<int>(10);
    delete p;
    EXPECT_GE(testing::allocationCount() - before, 2);
}

} // namespace
} // namespace orvalin
