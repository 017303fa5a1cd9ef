// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/panel_look_window.h"

#include <cstddef>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orvalin {

class SetlistController;

/// "Orvalin Setlist": the setlist's entries in a small window in the panel's look. The name
/// field names a new entry (Add) or the chosen one (Rename, which first puts the chosen
/// entry's name in the field); Delete, Up and Down act on the chosen entry; a double click or
/// Enter recalls it. The current entry is marked with an arrow and bold type. Keys: Delete,
/// Ctrl+Up and Ctrl+Down in the list.
class SetlistWindow : public PanelLookWindow {
    Q_OBJECT

  public:
    explicit SetlistWindow(SetlistController& controller);

    /// The chosen entry, if any.
    std::optional<std::size_t> chosen() const;
    void choose(std::size_t index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showList();
    void addEntry();
    void renameEntry();
    void removeEntry();
    void moveEntry(int direction);
    void recallChosen();
    void updateButtons();

    SetlistController& controller_;
    QTreeWidget* entries_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* recall_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* message_ = nullptr;
    bool renaming_ = false; // Rename put the chosen entry's name in the field to be edited
};

} // namespace orvalin
