// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvalin {

/// Makes the main panel readable and drivable by screen readers: the panel becomes a window
/// whose children are its items (panel_items.h), each with its role, label, state, value and
/// actions. Installs a factory with QAccessible; Qt asks it only once an assistive technology
/// is listening, so nothing of it runs in a session without one. Installing twice is harmless.
void installPanelAccessibility();

} // namespace orvalin
