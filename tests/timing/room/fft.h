// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <span>

namespace orvalin::room {

/// An in-place radix-2 FFT of a power-of-two length; the inverse is scaled by 1/n.
void fft(std::span<std::complex<double>> values, bool inverse);

} // namespace orvalin::room
