// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orvalin {

/// How a node's check box behaves. The numbers are the values stored in the message tree file.
enum class CheckType : std::uint8_t {
    None = 0,
    TriStateCheckBox = 1,
    CheckBox = 2, ///< every node the tutor creates: a plain box that never checks its children
    RadioButton = 3,
    Button = 4,
};

/// State of a node's check box, numbered as in the message tree file. Only `CheckedNormal`
/// counts as checked and only `UncheckedNormal` counts as unchecked when nodes are painted.
enum class CheckState : std::uint8_t {
    UncheckedNormal = 0,
    UncheckedPressed = 1,
    CheckedNormal = 2,
    CheckedPressed = 3,
    MixedNormal = 4,
    MixedPressed = 5,
};

/// The payload of one tutor tree node: six text fields, all UTF-8 in memory.
/// Field 0 is the caption (a category's name or the text a message speaks), field 1 a file
/// reference ("vorlen N" for new messages), fields 2 to 5 are carried along unread.
struct MessageNode {
    static constexpr std::size_t kFieldCount = 6;
    static constexpr std::size_t kCaption = 0;
    static constexpr std::size_t kFileReference = 1;

    std::array<std::string, kFieldCount> fields;

    const std::string& caption() const { return fields[kCaption]; }

    bool operator==(const MessageNode&) const = default;
};

} // namespace orvalin
