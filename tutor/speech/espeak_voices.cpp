// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/speech/espeak_voices.h"

#include <algorithm>
#include <espeak-ng/speak_lib.h>
#include <string_view>

namespace orvalin {
namespace {

// Voices of the mbrola family need a separate synthesiser that is rarely installed; choosing
// one fails, so they are not offered.
bool isMbrolaVoice(const espeak_VOICE& voice) {
    return voice.identifier != nullptr && std::string_view(voice.identifier).starts_with("mb/");
}

} // namespace

std::vector<std::string> espeakVoiceNames() {
    std::vector<std::string> names;
    const espeak_VOICE** listed = espeak_ListVoices(nullptr);
    for (std::size_t i = 0; listed != nullptr && listed[i] != nullptr; ++i) {
        const espeak_VOICE& voice = *listed[i];
        if (voice.name == nullptr || *voice.name == '\0' || isMbrolaVoice(voice))
            continue;
        names.emplace_back(voice.name);
    }
    // The library's own order depends on its data files; the user sees the names sorted.
    std::stable_sort(names.begin(), names.end());
    return names;
}

} // namespace orvalin
