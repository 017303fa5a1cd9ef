// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tutor/core/tree_observer.h"

#include <QAbstractItemModel>

namespace orvalin {

class MessageTree;
class TreeNode;

/// Qt item model over the tutor's message tree: one column, the caption as text, a plain
/// two-state check box, the node's picture, and the font and colour of its look. Edits and
/// check toggles go to the tree's commands; the tree's notifications come back as model
/// signals, plus the few the view needs to follow selection, expansion and edit requests.
class MessageTreeModel final : public QAbstractItemModel, private TreeObserver {
    Q_OBJECT

  public:
    explicit MessageTreeModel(MessageTree& tree, QObject* parent = nullptr);
    ~MessageTreeModel() override;

    QModelIndex indexOf(const TreeNode* node) const;
    TreeNode* nodeAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    void currentNodeChanged(const QModelIndex& current);
    void expansionChanged(const QModelIndex& index, bool expanded);
    void editorRequested(const QModelIndex& index);
    void addMessageTextChanged(const QString& caption);

  private:
    void beforeInsert(const TreeNode& parent, std::size_t index) override;
    void afterInsert(const TreeNode& node) override;
    void beforeRemove(const TreeNode& node) override;
    void afterRemove(const TreeNode& parent, std::size_t index) override;
    void beforeReset() override;
    void afterReset() override;
    void checkToggled(const TreeNode& node) override;
    void nodeChanged(const TreeNode& node) override;
    void currentChanged(const TreeNode* selected, const TreeNode* focused) override;
    void addMessageCaptionChanged(const std::string& caption) override;
    void editRequested(const TreeNode& node) override;

    MessageTree& tree_;
};

} // namespace orvalin
