// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/nice_settings.h"

namespace orvalin {

// settings_ keeps a reference to host_, so host_ must stay declared before it.
NiceSettings::NiceSettings(QObject& window, std::span<const std::string_view> storedProps)
    : QObject(&window), host_(window), settings_(host_, storedProps) {
    setObjectName(QStringLiteral("NiceSettings1"));
}

} // namespace orvalin
