// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of the user's sound files, and checks that a sound it
// accepts is in bounds and that a refused one comes with no samples.
#include "sounds/core/sound_file_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvalin::SoundFileResult result = orvalin::decodeSoundBytes(std::span(data, size));
    const std::size_t samples = result.sound.samples.size();
    const bool accepted = result.problem == orvalin::SoundFileProblem::None;
    if (accepted ? samples == 0 || samples > 88200 : samples != 0)
        std::abort();
    return 0;
}
