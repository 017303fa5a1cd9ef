// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/timing/room/room_material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace orvalin::room {
namespace {

// Reads raw 16-bit notes named in an index and measures where each one audibly starts and how loud
// its attack is, so that the bench can place and scale it. This window is 2205 samples, or 50 ms
// at 44.1 kHz.
constexpr std::size_t kAttackSamples = 44100 / 20;
constexpr float kOnsetFraction = 0.1f;

Note readNote(const std::string& folder, const std::string& name) {
    Note note;
    note.name = name;
    std::ifstream in(folder + "/" + name + ".raw", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    note.samples.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < note.samples.size(); ++i) {
        // The low byte must be unsigned, or its sign would spill into the high byte when they are
        // joined. The bytes 00 80 give -32768, hence -1.0.
        const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        note.samples[i] = static_cast<float>(static_cast<std::int16_t>(low | high << 8)) / 32768.0f;
    }
    // Leading silence is skipped first so that it does not use up the attack window.
    const auto first =
        std::find_if(note.samples.begin(), note.samples.end(), [](float s) { return s != 0.0f; });
    const auto attackEnd =
        first + std::min<std::ptrdiff_t>(kAttackSamples, note.samples.end() - first);
    for (auto s = first; s != attackEnd; ++s)
        note.attackPeak = std::max(note.attackPeak, std::abs(*s));
    const auto onset = std::find_if(
        first, attackEnd, [&](float s) { return std::abs(s) >= kOnsetFraction * note.attackPeak; });
    note.onset = static_cast<std::size_t>(onset - note.samples.begin());
    return note;
}

} // namespace

std::vector<Note> loadNotes(const std::string& folder) {
    std::vector<Note> notes;
    std::ifstream index(folder + "/index.txt");
    for (std::string name; std::getline(index, name);)
        if (!name.empty())
            notes.push_back(readNote(folder, name));
    // Drops silent notes and names whose file gave no samples: both keep a peak of 0, by which
    // runScenario would divide.
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [](const Note& n) { return n.attackPeak <= 0.0f; }),
                notes.end());
    return notes;
}

} // namespace orvalin::room
