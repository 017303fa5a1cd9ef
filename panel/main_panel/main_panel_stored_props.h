// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace orvalin {

/// The main panel's settings file and the property paths its settings object stores, in order.
inline constexpr std::string_view kMainPanelSettingsFile = "msettings.ini";
inline constexpr auto kMainPanelStoredProps =
    std::to_array<std::string_view>({"vrcounter1.value", "vrcounter2.value", "vrcounter3.value",
                                     "vrcounter4.value", "vrcounter5.value"});

} // namespace orvalin
