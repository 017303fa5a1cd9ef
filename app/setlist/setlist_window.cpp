// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/setlist/setlist_window.h"

#include "app/setlist/setlist_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvalin {

namespace {

// The list and the name field in the display glass's look, as the window's number fields.
constexpr auto kListStyle =
    "QTreeWidget, QLineEdit { background: #000000; color: #9dff3c; border: 1px solid #3f6a1a;"
    " selection-background-color: #2c4a12; selection-color: #9dff3c; }"
    "QTreeWidget:focus, QLineEdit:focus { border: 1px solid #9dff3c; }"
    "QLineEdit { padding: 2px 4px; }"
    "QHeaderView::section { background: #2a2a2a; color: #d0d0d0; border: none;"
    " border-right: 1px solid #1c1c1c; padding: 2px 4px; }";

// The values are the tree's column indices, so their order must match the labels given to
// setHeaderLabels. kColumns comes last and so counts the columns: with kMark at 0 it is 6.
enum Column { kMark, kName, kTempo, kMeter, kTuplet, kSound, kColumns };

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a QDialog an auto-default button would take Enter; switching this off leaves Enter to the
    // list and the name field.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SetlistWindow::SetlistWindow(SetlistController& controller)
    : PanelLookWindow(QStringLiteral("Orvalin Setlist")), controller_(controller) {
    setObjectName(QStringLiteral("setlistWindow"));

    entries_ = new QTreeWidget(this);
    entries_->setAccessibleName(QStringLiteral("Songs"));
    entries_->setObjectName(QStringLiteral("entries"));
    entries_->setStyleSheet(QString::fromLatin1(kListStyle));
    entries_->setColumnCount(kColumns);
    entries_->setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("BPM"),
                               QStringLiteral("Beats"), QStringLiteral("Clicks"),
                               QStringLiteral("Sound")});
    for (int column : {kTempo, kMeter, kTuplet, kSound})
        entries_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    entries_->setRootIsDecorated(false);
    entries_->setUniformRowHeights(true);
    entries_->setAllColumnsShowFocus(true);
    entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entries_->header()->setStretchLastSection(false);
    // This sets the mode of all sections, so it must come before the line that makes the name
    // column stretch, or it would undo it.
    entries_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    entries_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    entries_->header()->setSectionsMovable(false);
    entries_->setMinimumSize(380, 200);
    // The filter sees the list's key presses before the tree does, which lets eventFilter take
    // Enter, Delete and Ctrl with an arrow.
    entries_->installEventFilter(this);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setStyleSheet(QString::fromLatin1(kListStyle));
    name_->setPlaceholderText(QStringLiteral("Name of a new entry"));
    name_->setMaxLength(static_cast<int>(Setlist::kMaxNameBytes));

    add_ = makeButton(this, "add", QStringLiteral("&Add"));
    rename_ = makeButton(this, "rename", QStringLiteral("Re&name"));
    remove_ = makeButton(this, "remove", QStringLiteral("&Delete"));
    up_ = makeButton(this, "up", QStringLiteral("&Up"));
    down_ = makeButton(this, "down", QStringLiteral("Do&wn"));
    recall_ = makeButton(this, "recall", QStringLiteral("&Recall"));
    close_ = makeButton(this, "close", QStringLiteral("Close"));

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto* nameLabel = new QLabel(QStringLiteral("Na&me"), this);
    nameLabel->setBuddy(name_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(add_);
    nameRow->addWidget(rename_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton* button : {recall_, up_, down_, remove_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    setProblemLook(*message_, true);
    message_->setWordWrap(true);
    message_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, kTitleHeight + 10, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(entries_, 1);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    layout->addWidget(message_);

    connect(add_, &QPushButton::clicked, this, &SetlistWindow::addEntry);
    connect(rename_, &QPushButton::clicked, this, &SetlistWindow::renameEntry);
    connect(remove_, &QPushButton::clicked, this, &SetlistWindow::removeEntry);
    connect(up_, &QPushButton::clicked, this, [this] { moveEntry(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveEntry(1); });
    connect(recall_, &QPushButton::clicked, this, &SetlistWindow::recallChosen);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    connect(entries_, &QTreeWidget::itemDoubleClicked, this, &SetlistWindow::recallChosen);
    // A rename waiting in the name field belongs to the entry it was begun on. Choosing another
    // row drops it, or the next Enter would give the edited text to the wrong entry. The text
    // stays in the field, and Enter then adds it as a new entry.
    connect(entries_, &QTreeWidget::currentItemChanged, this, [this] {
        renaming_ = false;
        updateButtons();
    });
    connect(name_, &QLineEdit::returnPressed, this,
            [this] { renaming_ ? renameEntry() : addEntry(); });
    connect(&controller_, &SetlistController::changed, this, &SetlistWindow::showList);

    // Fills the list once by hand, since changed() has not reached this window yet; the size hint
    // below is then taken with the content in place.
    showList();
    setFirstControl(entries_);
    resize(sizeHint());
}

// With no current item the lookup gives -1, which becomes nullopt. Rows and setlist entries share
// the same index, because showList adds one row per entry in order.
std::optional<std::size_t> SetlistWindow::chosen() const {
    const int row = entries_->indexOfTopLevelItem(entries_->currentItem());
    if (row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void SetlistWindow::choose(std::size_t index) {
    if (QTreeWidgetItem* item = entries_->topLevelItem(static_cast<int>(index)))
        entries_->setCurrentItem(item);
}

void SetlistWindow::showList() {
    // The choice is carried over by row number, not by entry, and must be read before clear()
    // deletes the items and the current row with them.
    const std::optional<std::size_t> wasChosen = chosen();
    const Setlist& setlist = controller_.setlist();
    entries_->clear();
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < setlist.size(); ++i) {
        const SetlistEntry& entry = setlist.entries()[i];
        // current() may be empty, and an empty optional equals no index, so then no row is marked.
        const bool current = setlist.current() == i;
        auto* item = new QTreeWidgetItem;
        item->setText(kMark, current ? QStringLiteral("\u25B6") : QString());
        item->setText(kName, QString::fromStdString(entry.name));
        item->setText(kTempo, QString::number(entry.settings.tempo));
        item->setText(kMeter, QString::number(entry.settings.meter));
        item->setText(kTuplet, QString::number(entry.settings.tuplet));
        item->setText(kSound, QString::number(entry.settings.sound));
        for (int column : {kTempo, kMeter, kTuplet, kSound})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (current) {
            QFont font = entries_->font();
            font.setBold(true);
            for (int column = 0; column < kColumns; ++column)
                item->setFont(column, font);
            item->setToolTip(kName, QStringLiteral("The current entry"));
        }
        items.append(item);
    }
    // The items were made without a parent; the tree takes ownership of them here.
    entries_->addTopLevelItems(items);
    // Clamps the old row to the new length: counting from 0, removing row 4 of 5 entries leaves 4,
    // and min(4, 3) chooses row 3. The empty check comes first because size() - 1 would wrap
    // around on 0. If nothing was chosen before, the current entry is.
    if (wasChosen && !setlist.empty())
        choose(std::min(*wasChosen, setlist.size() - 1));
    else if (setlist.current())
        choose(*setlist.current());

    message_->setText(controller_.message());
    message_->setVisible(!controller_.message().isEmpty());
    // Called here although a change of row does so too: an emptied list has no row to choose, and
    // the buttons must still be switched off.
    updateButtons();
}

void SetlistWindow::updateButtons() {
    const auto index = chosen();
    const std::size_t size = controller_.setlist().size();
    add_->setEnabled(size < Setlist::kMaxEntries);
    for (QPushButton* button : {rename_, remove_, recall_})
        button->setEnabled(index.has_value());
    up_->setEnabled(index && *index > 0);
    // Counting from 0, row 2 of 3 entries is the last: 2 + 1 < 3 fails and Down is off. With
    // nothing chosen, Up and Down are both off.
    down_->setEnabled(index && *index + 1 < size);
}

// The typed name is kept when the controller refuses it, so it can be corrected. On success the
// last row is chosen, which relies on showList having rebuilt the list by then, as choose()
// ignores a row that is not there.
void SetlistWindow::addEntry() {
    if (controller_.add(name_->text())) {
        name_->clear();
        renaming_ = false;
        choose(controller_.setlist().size() - 1);
    }
}

void SetlistWindow::renameEntry() {
    const auto index = chosen();
    if (!index)
        return;
    if (!renaming_) {
        // First the chosen entry's name goes into the field, to be edited; Rename or Enter
        // again gives it to the entry.
        renaming_ = true;
        name_->setText(QString::fromStdString(controller_.setlist().entries()[*index].name));
        name_->selectAll();
        name_->setFocus();
        return;
    }
    // Lowered before the call, so that the next press starts a new rename whether or not this one
    // was accepted.
    renaming_ = false;
    controller_.rename(*index, name_->text());
    name_->clear();
    entries_->setFocus();
}

void SetlistWindow::removeEntry() {
    if (const auto index = chosen())
        controller_.remove(*index);
}

void SetlistWindow::moveEntry(int direction) {
    const auto index = chosen();
    if (!index)
        return;
    const bool moved = direction < 0 ? controller_.moveUp(*index) : controller_.moveDown(*index);
    // showList keeps the row number, so the choice would land on the neighbour that took this
    // place; it follows the entry instead, from row 2 to row 1 on a move up.
    if (moved)
        choose(direction < 0 ? *index - 1 : *index + 1);
}

void SetlistWindow::recallChosen() {
    if (const auto index = chosen())
        controller_.recall(*index);
}

bool SetlistWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entries_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            recallChosen();
            return true;
        case Qt::Key_Delete:
            removeEntry();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Without Ctrl the arrows go on to the tree, which moves the choice itself.
            if (!control)
                break;
            moveEntry(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        default:
            break;
        }
    }
    return PanelLookWindow::eventFilter(watched, event);
}

} // namespace orvalin
