// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orvalin {

/// The names of the voices an initialised espeak-ng offers, in the order the tutor lists them
/// (sorted by name; the mbrola family left out). The tutor stores its choice as an index into
/// this list, and the word maker finds the same voice by it.
std::vector<std::string> espeakVoiceNames();

} // namespace orvalin
