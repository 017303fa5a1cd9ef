// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orvalin {

class TreeNode;

/// The three pictures of the tree's image list, by index.
enum class NodeImage : std::uint8_t {
    ClosedBook = 0, ///< collapsed category
    OpenBook = 1,   ///< expanded category
    Page = 2,       ///< message (and any deeper node)
};

/// Which picture a node shows and whether it is drawn faded.
struct NodeImageLook {
    NodeImage image = NodeImage::Page;
    bool ghosted = false; ///< a message whose category is unchecked

    bool operator==(const NodeImageLook&) const = default;
};

/// Text colours of the tree (the view maps them to real colours).
enum class NodeColour : std::uint8_t { Black, Navy, Gray, White };

/// Font style and colour of a node's caption.
struct NodeTextLook {
    bool bold = false;      ///< categories
    bool underline = false; ///< messages
    NodeColour colour = NodeColour::Black;

    bool operator==(const NodeTextLook&) const = default;
};

/// Picture of `node`: open or closed book for a category, a page (faded when its category is
/// not checked) for a message. Same answer for the normal and the selected image.
NodeImageLook imageLook(const TreeNode& node);

/// Font of `node`'s caption: categories bold black, messages underlined navy, gray when the
/// message's category is unchecked, gray when the node itself is unchecked, white when selected.
NodeTextLook textLook(const TreeNode& node, bool selected);

} // namespace orvalin
