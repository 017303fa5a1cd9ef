// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/metronome_state.h"
#include "engine/working_waves.h"
#include "panel/core/click_mode.h"
#include "panel/core/click_scheduler.h"
#include "panel/core/practice_out.h"
#include "panel/core/practice_plan.h"
#include "panel/core/setlist.h"
#include "panel/core/spoken_state.h"
#include "panel/core/tap_tempo.h"
#include "panel/core/tempo_trainer.h"
#include "panel/core/trainer_host.h"
#include "panel/core/volume.h"
#include "panel/main_panel/panel_items.h"
#include "sounds/core/count_words.h"
#include "widgets/qt_timer.h"
#include "widgets/window_drag.h"

#include <QAccessible>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace orvalin {

class AccessibleNotices;
class AudioOut;
class BitmapImage;
class Clock;
class Counter;
class ImageButton;
class ModeSwitch;
class NumEdit;
class TForm3;
class TonePlayer;

/// What the main panel is given from outside: the program passes the real devices and windows,
/// tests pass fakes. Every reference must outlive the panel.
struct MainPanelDeps {
    AudioOut& audio;                               ///< deAudioOut1, the click's output device
    TonePlayer& tone;                              ///< PlayerWave1, the looped reference tone
    const Clock& clock;                            ///< times the taps of the TAP button
    TForm3& bigDisplay;                            ///< the big beat display window
    std::function<void()> requestHelp;             ///< opens the help file at its main topic
    std::function<void()> showAbout;               ///< shows the about card modally
    std::function<void()> requestShutdown;         ///< ends the program (the Off button)
    SystemMove systemMove = startWindowSystemMove; ///< the window system's drag of the panel
    std::function<void()> showPractice = {};       ///< opens the practice window
    std::function<void()> showTiming = {};         ///< opens the timing window
    std::function<void()> showSetlist = {};        ///< opens the setlist window
    /// Whether a screen reader listens; only then are its notices made, and sent through
    /// `accessibilityUpdate`.
    std::function<bool()> accessibilityActive = [] { return QAccessible::isActive(); };
    std::function<void(QAccessibleEvent*)> accessibilityUpdate = QAccessible::updateAccessibility;
};

/// The main panel: a borderless picture of the metronome with its controls laid over it. It owns
/// MetronomeState and the working waves, drives the click through the output device (one beat
/// buffer per finished buffer), and hosts the tempo trainer and the tutor switch.
///
/// Handlers keep the names of the panel's design so that each one can be found by its control.
/// Mouse handlers take the mouse button and the point in the control's own pixels.
class TForm1 : public QWidget, private TrainerHost, private ClickHost {
    Q_OBJECT

  public:
    explicit TForm1(MainPanelDeps deps, QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    const MetronomeState& state() const { return state_; }
    const ClickScheduler& scheduler() const { return scheduler_; }
    const TempoTrainer& trainer() const { return trainer_; }
    int volumeStep() const { return volumeStep_; }
    /// False while the output is gone (the sound server away): nothing can be heard.
    bool outputAvailable() const;
    bool buttonHeld() const { return buttonHeld_; }

    /// The tutor switch picture. It shows frames of the slides' shared picture list: 4 off (at
    /// start), 5 on, 6 settings; the tutor side sets them.
    BitmapImage* tutorSwitch() const { return Image5; }

    /// Practice with silent bars: the settings take effect at the next bar that has not begun
    /// to play; the beats queued for it are planned again.
    void setPracticeSettings(const PracticeSettings& settings);
    /// The player's own accent and beat sounds in place of the sound set's, or null for the
    /// set's; must stay alive while set. Called again when they change. Playing goes on at once
    /// with them, from a fresh bar.
    void setOwnSounds(const OwnClickSounds* sounds);
    /// The words counted aloud (empty: none, the click plays alone). The beats queued and
    /// not yet begun are planned again, so they are said from the next bar that begins.
    void setCountWords(CountWords words);
    const PracticeSettings& practiceSettings() const { return practice_.settings(); }
    /// The session timer's playing time left, in samples (see PracticePlan::timerSamplesLeft).
    std::int64_t timerSamplesLeft() const { return practice_.timerSamplesLeft(); }
    /// Shortens the session timer's minute to `samples`; for the end-to-end tests only.
    void setTimerMinute(std::int64_t samples) { practice_.setTimerMinute(samples); }
    /// What a setlist entry keeps of the panel now: tempo, meter, tuplet, sound set, practice.
    SetlistSettings setlistSettings() const;
    /// Sets what a setlist entry holds as the panel's own controls would, and restarts the
    /// current mode as a control's release does, so a playing click goes on at the new
    /// settings. Refused (false) in the Trainer mode, where those controls do nothing either.
    bool recallSetlistSettings(const SetlistSettings& settings);
    /// The menu a right click on the panel picture opens.
    QMenu* contextMenu() const { return contextMenu_; }

    // --- scheduler ---
    void VrSwitch1Change();
    void restartPlayback();
    void deAudioOut1AudioPlayed();
    void outputStateChanged(bool available);
    void VrCounter1Change(std::uint32_t value);

    // --- tempo and pattern controls ---
    void suiImageButton1MouseDown(Qt::MouseButton button, QPoint point);
    void suiImageButton2MouseDown(Qt::MouseButton button, QPoint point);
    void suiImageButton3MouseDown(Qt::MouseButton button, QPoint point);
    void suiImageButton3MouseUp(Qt::MouseButton button);
    void Timer1Timer();
    void suiImageButton5MouseDown(Qt::MouseButton button, QPoint point);
    void suiImageButton5MouseUp(Qt::MouseButton button);
    void suiImageButton7MouseDown(Qt::MouseButton button);
    void suiImageButton7Click();
    void suiImageButton8Click();
    void suiImageButton9Click();
    void suiImageButton7MouseUp(Qt::MouseButton button);
    void suiImageButton8MouseUp(Qt::MouseButton button);

    // --- tap ---
    void suiImageButton4MouseDown(Qt::MouseButton button, QPoint point);
    void suiImageButton4Click();
    void suiImageButton4MouseUp(Qt::MouseButton button);

    // --- panel interactions ---
    void VrBitmapImage1MouseDown(QPoint point);
    void VrBitmapImage1MouseMove(QPoint point);
    void VrBitmapImage1MouseUp();
    void upisi(Counter* counter);
    void VrNumEdit1KeyDown(int key);
    void Image1MouseDown(QPoint point);
    void Image1MouseMove(QPoint point);
    void Image1MouseUp();
    void Image1Click();
    void suiImageButton6MouseDown(Qt::MouseButton button, QPoint point);
    void suiImageButton6MouseUp(Qt::MouseButton button);
    void Timer4Timer();
    void suiImageButton10Click();
    void suiImageButton11Click();
    void suiImageButton12Click();

    // --- trainer ---
    void Button1Click();

    // --- what the desktop's player controls reach: the same steps as the panel's own ---

    /// The click's mode, as the scheduler runs it (the mode switch shows the same).
    ClickMode mode() const;
    /// Sets the mode switch as the slider does; setting the current mode does nothing.
    void setMode(ClickMode mode);
    /// What Space does: Play becomes Off, every other mode becomes Play.
    void toggleClick();
    /// Sets the volume step, kept within 0..40, as one tick of the volume control does.
    void setVolumeStep(int step);

    // --- the panel's items, for the keyboard's focus and screen readers (panel_items.cpp) ---

    /// How `item` stands in the present mode.
    PanelItemInfo itemInfo(PanelItem item) const;
    /// The item that is `widget` as a whole, if any.
    std::optional<PanelItem> itemOfWidget(const QWidget* widget) const;
    /// Press and release `item` as the left mouse button would, at once (the volume buttons move
    /// a few steps). Nothing happens to an item hidden or idle in this mode.
    void activateItem(PanelItem item);
    /// Sets an item's value as typing it or its key would, restarting what plays; false when the
    /// item has no value or takes none in this mode. The value is kept within its range.
    bool setItemValue(PanelItem item, int value);
    /// The item the keyboard's focus frame is on, if any (panel_focus.cpp).
    std::optional<PanelItem> focusedItem() const { return focusedItem_; }
    /// Puts the focus frame on `item`, or takes it away; an item that is no stop of Tab now
    /// takes it away too.
    void setFocusedItem(std::optional<PanelItem> item);
    /// Whether the user's own tempo changes are said aloud, a moment after the last one.
    void setSayTempo(bool on);
    /// Whether a screen reader listens.
    bool accessibilityActive() const { return deps_.accessibilityActive(); }
    /// Tells a listening screen reader of `event`.
    void sendAccessibilityEvent(QAccessibleEvent* event) const { deps_.accessibilityUpdate(event); }

  signals:
    /// The mode, the trainer's run, the tempo, the beats per measure, the subdivision or the
    /// volume may have changed. Sent after the change; nothing may have changed at all.
    void playerStateChanged();

    /// A mouse button was released over the tutor switch, at `point` in its pixels.
    void tutorSwitchReleased(QPoint point);

    /// The session timer ran out and the click has been switched off.
    void timeIsUp();

    /// The panel would have `text` said aloud: the state on the I key, the tempo after a change.
    void speechRequested(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Construction (layout.cpp).
    void createControls();
    void connectControls();
    NumEdit* entryBox();                // the direct-entry box, built on first use
    bool entryBoxOpen() const;          // shown over a counter, taking the keys
    void setModeSwitch(ClickMode mode); // fires VrSwitch1Change if the position changes

    // Keyboard (keyboard.cpp).
    void FormKeyDown(QKeyEvent* event);
    void FormKeyUp(QKeyEvent* event);
    void FormKeyPress(QKeyEvent* event);
    void releaseHeldTempoKey();

    // Scheduler (scheduler.cpp).
    void closeOutputDevice() override;
    bool inTrainerMode() const;
    void startMode(ClickMode mode); // stops the trainer's run, then starts `mode` afresh
    void showIndicators(const ClickIndicators& shown) override;
    void processPendingMessages() override;
    void showTempo(int tempo) override;
    void sessionTimeUp() override;

    // Tempo buttons (tempo_buttons.cpp).
    void tempoStepPress(ImageButton* sender, TrainerValue trainerRole, int step,
                        Qt::MouseButton button, QPoint point);
    void stepTempoCounter();
    void setBeatsPerMeasure(int beats);
    void setSubdivision(int clicks);
    void setSoundSet(int set);

    // Entry box (entry_box.cpp).
    void commitEntryBox();

    // Context menu of the panel picture (context_menu.cpp).
    void createContextMenu();
    void panelPicturePressed(Qt::MouseButton button, QPoint point);
    void panelPictureMoved(QPoint point);
    void panelPictureReleased(Qt::MouseButton button, QPoint point);

    // Items (panel_items.cpp).
    Counter* counterOf(PanelItem item) const;
    ImageButton* buttonOf(PanelItem item) const;
    void pressItem(PanelItem item);
    void releaseItem(PanelItem item);

    // Focus, the menu key, spoken state and notices (panel_focus.cpp).
    bool isFocusStop(PanelItem item) const;
    void showFocusFrame();
    bool focusKeyPress(QKeyEvent* event);
    bool focusKeyRelease(QKeyEvent* event);
    void releasePressedItem();
    void openContextMenuFromKeyboard();
    SpokenStateInput spokenStateInput() const;
    void userTempoChanged();
    void noteAccessibleChange(PanelItem item, AccessibleChange change);
    void modeItemsChanged();

    // Volume (interactions.cpp).
    void showVolumeBar();

    // Trainer (trainer.cpp).
    void trainerCounterChanged(TrainerValue which, std::uint32_t value);
    Counter* trainerCounter(TrainerValue which) const;
    void setTempoCounter(std::uint32_t value) override;
    std::uint32_t tempo() const override;
    void resetBeatIndicators() override;
    void openOutputDevice() override;
    void primeBeatQueue() override;
    void showTrainerValue(TrainerValue which, std::uint32_t value) override;

    MainPanelDeps deps_;
    MetronomeState state_;
    WorkingWaves waves_;
    // Every beat buffer goes through practiceOut_, which plays each beat as the plan decides.
    PracticePlan practice_{std::random_device{}()};
    PracticeOut practiceOut_{deps_.audio, practice_, waves_, state_};
    CountWords countWords_; // what practiceOut_ says over the counted beats
    ClickScheduler scheduler_;

    // Controls, named as in the panel's design.
    BitmapImage* Image1 = nullptr;
    Counter* VrCounter1 = nullptr;
    Counter* VrCounter2 = nullptr;
    Counter* VrCounter3 = nullptr;
    Counter* VrCounter4 = nullptr;
    Counter* VrCounter5 = nullptr;
    BitmapImage* VrBitmapImage6 = nullptr;
    BitmapImage* Image3 = nullptr;
    BitmapImage* Image4 = nullptr;
    BitmapImage* VrBitmapImage5 = nullptr;
    BitmapImage* VrBitmapImage2 = nullptr;
    BitmapImage* VrBitmapImage3 = nullptr;
    BitmapImage* VrBitmapImage4 = nullptr;
    ImageButton* suiImageButton1 = nullptr;
    ImageButton* suiImageButton2 = nullptr;
    ImageButton* suiImageButton3 = nullptr;
    ImageButton* suiImageButton4 = nullptr;
    ImageButton* suiImageButton5 = nullptr;
    ImageButton* suiImageButton6 = nullptr;
    ImageButton* suiImageButton7 = nullptr;
    ImageButton* suiImageButton8 = nullptr;
    ImageButton* suiImageButton9 = nullptr;
    ImageButton* suiImageButton10 = nullptr;
    ImageButton* suiImageButton11 = nullptr;
    ImageButton* suiImageButton12 = nullptr;
    BitmapImage* Image5 = nullptr;
    BitmapImage* VrBitmapImage1 = nullptr;
    ModeSwitch* VrSwitch1 = nullptr;
    NumEdit* VrNumEdit1 = nullptr;

    QTimer Timer1;
    QTimer Timer4;
    QtTimer Timer3;
    QtTimer holdTimer_;
    TempoTrainer trainer_;
    TapTempo tap_;

    // Panel state.
    int repeatStep_ = 0;
    bool buttonHeld_ = false;
    bool sliderDragging_ = false;
    WindowDrag drag_; // of the whole window by its picture
    QMenu* contextMenu_ = nullptr;
    bool rightPressed_ = false; // the right button went down on the panel picture
    bool rightDragged_ = false; // ... and the pointer has moved past the drag distance since
    QPoint rightPressGlobal_;
    bool image1LeftPressed_ = false;
    Counter* editedCounter_ = nullptr;
    int volumeStep_ = kStartVolumeStep;
    int volumeDirection_ = 1;
    QPixmap volumeBar_; // the full 40-step bar; Image4 shows its left volumeStep pixels
    int swallowedKeyRelease_ = 0;
    int heldTempoKey_ = 0;        // the arrow or page key whose press started the tempo repeat
    bool automaticTempo_ = false; // the trainers, not the user, set the tempo counter now

    // Keyboard focus and what serves screen readers, all made on first use.
    std::optional<PanelItem> focusedItem_;
    std::optional<PanelItem> pressedItem_; // held by Space or Enter
    int itemKey_ = 0;                      // ... that key
    QWidget* focusFrame_ = nullptr;
    AccessibleNotices* notices_ = nullptr;
    bool sayTempo_ = false;
    QTimer* sayTempoTimer_ = nullptr;
};

} // namespace orvalin
