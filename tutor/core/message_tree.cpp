// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/core/message_tree.h"

#include <algorithm>

namespace orvalin {

// The root exists from the start, and the other methods use it without a null check.
MessageTree::MessageTree() : root_(std::make_unique<TreeNode>()) {}

MessageTree::~MessageTree() = default;

// Only the address is kept, so an observer must be removed before it is destroyed. One added twice
// is told twice, and a single removeObserver drops both entries.
void MessageTree::addObserver(TreeObserver& observer) {
    observers_.push_back(&observer);
}

void MessageTree::removeObserver(TreeObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

// Calls observers at once, in the order they were added. Because of the copy, an observer removed
// by another during a round is still called in it and must stay alive until the round ends.
template <typename Call> void MessageTree::notify(Call&& call) {
    // Copy: an observer may remove itself while being told.
    const std::vector<TreeObserver*> observers = observers_;
    for (TreeObserver* observer : observers)
        call(*observer);
}

// Accepts null and the root, and returns null for both. A category is returned as itself.
TreeNode* MessageTree::categoryOf(TreeNode* node) {
    if (node == nullptr || node->isRoot())
        return nullptr;
    // Nodes below the second level (only a loaded file brings them) belong to the category at
    // the top of their branch, so no command ever builds on a third level.
    while (!node->isCategory())
        node = node->parent();
    return node;
}

TreeNode& MessageTree::addCategory() {
    // The count before appending is the index the new node will get, which observers need before
    // it exists.
    const std::size_t index = root_->childCount();
    notify([&](TreeObserver& o) { o.beforeInsert(*root_, index); });
    TreeNode& category = root_->appendChild();
    category.payload.fields[MessageNode::kCaption] = kNewCategoryCaption;
    category.checkType = CheckType::CheckBox;
    category.checkState = CheckState::CheckedNormal;
    notify([&](TreeObserver& o) { o.afterInsert(category); });
    notify([](TreeObserver& o) { o.structureChanged(); });
    selectAndFocus(&category);
    // Editing is requested last, when the node is filled in, announced and selected.
    notify([&](TreeObserver& o) { o.editRequested(category); });
    return category;
}

// The target is the category of the focused node: with a message focused, the new one becomes its
// sibling at the end. Without focus the first category is used. Returns null, adding nothing, when
// there is no category to add to.
TreeNode* MessageTree::addMessage() {
    TreeNode* taken = focused_;
    if (taken == nullptr) {
        if (root_->childCount() == 0)
            return nullptr;
        taken = &root_->child(0);
        // Only the focus moves here; the selection stays as it was until the new message takes
        // both.
        focused_ = taken;
        notify([&](TreeObserver& o) { o.currentChanged(selected_, focused_); });
    }
    TreeNode* const found = categoryOf(taken);
    if (found == nullptr)
        return nullptr;
    TreeNode& category = *found;

    // Serves as position and as file reference number: in a category with three messages the new
    // one gets "vorlen 3".
    const std::size_t index = category.childCount();
    notify([&](TreeObserver& o) { o.beforeInsert(category, index); });
    TreeNode& message = category.appendChild();
    message.checkType = CheckType::CheckBox;
    message.payload.fields = {std::string(kNewMessageCaption),
                              "vorlen " + std::to_string(index),
                              "defaultfont",
                              "0",
                              "1",
                              ""};
    message.checkState = CheckState::CheckedNormal;
    notify([&](TreeObserver& o) { o.afterInsert(message); });
    notify([](TreeObserver& o) { o.structureChanged(); });

    selectAndFocus(&message);
    setExpanded(category, true);
    notify([&](TreeObserver& o) { o.editRequested(message); });
    return &message;
}

// The add-message caption quotes a category's name, so it is rebuilt after the new text is stored.
void MessageTree::setCaption(TreeNode& node, std::string text) {
    node.payload.fields[MessageNode::kCaption] = std::move(text);
    notify([&](TreeObserver& o) { o.nodeChanged(node); });
    updateAddMessageCaption(&node);
}

namespace {

// Walks up from the node to the root, so a node counts as part of its own subtree. A null node
// gives false.
bool isInSubtree(const TreeNode* node, const TreeNode& subtree) {
    for (; node != nullptr; node = node->parent()) {
        if (node == &subtree)
            return true;
    }
    return false;
}

/// True when `node` lies strictly below `ancestor`.
bool isBelow(const TreeNode* node, const TreeNode& ancestor) {
    return node != nullptr && node != &ancestor && isInSubtree(node, ancestor);
}

} // namespace

// Removes the selected node with its whole branch. Pointers into the branch are cleared before
// observers hear of it, so they cannot pick up a node that is about to go. The node is still valid
// during beforeRemove; afterRemove gets only the parent and the old index.
void MessageTree::deleteSelected() {
    TreeNode* doomed = selected_;
    if (doomed == nullptr || doomed->isRoot())
        return;
    // This is the parent of the focused node, not of the deleted one, and a candidate for the next
    // selection. Deleting a focused message therefore selects its category.
    TreeNode* notedParent = focused_ != nullptr ? focused_->parent() : nullptr;
    const bool hadFocus = focused_ != nullptr;
    const bool wasCategory = doomed->isCategory();
    // A parent inside the doomed branch disappears with it and must not be used later.
    if (notedParent != nullptr && isInSubtree(notedParent, *doomed))
        notedParent = nullptr;
    if (isInSubtree(focused_, *doomed))
        focused_ = nullptr;
    selected_ = nullptr;

    TreeNode& parent = *doomed->parent();
    // Parent and index have to be read before the removal, as they cannot be asked of the node
    // afterwards.
    const std::size_t index = doomed->index();
    notify([&](TreeObserver& o) { o.beforeRemove(*doomed); });
    parent.removeChild(index);
    notify([&](TreeObserver& o) { o.afterRemove(parent, index); });
    notify([](TreeObserver& o) { o.structureChanged(); });

    // Deleting a category drops the focus even if it lay in another branch. If the focused node
    // there was a message, its category is selected just below.
    if (hadFocus && wasCategory)
        focused_ = nullptr;
    if (hadFocus && notedParent != nullptr && notedParent->isCategory())
        selectAndFocus(notedParent);
    else
        notify([&](TreeObserver& o) { o.currentChanged(selected_, focused_); });
}

void MessageTree::toggleExpandAll() {
    // Remembers the direction of the last call, not the state of the tree: true means this call
    // collapses. Nodes opened by hand do not influence it.
    expandToggle_ = !expandToggle_;
    const bool expand = !expandToggle_;
    // Only what can open and close takes part: every category, and the deeper nodes a loaded
    // file may bring that have children. A message stays as it was (not expanded).
    std::vector<TreeNode*> changed;
    // Nodes are collected first because setExpanded tells observers and can move the selection,
    // neither of which should happen during the walk.
    forEachNode([&](TreeNode& node) {
        const bool opens = node.isCategory() || node.childCount() > 0;
        if (opens && node.expanded != expand)
            changed.push_back(&node);
    });
    for (TreeNode* node : changed)
        setExpanded(*node, expand);
}

// Sets only the two plain states and leaves the children's boxes alone.
void MessageTree::setChecked(TreeNode& node, bool checked) {
    node.checkState = checked ? CheckState::CheckedNormal : CheckState::UncheckedNormal;
    notify([&](TreeObserver& o) { o.checkToggled(node); });
}

void MessageTree::setExpanded(TreeNode& node, bool expanded) {
    // Without a change nobody is notified, which lets callers ask for a state freely.
    if (node.expanded == expanded)
        return;
    node.expanded = expanded;
    notify([&](TreeObserver& o) { o.nodeChanged(node); });
    // A collapse must not leave the highlighted node hidden: Delete, F2 and "Test voice" act
    // on it. The collapsed node takes the selection and focus over, as in any tree control.
    if (!expanded && (isBelow(focused_, node) || isBelow(selected_, node)))
        selectAndFocus(&node);
}

void MessageTree::selectAndFocus(TreeNode* node) {
    // The node a command acts on is always one the user can see: open every category above it.
    if (node != nullptr) {
        // Opening a node never leads back into selectAndFocus, only collapsing can, so the two
        // methods cannot call each other endlessly.
        for (TreeNode* above = node->parent(); above != nullptr && !above->isRoot();
             above = above->parent())
            setExpanded(*above, true);
    }
    // Both pointers are set before the notice, so observers see a matching pair. Null clears both
    // and leaves the add-message caption as it is.
    selected_ = node;
    focused_ = node;
    notify([&](TreeObserver& o) { o.currentChanged(selected_, focused_); });
    updateAddMessageCaption(node);
}

// Looks only into the first category: if that is empty the result is null, even when later ones
// have messages.
TreeNode* MessageTree::firstMessage() const {
    if (root_->childCount() == 0 || root_->child(0).childCount() == 0)
        return nullptr;
    return &root_->child(0).child(0);
}

// Takes ownership of a loaded tree, which must not be null. Observers are told before the old
// nodes go, so they can let go of their pointers.
void MessageTree::adoptLoadedNodes(std::unique_ptr<TreeNode> newRoot) {
    notify([](TreeObserver& o) { o.beforeReset(); });
    // Both pointers refer to nodes of the old tree, which the assignment to root_ destroys.
    selected_ = nullptr;
    focused_ = nullptr;
    root_ = std::move(newRoot);
    notify([](TreeObserver& o) { o.afterReset(); });
    notify([](TreeObserver& o) { o.currentChanged(nullptr, nullptr); });
    if (root_->childCount() > 0) {
        // Covers a first category without messages, where nothing gets selected. An empty tree
        // keeps the previous caption.
        updateAddMessageCaption(&root_->child(0));
        if (TreeNode* message = firstMessage())
            selectAndFocus(message);
    }
    notify([](TreeObserver& o) { o.structureChanged(); });
}

void MessageTree::updateAddMessageCaption(TreeNode* node) {
    const TreeNode* category = categoryOf(node);
    if (category == nullptr)
        return;
    // For a category named Melody the result is the fixed text followed by "Melody" in quotes. An
    // equal caption is not announced again, so moving between messages of one category causes no
    // notices.
    std::string caption = std::string(kAddMessageCaption) + " \"" + category->caption() + "\"";
    if (caption == addMessageCaption_)
        return;
    addMessageCaption_ = std::move(caption);
    notify([&](TreeObserver& o) { o.addMessageCaptionChanged(addMessageCaption_); });
}

} // namespace orvalin
