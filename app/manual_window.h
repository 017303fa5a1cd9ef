// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QWidget>

namespace orvalin {

class SvgPicture;

/// `TForm4`: the one-page manual, "Orvalin Manual". It is created at start-up and kept, but
/// nothing in the program shows it; when shown it sits at the top-left of the screen, and
/// its close box only hides it.
class ManualWindow : public QWidget {
    Q_OBJECT
  public:
    /// The size of its picture, which is read only when the window is first shown.
    static constexpr QSize kSize{738, 639};

    explicit ManualWindow(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    SvgPicture* Image1;
};

} // namespace orvalin
