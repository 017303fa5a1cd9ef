// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/tree_node.h"

namespace orvalin {

TreeNode::~TreeNode() {
    // Detach every descendant onto a work list so that each node dies childless: a file can
    // nest nodes deeper than the stack would survive recursive destruction.
    std::vector<std::unique_ptr<TreeNode>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<TreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children_)
            pending.push_back(std::move(child));
        node->children_.clear();
    }
}

std::size_t TreeNode::depth() const {
    std::size_t levels = 0;
    for (const TreeNode* node = this; node->parent_ != nullptr; node = node->parent_)
        ++levels;
    return levels;
}

TreeNode& TreeNode::appendChild() {
    auto node = std::make_unique<TreeNode>();
    node->parent_ = this;
    node->index_ = children_.size();
    children_.push_back(std::move(node));
    return *children_.back();
}

void TreeNode::removeChild(std::size_t index) {
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < children_.size(); ++i)
        children_[i]->index_ = i;
}

} // namespace orvalin
