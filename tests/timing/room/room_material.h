// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orvalin::room {

/// One instrument's note, rendered from a General MIDI soundfont (make_room_material.sh).
struct Note {
    std::string name;
    std::vector<float> samples; ///< 44.1 kHz mono, -1..1
    /// Where the note starts: its first sample that reaches a tenth of the peak of its attack
    /// (the loudest sample of its first 50 ms). Before it the note is silence or a
    /// whisper no player hears as the note.
    std::size_t onset = 0;
    float attackPeak = 0.0f;
};

/// The notes listed in `folder`/index.txt; empty when the folder has none.
std::vector<Note> loadNotes(const std::string& folder);

} // namespace orvalin::room
