// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fake_audio_out.h"

#include "engine/audio_format.h"

#include <algorithm>

namespace orvalin {

// Models the output as a counter beside a log: write() records the bytes and raises queued_,
// finishNext() lowers it and runs the buffer-done handler, and close() or a lost output sets it to
// zero. A write needs the output both open and available. The log survives a close, each entry
// tagged with its open session.
bool FakeAudioOut::open() {
    if (open_)
        return true;
    if (openFails_)
        return false;
    open_ = true;
    ++openCount_;
    return true;
}

void FakeAudioOut::close() {
    if (!open_)
        return;
    open_ = false;
    ++closeCount_;
    queued_ = 0;
}

bool FakeAudioOut::write(const std::uint8_t* data, std::size_t bytes) {
    if (!open_ || !available_)
        return false;
    if (bytes == 0)
        return true;
    writes_.push_back({std::vector<std::uint8_t>(data, data + bytes), openCount_, false});
    ++queued_;
    return true;
}

std::size_t FakeAudioOut::withdrawUnstarted() {
    if (!open_ || queued_ <= begun_)
        return 0;
    // With five queued and begun_ at 1, count is 4 and queued_ falls to 1.
    const std::size_t count = queued_ - begun_;
    queued_ = begun_;
    // The queued buffers are the newest writes not withdrawn yet.
    std::size_t left = count;
    for (auto w = writes_.rbegin(); w != writes_.rend() && left > 0; ++w) {
        if (!w->withdrawn) {
            w->withdrawn = true;
            --left;
        }
    }
    return count;
}

void FakeAudioOut::setAvailable(bool available) {
    available_ = available;
    if (!available)
        queued_ = 0;
    if (stateHandler_)
        stateHandler_(available);
}

void FakeAudioOut::setVolume(int level) {
    volume_ = std::clamp(level, 0, kMaxVolumeLevel);
}

bool FakeAudioOut::finishNext() {
    if (queued_ == 0)
        return false;
    // Lowered before the handler runs, so a handler that writes again finds this buffer already
    // gone.
    --queued_;
    if (open_ && handler_)
        handler_();
    return true;
}

int FakeAudioOut::finish(int count) {
    int finished = 0;
    while (finished < count && finishNext())
        ++finished;
    return finished;
}

} // namespace orvalin
