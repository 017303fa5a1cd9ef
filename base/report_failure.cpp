// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/report_failure.h"

#include <cstdio>
#include <exception>

namespace orvalin {

// Rethrows the exception being handled to learn its type; with none, the bare throw ends the
// process through std::terminate.
void reportFailure(const char* step) noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvalin: %s failed: %s\n", step, e.what());
    } catch (...) {
        std::fprintf(stderr, "orvalin: %s failed\n", step);
    }
}

} // namespace orvalin
