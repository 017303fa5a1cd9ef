// SPDX-License-Identifier: GPL-3.0-or-later
// Counts every allocation in this test program to show that rendering never allocates.
#include "engine/stream_renderer.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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

    const long before = allocations.load();
    // Two seconds of audio: finishes buffers, loops the tone, then drops the rest mid-buffer.
    for (int i = 0; i < 700; ++i) {
        if (i == 500)
            r.dropAll();
        r.render(out.data(), out.size(), i * 128 / 44100.0);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    while (r.reclaimDue(1e9) != nullptr) {
    }
    EXPECT_EQ(r.outstanding(), 0U);
}

TEST(RealTime, TheCounterSeesAllocations) {
    const long before = allocations.load();
    auto* p = new std::vector<int>(10);
    delete p;
    EXPECT_GE(allocations.load() - before, 2);
}

} // namespace
} // namespace orvalin
