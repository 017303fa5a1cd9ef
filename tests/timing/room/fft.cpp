// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/timing/room/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace orvalin::room {

// Transforms the values in place: it first reorders them by bit-reversed index, then joins ever
// longer blocks in pairs until one block spans the whole input. The inverse differs only in the
// sign of the angle and the final division.
void fft(std::span<std::complex<double>> a, bool inverse) {
    const std::size_t n = a.size();
    // Here j counts upwards with its bits mirrored; for n = 8 it runs 4, 2, 6, 1, 5, 3, 7.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle =
            2.0 * std::numbers::pi / static_cast<double>(length) * (inverse ? 1.0 : -1.0);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse)
        for (auto& value : a)
            value /= static_cast<double>(n);
}

} // namespace orvalin::room
