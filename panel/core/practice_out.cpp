// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/core/practice_out.h"

namespace orvalin {

bool PracticeOut::write(const std::uint8_t* data, std::size_t bytes) {
    if (bytes == 0)
        return device_.write(data, bytes);
    if (!plan_.currentBeatSounds()) {
        if (silence_.size() < bytes)
            silence_.assign(bytes, 0);
        data = silence_.data();
    }
    if (!device_.write(data, bytes))
        return false;
    plan_.advance();
    return true;
}

} // namespace orvalin
