// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a raw recording of the null sink (16-bit mono 44.1 kHz) and checks it against what the
// program must have played. Used by the end-to-end test scripts; prints one result line and
// exits non-zero when the check fails.
//
//   analyse onsets FILE [SILENCE]            sample index of every sound that starts after at
//                                            least SILENCE zero samples (2000), one per line
//   analyse crossings FILE LEVEL             for every such sound, where it first reaches
//                                            LEVEL, between samples, in tenths of a sample
//   analyse beats FILE TEMPO METER TUPLET SET LEVEL COUNT
//                                            COUNT beats equal the program's beat buffers
//                                            times LEVEL/65535 within 1, from one of the first
//                                            TUPLET onsets
//   analyse gaps FILE TEMPO METER SET LEVEL PLAY MUTE CYCLES
//                                            CYCLES times PLAY bars of the program's beat
//                                            buffers and MUTE bars of exact silence, then a
//                                            played bar, from one of the first onsets
//   analyse marks FILE TEMPO METER TUPLET SET LEVEL MARKS TRIES
//                                            the beats MARKS spells, one letter a beat: A the
//                                            accent and N the ordinary beat (with TUPLET clicks),
//                                            P the sound set's plain click (a count-in beat), M
//                                            exact silence; from MARKS' first letter, or, with
//                                            TRIES above 1, from any of its first TRIES letters
//                                            (a recording that starts inside the run)
//   analyse ownbeats FILE TEMPO METER LEVEL COUNT ACCENT CLICK
//                                            like beats with one click a beat and the sound
//                                            files ACCENT and CLICK, converted as the program
//                                            converts them, for the accent and the other beats
//   analyse voice FILE TEMPO METER SET LEVEL WORDS COUNTIN COUNT
//                                            COUNTIN bars of plain clicks, then COUNT beats
//                                            from the first bar's first one, each the
//                                            program's beat buffer with its number said over
//                                            it, the words read from WORDS (the word maker's
//                                            output) as the program reads them; and where
//                                            each beat first differs from its click alone,
//                                            which must be the beat's first sample
//   analyse stereowav FILE HZ                writes a 48 kHz stereo WAV file of a decaying tone
//   analyse tone FILE                        peak magnitude and frequency of a steady tone, the
//                                            number of gaps (3 or more zero samples) in it and
//                                            the samples of silence after the last sound
//   analyse hittrack FILE COUNT PERIOD       writes a raw track of COUNT hits PERIOD samples
//                                            apart (a decaying noise burst, unlike the click)
//                                            after a second of silence
//   analyse noise FILE SECONDS               writes a raw track of quiet noise (-50 dBFS), the
//                                            room a microphone hears between hits
//   analyse hitoffsets FILE BEAT             for every hit of that track in a recording, the
//                                            click it is nearest to (counted from the first
//                                            click recorded, clicks BEAT samples apart) and
//                                            its offset from that click in ms, one per line
//   analyse tree FILE                        the active messages of a message tree file in
//                                            order, each marked when it carries the selected
//                                            flag, then the number of selected nodes

#include "engine/beat_length.h"
#include "engine/metronome_state.h"
#include "engine/own_click_sounds.h"
#include "engine/working_waves.h"
#include "panel/core/word_mix.h"
#include "sounds/core/count_words.h"
#include "sounds/core/sound_file_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <span>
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

int printOnsets(const Samples& s, std::size_t minSilence) {
    for (std::size_t at : onsets(s, minSilence)) {
        std::cout << at << '\n';
    }
    return 0;
}

// A resampled click begins with a faint ripple whose first non-zero sample moves with the
// click's phase on the new grid. Where its rising edge first reaches `level`, found between
// two samples by a straight line, is the same point of every copy of one click, whatever its
// phase: the distance between two copies is then exact to a fraction of a sample.
int printCrossings(const Samples& s, int level) {
    const std::vector<std::size_t> starts = onsets(s);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t at = starts[k];
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
        std::size_t i = at;
        while (i < end && std::abs(s[i]) < level)
            ++i;
        if (i == end)
            continue;  // a faint ripple, no click
        if (i == at) { // already loud at its first sample: its start was cut
            std::cout << at * 10 << '\n';
            continue;
        }
        const double below = std::abs(s[i - 1]);
        const double above = std::abs(s[i]);
        const double position = static_cast<double>(i - 1) + (level - below) / (above - below);
        std::cout << std::llround(position * 10) << '\n';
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

// The click's state at `tempo` (as the program rounds it), `meter` beats a bar, `tuplet`
// clicks a beat and sound set `set`.
orvalin::MetronomeState clickState(int tempo, int meter, int tuplet, int set) {
    orvalin::MetronomeState state;
    orvalin::applyTempo(state, tempo);
    state.beatsPerMeasure = meter;
    state.subdivision = tuplet;
    state.soundSet = set;
    return state;
}

// Compares `count` beats from the first whole beat of the recording with the program's beat
// buffers. The recording may start at any beat of the measure, so every position is tried; and
// it may start with the subdivision clicks of a beat whose own click was lost, so each of the
// first `tuplet` onsets is tried as the start of a beat.
// With `own`, the player's own accent and click replace the set's.
int checkBeats(const Samples& rec, int tempo, int meter, int tuplet, int set, int level, int count,
               const orvalin::OwnClickSounds* own = nullptr) {
    const orvalin::MetronomeState state = clickState(tempo, meter, tuplet, set);
    orvalin::WorkingWaves waves;
    waves.ownSounds = own;
    orvalin::makewfirst(waves, state, tuplet);

    const auto recorded = onsets(rec);
    if (recorded.empty()) {
        std::cout << "no click in the recording\n";
        return 1;
    }
    int best = -1;
    std::size_t bestStart = 0;
    const std::size_t starts = std::min(recorded.size(), static_cast<std::size_t>(tuplet));
    for (std::size_t start = 0; start < starts; ++start) {
        for (int first = 0; first < std::max(meter, 1); ++first) {
            const int worst = largestDifference(rec, recorded[start],
                                                expectedBeats(state, waves, first, count, level));
            if (worst >= 0 && (best < 0 || worst < best)) {
                best = worst;
                bestStart = recorded[start];
            }
        }
    }
    if (best < 0) {
        std::cout << "recording too short for " << count << " beats\n";
        return 1;
    }
    std::cout << count << " beats from sample " << bestStart << ", largest difference " << best
              << '\n';
    return best <= 1 ? 0 : 1;
}

// Compares the recording with practice in silent bars: `cycles` times `play` bars as the
// program plays them and `mute` bars of zeros of the same length, then one more played bar.
// The recording may begin inside a played bar, so each of the first onsets is tried as the
// first accent.
int checkGaps(const Samples& rec, int tempo, int meter, int set, int level, int play, int mute,
              int cycles) {
    const orvalin::MetronomeState state = clickState(tempo, meter, 1, set);
    orvalin::WorkingWaves waves;
    orvalin::makewfirst(waves, state, 1);

    const Samples bar = expectedBeats(state, waves, 0, meter, level);
    Samples expected;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        for (int b = 0; b < play; ++b)
            expected.insert(expected.end(), bar.begin(), bar.end());
        expected.insert(expected.end(), bar.size() * static_cast<std::size_t>(mute), 0);
    }
    expected.insert(expected.end(), bar.begin(), bar.end());

    const auto recorded = onsets(rec);
    int best = -1;
    std::size_t bestStart = 0;
    const std::size_t tries = std::min(recorded.size(), static_cast<std::size_t>(meter * play + 1));
    for (std::size_t start = 0; start < tries; ++start) {
        const int worst = largestDifference(rec, recorded[start], expected);
        if (worst >= 0 && (best < 0 || worst < best)) {
            best = worst;
            bestStart = recorded[start];
        }
    }
    if (best < 0) {
        std::cout << "recording too short for " << cycles << " cycles\n";
        return 1;
    }
    std::cout << cycles << " cycles of " << play << " played and " << mute
              << " silent bars from sample " << bestStart << ", largest difference " << best
              << '\n';
    return best <= 1 ? 0 : 1;
}

// Compares the recording with beats spelt out one letter each (see the usage above).
int checkMarks(const Samples& rec, int tempo, int meter, int tuplet, int set, int level,
               const std::string& marks, int tries) {
    const orvalin::MetronomeState state = clickState(tempo, meter, tuplet, set);
    orvalin::WorkingWaves waves;
    orvalin::makewfirst(waves, state, tuplet);
    orvalin::WorkingWaves plain;
    orvalin::makewfirst(plain, state, 1);
    const auto scaled = [&](std::span<const std::uint8_t> buffer, Samples& out) {
        for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
            const auto raw = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(buffer[i] | (buffer[i + 1] << 8)));
            out.push_back(static_cast<std::int16_t>(std::lround(raw * (level / 65535.0))));
        }
    };

    const auto recorded = onsets(rec);
    int best = -1;
    std::size_t bestStart = 0;
    std::size_t bestFrom = 0;
    for (std::size_t from = 0; from < std::min(marks.size(), static_cast<std::size_t>(tries));
         ++from) {
        Samples expected;
        for (std::size_t beat = from; beat < marks.size(); ++beat) {
            switch (marks[beat]) {
            case 'A':
            case 'N':
                scaled(waves.beatBuffer(marks[beat] == 'A', state.beatBytes), expected);
                break;
            case 'P':
                scaled(plain.beatBuffer(false, state.beatBytes), expected);
                break;
            default:
                expected.insert(expected.end(), static_cast<std::size_t>(state.beatBytes / 2), 0);
                break;
            }
        }
        for (std::size_t start = 0; start < std::min<std::size_t>(recorded.size(), 3); ++start) {
            const int worst = largestDifference(rec, recorded[start], expected);
            if (worst >= 0 && (best < 0 || worst < best)) {
                best = worst;
                bestStart = recorded[start];
                bestFrom = from;
            }
        }
    }
    if (best < 0) {
        std::cout << "recording too short for " << marks.size() << " beats\n";
        return 1;
    }
    std::cout << marks.substr(bestFrom) << " from sample " << bestStart << ", largest difference "
              << best << '\n';
    return best <= 1 ? 0 : 1;
}

int measureTone(const Samples& s) {
    // Measure inside the tone only, a quarter of a second away from its start and its end: the
    // sound server may drop or rewrite the first moments of a new stream.
    const auto sounding = [](std::int16_t v) { return v != 0; };
    const auto toneStart =
        static_cast<std::size_t>(std::find_if(s.begin(), s.end(), sounding) - s.begin());
    const auto toneEnd =
        static_cast<std::size_t>(s.rend() - std::find_if(s.rbegin(), s.rend(), sounding));
    const std::size_t margin = 11025;
    if (toneEnd < toneStart + 2 * margin + 44100) {
        std::cout << "the tone lasts less than a second and a half\n";
        return 1;
    }
    const std::size_t from = toneStart + margin;
    const std::size_t to = toneEnd - margin;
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
    // A 440 Hz sine crosses zero between two samples or on one, never stays there: three zero
    // samples in a row inside the tone mean the loop left a gap.
    std::size_t gaps = 0;
    std::size_t zeros = 0;
    for (std::size_t i = firstRise; i < lastRise; ++i) {
        zeros = s[i] == 0 ? zeros + 1 : 0;
        if (zeros == 3) {
            ++gaps;
        }
    }
    // Where the last sound ends and how long the recording goes on after it.
    std::size_t last = s.size();
    while (last > 0 && s[last - 1] == 0) {
        --last;
    }
    std::cout << "peak " << peak << " frequency " << hz << " gaps " << gaps << " silence-after "
              << s.size() - last << '\n';
    return 0;
}

// A node of a message tree file as far as the check needs it.
struct StoredNode {
    int depth = 0;
    int checkState = 0;
    int flags = 0;
    std::string caption;
    std::vector<StoredNode> children;
};

class TreeFile {
  public:
    explicit TreeFile(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    // Reads a version-2 file: the 16-byte header, then one node chunk per category.
    bool read(std::vector<StoredNode>& categories) {
        static constexpr unsigned char kMagic[] = {0x45, 0x20, 0x56, 0x00, 0x54, 0x00,
                                                   0x02, 0x00, 0x20, 0x00, 0x46, 0x20};
        if (bytes_.size() < 16 ||
            !std::equal(std::begin(kMagic), std::end(kMagic), bytes_.begin())) {
            return false;
        }
        const std::uint32_t count = u32(12);
        std::size_t at = 16;
        for (std::uint32_t i = 0; i < count; ++i) {
            StoredNode node;
            if (!readNode(at, 1, node)) {
                return false;
            }
            categories.push_back(std::move(node));
        }
        return at == bytes_.size();
    }

  private:
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
                                          bytes_[at + 3] << 24);
    }

    // One node chunk: a base chunk (body and children), a user chunk, maybe a caption chunk.
    bool readNode(std::size_t& at, int depth, StoredNode& node) {
        if (depth > 2 || at + 8 > bytes_.size() || u32(at) != 1) {
            return false;
        }
        const std::size_t end = at + 8 + u32(at + 4);
        at += 8;
        node.depth = depth;
        while (at < end) {
            if (at + 8 > end) {
                return false;
            }
            const std::uint32_t type = u32(at);
            const std::size_t size = u32(at + 4);
            const std::size_t body = at + 8;
            if (body + size > end) {
                return false;
            }
            if (type == 2) {
                if (size < 17) {
                    return false;
                }
                const std::uint32_t children = u32(body);
                node.flags = bytes_[body + 8] | bytes_[body + 9] << 8;
                node.checkState = bytes_[body + 11];
                std::size_t child = body + 17;
                for (std::uint32_t i = 0; i < children; ++i) {
                    StoredNode next;
                    if (!readNode(child, depth + 1, next)) {
                        return false;
                    }
                    node.children.push_back(std::move(next));
                }
                if (child != body + size) {
                    return false;
                }
            } else if (type == 3) {
                for (std::size_t i = body; i + 1 < body + size; i += 2) {
                    appendUtf8(node.caption, bytes_[i] | bytes_[i + 1] << 8);
                }
            }
            at = body + size;
        }
        return at == end;
    }

    static void appendUtf8(std::string& out, unsigned unit) {
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            out.push_back(static_cast<char>(0xC0 | unit >> 6));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | unit >> 12));
            out.push_back(static_cast<char>(0x80 | (unit >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }

    std::vector<unsigned char> bytes_;
};

// The active messages are the checked messages of the checked categories, in tree order.
int printTree(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::vector<StoredNode> categories;
    if (!TreeFile(std::move(bytes)).read(categories)) {
        std::cout << "not a well-formed message tree file\n";
        return 1;
    }
    constexpr int kChecked = 2;
    constexpr int kSelectedFlag = 0x0100;
    int selected = 0;
    int active = 0;
    for (const StoredNode& category : categories) {
        selected += (category.flags & kSelectedFlag) != 0 ? 1 : 0;
        for (const StoredNode& message : category.children) {
            const bool isSelected = (message.flags & kSelectedFlag) != 0;
            selected += isSelected ? 1 : 0;
            if (category.checkState == kChecked && message.checkState == kChecked) {
                std::cout << ++active << '\t' << message.caption << (isSelected ? "\tselected" : "")
                          << '\n';
            }
        }
    }
    std::cout << "selected nodes: " << selected << '\n';
    return 0;
}

// The hit of the end-to-end listening test: 40 ms of seeded noise falling away quickly, a
// sound no click of the program resembles.
Samples hitSound() {
    Samples hit(1764);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < hit.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) - 0.5;
        hit[i] = static_cast<std::int16_t>(std::lround(
            2.0 * 12000.0 * noise * std::exp(-static_cast<double>(i) / (0.008 * 44100.0))));
    }
    return hit;
}

int writeHitTrack(const std::string& path, int count, int period) {
    // The silence first: a stream that starts makes the sound server rewrite what it had mixed
    // ahead, and its monitor may hear that moment twice.
    constexpr std::ptrdiff_t kLead = 44100;
    const Samples hit = hitSound();
    Samples track(static_cast<std::size_t>(kLead) +
                      static_cast<std::size_t>(count - 1) * static_cast<std::size_t>(period) +
                      hit.size() + 4410,
                  0);
    for (int k = 0; k < count; ++k)
        std::copy(hit.begin(), hit.end(),
                  track.begin() + kLead + static_cast<std::ptrdiff_t>(k) * period);
    std::ofstream out(path, std::ios::binary);
    for (const std::int16_t v : track) {
        const auto u = static_cast<std::uint16_t>(v);
        out.put(static_cast<char>(u & 0xff));
        out.put(static_cast<char>(u >> 8));
    }
    return out ? 0 : 1;
}

int writeNoise(const std::string& path, int seconds) {
    std::minstd_rand random(7);
    std::uniform_int_distribution<int> level(-180, 180); // about -50 dBFS
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < seconds * 44100; ++i) {
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(level(random)));
        out.put(static_cast<char>(u & 0xff));
        out.put(static_cast<char>(u >> 8));
    }
    return out ? 0 : 1;
}

// Hits are where the recording correlates best with the hit's own samples; clicks are the
// sounds after silence that lie on one grid of BEAT samples (the hits fall off it).
int printHitOffsets(const Samples& s, std::size_t beat) {
    const Samples hit = hitSound();
    double energy = 0;
    for (const std::int16_t v : hit)
        energy += static_cast<double>(v) * v;
    std::vector<double> correlation(s.size() > hit.size() ? s.size() - hit.size() : 0, 0.0);
    for (std::size_t p = 0; p < correlation.size(); ++p) {
        if (s[p] == 0 && s[p + 1] == 0)
            continue;
        double sum = 0;
        for (std::size_t i = 0; i < hit.size(); ++i)
            sum += static_cast<double>(s[p + i]) * hit[i];
        correlation[p] = sum;
    }
    std::vector<std::size_t> hits;
    constexpr std::size_t kApart = 2000;
    for (std::size_t p = 0; p < correlation.size(); ++p) {
        if (correlation[p] < 0.6 * energy)
            continue;
        const std::size_t from = p > kApart ? p - kApart : 0;
        const std::size_t to = std::min(correlation.size(), p + kApart);
        if (std::max_element(correlation.begin() + static_cast<std::ptrdiff_t>(from),
                             correlation.begin() + static_cast<std::ptrdiff_t>(to)) -
                correlation.begin() ==
            static_cast<std::ptrdiff_t>(p))
            hits.push_back(p);
    }
    const std::vector<std::size_t> starts = onsets(s);
    std::size_t phase = 0;
    std::size_t best = 0;
    // A recording resampled from another rate (PipeWire's 48 kHz) may place a click one sample
    // off the grid.
    const auto onGrid = [beat](std::size_t a, std::size_t b) {
        const std::size_t rest = (b > a ? b - a : a - b) % beat;
        return rest <= 1 || rest + 1 >= beat;
    };
    for (const std::size_t a : starts) {
        std::size_t votes = 0;
        for (const std::size_t b : starts)
            votes += onGrid(a, b) ? 1 : 0;
        if (votes > best) {
            best = votes;
            phase = a;
        }
    }
    if (best < 3) {
        std::cerr << "no click grid found\n";
        return 1;
    }
    std::size_t first = phase;
    for (const std::size_t a : starts)
        if (a < first && onGrid(a, phase))
            first = a;
    for (const std::size_t p : hits) {
        const double beats =
            (static_cast<double>(p) - static_cast<double>(first)) / static_cast<double>(beat);
        const long nearest = std::lround(beats);
        const double click =
            static_cast<double>(first) + static_cast<double>(nearest * static_cast<long>(beat));
        std::cout << nearest << ' ' << (static_cast<double>(p) - click) / 44.1 << '\n';
    }
    return 0;
}

// The player's own accent and click as the program plays them: each file decoded and
// converted as the program does it.
int checkOwnBeats(const Samples& rec, int tempo, int meter, int level, int count,
                  const std::string& accentFile, const std::string& clickFile) {
    orvalin::OwnClickSounds own;
    for (const auto& [file, image] :
         {std::pair{accentFile, &own.accentImage}, std::pair{clickFile, &own.beatImage}}) {
        const orvalin::SoundFileResult decoded = orvalin::decodeSoundFile(file);
        if (decoded.problem != orvalin::SoundFileProblem::None) {
            std::cout << file << " "
                      << orvalin::describeSoundFileProblem(decoded.problem, decoded.error) << '\n';
            return 1;
        }
        *image = orvalin::clickImage(decoded.sound.samples);
    }
    return checkBeats(rec, tempo, meter, 1, 1, level, count, &own);
}

// Counting aloud in the count-in and the bars, from a start from silence: beat b of the
// recording (from its first click on) is the plain click (in the count-in), the accent or the
// ordinary beat, with the word for b % meter + 1 mixed over it.
int checkVoice(const Samples& rec, int tempo, int meter, int set, int level,
               const std::string& wordsPath, int countInBars, int count) {
    std::ifstream in(wordsPath, std::ios::binary);
    const std::vector<std::uint8_t> stream((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const auto words = orvalin::readCountWords(stream);
    if (!words || words->empty()) {
        std::cout << "no words in " << wordsPath << '\n';
        return 1;
    }
    const orvalin::MetronomeState state = clickState(tempo, meter, 1, set);
    orvalin::WorkingWaves waves;
    orvalin::makewfirst(waves, state, 1);
    const auto beatSamples = static_cast<std::size_t>(state.beatBytes / 2);
    const int countIn = countInBars * meter;
    const auto scaled = [&](std::span<const std::uint8_t> buffer) {
        Samples out;
        for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
            const auto raw = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(buffer[i] | (buffer[i + 1] << 8)));
            out.push_back(static_cast<std::int16_t>(std::lround(raw * (level / 65535.0))));
        }
        return out;
    };

    const auto recorded = onsets(rec);
    if (recorded.empty() ||
        recorded.front() + beatSamples * static_cast<std::size_t>(countIn + count) > rec.size()) {
        std::cout << "recording too short for " << count << " beats\n";
        return 1;
    }
    const std::size_t start = recorded.front();
    int worst = 0;
    std::size_t latest = 0; // the latest first difference from the click alone, in a beat
    for (int beat = 0; beat < countIn + count; ++beat) {
        const bool accent = beat >= countIn && beat % meter == 0;
        // With one click a beat, the count-in's plain click is the ordinary beat.
        const auto click = waves.beatBuffer(accent, state.beatBytes);
        std::vector<std::uint8_t> said(click.begin(), click.end());
        orvalin::mixWord(said, words->word(beat % meter + 1));
        const Samples alone = scaled(click);
        const Samples expected = scaled(said);
        const std::size_t at = start + beatSamples * static_cast<std::size_t>(beat);
        std::size_t first = beatSamples;
        for (std::size_t i = 0; i < beatSamples; ++i) {
            worst = std::max(worst, std::abs(rec[at + i] - expected[i]));
            if (first == beatSamples && std::abs(rec[at + i] - alone[i]) > 1)
                first = i;
        }
        latest = std::max(latest, first);
    }
    std::cout << countIn << " count-in and " << count << " counted beats from sample " << start
              << ", largest difference " << worst << ", every word from sample " << latest
              << " of its beat\n";
    return worst <= 1 && latest == 0 ? 0 : 1;
}

// A 48 kHz stereo 16-bit WAV file of a decaying tone of `hz` that starts at its peak (so the
// recording shows where it starts), 0.2 s long, louder on the left.
int writeStereoWav(const std::string& path, int hz) {
    constexpr int kRate = 48000;
    constexpr int kFrames = kRate / 5;
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    bytes += "RIFF";
    put(36 + kFrames * 4, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(kRate, 4);
    put(kRate * 4, 4);
    put(4, 2);
    put(16, 2);
    bytes += "data";
    put(kFrames * 4, 4);
    for (int i = 0; i < kFrames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = std::exp(-t * 30) * std::cos(2 * 3.14159265358979 * hz * t);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 24000))), 2);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 12000))), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "onsets") {
        return printOnsets(readRecording(args[1]),
                           args.size() == 3 ? std::stoul(args[2]) : std::size_t{2000});
    }
    if (args.size() == 3 && args[0] == "crossings") {
        return printCrossings(readRecording(args[1]), std::stoi(args[2]));
    }
    if (args.size() == 8 && args[0] == "beats") {
        return checkBeats(readRecording(args[1]), std::stoi(args[2]), std::stoi(args[3]),
                          std::stoi(args[4]), std::stoi(args[5]), std::stoi(args[6]),
                          std::stoi(args[7]));
    }
    if (args.size() == 9 && args[0] == "gaps") {
        return checkGaps(readRecording(args[1]), std::stoi(args[2]), std::stoi(args[3]),
                         std::stoi(args[4]), std::stoi(args[5]), std::stoi(args[6]),
                         std::stoi(args[7]), std::stoi(args[8]));
    }
    if (args.size() == 9 && args[0] == "marks") {
        return checkMarks(readRecording(args[1]), std::stoi(args[2]), std::stoi(args[3]),
                          std::stoi(args[4]), std::stoi(args[5]), std::stoi(args[6]), args[7],
                          std::stoi(args[8]));
    }
    if (args.size() == 2 && args[0] == "tone") {
        return measureTone(readRecording(args[1]));
    }
    if (args.size() == 4 && args[0] == "hittrack") {
        return writeHitTrack(args[1], std::stoi(args[2]), std::stoi(args[3]));
    }
    if (args.size() == 3 && args[0] == "noise") {
        return writeNoise(args[1], std::stoi(args[2]));
    }
    if (args.size() == 3 && args[0] == "hitoffsets") {
        return printHitOffsets(readRecording(args[1]), std::stoul(args[2]));
    }
    if (args.size() == 8 && args[0] == "ownbeats") {
        return checkOwnBeats(readRecording(args[1]), std::stoi(args[2]), std::stoi(args[3]),
                             std::stoi(args[4]), std::stoi(args[5]), args[6], args[7]);
    }
    if (args.size() == 9 && args[0] == "voice") {
        return checkVoice(readRecording(args[1]), std::stoi(args[2]), std::stoi(args[3]),
                          std::stoi(args[4]), std::stoi(args[5]), args[6], std::stoi(args[7]),
                          std::stoi(args[8]));
    }
    if (args.size() == 3 && args[0] == "stereowav") {
        return writeStereoWav(args[1], std::stoi(args[2]));
    }
    if (args.size() == 2 && args[0] == "tree") {
        return printTree(args[1]);
    }
    std::cerr
        << "usage: analyse onsets FILE [SILENCE] | crossings FILE LEVEL | beats FILE TEMPO METER "
           "TUPLET SET LEVEL "
           "COUNT | gaps FILE TEMPO METER SET LEVEL PLAY MUTE CYCLES | marks FILE TEMPO METER "
           "TUPLET SET LEVEL MARKS TRIES | ownbeats FILE TEMPO METER LEVEL COUNT ACCENT CLICK | "
           "voice FILE TEMPO METER SET LEVEL WORDS COUNTIN COUNT | "
           "stereowav FILE HZ | tone FILE | hittrack FILE "
           "COUNT "
           "PERIOD | hitoffsets FILE BEAT | tree FILE\n";
    return 2;
}
