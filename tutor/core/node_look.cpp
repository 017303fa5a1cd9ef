// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/node_look.h"

#include "tutor/core/tree_node.h"

namespace orvalin {

namespace {

// Works out a node's picture and caption style afresh on each call from its own state and, for a
// message, its parent's check state. Only `UncheckedNormal` counts as unchecked; other check
// states do not gray anything.
bool isUnchecked(const TreeNode& node) {
    return node.checkState == CheckState::UncheckedNormal;
}

} // namespace

NodeImageLook imageLook(const TreeNode& node) {
    if (node.isCategory())
        return {node.expanded ? NodeImage::OpenBook : NodeImage::ClosedBook, false};
    const TreeNode* category = node.parent();
    return {NodeImage::Page, category != nullptr && isUnchecked(*category)};
}

NodeTextLook textLook(const TreeNode& node, bool selected) {
    NodeTextLook look;
    if (node.isCategory()) {
        look.bold = true;
        look.colour = NodeColour::Black;
    } else {
        look.underline = true;
        const TreeNode* category = node.parent();
        const bool categoryUnchecked = category != nullptr && isUnchecked(*category);
        look.colour = categoryUnchecked ? NodeColour::Gray : NodeColour::Navy;
    }
    // Later assignments win: gray replaces the colour chosen above, then white replaces gray, so a
    // selected unchecked category is white but still bold.
    if (isUnchecked(node))
        look.colour = NodeColour::Gray;
    if (selected)
        look.colour = NodeColour::White;
    return look;
}

} // namespace orvalin
