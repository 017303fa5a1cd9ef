// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orvalin {

/// The player's own click sounds as the settings keep them: whether they are used, and the
/// names of the chosen files in the data folder's sounds/ folder (empty: none chosen).
struct OwnSoundChoice {
    bool use = false;
    std::string accent;
    std::string click;

    bool operator==(const OwnSoundChoice&) const = default;
};

} // namespace orvalin
