// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/window/message_tree_model.h"

#include "tutor/core/message_tree.h"
#include "tutor/core/node_look.h"
#include "tutor/window/node_icons.h"
#include "tutor/window/tutor_style.h"

#include <QFont>

namespace orvalin {

MessageTreeModel::MessageTreeModel(MessageTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {
    // The tree keeps calling this model until the destructor unregisters it, so the tree has to
    // outlive the model.
    tree_.addObserver(*this);
}

MessageTreeModel::~MessageTreeModel() {
    tree_.removeObserver(*this);
}

// The root has no row of its own: Qt stands for it with the invalid index, which a null node gives
// as well. For other nodes the index carries the node's address, which lets `nodeAt` get back to
// it without a search; such an index must not be used once its node is gone.
QModelIndex MessageTreeModel::indexOf(const TreeNode* node) const {
    if (node == nullptr || node->isRoot())
        return {};
    return createIndex(static_cast<int>(node->index()), 0, const_cast<TreeNode*>(node));
}

TreeNode* MessageTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex MessageTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // An invalid parent means the root, so the root's children are the top-level rows.
    const TreeNode& parentNode = parent.isValid() ? *nodeAt(parent) : tree_.root();
    if (row < 0 || column != 0 || static_cast<std::size_t>(row) >= parentNode.childCount())
        return {};
    return createIndex(row, 0, &parentNode.child(static_cast<std::size_t>(row)));
}

QModelIndex MessageTreeModel::parent(const QModelIndex& child) const {
    const TreeNode* node = nodeAt(child);
    return node == nullptr ? QModelIndex() : indexOf(node->parent());
}

int MessageTreeModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const TreeNode& node = parent.isValid() ? *nodeAt(parent) : tree_.root();
    return static_cast<int>(node.childCount());
}

int MessageTreeModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

QVariant MessageTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = nodeAt(index);
    if (node == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(node->caption());
    case Qt::CheckStateRole:
        return node->isChecked() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return nodeIcon(imageLook(*node));
    case Qt::FontRole: {
        const NodeTextLook look = textLook(*node, false);
        QFont font = tutorFont();
        font.setBold(look.bold);
        font.setUnderline(look.underline);
        return font;
    }
    case Qt::ForegroundRole:
        // The selected node's white comes from the view's highlighted-text colour.
        return tutorColour(textLook(*node, false).colour);
    case Qt::SizeHintRole:
        return QSize(0, node->height);
    default:
        return {};
    }
}

// Hands the change to the tree and emits nothing itself: `dataChanged` comes only from
// `nodeChanged` and `checkToggled`, when the tree notifies its observers. True means that the role
// was passed on, whatever the tree made of the value.
bool MessageTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TreeNode* node = nodeAt(index);
    if (node == nullptr)
        return false;
    if (role == Qt::EditRole) {
        tree_.setCaption(*node, value.toString().toStdString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        // Any value other than Qt::Checked, a partial check included, counts as unchecked.
        tree_.setChecked(*node, value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags MessageTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No tristate flag: a plain box that never checks children or shows a mixed state.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
}

// Qt wants the begin call while the old rows are still in place and the end call once the new one
// is there, so this and `afterInsert` must bracket the tree's change. Nodes come one at a time,
// hence the same first and last row.
void MessageTreeModel::beforeInsert(const TreeNode& parent, std::size_t index) {
    const int row = static_cast<int>(index);
    beginInsertRows(indexOf(&parent), row, row);
}

void MessageTreeModel::afterInsert(const TreeNode& /*node*/) {
    endInsertRows();
}

// The node must still be in the tree here, since its row and its parent are read from it.
void MessageTreeModel::beforeRemove(const TreeNode& node) {
    const int row = static_cast<int>(node.index());
    beginRemoveRows(indexOf(node.parent()), row, row);
}

void MessageTreeModel::afterRemove(const TreeNode& /*parent*/, std::size_t /*index*/) {
    endRemoveRows();
}

// A reset makes all earlier indexes invalid. When `afterReset` ends it, the view hears
// `modelReset` and restores the expansion from the new nodes.
void MessageTreeModel::beforeReset() {
    beginResetModel();
}

void MessageTreeModel::afterReset() {
    endResetModel();
}

void MessageTreeModel::checkToggled(const TreeNode& /*node*/) {
    // Message colours and pictures follow their category's box: repaint every node.
    const TreeNode& root = tree_.root();
    for (std::size_t c = 0; c < root.childCount(); ++c) {
        const TreeNode& category = root.child(c);
        emit dataChanged(indexOf(&category), indexOf(&category));
        // One `dataChanged` range can only cover rows under the same parent, so each category's
        // messages get a signal of their own. An empty category has no first child to name and is
        // passed over.
        if (category.childCount() > 0)
            emit dataChanged(indexOf(&category.child(0)),
                             indexOf(&category.child(category.childCount() - 1)));
    }
}

void MessageTreeModel::nodeChanged(const TreeNode& node) {
    const QModelIndex index = indexOf(&node);
    emit dataChanged(index, index);
    // Sent on every change of the node, not just when it was opened or closed, so a receiver must
    // accept a state it already shows.
    emit expansionChanged(index, node.expanded);
}

void MessageTreeModel::currentChanged(const TreeNode* /*selected*/, const TreeNode* focused) {
    // The view follows the focused node, not the selected one; with no focus the index is invalid
    // and the view clears its selection.
    emit currentNodeChanged(indexOf(focused));
}

void MessageTreeModel::addMessageCaptionChanged(const std::string& caption) {
    emit addMessageTextChanged(QString::fromStdString(caption));
}

void MessageTreeModel::editRequested(const TreeNode& node) {
    emit editorRequested(indexOf(&node));
}

} // namespace orvalin
