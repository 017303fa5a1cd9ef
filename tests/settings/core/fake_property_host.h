// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/core/property_host.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvalin::testing {

/// A window for the settings object without Qt: components holding whole-number or text
/// properties, names compared without regard to case. Records every write in order.
class FakePropertyHost final : public PropertyHost {
  public:
    struct Property {
        std::string value;
        bool isNumber = true;
        std::int64_t lowest = 0;
        std::int64_t highest = 0;
    };

    explicit FakePropertyHost(std::string section) : section_(std::move(section)) {}

    void addNumber(const std::string& component, const std::string& property, std::int64_t value,
                   std::int64_t lowest = INT32_MIN, std::int64_t highest = INT32_MAX);
    void addText(const std::string& component, const std::string& property, std::string value);
    /// The current value of a property, as text.
    std::string get(const std::string& component, const std::string& property) const;

    std::string sectionName() const override { return section_; }
    bool hasComponent(std::string_view component) const override;
    std::optional<std::string> readProperty(std::string_view component,
                                            std::string_view property) const override;
    bool writeProperty(std::string_view component, std::string_view property,
                       std::string_view text) override;

    /// "component.property=value" for each successful write, in order.
    std::vector<std::string> writes;

  private:
    std::string section_;
    std::map<std::string, std::map<std::string, Property>> components_; // lower-case names
};

/// Fake hosts with the design values of the two windows' stored properties.
FakePropertyHost makeFakeMainPanel();
FakePropertyHost makeFakeTutorWindow();

} // namespace orvalin::testing
