// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/practice/own_sound_rows.h"
#include "panel/core/practice_settings.h"
#include "widgets/panel_look_window.h"

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace orvalin {

/// "Orvalin Practice": a small borderless window in the panel's look where the player sets up
/// silent bars (play P bars, mute M bars), random mute, the count-in and the beat pattern of
/// the current meter (one cell a beat: a click or Space cycles it through A, N and M), the bar
/// trainer (add N BPM every B bars up or down to a target, once or over and over), the session
/// timer with the time left and today's practice time, and the player's own click sounds. Every
/// change is reported at once through settingsChanged; the panel applies it from the next bar.
/// The window can stay open while the click plays; its keys work only inside it.
class PracticeWindow : public PanelLookWindow {
    Q_OBJECT

  public:
    PracticeWindow();

    /// Shows the settings without reporting them as a change.
    void setSettings(const PracticeSettings& settings);
    PracticeSettings settings() const;

    /// The meter whose beat pattern the cells show (1..7 beats a bar).
    void setMeter(int beatsPerMeasure);

    /// Shows the session timer's time left (none: the timer is off) and today's practice time.
    void showTimes(std::optional<std::int64_t> secondsLeft, std::int64_t todaySeconds);
    /// Whether the click plays: while it does and the window is visible, timesWanted comes
    /// every second.
    void setPlaying(bool playing);

    /// Shows a line in the window saying that its changes will not be saved, and why.
    void showSaveProblem(const QString& text);

    /// Shows the own click sounds' choice and a line about them (none when empty), without
    /// reporting a change.
    void showOwnSounds(const OwnSoundChoice& choice, const QString& notice);
    /// Where "Use my sounds" and the sound file choosers report.
    OwnSoundRows& ownSoundRows() { return ownSounds_; }

  signals:
    void settingsChanged(const PracticeSettings& settings);
    /// The window would show the times now: answered with showTimes.
    void timesWanted();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void reportChange();
    void showPattern();
    /// Fits the window's height to a problem line of `label` as wide as the window's content.
    void fitLine(QLabel& label);
    void cyclePatternCell(int beat);
    void updateTimesTick();

    QCheckBox* gapEnabled_ = nullptr;
    QSpinBox* playBars_ = nullptr;
    QSpinBox* muteBars_ = nullptr;
    QSpinBox* randomPercent_ = nullptr;
    QSpinBox* countInBars_ = nullptr;
    std::array<QPushButton*, kMaxBeatsPerMeasure> patternCells_{};
    std::array<BeatPattern, kMaxBeatsPerMeasure> patterns_ = PracticeSettings::defaultPatterns();
    int meter_ = 1;
    QCheckBox* stepsEnabled_ = nullptr;
    QSpinBox* stepAdd_ = nullptr;
    QSpinBox* stepBars_ = nullptr;
    QSpinBox* stepTarget_ = nullptr;
    QCheckBox* stepRepeat_ = nullptr;
    QCheckBox* countVoice_ = nullptr;
    QCheckBox* countInVoice_ = nullptr;
    QSpinBox* timerMinutes_ = nullptr;
    QLabel* times_ = nullptr;
    QTimer* timesTick_ = nullptr; // runs only while the click plays and the window is visible
    bool playing_ = false;
    QPushButton* close_ = nullptr;
    QLabel* saveProblem_ = nullptr;
    OwnSoundRows ownSounds_;
    bool showing_ = false; // set while setSettings fills the controls
};

} // namespace orvalin
