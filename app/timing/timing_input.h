// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>

namespace orvalin {

/// An input the player can be heard through: the sound server's source name and what the
/// server calls it.
struct TimingInput {
    QString name;
    QString description;

    bool operator==(const TimingInput&) const = default;
};

} // namespace orvalin

Q_DECLARE_METATYPE(orvalin::TimingInput)
