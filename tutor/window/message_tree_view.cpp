// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/window/message_tree_view.h"

#include "tutor/core/message_tree.h"
#include "tutor/window/message_tree_model.h"
#include "tutor/window/tutor_style.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

namespace orvalin {

// The model and the menu are children of the view, so Qt deletes them with it. The tree is only
// referenced and must outlive the view.
MessageTreeView::MessageTreeView(MessageTree& tree, QWidget* parent)
    : QTreeView(parent), tree_(tree), model_(new MessageTreeModel(tree, this)),
      menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("vtv"));
    setModel(model_);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the edit key starts an editor through Qt itself; double-click and the menu go through
    // `editFocused`.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(false); // the double-click handler toggles itself, then edits
    setDragEnabled(false);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setFont(tutorFont());
    setIndentation(16);
    header()->setStretchLastSection(true);

    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, kTutorNavy);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);

    edit_ = menu_->addAction(QStringLiteral("Edit          (F2)"));
    delete_ = menu_->addAction(QStringLiteral("Delete     (Del)"));
    addCategory_ = menu_->addAction(QStringLiteral("Add category"));
    addMessage_ = menu_->addAction(QString::fromStdString(tree.addMessageCaption()));
    edit_->setObjectName(QStringLiteral("Edit1"));
    delete_->setObjectName(QStringLiteral("Delete2"));
    addCategory_->setObjectName(QStringLiteral("Addcategory1"));
    addMessage_->setObjectName(QStringLiteral("Addmessageto1"));
    connect(edit_, &QAction::triggered, this, &MessageTreeView::editFocused);
    connect(delete_, &QAction::triggered, this, [this] { tree_.deleteSelected(); });
    connect(addCategory_, &QAction::triggered, this, [this] { tree_.addCategory(); });
    connect(addMessage_, &QAction::triggered, this, [this] { tree_.addMessage(); });

    connect(model_, &MessageTreeModel::addMessageTextChanged, addMessage_, &QAction::setText);
    connect(model_, &MessageTreeModel::currentNodeChanged, this, &MessageTreeView::showCurrent);
    connect(model_, &MessageTreeModel::editorRequested, this, [this](const QModelIndex& index) {
        setCurrentIndex(index);
        edit(index);
    });
    connect(model_, &MessageTreeModel::expansionChanged, this,
            [this](const QModelIndex& index, bool expanded) {
                // `setExpanded` emits `expanded` or `collapsed` before it returns, and the
                // handlers below would write that state back into the tree. The guard puts the
                // earlier value back on leaving, so nested use is fine.
                QScopedValueRollback guard(following_, true);
                setExpanded(index, expanded);
            });
    // A reset (a load) brings a new tree: show its stored expansion.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        QScopedValueRollback guard(following_, true);
        tree_.forEachNode([this](const TreeNode& node) {
            if (node.childCount() > 0)
                setExpanded(model_->indexOf(&node), node.expanded);
        });
    });
    // With `following_` false the change came from the user, for instance by a click on the branch
    // arrow, and the tree has to be told.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!following_)
            tree_.setExpanded(*model_->nodeAt(index), true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!following_)
            tree_.setExpanded(*model_->nodeAt(index), false);
    });
    // This is the selection model that `setModel` installed above; connecting before that call, or
    // setting another model later, would leave the handler on the wrong object.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MessageTreeView::onSelectionChanged);
}

void MessageTreeView::editFocused() {
    if (TreeNode* focused = tree_.focused()) {
        const QModelIndex index = model_->indexOf(focused);
        // Makes the focused node the view's current row before the editor opens. If it is already
        // the tree's focused and selected node, `onSelectionChanged` passes nothing on.
        setCurrentIndex(index);
        edit(index);
    }
}

void MessageTreeView::commitOpenEditor() {
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The text has to be taken before the editor closes. NoHint keeps Qt from moving on to
        // edit another item.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void MessageTreeView::showCurrent(const QModelIndex& index) {
    // Moving the current row fires `onSelectionChanged`; the guard keeps the tree's own choice
    // from coming back to it as the user's.
    QScopedValueRollback guard(following_, true);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    // Sets the current row and the selected row together, so that the two do not drift apart.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void MessageTreeView::onSelectionChanged() {
    if (following_)
        return;
    TreeNode* node = model_->nodeAt(currentIndex());
    // Focus and selection are separate in the tree, so both are compared: the call is left out
    // only when neither would change. `node` is null when the view has no current row.
    if (node != tree_.focused() || node != tree_.selected())
        tree_.selectAndFocus(node);
}

void MessageTreeView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // Left alone, the view and its selection model would move the current row to a neighbour
    // of the rows that go, and that neighbour would become the tree's selection unseen. The
    // tree says what is selected after a delete; until it does, the view shows nothing.
    {
        QScopedValueRollback guard(following_, true);
        selectionModel()->clear();
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void MessageTreeView::keyPressEvent(QKeyEvent* event) {
    // While a caption is being edited, Delete belongs to the text, not to the node.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        tree_.deleteSelected();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void MessageTreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right click selects the node under the mouse before the menu opens.
        if (TreeNode* node = model_->nodeAt(indexAt(event->position().toPoint())))
            tree_.selectAndFocus(node);
        // The base class is not called, so a right press does none of Qt's own selecting or box
        // toggling. On empty space the tree's selection stays as it was.
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

// Selects, toggles, then edits, in that order, because `editFocused` opens on whatever node has
// the focus by then. Double-clicking an open category closes it and starts editing its caption.
// The base class gets only other buttons and clicks on empty space.
void MessageTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    TreeNode* node = model_->nodeAt(index);
    if (node != tree_.focused())
        tree_.selectAndFocus(node);
    if (node->childCount() > 0)
        tree_.setExpanded(*node, !node->expanded);
    editFocused();
}

void MessageTreeView::contextMenuEvent(QContextMenuEvent* event) {
    // `popup` returns at once; the chosen action runs later, on the node the tree then has
    // selected or focused.
    menu_->popup(event->globalPos());
}

} // namespace orvalin
