// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvalin {

/// The context number of the help file's main topic: the main panel's Help button and menu
/// ask for it, and the help file's context map sends it to the main page.
inline constexpr std::uint32_t kMainHelpContext = 200;

} // namespace orvalin
