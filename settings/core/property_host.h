// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvalin {

/// A window as its settings object sees it: a name (the INI section), components found by
/// name, and their properties read and written as text. Names compare without regard to case;
/// the empty component name stands for the window itself. All text is UTF-8.
class PropertyHost {
  public:
    virtual ~PropertyHost() = default;

    virtual std::string sectionName() const = 0;

    virtual bool hasComponent(std::string_view component) const = 0;

    /// The property's value as text; absent when the component has no such readable property
    /// of a type that can be stored.
    virtual std::optional<std::string> readProperty(std::string_view component,
                                                    std::string_view property) const = 0;

    /// Sets the property from text through its normal setter. Returns false, changing
    /// nothing, when there is no such writable property, or the text does not convert to the
    /// property's type or lies outside its range.
    virtual bool writeProperty(std::string_view component, std::string_view property,
                               std::string_view text) = 0;
};

} // namespace orvalin
