// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/beat_pattern.h"

namespace orvalin {

// Makes the default pattern, turns patterns into text and back, and steps a single mark. With the
// same meter in range, text from beatPatternText reads back through parseBeatPattern to the same
// marks; those beyond the meter come back as Normal.
BeatPattern defaultBeatPattern() {
    BeatPattern pattern;
    pattern.fill(BeatMark::Normal);
    pattern[0] = BeatMark::Accent;
    return pattern;
}

std::string beatPatternText(const BeatPattern& pattern, int meter) {
    std::string text;
    // The second bound keeps a large meter inside the array; a meter of zero or less gives empty
    // text.
    for (int beat = 0; beat < meter && beat < kMaxBeatsPerMeasure; ++beat) {
        switch (pattern[static_cast<std::size_t>(beat)]) {
        case BeatMark::Accent:
            text += 'A';
            break;
        case BeatMark::Normal:
            text += 'N';
            break;
        case BeatMark::Mute:
            text += 'M';
            break;
        }
    }
    return text;
}

std::optional<BeatPattern> parseBeatPattern(std::string_view text, int meter) {
    // The range is checked before the cast, which would turn a negative meter into a huge size.
    // Matching lengths then keep each index below inside the array.
    if (meter < 1 || meter > kMaxBeatsPerMeasure || text.size() != static_cast<std::size_t>(meter))
        return std::nullopt;
    BeatPattern pattern;
    pattern.fill(BeatMark::Normal);
    for (std::size_t beat = 0; beat < text.size(); ++beat) {
        switch (text[beat]) {
        case 'A':
        case 'a':
            pattern[beat] = BeatMark::Accent;
            break;
        case 'N':
        case 'n':
            pattern[beat] = BeatMark::Normal;
            break;
        case 'M':
        case 'm':
            pattern[beat] = BeatMark::Mute;
            break;
        default:
            return std::nullopt;
        }
    }
    return pattern;
}

BeatMark nextBeatMark(BeatMark mark) {
    switch (mark) {
    case BeatMark::Accent:
        return BeatMark::Normal;
    case BeatMark::Normal:
        return BeatMark::Mute;
    case BeatMark::Mute:
        // Mute leaves the switch and wraps round to Accent.
        break;
    }
    return BeatMark::Accent;
}

} // namespace orvalin
