// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvalin {

/// A working wave: a private, writable copy of a RIFF WAVE image whose sample-data position
/// comes from parsing its own header. Loading reuses the storage, so rebuilding per beat does
/// not allocate once the wave has held its largest image.
class Wave {
  public:
    Wave();

    /// Copies the whole image over the wave. Returns false (and leaves the wave empty) when the
    /// image is not a well-formed WAVE image in the program's format.
    bool load(std::span<const std::uint8_t> image);
    /// Like load, but leaves the sample data unset (the bytes before and after it are copied):
    /// for a caller that writes every sample itself, so the image is read only once.
    bool loadAllButSamples(std::span<const std::uint8_t> image);

    /// Byte offset of the first sample inside the image (44 for every bank wave).
    std::size_t dataOffset() const { return dataOffset_; }
    /// Pointer to the first byte of the samples.
    const std::uint8_t* data() const;
    /// Length of the sample data in bytes.
    std::size_t dataBytes() const { return dataBytes_; }
    std::size_t sampleCount() const { return dataBytes_ / 2; }

    /// Positioned 16-bit sample access (index in samples from the first sample).
    std::int16_t sample(std::size_t index) const { return samples()[index]; }

    /// The samples as an array; valid until the next load.
    std::span<std::int16_t> samples();
    std::span<const std::int16_t> samples() const;

  private:
    bool takeLayout(std::span<const std::uint8_t> image);

    // Stored as 16-bit words so that the (always even) data offset gives aligned samples.
    std::vector<std::int16_t> words_;
    std::size_t imageBytes_ = 0;
    std::size_t dataOffset_ = 0;
    std::size_t dataBytes_ = 0;
};

} // namespace orvalin
