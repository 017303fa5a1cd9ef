// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orvalin::testing {

/// The kind of test sound file to write.
struct Source {
    int format;   ///< libsndfile's major format | subtype
    int rate;     ///< Hz
    int channels; ///< the sound is on the first channel; the others are silent
};

/// Writes a sound file with libsndfile, its first channel holding `channel0`; fails the test
/// when libsndfile cannot.
void writeSoundFile(const std::string& path, const Source& source,
                    const std::vector<float>& channel0);

/// A 1 kHz sine of `amplitude` lasting `seconds`, sampled at `rate`.
std::vector<float> sine(int rate, double seconds, double amplitude);

} // namespace orvalin::testing
