// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

/// Prints one line on stderr saying which step failed and, for a std::exception, its message,
/// so that a swallowed failure still leaves a trace for a bug report. Call it only from a
/// catch block: it reads the exception being handled.
void reportFailure(const char* step) noexcept;

} // namespace orvalin
