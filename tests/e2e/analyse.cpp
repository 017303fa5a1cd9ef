// Reads a raw recording of the null sink (16-bit mono 44.1 kHz) and checks it against what the
// program must have played. Used by the end-to-end test scripts; prints one result line and
// exits non-zero when the check fails.
//
//   analyse onsets FILE                      sample index of every click onset, one per line
//   analyse beats FILE TEMPO METER TUPLET SET LEVEL COUNT
//                                            COUNT beats equal the program's beat buffers
//                                            times LEVEL/65535 within 1, from the first onset
//   analyse tone FILE                        peak magnitude and frequency of a steady tone

#include "engine/beat_length.h"
#include "engine/metronome_state.h"
#include "engine/working_waves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

Samples readRecording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Samples samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    return samples;
}

// A click starts at the first non-zero sample after a stretch of digital silence. The bank's
// clicks decay to exact zeros long before the next beat, so this finds every beat exactly. A
// sound already going when the recording starts is not a click start: the sound server may
// have dropped or rewritten the first moments of a new stream.
std::vector<std::size_t> onsets(const Samples& s, std::size_t minSilence = 2000) {
    std::vector<std::size_t> found;
    std::size_t silent = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) {
            ++silent;
            continue;
        }
        if (silent >= minSilence) {
            found.push_back(i);
        }
        silent = 0;
    }
    return found;
}

int printOnsets(const Samples& s) {
    for (std::size_t at : onsets(s)) {
        std::cout << at << '\n';
    }
    return 0;
}

// The expected samples of `count` beats from beat `first` of the measure on: the beat buffers
// the program writes, scaled by the output gain.
Samples expectedBeats(const orvalin::MetronomeState& state, const orvalin::WorkingWaves& waves,
                      int first, int count, int level) {
    Samples expected;
    for (int beat = first; beat < first + count; ++beat) {
        const bool accent = state.beatsPerMeasure >= 2 && beat % state.beatsPerMeasure == 0;
        const auto buffer = waves.beatBuffer(accent, state.beatBytes);
        for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
            const auto raw = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(buffer[i] | (buffer[i + 1] << 8)));
            expected.push_back(static_cast<std::int16_t>(std::lround(raw * (level / 65535.0))));
        }
    }
    return expected;
}

// Largest difference between the recording from `start` on and `expected` from its first
// sound on; -1 when the recording is too short.
int largestDifference(const Samples& rec, std::size_t start, const Samples& expected) {
    const auto firstSound = static_cast<std::size_t>(
        std::find_if(expected.begin(), expected.end(), [](auto v) { return v != 0; }) -
        expected.begin());
    const std::size_t length = expected.size() - firstSound;
    if (start + length > rec.size()) {
        return -1;
    }
    int worst = 0;
    for (std::size_t j = 0; j < length; ++j) {
        worst = std::max(worst, std::abs(rec[start + j] - expected[firstSound + j]));
    }
    return worst;
}

// Compares `count` beats from the first whole click of the recording with the program's beat
// buffers. The recording may start at any beat of the measure, so every position is tried.
int checkBeats(const Samples& rec, int tempo, int meter, int tuplet, int set, int level,
               int count) {
    orvalin::MetronomeState state;
    orvalin::applyTempo(state, tempo);
    state.beatsPerMeasure = meter;
    state.subdivision = tuplet;
    state.soundSet = set;
    orvalin::WorkingWaves waves;
    orvalin::makewfirst(waves, state, tuplet);

    const auto recorded = onsets(rec);
    if (recorded.empty()) {
        std::cout << "no click in the recording\n";
        return 1;
    }
    int best = -1;
    for (int first = 0; first < std::max(meter, 1); ++first) {
        const int worst = largestDifference(rec, recorded.front(),
                                            expectedBeats(state, waves, first, count, level));
        if (worst >= 0 && (best < 0 || worst < best)) {
            best = worst;
        }
    }
    if (best < 0) {
        std::cout << "recording too short for " << count << " beats\n";
        return 1;
    }
    std::cout << count << " beats from sample " << recorded.front() << ", largest difference "
              << best << '\n';
    return best <= 1 ? 0 : 1;
}

int measureTone(const Samples& s) {
    // Skip the start and the end, where the sink may still be ramping or cut.
    if (s.size() < 44100 * 2) {
        std::cout << "recording too short\n";
        return 1;
    }
    const std::size_t from = 22050;
    const std::size_t to = s.size() - 22050;
    int peak = 0;
    std::size_t rising = 0;
    std::size_t firstRise = 0;
    std::size_t lastRise = 0;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (rising == 0) {
                firstRise = i;
            }
            lastRise = i;
            ++rising;
        }
    }
    const double hz =
        rising > 1 ? (rising - 1) * 44100.0 / static_cast<double>(lastRise - firstRise) : 0.0;
    std::cout << "peak " << peak << " frequency " << hz << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "onsets") {
        return printOnsets(readRecording(args[1]));
    }
    if (args.size() == 8 && args[0] == "beats") {
        return checkBeats(readRecording(args[1]), std::stoi(args[2]), std::stoi(args[3]),
                          std::stoi(args[4]), std::stoi(args[5]), std::stoi(args[6]),
                          std::stoi(args[7]));
    }
    if (args.size() == 2 && args[0] == "tone") {
        return measureTone(readRecording(args[1]));
    }
    std::cerr << "usage: analyse onsets FILE | beats FILE TEMPO METER TUPLET SET LEVEL COUNT | "
                 "tone FILE\n";
    return 2;
}
