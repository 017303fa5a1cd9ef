// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_out.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvalin {

/// An AudioOut for tests: records every write and finishes queued buffers only when the test
/// says so. Finishing a buffer invokes the buffer-done handler only while open; close drops
/// the queue, so buffers written before a close never notify. The oldest queued buffers, as
/// many as the test says (one unless told), count as begun; the rest may be withdrawn.
class FakeAudioOut final : public AudioOut {
  public:
    /// One recorded write: its bytes and the open session (1 for the first open) it belongs to.
    struct Write {
        std::vector<std::uint8_t> bytes;
        int session = 0;
        bool withdrawn = false; ///< taken back before it began: it never plays
    };

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const std::uint8_t* data, std::size_t bytes) override;
    void setVolume(int level) override;
    int volume() const override { return volume_; }
    void setBufferDoneHandler(BufferDoneHandler handler) override { handler_ = std::move(handler); }
    std::size_t withdrawUnstarted() override;
    void setOutputStateHandler(OutputStateHandler handler) override {
        stateHandler_ = std::move(handler);
    }
    bool available() const override { return available_; }

    /// The output goes away (false: the queue is dropped and writes fail) or comes back, and
    /// the output-state handler is told, as when the sound server is killed and restarted.
    void setAvailable(bool available);
    /// Makes the following opens fail (as with no sound card) until called with false.
    void setOpenFails(bool fails) { openFails_ = fails; }
    /// Finishes the oldest queued buffer: removes it and, while open, runs the handler.
    /// Returns false when nothing is queued.
    bool finishNext();
    /// Finishes `count` buffers (or fewer if the queue runs dry); returns how many finished.
    int finish(int count);

    /// How many of the oldest queued buffers have begun to play (and cannot be withdrawn).
    void setBegunCount(std::size_t count) { begun_ = count; }

    /// Every write accepted so far, in order (across opens and closes).
    const std::vector<Write>& writes() const { return writes_; }
    void clearWrites() { writes_.clear(); }
    /// Buffers written in the current open and not finished yet.
    std::size_t queuedCount() const { return queued_; }
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }

  private:
    bool open_ = false;
    bool openFails_ = false;
    int volume_ = 0;
    int openCount_ = 0;
    int closeCount_ = 0;
    BufferDoneHandler handler_;
    OutputStateHandler stateHandler_;
    bool available_ = true;
    std::vector<Write> writes_;
    std::size_t queued_ = 0; // written in the current open, not finished nor withdrawn yet
    std::size_t begun_ = 1;
};

} // namespace orvalin
