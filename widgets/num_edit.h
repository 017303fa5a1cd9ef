// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <optional>

namespace orvalin {

/// A small numeric entry box: at most three characters, digits and backspace; the minus key
/// toggles a leading minus sign; a decimal separator or any other character is refused (typed
/// or pasted). Its whole text is selected whenever it gets the focus, so typing replaces it.
/// Lime text on black.
///
/// keyDown() is emitted for every key pressed in the box before the box handles it; Escape and
/// Enter are then taken by the box so that they never reach the window behind it.
class NumEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit NumEdit(QWidget* parent = nullptr);

    /// The number typed; the minimum when the box is empty; nothing when the text is not a
    /// number (a lone minus sign). Numbers outside minimum..maximum are not rejected.
    std::optional<int> value() const;
    /// Shows `value` without decimals.
    void setValue(qint64 value);

    int minimum() const { return minimum_; }
    void setMinimum(int minimum) { minimum_ = minimum; }
    int maximum() const { return maximum_; }
    void setMaximum(int maximum) { maximum_ = maximum; }

  signals:
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void toggleMinus();

    int minimum_ = 1;
    int maximum_ = 320;
};

} // namespace orvalin
