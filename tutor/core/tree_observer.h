// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace orvalin {

class TreeNode;

/// Receives the message tree's change notifications; the tree view and the reminder scheduler
/// implement the parts they need (every callback does nothing by default).
///
/// Insertions and removals come in before/after pairs so that an item model can bracket them;
/// `structureChanged` follows every add, delete and load once the tree is consistent again.
class TreeObserver {
  public:
    virtual ~TreeObserver() = default;

    /// A child is about to be appended to `parent` at `index`.
    virtual void beforeInsert(const TreeNode& /*parent*/, std::size_t /*index*/) {}
    virtual void afterInsert(const TreeNode& /*node*/) {}
    /// `node` and its whole subtree are about to be destroyed.
    virtual void beforeRemove(const TreeNode& /*node*/) {}
    /// The child at `index` of `parent` is gone.
    virtual void afterRemove(const TreeNode& /*parent*/, std::size_t /*index*/) {}
    /// Every node is about to be replaced (a load); all node pointers become invalid.
    virtual void beforeReset() {}
    virtual void afterReset() {}

    /// Nodes were added or deleted or the tree was replaced: rebuild anything that holds node
    /// pointers (the active list).
    virtual void structureChanged() {}
    /// The user toggled a node's check box: repaint the whole tree (message colours and images
    /// depend on their category's check) and rebuild the active list.
    virtual void checkToggled(const TreeNode& /*node*/) {}
    /// A node's caption, check state or expansion changed: repaint it.
    virtual void nodeChanged(const TreeNode& /*node*/) {}
    /// The selected or the focused node changed (either may now be null); scroll it into view.
    virtual void currentChanged(const TreeNode* /*selected*/, const TreeNode* /*focused*/) {}
    /// The "Add message to" caption (for the label and the context menu item) changed.
    virtual void addMessageCaptionChanged(const std::string& /*caption*/) {}
    /// A command asks the view to open the in-place editor on `node`'s caption.
    virtual void editRequested(const TreeNode& /*node*/) {}
};

} // namespace orvalin
