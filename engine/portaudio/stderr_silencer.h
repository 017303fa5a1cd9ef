// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

/// Sends the process's stderr to /dev/null while it lives. The audio libraries print dozens
/// of probing messages (missing cards, no JACK server) while they look for devices; the
/// program reports a failed open in one line of its own instead.
class StderrSilencer {
  public:
    StderrSilencer();
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

  private:
    int saved_ = -1;
};

} // namespace orvalin
