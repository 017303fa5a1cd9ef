// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_property_host.h"

#include "settings/core/whole_number.h"

#include <algorithm>
#include <cctype>

namespace orvalin::testing {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

// Adding a name again, in whatever case, replaces the earlier property. The first value is not
// checked against the range; only writeProperty() enforces it.
void FakePropertyHost::addNumber(const std::string& component, const std::string& property,
                                 std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    components_[lower(component)][lower(property)] = {std::to_string(value), true, lowest, highest};
}

void FakePropertyHost::addText(const std::string& component, const std::string& property,
                               std::string value) {
    // The two limits are unused for text, as writeProperty() looks at them only when isNumber is
    // set.
    components_[lower(component)][lower(property)] = {std::move(value), false, 0, 0};
}

std::string FakePropertyHost::get(const std::string& component, const std::string& property) const {
    // at() throws std::out_of_range for an unknown name, so a misspelt name in a test fails loudly
    // instead of reading as empty.
    return components_.at(lower(component)).at(lower(property)).value;
}

bool FakePropertyHost::hasComponent(std::string_view component) const {
    // The empty name stands for the window itself and is always present, even when no property was
    // added under it.
    return component.empty() || components_.contains(lower(component));
}

std::optional<std::string> FakePropertyHost::readProperty(std::string_view component,
                                                          std::string_view property) const {
    const auto found = components_.find(lower(component));
    if (found == components_.end() || !found->second.contains(lower(property))) {
        return std::nullopt;
    }
    return found->second.at(lower(property)).value;
}

bool FakePropertyHost::writeProperty(std::string_view component, std::string_view property,
                                     std::string_view text) {
    const auto found = components_.find(lower(component));
    if (found == components_.end() || !found->second.contains(lower(property))) {
        return false;
    }
    Property& target = found->second.at(lower(property));
    if (target.isNumber) {
        const auto number = parseWholeNumber(text);
        // A number that cannot be read or lies outside the range is refused before anything
        // changes: the old value stays and no write is recorded.
        if (!number || *number < target.lowest || *number > target.highest) {
            return false;
        }
        // Storing the parsed number gives get() and the write record one decimal spelling,
        // whatever form the text had.
        target.value = std::to_string(*number);
    } else {
        target.value = text;
    }
    // The names are recorded as the caller spelt them, not in the lower case used for the lookup.
    writes.push_back(std::string(component) + "." + std::string(property) + "=" + target.value);
    return true;
}

FakePropertyHost makeFakeMainPanel() {
    FakePropertyHost host("Form1");
    const std::int64_t values[] = {100, 60, 120, 100, 5};
    for (int i = 0; i < 5; ++i) {
        host.addNumber("VrCounter" + std::to_string(i + 1), "Value", values[i], 0, UINT32_MAX);
    }
    return host;
}

FakePropertyHost makeFakeTutorWindow() {
    FakePropertyHost host("tutorform");
    // The default limits span the signed 32-bit range, so -1, no item chosen, is accepted here and
    // in later writes.
    host.addNumber("suiComboBox2", "ItemIndex", -1);
    host.addNumber("suiComboBox3", "ItemIndex", 0);
    host.addNumber("suiSpinEdit2", "Value", 5);
    host.addText("Label21", "Caption", "Label21");
    host.addText("Label24", "Caption", "Label24");
    return host;
}

} // namespace orvalin::testing
