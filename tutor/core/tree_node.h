// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/message_node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvalin {

class MessageTree;

/// One node of the tutor's message tree: its payload and the tree's per-node values.
///
/// Nodes are owned by their parent (the root is owned by the MessageTree). Structure changes go
/// through MessageTree so that observers hear of them; the payload and per-node values may be
/// read freely. A node pointer stays valid until the node is deleted or the tree is replaced by
/// a load, both of which the tree reports as a structure change.
class TreeNode {
  public:
    /// Default node height in pixels, as the tree view draws it and the file stores it.
    static constexpr std::uint16_t kDefaultHeight = 18;
    /// Height in percent at which the expand button is drawn.
    static constexpr std::uint8_t kDefaultAlignment = 50;

    TreeNode() = default;
    ~TreeNode(); // tears down any depth of descendants without recursion
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    MessageNode payload;
    CheckType checkType = CheckType::CheckBox;
    CheckState checkState = CheckState::UncheckedNormal;
    bool expanded = false;
    std::uint16_t height = kDefaultHeight;
    std::uint8_t alignment = kDefaultAlignment;
    /// State-flag bits that the tree only carries from file to file (for example "all children
    /// hidden" or "disabled"); the bits the model manages itself are never stored here.
    std::uint16_t carriedFlags = 0;

    const std::string& caption() const { return payload.caption(); }
    bool isChecked() const { return checkState == CheckState::CheckedNormal; }

    TreeNode* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    TreeNode& child(std::size_t index) const { return *children_[index]; }
    /// Index among the parent's children (0 for the root).
    std::size_t index() const { return index_; }
    /// True for the invisible root that holds the categories.
    bool isRoot() const { return parent_ == nullptr; }
    /// A category is any child of the root, with or without messages.
    bool isCategory() const { return parent_ != nullptr && parent_->parent_ == nullptr; }
    /// Depth below the root: 1 for a category, 2 for a message, more for nodes a file brought.
    std::size_t depth() const;

    /// Appends a new last child and returns it. Used by MessageTree and the file reader.
    TreeNode& appendChild();
    /// Removes and destroys the child at `index`, renumbering the siblings after it.
    void removeChild(std::size_t index);

  private:
    TreeNode* parent_ = nullptr;
    std::size_t index_ = 0;
    std::vector<std::unique_ptr<TreeNode>> children_;
};

} // namespace orvalin
