// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace orvalin {

/// Samples from a real-time thread to one reader, in order. Writing never waits, locks or
/// allocates; a full ring drops what does not fit and says so from then on (overflowed), as
/// the positions of later samples are no longer known. Storage is allocated once.
class SampleRing {
  public:
    explicit SampleRing(std::size_t capacity)
        : capacity_(capacity + 1), slots_(std::make_unique<std::int16_t[]>(capacity + 1)) {}

    /// Writer side: appends `samples`, or as many zeros when `samples` is null.
    void write(const std::int16_t* samples, std::size_t count) noexcept {
        std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t head = head_.load(std::memory_order_acquire);
        const std::size_t free = (head + capacity_ - tail - 1) % capacity_;
        if (count > free) {
            overflowed_.store(true, std::memory_order_relaxed);
            count = free;
        }
        for (std::size_t i = 0; i < count; ++i) {
            slots_[tail] = samples != nullptr ? samples[i] : std::int16_t{0};
            tail = tail + 1 == capacity_ ? 0 : tail + 1;
        }
        tail_.store(tail, std::memory_order_release);
    }

    /// Reader side: moves up to out.size() samples into `out`; returns how many.
    std::size_t read(std::span<std::int16_t> out) noexcept {
        std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t tail = tail_.load(std::memory_order_acquire);
        const std::size_t count = std::min(out.size(), (tail + capacity_ - head) % capacity_);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = slots_[head];
            head = head + 1 == capacity_ ? 0 : head + 1;
        }
        head_.store(head, std::memory_order_release);
        return count;
    }

    /// Some samples were dropped for want of room.
    bool overflowed() const noexcept { return overflowed_.load(std::memory_order_relaxed); }

  private:
    const std::size_t capacity_;
    std::unique_ptr<std::int16_t[]> slots_;
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
    std::atomic<bool> overflowed_{false};
};

} // namespace orvalin
