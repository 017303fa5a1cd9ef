// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/mpris/player_control.h"

#include <QMetaObject>

namespace orvalin {

class SetlistController;
class TForm1;

/// PlayerControl over the main panel and the setlist: reads their state and calls their own
/// handlers.
class PanelPlayer final : public PlayerControl {
  public:
    explicit PanelPlayer(TForm1& panel, SetlistController* setlist = nullptr);
    ~PanelPlayer() override;

    PanelPlayer(const PanelPlayer&) = delete;
    PanelPlayer& operator=(const PanelPlayer&) = delete;

    PanelSnapshot snapshot() const override;
    void toggleClick() override;
    void setMode(ClickMode mode) override;
    void setVolumeStep(int step) override;
    void nextEntry() override;
    void previousEntry() override;
    void raise() override;
    void setChangeHandler(std::function<void()> handler) override;

  private:
    TForm1& panel_;
    SetlistController* setlist_;
    QMetaObject::Connection connection_;
    QMetaObject::Connection setlistConnection_;
};

} // namespace orvalin
