// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace orvalin {

/// Runs `work` once, from the event loop, right after `window` (a shown top-level window) was
/// first exposed and painted. Start-up work that the window's first picture does not need
/// waits for this, so the window is on screen first. Work that is needed sooner must also be
/// done on first use: if the window is never exposed, `work` never runs.
void runAfterFirstExpose(QWidget& window, std::function<void()> work);

} // namespace orvalin
