// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/stream_renderer.h"

#include "engine/audio_format.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orvalin {
namespace {

std::int32_t applyGain(std::int32_t sample, std::int32_t level) noexcept {
    // Truncates toward zero, so the result is within 1 of sample * level / 65535.
    return sample * level / kMaxVolumeLevel;
}

} // namespace

bool StreamRenderer::claim(ClickBuffer& buffer) noexcept {
    auto expected = ClickBuffer::State::Queued;
    if (!buffer.state.compare_exchange_strong(expected, ClickBuffer::State::Claimed,
                                              std::memory_order_acq_rel))
        return false;
    if (owing_) {
        // It takes a withdrawn buffer's place: what of that place went by is skipped. Waited
        // longer than the whole buffer, the grid moves by the rest, as whenever the queue runs
        // dry.
        playPosition_ = std::min(owed_, buffer.samples.size());
        owing_ = false;
        owed_ = 0;
    }
    return true;
}

StreamRenderer::StreamRenderer(std::size_t capacity)
    : capacity_(capacity), queued_(capacity), finished_(capacity) {}

StreamRenderer::~StreamRenderer() {
    // The audio thread is stopped before the renderer goes away.
    drainStopped();
    // Each buffer taken back is freed at once.
    while (reclaimDue(std::numeric_limits<double>::infinity()) != nullptr) {
    }
}

bool StreamRenderer::submit(const std::uint8_t* bytes, std::size_t count) {
    if (count == 0)
        return true;
    if (outstanding_ >= capacity_)
        return false;
    auto* buffer = new ClickBuffer{std::vector<std::int16_t>(count),
                                   generation_.load(std::memory_order_relaxed)};
    std::memcpy(buffer->samples.data(), bytes, count * 2);
    unstarted_.push_back(buffer);
    // Cannot fail: fewer than `capacity_` buffers are anywhere in the rings.
    queued_.push(buffer);
    ++outstanding_;
    return true;
}

void StreamRenderer::dropAll() noexcept {
    generation_.fetch_add(1, std::memory_order_release);
    unstarted_.clear();
}

std::size_t StreamRenderer::withdrawUnstarted() noexcept {
    std::size_t count = 0;
    while (!unstarted_.empty()) {
        ClickBuffer* newest = unstarted_.back();
        auto expected = ClickBuffer::State::Queued;
        if (!newest->state.compare_exchange_strong(expected, ClickBuffer::State::Withdrawn,
                                                   std::memory_order_acq_rel)) {
            // Begun, and so is every older one: none of them can be taken back any more.
            unstarted_.clear();
            break;
        }
        unstarted_.pop_back();
        ++count;
    }
    return count;
}

void StreamRenderer::setLevel(int level) noexcept {
    level_.store(std::clamp(level, 0, kMaxVolumeLevel), std::memory_order_relaxed);
}

void StreamRenderer::playTone(const ToneSource* tone) noexcept {
    tone_.store(tone, std::memory_order_release);
    toneStarts_.fetch_add(1, std::memory_order_release);
}

std::unique_ptr<ClickBuffer> StreamRenderer::reclaimDue(double now) noexcept {
    ClickBuffer** front = finished_.front();
    if (front == nullptr)
        return nullptr;
    ClickBuffer* buffer = *front;
    if (!buffer->dropped && buffer->endDacTime > now)
        return nullptr;
    finished_.pop();
    --outstanding_;
    // Buffers come back in submit order, so one still listed is the oldest listed.
    if (!unstarted_.empty() && unstarted_.front() == buffer)
        unstarted_.pop_front();
    return std::unique_ptr<ClickBuffer>(buffer);
}

std::optional<double> StreamRenderer::nextReclaimTime() noexcept {
    ClickBuffer** front = finished_.front();
    if (front == nullptr)
        return std::nullopt;
    return (*front)->dropped ? -std::numeric_limits<double>::infinity() : (*front)->endDacTime;
}

void StreamRenderer::leadInStopped(std::size_t frames) noexcept {
    leadIn_.store(frames, std::memory_order_relaxed);
}

void StreamRenderer::drainStopped() noexcept {
    while (ClickBuffer** front = queued_.front()) {
        ClickBuffer* buffer = *front;
        buffer->dropped = true;
        queued_.pop();
        finished_.push(buffer);
    }
    unstarted_.clear();
    playPosition_ = 0;
    owing_ = false;
    owed_ = 0;
}

void StreamRenderer::render(std::int16_t* out, std::size_t frames,
                            double firstFrameDacTime) noexcept {
    const std::int32_t level = level_.load(std::memory_order_relaxed);
    const std::uint64_t generation = generation_.load(std::memory_order_acquire);
    std::fill(out, out + frames, std::int16_t{0});
    const std::size_t lead = std::min(leadIn_.load(std::memory_order_relaxed), frames);
    if (lead > 0)
        leadIn_.store(leadIn_.load(std::memory_order_relaxed) - lead, std::memory_order_relaxed);

    // Click buffers, back to back; a buffer of an older generation is dropped where it stands.
    if (owing_ && owedGeneration_ != generation) {
        owing_ = false; // a new run owes nothing to the old one's grid
        owed_ = 0;
    }
    std::size_t frame = lead;
    while (ClickBuffer** front = queued_.front()) {
        ClickBuffer* buffer = *front;
        if (buffer->generation != generation) {
            buffer->dropped = true;
        } else {
            if (frame == frames)
                break; // begun by the next render, so it stays withdrawable until then
            if (playPosition_ == 0 && !claim(*buffer)) {
                // Withdrawn: whatever comes next takes its place.
                buffer->dropped = true;
                owing_ = true;
                owedGeneration_ = generation;
            } else {
                const std::size_t left = buffer->samples.size() - playPosition_;
                const std::size_t count = std::min(left, frames - frame);
                const std::int16_t* source = buffer->samples.data() + playPosition_;
                for (std::size_t i = 0; i < count; ++i)
                    out[frame + i] = static_cast<std::int16_t>(applyGain(source[i], level));
                frame += count;
                playPosition_ += count;
                if (playPosition_ < buffer->samples.size())
                    break;
                // One skipped whole by a late replacement ended just before this frame.
                buffer->endDacTime =
                    firstFrameDacTime + (static_cast<double>(frame) - 1) / kSampleRate;
            }
        }
        playPosition_ = 0;
        // Its queue slot is given up before the UI thread can see it finished: once reclaimed
        // it no longer counts as outstanding, and submit relies on a free slot for each buffer
        // not outstanding.
        queued_.pop();
        finished_.push(buffer);
    }
    // Nothing queued after a withdrawn buffer yet: its place in time goes on passing.
    if (owing_)
        owed_ += frames - frame;

    // The tone loops over its samples; a new start command restarts it from the first one.
    const std::uint32_t starts = toneStarts_.load(std::memory_order_acquire);
    const ToneSource* tone = tone_.load(std::memory_order_acquire);
    if (starts != toneStartsSeen_) {
        toneStartsSeen_ = starts;
        tonePosition_ = 0;
    }
    if (tone == nullptr || tone->samples.empty())
        return;
    const std::int16_t* samples = tone->samples.data();
    const std::size_t length = tone->samples.size();
    for (std::size_t i = lead; i < frames; ++i) {
        const std::int32_t mixed = out[i] + applyGain(samples[tonePosition_], level);
        out[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768, 32767));
        if (++tonePosition_ == length)
            tonePosition_ = 0;
    }
}

} // namespace orvalin
