// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/tree_node.h"
#include "tutor/core/tree_observer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvalin {

/// The tutor's message tree: categories under an invisible root, messages under categories,
/// with single selection, one focused node and the editing commands of the tutor window.
///
/// Plain model, no view: commands change the nodes and tell the registered observers, which
/// repaint, rebuild the active list or open the caption editor. Commands that find nothing to
/// act on do nothing. Order is creation order; nothing is ever sorted.
class MessageTree {
  public:
    /// Caption of the "Add message to" label and menu item before any node is selected.
    static constexpr std::string_view kAddMessageCaption = "Add message to";
    static constexpr std::string_view kNewCategoryCaption = "New category";
    static constexpr std::string_view kNewMessageCaption = "Type your message text here!";

    MessageTree();
    ~MessageTree();
    MessageTree(const MessageTree&) = delete;
    MessageTree& operator=(const MessageTree&) = delete;

    /// Observers are not owned; remove one before it is destroyed.
    void addObserver(TreeObserver& observer);
    void removeObserver(TreeObserver& observer);

    const TreeNode& root() const { return *root_; }
    TreeNode& root() { return *root_; }
    std::size_t categoryCount() const { return root_->childCount(); }
    TreeNode* selected() const { return selected_; }
    TreeNode* focused() const { return focused_; }

    /// The category a node belongs to: the node itself when it is a category, else its parent.
    /// Null for the root or null.
    static TreeNode* categoryOf(TreeNode* node);

    // ---- commands of the tutor window ----

    /// "Add category": appends a checked "New category" to the root, selects and focuses it
    /// and asks the view to edit its caption. Returns the new category.
    TreeNode& addCategory();

    /// "Add message to": appends a checked "Type your message text here!" message with the
    /// fields "vorlen N", "defaultfont", "0", "1", "" (N = its index among its siblings) to the
    /// focused category, or to the focused message's category, or (nothing focused) to the
    /// first category, which gets the focus first. Reports a structure change, selects and
    /// focuses the message, expands the category and asks for the caption editor. Returns
    /// null, changing nothing, when the tree has no category.
    TreeNode* addMessage();

    /// Accepted in-place edit (or a caption read from a file): field 0 := `text` (any text,
    /// empty included), then the "Add message to" caption follows the node's category.
    void setCaption(TreeNode& node, std::string text);

    /// "Delete": deletes the selected node (a category with all its messages), without
    /// question. Afterwards the focused node's former parent, when it is a category that still
    /// exists, is selected and focused; deleting a category leaves nothing selected or focused.
    /// Does nothing when no node is selected.
    void deleteSelected();

    /// "expand/collapse all": flips the toggle; collapses every category (and every deeper node
    /// with children) when it turns true (the first click after start), expands them when it
    /// turns false. Messages keep their expanded flag as it is.
    void toggleExpandAll();

    /// User toggled a check box: plain check, never touches children or parent.
    void setChecked(TreeNode& node, bool checked);
    void setExpanded(TreeNode& node, bool expanded);

    /// Selects `node` (clearing any other selection), focuses it and updates the "Add message
    /// to" caption. Null clears selection and focus.
    void selectAndFocus(TreeNode* node);

    /// "Add message to " followed by the category's caption in double quotes, or the plain
    /// "Add message to" until a node has been selected.
    const std::string& addMessageCaption() const { return addMessageCaption_; }

    /// The first message of the first category, or null.
    TreeNode* firstMessage() const;

    /// Calls `visit(TreeNode&)` for every node below the root in tree order (parents first).
    template <typename Visit> void forEachNode(Visit&& visit) const;

    // ---- used by the file reader and the seed generator ----

    /// Replaces every node by the children of `newRoot` (a detached tree a reader built) and
    /// reports a reset and a structure change. Then, as after every load, nothing stays
    /// selected but: with a category, the "Add message to" caption names the first category and
    /// the first message of the first category (if any) is selected and focused.
    void adoptLoadedNodes(std::unique_ptr<TreeNode> newRoot);

    /// Marks `node` selected without focusing it or touching captions; for building trees whose
    /// stored selection must differ from the focus (the seed files). Null clears it.
    void setSelectedOnly(TreeNode* node) { selected_ = node; }

  private:
    void updateAddMessageCaption(TreeNode* node);
    template <typename Call> void notify(Call&& call);

    std::unique_ptr<TreeNode> root_;
    TreeNode* selected_ = nullptr;
    TreeNode* focused_ = nullptr;
    bool expandToggle_ = false;
    std::string addMessageCaption_{kAddMessageCaption};
    std::vector<TreeObserver*> observers_;
};

template <typename Visit> void MessageTree::forEachNode(Visit&& visit) const {
    // Iterative pre-order walk: a loaded file can nest nodes thousands of levels deep.
    TreeNode* node = root_.get();
    while (node != nullptr) {
        if (node->childCount() > 0) {
            node = &node->child(0);
        } else {
            while (node != root_.get() && node->index() + 1 >= node->parent()->childCount())
                node = node->parent();
            if (node == root_.get())
                break;
            node = &node->parent()->child(node->index() + 1);
        }
        visit(*node);
    }
}

} // namespace orvalin
