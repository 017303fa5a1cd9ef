// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/core/count_words.h"

#include "engine/audio_format.h"
#include "sounds/core/output_rate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvalin {
namespace {

// Turns the word maker's byte stream into spoken numbers ready to be mixed with the click. A
// bounds-checked reader takes the magic, the rate, the word count and then each word in turn, and
// the first short read rejects the whole stream. Each word is shortened, resampled and stripped of
// its quiet start; only then does one gain, taken from the loudest word, scale them all to 16
// bits.
constexpr std::uint32_t kLowestRate = 8000;
constexpr std::uint32_t kHighestRate = 192000;
// A word longer than this is not a counted number; it is cut here.
constexpr std::size_t kLongestWordSeconds = 3;
// The loudest word peaks here, well under the click, which keeps its own loudness.
constexpr float kWordPeak = 0.5F;
// A word begins at its first sample this loud against its own peak: the breath before it is
// cut, so that what is heard on the beat is the word itself.
constexpr float kOnsetOfPeak = 0.02F;

class StreamReader {
  public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> number() {
        // at_ moves only after a check that the bytes are there, so it stays at or below the size
        // and this unsigned subtraction cannot wrap.
        if (bytes_.size() - at_ < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(bytes_[at_ + static_cast<std::size_t>(i)])
                     << (8 * i);
        at_ += 4;
        return value;
    }

    bool samples(std::size_t count, std::vector<float>& out) {
        // Halving what is left, instead of doubling count, cannot overflow, and a count too large
        // for the stream is refused before resize allocates for it.
        if ((bytes_.size() - at_) / 2 < count)
            return false;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i, at_ += 2) {
            // Low byte first; the signed cast below restores the sign: bytes 00 80 give 0x8000,
            // which is -32768 and so -1.0.
            const auto bits = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
            out[i] = static_cast<float>(static_cast<std::int16_t>(bits)) / 32768.0F;
        }
        return true;
    }

    bool magic() {
        if (bytes_.size() < 4 || !std::equal(bytes_.begin(), bytes_.begin() + 4, kWordStreamMagic))
            return false;
        at_ = 4;
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

float peakOf(const std::vector<float>& sound) {
    float peak = 0;
    for (const float value : sound)
        peak = std::max(peak, std::abs(value));
    return peak;
}

} // namespace

std::span<const std::int16_t> CountWords::word(int number) const {
    if (number < 1 || number > kMaxBeatsPerMeasure)
        return {};
    return words[static_cast<std::size_t>(number - 1)];
}

bool CountWords::empty() const {
    return std::all_of(words.begin(), words.end(), [](const auto& w) { return w.empty(); });
}

std::optional<CountWords> readCountWords(std::span<const std::uint8_t> stream) {
    if (stream.size() > kMaxWordStreamBytes)
        return std::nullopt;
    StreamReader reader(stream);
    if (!reader.magic())
        return std::nullopt;
    const auto rate = reader.number();
    const auto count = reader.number();
    if (!rate || !count || *rate < kLowestRate || *rate > kHighestRate)
        return std::nullopt;

    std::array<std::vector<float>, kMaxBeatsPerMeasure> sounds;
    // A smaller count leaves the remaining words empty; a larger one leaves the extra words
    // unread.
    const std::size_t kept = std::min<std::size_t>(*count, sounds.size());
    for (std::size_t i = 0; i < kept; ++i) {
        const auto length = reader.number();
        std::vector<float> raw;
        if (!length || !reader.samples(*length, raw))
            return std::nullopt;
        // Cut only after the whole word is read, so that the reader stands at the next word's
        // sample count. At 22050 Hz, 66150 samples stay.
        raw.resize(std::min<std::size_t>(raw.size(), *rate * kLongestWordSeconds));
        sounds[i] =
            toOutputRate(std::move(raw), static_cast<int>(*rate), ConversionQuality::Medium);
    }

    float loudest = 0;
    for (auto& sound : sounds) {
        const float peak = peakOf(sound);
        const auto onset = std::find_if(sound.begin(), sound.end(), [&](float value) {
            return std::abs(value) >= peak * kOnsetOfPeak;
        });
        // In an all-zero word the first sample would already meet a threshold of 0, so such a word
        // is emptied outright. Otherwise the peak itself meets the threshold and an onset exists:
        // for a peak of 0.4, the first sample of at least 0.008.
        sound.erase(sound.begin(), peak > 0 ? onset : sound.end());
        loudest = std::max(loudest, peak);
    }
    CountWords words;
    if (loudest <= 0)
        return std::nullopt;
    // One gain for all words keeps their loudness relative to each other. For a loudest peak of
    // 0.25 it is 65534, which turns that peak into 16384.
    const float gain = kWordPeak / loudest * 32767.0F;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        words.words[i].reserve(sounds[i].size());
        for (const float value : sounds[i])
            words.words[i].push_back(static_cast<std::int16_t>(
                std::lround(std::clamp(value * gain, -32767.0F, 32767.0F))));
    }
    return words;
}

} // namespace orvalin
