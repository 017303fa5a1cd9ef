// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

class QAction;
class QMenu;

namespace orvalin {

class MessageTree;
class MessageTreeModel;

/// The tutor's tree of categories and messages (`vtv`): check boxes, in-place caption editing
/// by F2, double-click or the context menu, the Delete key, and a context menu that a right
/// click opens after selecting the node under the mouse. Selection, focus and expansion live
/// in the MessageTree; the view shows them and reports the user's changes.
class MessageTreeView final : public QTreeView {
    Q_OBJECT

  public:
    MessageTreeView(MessageTree& tree, QWidget* parent = nullptr);

    MessageTreeModel& messageModel() const { return *model_; }
    /// The context menu (`suiPopupMenu2`) and its items.
    QMenu& contextMenu() const { return *menu_; }
    QAction& deleteAction() const { return *delete_; }
    QAction& addMessageAction() const { return *addMessage_; }

    /// Opens the caption editor on the focused node (F2, "Edit", double-click).
    void editFocused();
    /// Accepts the text of an open caption editor and closes it, as a click elsewhere would.
    void commitOpenEditor();

  protected:
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void showCurrent(const QModelIndex& index);
    void onSelectionChanged();

    MessageTree& tree_;
    MessageTreeModel* model_;
    QMenu* menu_;
    QAction* edit_;
    QAction* delete_;
    QAction* addCategory_;
    QAction* addMessage_;
    bool following_ = false; ///< true while the view copies the tree's state into itself
};

} // namespace orvalin
