#pragma once

#include <QWidget>

namespace orvalin {

class SvgPicture;

/// `TForm4`: the one-page manual, "Orvalin Manual". It is created at start-up and kept, but
/// nothing in the program shows it; when shown it sits at the top-left of the screen, and
/// its close box only hides it.
class ManualWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ManualWindow(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    SvgPicture* Image1;
};

} // namespace orvalin
