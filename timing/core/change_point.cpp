// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing/core/change_point.h"

#include <cmath>
#include <limits>

namespace orvalin {
namespace {

// Tries each allowed split of the window and scores it as each part's length times the logarithm
// of its variance, the lowest sum winning. Running sums keep a step cheap: the left part gains one
// sample and the right part is the total minus the left. The floor also replaces a zero, slightly
// negative or NaN variance before it reaches the logarithm.
double variance(double sum, double squares, double count, double floor) {
    const double mean = sum / count;
    const double v = squares / count - mean * mean;
    return v > floor ? v : floor;
}

} // namespace

std::size_t varianceChangePoint(std::span<const float> window, std::size_t minPart,
                                double varianceFloor) {
    const std::size_t n = window.size();
    // With empty parts allowed, variance would divide by zero and the last pass would read
    // window[n].
    if (minPart == 0)
        minPart = 1;
    if (n < 2 * minPart)
        return 0;
    double totalSum = 0.0;
    double totalSquares = 0.0;
    for (const float x : window) {
        totalSum += x;
        totalSquares += double{x} * x;
    }
    double leftSum = 0.0;
    double leftSquares = 0.0;
    for (std::size_t i = 0; i < minPart; ++i) {
        leftSum += window[i];
        leftSquares += double{window[i]} * window[i];
    }
    std::size_t best = minPart;
    double bestScore = std::numeric_limits<double>::infinity();
    // k is both the left part's length and the right part's first index: 20 samples with minPart 8
    // try 8 to 12.
    for (std::size_t k = minPart; k + minPart <= n; ++k) {
        const auto left = static_cast<double>(k);
        const auto right = static_cast<double>(n - k);
        const double score =
            left * std::log(variance(leftSum, leftSquares, left, varianceFloor)) +
            right * std::log(variance(totalSum - leftSum, totalSquares - leftSquares, right,
                                      varianceFloor));
        if (score < bestScore) {
            bestScore = score;
            best = k;
        }
        // Sample k moves left only after scoring, because at split k it still belongs to the right
        // part.
        leftSum += window[k];
        leftSquares += double{window[k]} * window[k];
    }
    return best;
}

} // namespace orvalin
