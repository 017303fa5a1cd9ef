// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_out.h"

#include "engine/audio_format.h"
#include "engine/metronome_state.h"
#include "engine/own_click_sounds.h"
#include "engine/sound_bank.h"
#include "engine/wav_header.h"
#include "engine/working_waves.h"
#include "panel/core/word_mix.h"
#include "sounds/core/count_words.h"

#include <algorithm>

namespace orvalin {
namespace {

// The ordinary beat without subdivision clicks: the player's own when chosen, else the sound
// set's as the bank holds it.
std::span<const std::uint8_t> plainBeat(int soundSet, const OwnClickSounds* own) {
    // The bank is indexed in steps of three entries per set: set 2 starts at entry 3. Clamping
    // keeps a set number out of range inside the bank.
    const auto image =
        own != nullptr && !own->beatImage.empty()
            ? std::span<const std::uint8_t>(own->beatImage)
            : soundBank()[static_cast<std::size_t>(std::clamp(soundSet, 1, kSoundSetCount) - 1) * 3]
                  .image;
    const auto layout = parseWavHeader(image);
    // An empty result is padded to a beat of zeros by the caller.
    if (!layout)
        return {};
    return image.subspan(layout->dataOffset, layout->dataBytes);
}

} // namespace

// Returns the source itself when it is long enough, else a zero-filled copy in `padded_` that the
// next padded call may overwrite.
const std::uint8_t* PracticeOut::padded(std::span<const std::uint8_t> source, std::size_t bytes) {
    if (source.size() >= bytes)
        return source.data();
    padded_.assign(bytes, 0);
    std::copy(source.begin(), source.end(), padded_.begin());
    return padded_.data();
}

bool PracticeOut::write(const std::uint8_t* data, std::size_t bytes) {
    // An empty write is no beat, so the plan does not move.
    if (bytes == 0)
        return device_.write(data, bytes);
    // The caller's buffer sets the beat's length; the plan picks what sounds in it.
    switch (plan_.currentBeat()) {
    case PracticePlan::Sound::Accent:
    case PracticePlan::Sound::Normal: {
        // The plan's pattern, not the position in the bar, says which of the two it is.
        const bool accent = plan_.currentBeat() == PracticePlan::Sound::Accent;
        data = padded(waves_.beatBuffer(accent, static_cast<std::int32_t>(bytes)), bytes);
        break;
    }
    case PracticePlan::Sound::CountIn:
        data = padded(plainBeat(state_.soundSet, waves_.ownSounds), bytes);
        break;
    case PracticePlan::Sound::Silent:
        // The buffer only grows; shorter beats use its front.
        if (silence_.size() < bytes)
            silence_.assign(bytes, 0);
        data = silence_.data();
        break;
    }
    if (const int number = plan_.currentWord(); number > 0 && words_ != nullptr) {
        if (const auto word = words_->word(number); !word.empty()) {
            // Mixed in a copy, since `data` may point into the shared waves or `silence_`, where
            // the word would stay for later beats.
            said_.assign(data, data + bytes);
            mixWord(said_, word);
            data = said_.data();
        }
    }
    // The plan advances only after the device takes the beat, so a refused write leaves it on the
    // same beat.
    if (!device_.write(data, bytes))
        return false;
    plan_.advance(static_cast<std::int64_t>(bytes / kBytesPerSample));
    return true;
}

} // namespace orvalin
