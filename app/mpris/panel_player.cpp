// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mpris/panel_player.h"

#include "app/setlist/setlist_controller.h"
#include "panel/main_panel/main_panel.h"

namespace orvalin {

// Connects the player controls to the live panel: snapshot() copies the state of the panel and
// setlist into plain values, and commands are passed on to their own methods. The setlist may be
// null; its snapshot fields then keep their defaults, and Next and Previous do nothing. One change
// handler is held at a time, through connections that the destructor cuts.
PanelPlayer::PanelPlayer(TForm1& panel, SetlistController* setlist)
    : panel_(panel), setlist_(setlist) {}

PanelPlayer::~PanelPlayer() {
    QObject::disconnect(connection_);
    QObject::disconnect(setlistConnection_);
}

PanelSnapshot PanelPlayer::snapshot() const {
    const MetronomeState& state = panel_.state();
    PanelSnapshot snapshot;
    snapshot.mode = panel_.mode();
    // Every phase other than SetUp counts as running, whatever the mode; isSounding() looks at
    // this only in the Trainer mode.
    snapshot.trainerRunning = panel_.trainer().phase() != TrainerPhase::SetUp;
    snapshot.tempo = state.tempo;
    snapshot.beatsPerMeasure = state.beatsPerMeasure;
    snapshot.subdivision = state.subdivision;
    snapshot.volumeStep = panel_.volumeStep();
    snapshot.outputAvailable = panel_.outputAvailable();
    if (setlist_ != nullptr) {
        const Setlist& setlist = setlist_->setlist();
        if (const SetlistEntry* entry = setlist.currentEntry())
            snapshot.setlistEntry = entry->name;
        // The setlist is const here, so this only looks up the neighbour; recalling it is left to
        // nextEntry().
        snapshot.setlistHasNext = setlist.next().has_value();
        snapshot.setlistHasPrevious = setlist.previous().has_value();
    }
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

void PanelPlayer::nextEntry() {
    if (setlist_ != nullptr)
        setlist_->next();
}

void PanelPlayer::previousEntry() {
    if (setlist_ != nullptr)
        setlist_->previous();
}

void PanelPlayer::raise() {
    // Clears only the minimized flag, so other states, such as maximized, are kept.
    panel_.setWindowState(panel_.windowState() & ~Qt::WindowMinimized);
    panel_.show();
    panel_.raise();
    panel_.activateWindow();
}

// Cuts the old connections first, or a second call would leave both handlers running. An empty
// function just ends the notifications.
void PanelPlayer::setChangeHandler(std::function<void()> handler) {
    QObject::disconnect(connection_);
    QObject::disconnect(setlistConnection_);
    if (!handler)
        return;
    connection_ =
        QObject::connect(&panel_, &TForm1::playerStateChanged, &panel_, [handler] { handler(); });
    // The list or its current entry changes the title and where Next and Previous lead.
    if (setlist_ != nullptr)
        setlistConnection_ = QObject::connect(setlist_, &SetlistController::changed, setlist_,
                                              [handler] { handler(); });
}

} // namespace orvalin
