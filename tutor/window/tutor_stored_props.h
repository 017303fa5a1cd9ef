// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace orvalin {

/// The tutor window's settings file and the property paths its settings object stores, in
/// order. Several name components the tutor window does not have (the "form1." ones name a
/// component "form1" of the tutor window); those are never written and are skipped when read.
inline constexpr std::string_view kTutorSettingsFile = "tsettings.ini";
inline constexpr auto kTutorStoredProps = std::to_array<std::string_view>({
    "suicombobox1.itemindex",
    "suicombobox2.itemindex",
    "suicombobox3.itemindex",
    "suicombobox4.itemindex",
    "suispinedit1.value",
    "suispinedit2.value",
    "panel2.color",
    "panel2.borderwidth",
    "suicheckbox1.checked",
    "suicheckbox2.checked",
    "label21.caption",
    "label24.caption",
    "form1.vrcounter1.value",
    "form1.vrcounter2.value",
    "form1.vrcounter3.value",
    "form1.vrcounter4.value",
    "form1.vrcounter5.value",
    "form1.image5.height",
});

} // namespace orvalin
