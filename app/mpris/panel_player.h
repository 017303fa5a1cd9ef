// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/mpris/player_control.h"

#include <QMetaObject>

namespace orvalin {

class TForm1;

/// PlayerControl over the main panel: reads its state and calls its own handlers.
class PanelPlayer final : public PlayerControl {
  public:
    explicit PanelPlayer(TForm1& panel);
    ~PanelPlayer() override;

    PanelPlayer(const PanelPlayer&) = delete;
    PanelPlayer& operator=(const PanelPlayer&) = delete;

    PanelSnapshot snapshot() const override;
    void toggleClick() override;
    void setMode(ClickMode mode) override;
    void setVolumeStep(int step) override;
    void raise() override;
    void setChangeHandler(std::function<void()> handler) override;

  private:
    TForm1& panel_;
    QMetaObject::Connection connection_;
};

} // namespace orvalin
