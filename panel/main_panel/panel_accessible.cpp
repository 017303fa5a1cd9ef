// SPDX-License-Identifier: GPL-3.0-or-later
// The panel and its items as accessible objects. The panel's own picture, the "vol" word and
// the lamp are decoration and left out; a button with two halves is two objects.

#include "panel/main_panel/panel_accessible.h"

#include "panel/main_panel/main_panel.h"
#include "panel/main_panel/panel_items.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <cmath>

namespace orvalin {
namespace {

/// One item of the panel. Items that are a whole widget (the counters, the single buttons) are
/// that widget's interface and live as long as it; the halves of a button and the positions of
/// a switch have no widget and belong to the panel's interface.
class PanelItemAccessible final : public QAccessibleInterface,
                                  public QAccessibleValueInterface,
                                  public QAccessibleActionInterface {
  public:
    PanelItemAccessible(TForm1* panel, PanelItem item, QWidget* widget)
        : panel_(panel), item_(item), widget_(widget), hasWidget_(widget != nullptr) {}

    // widget_ is null both for an item that never had a widget and for one whose widget has been
    // destroyed; hasWidget_ tells the two apart. A button half is valid as long as the panel
    // lives, a counter only while its widget exists too.
    bool isValid() const override { return panel_ && (!hasWidget_ || widget_); }
    // Null for an item without a widget. Qt cannot find such an interface through an object, so
    // PanelAccessible::child() registers it and keeps its id.
    QObject* object() const override { return widget_; }
    QWindow* window() const override { return panel_ ? panel_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(panel_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!panel_)
            return {};
        // The info is fetched anew on each call, so the answer follows the panel's present mode.
        const PanelItemInfo info = panel_->itemInfo(item_);
        switch (t) {
        case QAccessible::Name:
            return info.name;
        case QAccessible::Description:
            return info.description;
        case QAccessible::Value:
            // The test asks whether the item has a value, not whether it is nonzero, so a value of
            // 0 is read out as "0".
            return info.value ? QString::number(info.value->current) : QString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QRect rect() const override {
        if (!panel_)
            return {};
        const QRect r = panel_->itemInfo(item_).rect;
        // Item rectangles are in panel pixels, while accessibility wants screen coordinates. Only
        // the corner is mapped: an item at (10, 20) on a panel at (100, 50) is reported at (110,
        // 70) with its size unchanged.
        return {panel_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override {
        return panel_ ? panel_->itemInfo(item_).role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!panel_)
            return s;
        const PanelItemInfo info = panel_->itemInfo(item_);
        s.invisible = !info.shown || !panel_->isVisible();
        s.disabled = !info.enabled;
        s.focusable = info.focusable && info.shown && info.enabled;
        // Focus here means the panel's own focus frame, not Qt's widget focus. When no item has
        // the frame, the empty optional compares unequal to every item.
        s.focused = panel_->focusedItem() == item_;
        s.checkable = info.checkable;
        s.checked = info.checked;
        return s;
    }

    // The value interface is offered only while the item has a value. The casts matter because the
    // result is a void pointer: each base sits at its own offset in the object, and a plain this
    // would point at the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && panel_ && panel_->itemInfo(item_).value)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // --- value ---
    QVariant currentValue() const override { return valuePart(&PanelItemValue::current); }
    QVariant minimumValue() const override { return valuePart(&PanelItemValue::minimum); }
    QVariant maximumValue() const override { return valuePart(&PanelItemValue::maximum); }
    QVariant minimumStepSize() const override { return 1; }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // The bounds are checked before the conversion to int, which is undefined for a double out
        // of range. 120.6 becomes 121; text that is no number, NaN and 1e6 are dropped.
        // setItemValue() then keeps the result within the item's range.
        if (panel_ && ok && std::isfinite(number) && std::abs(number) < 1e6)
            panel_->setItemValue(item_, static_cast<int>(std::lround(number)));
    }

    // --- actions ---
    QStringList actionNames() const override {
        if (!panel_)
            return {};
        const PanelItemInfo info = panel_->itemInfo(item_);
        if (info.role == QAccessible::StaticText)
            return {};
        // A slider gets only increase and decrease, a checkable item toggle, a plain button press;
        // an item of another role that has a value gets press or toggle and both steps.
        QStringList names;
        if (info.role != QAccessible::Slider)
            names << (info.checkable ? toggleAction() : pressAction());
        if (info.value)
            names << increaseAction() << decreaseAction();
        return names;
    }
    // Press and toggle lead to the same activation, and unknown names do nothing. A step starts
    // from the value just read, so increase at 120 asks for 121, and setItemValue() keeps it in
    // range.
    void doAction(const QString& name) override {
        if (!panel_)
            return;
        const PanelItemInfo info = panel_->itemInfo(item_);
        if (name == pressAction() || name == toggleAction())
            panel_->activateItem(item_);
        else if (info.value && name == increaseAction())
            panel_->setItemValue(item_, info.value->current + 1);
        else if (info.value && name == decreaseAction())
            panel_->setItemValue(item_, info.value->current - 1);
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

  private:
    // The member pointer picks which field to read, so the three value getters share one check for
    // a missing panel or value; both give an invalid QVariant.
    QVariant valuePart(int PanelItemValue::*part) const {
        if (!panel_)
            return {};
        const auto value = panel_->itemInfo(item_).value;
        return value ? QVariant((*value).*part) : QVariant();
    }

    // Turns null when the panel is destroyed, so an interface still held by a client gives empty
    // answers instead of reaching a dead object.
    QPointer<TForm1> panel_;
    PanelItem item_;
    QPointer<QWidget> widget_;
    bool hasWidget_;
};

/// The panel: a window named by its title whose children are the items, in reading order.
class PanelAccessible final : public QAccessibleWidget {
  public:
    explicit PanelAccessible(TForm1* panel)
        : QAccessibleWidget(panel, QAccessible::Window), panel_(panel) {}

    // The parts have no QObject whose destruction would make Qt drop them, so they are deleted
    // here by id. Interfaces of real widgets are not in parts_ and go with their widgets.
    ~PanelAccessible() override {
        for (const QAccessible::Id id : std::as_const(parts_))
            QAccessible::deleteAccessibleInterface(id);
    }

    PanelAccessible(const PanelAccessible&) = delete;
    PanelAccessible& operator=(const PanelAccessible&) = delete;

    int childCount() const override { return kPanelItemCount; }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= kPanelItemCount || !panel_)
            return nullptr;
        // The child index is the enumerator's number, so PanelItem must run from 0 to
        // kPanelItemCount - 1 without gaps.
        const auto item = static_cast<PanelItem>(index);
        if (QWidget* widget = panel_->itemInfo(item).widget)
            return QAccessible::queryAccessibleInterface(widget);
        // A missing key yields 0, which stands for a part not made yet.
        if (const QAccessible::Id id = parts_.value(index))
            return QAccessible::accessibleInterface(id);
        auto* part = new PanelItemAccessible(panel_, item, nullptr);
        // Registering hands the part to Qt's cache, which holds it until its id is deleted.
        // Remembering the id makes later calls return the same object, as the pointer comparison
        // in indexOfChild() needs.
        parts_.insert(index, QAccessible::registerAccessibleInterface(part));
        return part;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < kPanelItemCount; ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < kPanelItemCount; ++i) {
            QAccessibleInterface* item = child(i);
            // Items can share a place in different modes, as the tempo counter and the trainer's
            // values do, so hidden ones are passed over. Where shown items overlap, the lower
            // index wins.
            if (item != nullptr && !item->state().invisible && item->rect().contains(x, y))
                return item;
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // Without a framed item, Qt's ordinary widget focus decides.
        if (!panel_ || !panel_->focusedItem())
            return QAccessibleWidget::focusChild();
        return child(static_cast<int>(*panel_->focusedItem()));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && panel_)
            return panel_->windowTitle();
        return QAccessibleWidget::text(t);
    }

  private:
    QPointer<TForm1> panel_;
    mutable QHash<int, QAccessible::Id> parts_;
};

// Qt calls the factory with an object's class names, from the most derived upwards, until one call
// returns an interface. The literal must match the qualified class name, since the static_cast
// relies on it alone.
QAccessibleInterface* panelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("orvalin::TForm1"))
        return new PanelAccessible(static_cast<TForm1*>(object));
    // The items that are a widget of the panel.
    auto* widget = qobject_cast<QWidget*>(object);
    auto* panel = widget != nullptr ? qobject_cast<TForm1*>(widget->parentWidget()) : nullptr;
    // A separate window whose parent is the panel is not one of its items. Null leaves the object
    // to other factories and Qt's defaults.
    if (panel == nullptr || widget->isWindow())
        return nullptr;
    if (const auto item = panel->itemOfWidget(widget))
        return new PanelItemAccessible(panel, *item, widget);
    return nullptr;
}

} // namespace

void installPanelAccessibility() {
    // The initializer of a function's static runs once per process, so building another panel
    // installs nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    (void)installed;
}

} // namespace orvalin
