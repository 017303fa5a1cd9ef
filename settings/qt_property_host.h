// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/core/property_host.h"

class QObject;

namespace orvalin {

/// Shows a window's named child objects (at any depth) and their Q_PROPERTYs to its settings
/// object. Object and property names compare without regard to case. Stored types: whole
/// numbers (written in decimal), bool (True or False), QString (unchanged) and enumerations
/// declared with Q_ENUM (by name); properties of other types are not stored.
class QtPropertyHost final : public PropertyHost {
  public:
    explicit QtPropertyHost(QObject& window) : window_(window) {}

    /// The window's object name.
    std::string sectionName() const override;
    bool hasComponent(std::string_view component) const override;
    std::optional<std::string> readProperty(std::string_view component,
                                            std::string_view property) const override;
    bool writeProperty(std::string_view component, std::string_view property,
                       std::string_view text) override;

  private:
    QObject* findComponent(std::string_view component) const;

    QObject& window_;
};

} // namespace orvalin
