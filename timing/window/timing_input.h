// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvalin {

/// A sound source the timing window offers to listen through.
struct TimingInput {
    QString name;        ///< the sound server's name of the source, what is chosen and kept
    QString description; ///< what the user reads; the name when empty
};

} // namespace orvalin
