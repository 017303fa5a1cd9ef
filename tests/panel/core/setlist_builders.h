// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/core/setlist.h"

namespace orvalin::testing {

/// Settings for a test; designated initializers would have to name every member.
inline SetlistSettings settingsOf(int tempo, int meter = 1, int tuplet = 1, int sound = 1,
                                  PracticeSettings practice = {}) {
    SetlistSettings s;
    s.tempo = tempo;
    s.meter = meter;
    s.tuplet = tuplet;
    s.sound = sound;
    s.practice = practice;
    return s;
}

inline SetlistEntry entryOf(const char* name, SetlistSettings settings = {}) {
    SetlistEntry entry;
    entry.name = name;
    entry.settings = settings;
    return entry;
}

} // namespace orvalin::testing
