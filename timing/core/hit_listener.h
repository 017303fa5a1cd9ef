// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timing/core/bleed_canceller.h"
#include "timing/core/onset_detector.h"

#include <array>
#include <cstdint>
#include <span>

namespace orvalin {

/// The recording's path to hits: the click's bleed is removed, then onsets are found in what
/// is left. Positions in and out count samples of the recording from its first sample. Set up
/// the click's sounds first (addSound allocates); push and expect never allocate.
class HitListener : private CleanSampleSink {
  public:
    HitListener(int sampleRate, OnsetSink& hits);

    BleedCanceller& bleed() { return bleed_; }

    /// The next samples of the recording, as floats in -1..1 or as 16-bit samples.
    void push(std::span<const float> samples);
    void push(std::span<const std::int16_t> samples);

  private:
    void take(std::span<const float> clean, std::span<const float> bleed) override;

    BleedCanceller bleed_;
    OnsetDetector detector_;
    OnsetSink& hits_;
    std::array<float, 512> converted_{};
};

} // namespace orvalin
