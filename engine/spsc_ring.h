// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace orvalin {

/// A bounded single-producer single-consumer ring of trivially copyable values. Push and pop
/// are wait-free and never allocate; the storage is allocated once at construction.
template <typename T> class SpscRing {
  public:
    explicit SpscRing(std::size_t capacity)
        : capacity_(capacity + 1), slots_(std::make_unique<T[]>(capacity + 1)) {}

    /// Producer side. Returns false when full.
    bool push(const T& value) noexcept {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t next = advance(tail);
        if (next == head_.load(std::memory_order_acquire))
            return false;
        slots_[tail] = value;
        tail_.store(next, std::memory_order_release);
        return true;
    }

    /// Consumer side: the oldest value, or nullptr when empty.
    T* front() noexcept {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return nullptr;
        return &slots_[head];
    }

    /// Consumer side: removes the oldest value (the ring must not be empty).
    void pop() noexcept {
        head_.store(advance(head_.load(std::memory_order_relaxed)), std::memory_order_release);
    }

    bool empty() const noexcept {
        return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
    }

  private:
    std::size_t advance(std::size_t index) const noexcept {
        return index + 1 == capacity_ ? 0 : index + 1;
    }

    const std::size_t capacity_;
    std::unique_ptr<T[]> slots_;
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

} // namespace orvalin
