// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/base/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {
// Replaces the program's global operator new and delete with malloc and free and counts each call
// of new. While the second count is on, a call from a thread other than the one that started it
// adds to both totals.
std::atomic<long> allocations{0};
std::atomic<bool> countingOthers{false};
std::atomic<long> othersAllocations{0};
std::thread::id countingThread;
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (countingOthers.load(std::memory_order_acquire) &&
        std::this_thread::get_id() != countingThread)
        ++othersAllocations;
    // malloc(0) may return null, which would look like a lack of memory here, so an empty request
    // asks for one byte.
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

namespace orvalin::testing {

long allocationCount() {
    return allocations.load();
}

void countOtherThreadsAllocations() {
    // The id and the zeroed total are written before the release store, so a thread that reads the
    // flag as true sees both.
    countingThread = std::this_thread::get_id();
    othersAllocations = 0;
    countingOthers.store(true, std::memory_order_release);
}

long stopCountingOtherThreadsAllocations() {
    countingOthers = false;
    return othersAllocations.load();
}

} // namespace orvalin::testing
