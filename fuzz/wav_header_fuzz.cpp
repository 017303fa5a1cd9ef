// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the WAVE header parser and to a working wave.
#include "engine/wav_header.h"
#include "engine/wave.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    if (const auto layout = orvalin::parseWavHeader(image)) {
        if (layout->dataOffset > size || layout->dataBytes > size - layout->dataOffset)
            __builtin_trap();
    }
    orvalin::Wave wave;
    if (wave.load(image)) {
        std::int64_t sum = 0;
        for (std::int16_t s : wave.samples())
            sum += s;
        static_cast<void>(sum);
    }
    return 0;
}
