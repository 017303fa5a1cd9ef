// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>

namespace orvalin {

class SvgPicture;

/// `TForm2`: the back of the device, shown modally over the main panel by its About button
/// in the Trainer mode. A click on the picture or any key that types a character closes it;
/// keys that type nothing (the arrows, Shift ...) leave it open.
class AboutCard : public QDialog {
    Q_OBJECT
  public:
    /// The size of its picture, which is read only when the window is first shown.
    static constexpr QSize kSize{360, 237};

    /// `mainPanel` is the window the card covers exactly when it is shown.
    explicit AboutCard(QWidget* mainPanel, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* mainPanel_;
    SvgPicture* Image1;
};

} // namespace orvalin
