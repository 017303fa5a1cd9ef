// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/data_folder.h"
#include "tutor/core/message_tree.h"
#include "tutor/core/reminders.h"
#include "tutor/core/tutor_switch.h"
#include "widgets/window_drag.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QSpinBox;

namespace orvalin {

class CaptionLabel;
class LinkLabel;
class ListChoice;
class MessageTreeView;
class NiceSettings;
class SpeechEngine;

/// What the tutor window is built on; everything but the speech engine has a default.
struct TutorWindowSetup {
    /// Shows a configured set-file dialog and returns the chosen file, or empty when cancelled.
    using DialogRunner = std::function<QString(QFileDialog&)>;

    SpeechEngine* speech = nullptr;
    /// The program's data folder, where the tutor keeps tsettings.ini and its message tree.
    DataFolder dataFolder;
    /// Whether the program could set the folder up; when it could not, the tutor's creation
    /// steps do not run and it reads and writes none of its files.
    bool dataFolderReady = false;
    /// Readies the folder (the program's seed files) before the tutor first reads it.
    std::function<void()> prepareDataFolder;
    std::unique_ptr<Timer> ticks;            ///< null: a QTimer
    std::optional<std::uint32_t> randomSeed; ///< absent: seeded from the clock
    DialogRunner runDialog;                  ///< null: the dialog runs modally
    /// The window's contents and its creation steps wait for finishCreation, so that the main
    /// panel can go on screen first.
    bool finishCreationLater = false;
};

/// The tutor window (`Ttutorform`): a borderless 348 x 511 window with the message tree
/// ("TUTOR Messages") and the reminder options ("TUTOR Options"). It is created hidden over the
/// data folder the program has set up; its creation reads tsettings.ini and the message tree
/// from there. The speech engine connects on first use (see listVoices). The main panel's
/// tutor switch shows and hides it.
///
/// finishCreation builds the contents and runs the creation steps. Unless the setup says
/// otherwise construction runs it; every use of the window (showing it, the switch, the tree,
/// the voices) finishes it first. Its layout and painting are in tutor_window_layout.cpp.
class Ttutorform final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = 348;
    static constexpr int kHeight = 511;

    explicit Ttutorform(TutorWindowSetup setup, QWidget* parent = nullptr);
    ~Ttutorform() override;

    /// At program exit, before the main panel saves its own settings: commits a caption still
    /// being edited, then writes the message tree to data.dat and the tutor's settings to
    /// tsettings.ini. Each save that fails prints one line on stderr and does not stop the
    /// other; when the creation steps ended early (an error before the tree was loaded) neither
    /// file is touched. Every call writes the state of that moment (a session's save request may
    /// come long before the end); the destructor calls it if nobody did. Returns whether both
    /// files were written.
    bool FormDestroy();

    // ---- the tutor switch on the main panel ----

    /// The main panel's switch picture shows `frame` of its picture list (TutorSwitch's
    /// frames); called at once with the current frame and after every change.
    void setSwitchFrameDisplay(std::function<void(int frame)> display);
    /// The mouse was released at `x` over the switch picture.
    void Image5MouseUp(int x) {
        finishCreation();
        switch_->releaseAt(x);
    }
    const TutorSwitch& tutorSwitch() const { return *switch_; }
    /// The voice chosen in the list: an index into the speech engine's voices, -1 for its
    /// default. Known once the window's creation has read its settings.
    int chosenVoiceIndex() const;
    /// `changed` is called after the user chose another voice.
    void setVoiceChangeHandler(std::function<void()> changed) {
        voiceChanged_ = std::move(changed);
    }
    /// The window opens beside `panel` (the main panel), covering none of it, until the user
    /// drags it somewhere; from then on it keeps that place for the run.
    void openBeside(const QWidget* panel) { panel_ = panel; }

    /// Connects the speech engine, lists its voices and applies the stored voice choice; once.
    /// Runs on first use rather than at creation (the window's first show, the first message
    /// spoken), so the program starts without waiting for the engine.
    void listVoices();

    /// Builds the contents and runs the creation steps (the data folder readied, tsettings.ini,
    /// the voice, the message tree); once.
    void finishCreation();

    // ---- for tests and the application ----
    MessageTree& tree() {
        finishCreation();
        return tree_;
    }
    Reminders& reminders() {
        finishCreation();
        return reminders_;
    }
    MessageTreeView& treeView() {
        finishCreation();
        return *vtv_;
    }

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void buildMessagePanel();
    void buildOptionsPanel();
    /// The creation steps after the contents are built.
    void FormCreate();
    void showBesidePanel();
    /// Fills the voice list from the engine; the stored choice survives a list left empty.
    void fillVoiceList();
    /// Hands the voice selected in the list to the engine.
    void applyChosenVoice();
    void Label5Click();
    void Label6Click();
    /// "Test voice": speaks the focused node.
    void Label4Click() { reminders_.speakFocused(); }
    /// "Close": hides the window and switches the reminders on.
    void Label19Click() { switch_->closeWindow(); }
    /// The user chose a voice in the list.
    void suiComboBox2Change();
    /// Writes data.dat; a failure prints one line on stderr.
    bool saveTreeFileOrReport();
    QString runSetDialog(QFileDialog& dialog);

    MessageTree tree_;
    std::unique_ptr<Timer> ticks_;
    Reminders reminders_;
    std::unique_ptr<TutorSwitch> switch_;
    std::function<void(int)> switchFrameDisplay_;
    std::function<void()> voiceChanged_;
    DataFolder dataFolder_;
    std::function<void()> prepareDataFolder_;
    TutorWindowSetup::DialogRunner runDialog_;
    NiceSettings* settings_ = nullptr;

    MessageTreeView* vtv_ = nullptr;
    LinkLabel* label3_ = nullptr;
    ListChoice* voices_ = nullptr; // suiComboBox2
    ListChoice* order_ = nullptr;  // suiComboBox3
    QSpinBox* minutes_ = nullptr;  // suiSpinEdit2
    CaptionLabel* label21_ = nullptr;
    CaptionLabel* label24_ = nullptr;

    const QWidget* panel_ = nullptr;
    bool userPlaced_ = false;       ///< dragged by the user: keeps its place
    bool voiceIndexLoaded_ = false; ///< tsettings.ini has been read
    bool voicesListed_ = false;     ///< the speech engine was asked for its voices
    bool dataFolderReady_ = false;  ///< the program set the data folder up
    bool contentsBuilt_ = false;    ///< finishCreation has begun
    bool created_ = false;          ///< every creation step ran, the tree load included
    bool saved_ = false;            ///< FormDestroy ran at least once
    // A click on a label reaches the window too, and a hand moves a little while clicking:
    // only a move past the drag distance makes it a drag that moves the window.
    WindowDrag drag_{*this, WindowDrag::Start::PastDragDistance};
};

} // namespace orvalin
