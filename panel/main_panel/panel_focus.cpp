// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's keyboard focus. The panel keeps the keyboard itself, so every key works as it
// always has; Tab and Shift+Tab move a visible frame through the items, and Space or Enter then
// press the framed item as the left mouse button would, until Esc takes the frame away. The
// Menu key and Shift+F10 open the context menu, I says the panel's state.

#include "panel/core/spoken_state.h"
#include "panel/main_panel/accessible_notices.h"
#include "panel/main_panel/main_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <utility>

namespace orvalin {

namespace {

/// The focus frame: a black line around a yellow one, seen on the dark body and the bright
/// display glass alike. Mouse events pass through it to the controls below.
class FocusFrame final : public QWidget {
  public:
    static constexpr int kMargin = 3;

    explicit FocusFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawRect(outer);
        painter.setPen(QPen(QColor(0xff, 0xd8, 0x2b), 2.0));
        painter.drawRect(QRectF(rect()).adjusted(2.0, 2.0, -2.0, -2.0));
    }
};

constexpr int kSayTempoDelayMs = 700; // after the last step of a held button or key

} // namespace

bool TForm1::isFocusStop(PanelItem item) const {
    const PanelItemInfo info = itemInfo(item);
    return info.focusable && info.shown && info.enabled;
}

void TForm1::setFocusedItem(std::optional<PanelItem> item) {
    if (item && !isFocusStop(*item))
        item.reset();
    if (pressedItem_ && pressedItem_ != item)
        releasePressedItem();
    focusedItem_ = item;
    showFocusFrame();
    if (item && accessibilityActive()) {
        if (QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(this)) {
            if (QAccessibleInterface* child = panel->child(static_cast<int>(*item))) {
                QAccessibleEvent focused(child, QAccessible::Focus);
                sendAccessibilityEvent(&focused);
            }
        }
    }
}

void TForm1::showFocusFrame() {
    if (focusedItem_ && !isFocusStop(*focusedItem_))
        focusedItem_.reset(); // the mode took the item away
    if (!focusedItem_) {
        if (focusFrame_ != nullptr)
            focusFrame_->hide();
        return;
    }
    if (focusFrame_ == nullptr)
        focusFrame_ = new FocusFrame(this);
    const int m = FocusFrame::kMargin;
    focusFrame_->setGeometry(itemInfo(*focusedItem_).rect.adjusted(-m, -m, m, m));
    focusFrame_->show();
    focusFrame_->raise();
}

bool TForm1::focusNextPrevChild(bool next) {
    // Only Tab on the panel itself moves the frame; the entry box passes the focus on as it
    // hides, and keeps its own Tab.
    if (QApplication::focusWidget() != this)
        return QWidget::focusNextPrevChild(next);
    // From no focus Tab starts at the first stop and Shift+Tab at the last; both wrap around.
    const int step = next ? 1 : -1;
    int index = focusedItem_ ? static_cast<int>(*focusedItem_) : (next ? -1 : kPanelItemCount);
    for (int tried = 0; tried < kPanelItemCount; ++tried) {
        index = (index + step + kPanelItemCount) % kPanelItemCount;
        if (isFocusStop(static_cast<PanelItem>(index))) {
            setFocusedItem(static_cast<PanelItem>(index));
            return true;
        }
    }
    return true;
}

bool TForm1::focusKeyPress(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        openContextMenuFromKeyboard();
        return true;
    }
    if (key == Qt::Key_I && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        if (!event->isAutoRepeat())
            emit speechRequested(QString::fromStdString(spokenState(spokenStateInput())));
        return true;
    }
    if (!focusedItem_)
        return false;
    if (key == Qt::Key_Escape) {
        setFocusedItem(std::nullopt);
        return true;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A held key holds the item: its repeats are not new presses, the release lets go.
        if (!event->isAutoRepeat() && !pressedItem_) {
            pressedItem_ = focusedItem_;
            itemKey_ = key;
            pressItem(*pressedItem_);
        }
        return true;
    }
    return false;
}

bool TForm1::focusKeyRelease(QKeyEvent* event) {
    if (itemKey_ == 0 || event->key() != itemKey_)
        return false;
    releasePressedItem();
    return true;
}

void TForm1::releasePressedItem() {
    itemKey_ = 0;
    if (const auto item = std::exchange(pressedItem_, std::nullopt))
        releaseItem(*item);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // The right button opens the menu on its release (context_menu.cpp); the keyboard's menu
    // key may arrive here as well as a key press.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openContextMenuFromKeyboard();
        event->accept();
        return;
    }
    event->ignore();
}

void TForm1::openContextMenuFromKeyboard() {
    if (contextMenu_->isVisible())
        return;
    // Beside the framed item, or at the panel's top left without one.
    const QRect at = focusedItem_ ? itemInfo(*focusedItem_).rect : QRect(20, 20, 0, 0);
    contextMenu_->popup(mapToGlobal(at.bottomLeft()));
    if (!contextMenu_->actions().isEmpty())
        contextMenu_->setActiveAction(contextMenu_->actions().constFirst());
}

SpokenStateInput TForm1::spokenStateInput() const {
    SpokenStateInput input{.tempo = state_.tempo,
                           .beats = state_.beatsPerMeasure,
                           .clicksPerBeat = state_.subdivision,
                           .mode = scheduler_.mode(),
                           .trainerPhase = trainer_.phase()};
    input.trainerTarget = static_cast<int>(trainer_.phase() == TrainerPhase::FirstLeg
                                               ? trainer_.values().trainerTarget
                                               : trainer_.values().trainerFinal);
    input.barTrainer = practice_.settings().stepsEnabled;
    input.barTrainerTarget = practice_.settings().stepTarget;
    return input;
}

void TForm1::setSayTempo(bool on) {
    sayTempo_ = on;
    if (!on && sayTempoTimer_ != nullptr)
        sayTempoTimer_->stop();
}

void TForm1::userTempoChanged() {
    if (!sayTempo_)
        return;
    if (sayTempoTimer_ == nullptr) {
        sayTempoTimer_ = new QTimer(this);
        sayTempoTimer_->setObjectName(QStringLiteral("sayTempoTimer"));
        sayTempoTimer_->setSingleShot(true);
        sayTempoTimer_->setInterval(kSayTempoDelayMs);
        connect(sayTempoTimer_, &QTimer::timeout, this, [this] {
            emit speechRequested(QString::fromStdString(spokenTempo(state_.tempo)));
        });
    }
    sayTempoTimer_->start();
}

void TForm1::noteAccessibleChange(PanelItem item, AccessibleChange change) {
    if (!accessibilityActive())
        return;
    if (notices_ == nullptr)
        notices_ = new AccessibleNotices(*this);
    notices_->note(item, change);
}

void TForm1::modeItemsChanged() {
    showFocusFrame();
    if (!accessibilityActive())
        return;
    for (int i = 0; i < kPanelItemCount; ++i)
        noteAccessibleChange(static_cast<PanelItem>(i), AccessibleChange::State);
    for (PanelItem item :
         {PanelItem::Help, PanelItem::Sound, PanelItem::TempoUp1, PanelItem::TempoDown1,
          PanelItem::TempoUp5, PanelItem::TempoDown5, PanelItem::TempoUp10, PanelItem::TempoDown10})
        noteAccessibleChange(item, AccessibleChange::Name);
}

} // namespace orvalin
