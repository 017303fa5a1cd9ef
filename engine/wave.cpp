// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/wave.h"

#include "engine/wav_header.h"

#include <bit>
#include <cstring>

namespace orvalin {

// Keeps a whole RIFF WAVE image, header included, in 16-bit storage so that its samples can be
// read and written in place. Both loaders first go through takeLayout, which checks the image,
// sizes the storage and records the offsets, and only then copy bytes. After a refused image the
// offsets are zero, so the sample spans are empty.
static_assert(std::endian::native == std::endian::little,
              "samples are used in place as little-endian 16-bit words");

namespace {
// Larger than every bank wave, so rebuilding never reallocates.
constexpr std::size_t kReservedBytes = 140000;
} // namespace

Wave::Wave() {
    words_.reserve(kReservedBytes / 2);
}

bool Wave::takeLayout(std::span<const std::uint8_t> image) {
    const auto layout = parseWavHeader(image);
    // An odd data offset could not be addressed as 16-bit words.
    if (!layout || !isProgramFormat(*layout) || layout->dataOffset % 2 != 0) {
        words_.clear();
        imageBytes_ = dataOffset_ = dataBytes_ = 0;
        return false;
    }
    // Rounded up: a 47-byte image takes 24 words, and zeroing the last one keeps the spare byte
    // from holding stale data.
    words_.resize((image.size() + 1) / 2);
    words_.back() = 0;
    imageBytes_ = image.size();
    dataOffset_ = layout->dataOffset;
    // Only whole samples count: 101 bytes become 100.
    dataBytes_ = layout->dataBytes & ~std::size_t{1};
    return true;
}

bool Wave::load(std::span<const std::uint8_t> image) {
    if (!takeLayout(image))
        return false;
    std::memcpy(words_.data(), image.data(), image.size());
    return true;
}

bool Wave::loadAllButSamples(std::span<const std::uint8_t> image) {
    if (!takeLayout(image))
        return false;
    auto* bytes = reinterpret_cast<std::uint8_t*>(words_.data());
    // The parser clipped the data length to the image, so the tail length below cannot wrap.
    const std::size_t dataEnd = dataOffset_ + dataBytes_;
    std::memcpy(bytes, image.data(), dataOffset_);
    std::memcpy(bytes + dataEnd, image.data() + dataEnd, image.size() - dataEnd);
    return true;
}

const std::uint8_t* Wave::data() const {
    return reinterpret_cast<const std::uint8_t*>(words_.data()) + dataOffset_;
}

std::span<std::int16_t> Wave::samples() {
    return {words_.data() + dataOffset_ / 2, dataBytes_ / 2};
}

std::span<const std::int16_t> Wave::samples() const {
    return {words_.data() + dataOffset_ / 2, dataBytes_ / 2};
}

} // namespace orvalin
