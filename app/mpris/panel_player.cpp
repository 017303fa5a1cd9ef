// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mpris/panel_player.h"

#include "panel/main_panel/main_panel.h"

namespace orvalin {

PanelPlayer::PanelPlayer(TForm1& panel) : panel_(panel) {}

PanelPlayer::~PanelPlayer() {
    QObject::disconnect(connection_);
}

PanelSnapshot PanelPlayer::snapshot() const {
    const MetronomeState& state = panel_.state();
    PanelSnapshot snapshot;
    snapshot.mode = panel_.mode();
    snapshot.trainerRunning = panel_.trainer().phase() != TrainerPhase::SetUp;
    snapshot.tempo = state.tempo;
    snapshot.beatsPerMeasure = state.beatsPerMeasure;
    snapshot.subdivision = state.subdivision;
    snapshot.volumeStep = panel_.volumeStep();
    snapshot.outputAvailable = panel_.outputAvailable();
    return snapshot;
}

void PanelPlayer::toggleClick() {
    panel_.toggleClick();
}

void PanelPlayer::setMode(ClickMode mode) {
    panel_.setMode(mode);
}

void PanelPlayer::setVolumeStep(int step) {
    panel_.setVolumeStep(step);
}

void PanelPlayer::raise() {
    panel_.setWindowState(panel_.windowState() & ~Qt::WindowMinimized);
    panel_.show();
    panel_.raise();
    panel_.activateWindow();
}

void PanelPlayer::setChangeHandler(std::function<void()> handler) {
    QObject::disconnect(connection_);
    if (!handler)
        return;
    connection_ = QObject::connect(&panel_, &TForm1::playerStateChanged, &panel_,
                                   [handler = std::move(handler)] { handler(); });
}

} // namespace orvalin
