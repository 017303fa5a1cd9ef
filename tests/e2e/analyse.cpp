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
// clicks decay to exact zeros long before the next beat, so this finds every beat exactly.
std::vector<std::size_t> onsets(const Samples& s, std::size_t minSilence = 2000) {
    std::vector<std::size_t> found;
    std::size_t silent = minSilence;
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

int checkBeats(const Samples& rec, int tempo, int meter, int tuplet, int set, int level,
               int count) {
    orvalin::MetronomeState state;
    orvalin::applyTempo(state, tempo);
    state.beatsPerMeasure = meter;
    state.subdivision = tuplet;
    state.soundSet = set;
    orvalin::WorkingWaves waves;
    orvalin::makewfirst(waves, state, tuplet);

    Samples expected;
    for (int beat = 0; beat < count; ++beat) {
        const bool accent = meter >= 2 && beat % meter == 0;
        const auto buffer = waves.beatBuffer(accent, state.beatBytes);
        for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
            const auto raw = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(buffer[i] | (buffer[i + 1] << 8)));
            expected.push_back(static_cast<std::int16_t>(std::lround(raw * (level / 65535.0))));
        }
    }
    const auto firstExpected = static_cast<std::size_t>(
        std::find_if(expected.begin(), expected.end(), [](auto v) { return v != 0; }) -
        expected.begin());
    const auto recorded = onsets(rec);
    if (recorded.empty()) {
        std::cout << "no click in the recording\n";
        return 1;
    }
    const std::size_t start = recorded.front();
    const std::size_t length = expected.size() - firstExpected;
    if (start + length > rec.size()) {
        std::cout << "recording too short: " << rec.size() - start << " of " << length
                  << " samples after the first click\n";
        return 1;
    }
    int worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t j = 0; j < length; ++j) {
        const int diff = std::abs(rec[start + j] - expected[firstExpected + j]);
        if (diff > worst) {
            worst = diff;
            worstAt = j;
        }
    }
    std::cout << "beats " << count << " from sample " << start << ", largest difference " << worst
              << " at " << worstAt << '\n';
    return worst <= 1 ? 0 : 1;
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
