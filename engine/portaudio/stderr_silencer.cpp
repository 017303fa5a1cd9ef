// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/portaudio/stderr_silencer.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace orvalin {

// Redirects the descriptor itself, so library output that bypasses stdio is silenced too; saved_
// keeps a duplicate for the destructor to restore.
StderrSilencer::StderrSilencer() {
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0)
        ::dup2(null, STDERR_FILENO);
    ::close(null);
}

StderrSilencer::~StderrSilencer() {
    if (saved_ < 0)
        return;
    // Text still buffered must go to /dev/null before stderr returns.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

} // namespace orvalin
