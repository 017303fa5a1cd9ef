// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/program_files.h"
#include "base/clock.h"
#include "panel/core/practice_file.h"

#include <QObject>
#include <memory>

namespace orvalin {

class AboutCard;
class AudioOut;
class BeatReportOut;
class CaptureSource;
class CountVoiceController;
class HelpViewer;
class ManualWindow;
class NiceSettings;
class OwnSoundsController;
class PracticeTally;
class PracticeWindow;
class SetlistController;
class SetlistWindow;
class SpeechEngine;
class TForm1;
class TForm3;
class TimingController;
class TimingWindow;
class TonePlayer;
class Ttutorform;
struct TutorWindowSetup;

/// The program: its five windows, created at start-up in a fixed order and kept for the whole
/// run, and the way it ends. Start-up and shutdown run every window's creation and destruction
/// step under the error guard, so a failing step ends only itself.
class OrvalinApp : public QObject {
    Q_OBJECT
  public:
    /// The devices the windows play and speak through; tests pass fakes.
    struct Devices {
        AudioOut& audio;
        TonePlayer& tone;
        const Clock& clock;
        /// Listening: `beats` is `audio` reporting its beats, `capture` the input (null without
        /// a sound server). Without `beats` the program does not listen.
        BeatReportOut* beats = nullptr;
        CaptureSource* capture = nullptr;
    };

    /// Creates the windows in order: main panel, about card, big display, manual, tutor. Before
    /// the tutor the data folder is named and made in `environment` and the main panel's
    /// settings are loaded; the seed files are written when the tutor's creation reads the
    /// folder. `tutorSetup` carries the speech engine.
    OrvalinApp(Devices devices, TutorWindowSetup tutorSetup,
               AppDataEnvironment environment = AppDataEnvironment::ofProcess());
    ~OrvalinApp() override;

    /// Shows the main panel centred on the desktop.
    void showMainPanel();

    /// The end of the program, reached through the main panel's Off button (which first sets
    /// the mode to Off): the windows are hidden and the event loop is told to end. A request
    /// that did not end the program (one handled before the event loop started) does not
    /// block the next.
    void requestShutdown();

    /// The saves at exit, in order: the tutor's data.dat and tsettings.ini, the main panel's
    /// msettings.ini, then practice.ini and today's practice time. Every call writes the state of
    /// that moment, so a desktop session's save request followed by a cancelled logout loses
    /// nothing done afterwards; the destructor calls it if nobody did.
    void saveAtExit();

    TForm1& mainPanel() { return *form1_; }
    AboutCard& aboutCard() { return *form2_; }
    TForm3& bigDisplay() { return *form3_; }
    ManualWindow& manual() { return *form4_; }
    Ttutorform& tutor() { return *tutorform_; }
    /// Built at the first idle moment after start-up, or here on first use if that is sooner.
    PracticeWindow& practiceWindow();
    /// Built when first opened, with the history of runs shown.
    TimingWindow& timingWindow();
    /// Built when first opened.
    SetlistWindow& setlistWindow();
    /// The setlist, read from setlist.ini at start-up.
    SetlistController& setlist() { return *setlist_; }
    HelpViewer& helpViewer() { return *help_; }
    /// The player's own click sounds; null when they could not start.
    OwnSoundsController* ownSounds() { return ownSounds_.get(); }
    /// Listening to the player; null when the devices cannot.
    TimingController* timingController() { return timingController_.get(); }

  private:
    void openHelp(int context);
    void showAbout();
    void showPractice();
    void showTiming();
    void showSetlist();
    void connectTiming(TimingWindow& window, TimingController& controller);
    // The click started or stopped: a stop writes today's practice time.
    void followClick();
    void showPracticeTimes();
    void savePracticeTime();

    ProgramFiles files_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm1> form1_;
    NiceSettings* mainSettings_ = nullptr;
    std::unique_ptr<AboutCard> form2_;
    std::unique_ptr<ManualWindow> form4_;
    std::unique_ptr<Ttutorform> tutorform_;
    std::unique_ptr<PracticeWindow> practice_;
    PracticeFile practiceFile_;
    std::unique_ptr<OwnSoundsController> ownSounds_; ///< null when it could not start
    std::unique_ptr<PracticeTally> tally_;           ///< null without a data folder
    bool clickPlaying_ = false;
    SpeechEngine* speech_ = nullptr; ///< the tutor's voice, which says when the time is up
    std::unique_ptr<CountVoiceController> countVoice_;
    std::unique_ptr<TimingWindow> timing_;
    std::unique_ptr<SetlistController> setlist_;
    std::unique_ptr<SetlistWindow> setlistWindow_;
    std::unique_ptr<TimingController> timingController_;
    bool saved_ = false; ///< saveAtExit ran at least once
};

} // namespace orvalin
