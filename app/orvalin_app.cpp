// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvalin_app.h"

#include "about_card.h"
#include "app/help/help_contexts.h"
#include "app/help/help_viewer.h"
#include "app/practice/count_voice_controller.h"
#include "app/practice/own_sounds_controller.h"
#include "app/practice/practice_window.h"
#include "app/setlist/setlist_controller.h"
#include "app/setlist/setlist_window.h"
#include "app/timing/timing_controller.h"
#include "base/file_io.h"
#include "base/run_guarded.h"
#include "engine/audio_format.h"
#include "manual_window.h"
#include "panel/big_display/big_display.h"
#include "panel/core/practice_tally.h"
#include "panel/core/practice_time_file.h"
#include "panel/main_panel/main_panel.h"
#include "panel/main_panel/main_panel_stored_props.h"
#include "settings/nice_settings.h"
#include "timing/core/history_file.h"
#include "timing/window/timing_window.h"
#include "tutor/core/speech_engine.h"
#include "tutor/window/tutor_window.h"
#include "widgets/after_first_expose.h"
#include "widgets/bitmap_image.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

namespace orvalin {

namespace {

constexpr auto kHelpFileName = "Orvalin.chm";

} // namespace

OrvalinApp::OrvalinApp(Devices devices, TutorWindowSetup tutorSetup, AppDataEnvironment environment)
    : files_(std::move(environment)), help_(std::make_unique<HelpViewer>()) {
    // The big display has no creation work of its own; it exists first only because the main
    // panel drives it from its first handler on.
    form3_ = std::make_unique<TForm3>();
    form1_ = std::make_unique<TForm1>(MainPanelDeps{
        .audio = devices.audio,
        .tone = devices.tone,
        .clock = devices.clock,
        .bigDisplay = *form3_,
        .requestHelp = [this] { openHelp(kMainHelpContext); },
        .showAbout = [this] { showAbout(); },
        .requestShutdown = [this] { requestShutdown(); },
        .showPractice = [this] { showPractice(); },
        .showTiming = [this] { showTiming(); },
        .showSetlist = [this] { showSetlist(); },
    });
    mainSettings_ = new NiceSettings(*form1_, kMainPanelStoredProps);
    mainSettings_->setObjectName(QStringLiteral("NiceSettings1"));
    form3_->setFocusReturn(form1_.get());

    form2_ = std::make_unique<AboutCard>(form1_.get());
    form4_ = std::make_unique<ManualWindow>();

    // The data folder and the main panel's settings, which the panel's first picture needs.
    files_.loadMainPanelSettings(mainSettings_);
    speech_ = tutorSetup.speech;
    tutorSetup.dataFolder = files_.dataFolder();
    tutorSetup.dataFolderReady = files_.ready();
    tutorSetup.prepareDataFolder = [this] { files_.prepareDataFolder(); };
    // The tutor window's contents and files wait until the main panel is on screen.
    tutorSetup.finishCreationLater = true;
    tutorform_ = std::make_unique<Ttutorform>(std::move(tutorSetup));
    tutorform_->openBeside(form1_.get());
    tutorform_->setSwitchFrameDisplay(
        [panel = form1_.get()](int frame) { panel->tutorSwitch()->setFrame(frame); });
    connect(form1_.get(), &TForm1::tutorSwitchReleased, tutorform_.get(),
            [tutor = tutorform_.get()](QPoint point) { tutor->Image5MouseUp(point.x()); });

    // Practice settings live in their own file of the data folder.
    runGuarded("loading the practice settings",
               [&] { practiceFile_ = PracticeFile::load(files_.dataFolder().path()); });
    form1_->setPracticeSettings(practiceFile_.settings());
    runGuarded("loading the own click sounds", [&] {
        ownSounds_ = std::make_unique<OwnSoundsController>(
            files_.dataFolder().file("sounds"), practiceFile_,
            [panel = form1_.get()](const OwnClickSounds* sounds) { panel->setOwnSounds(sounds); });
    });
    // The words counted aloud, in the tutor's voice; asked for once the tutor has read its
    // settings, and again whenever the practice settings or the voice change.
    countVoice_ = std::make_unique<CountVoiceController>(CountVoiceController::Deps{
        .wordMaker = findWordMaker(),
        .voiceIndex = [tutor = tutorform_.get()] { return tutor->chosenVoiceIndex(); },
        .setWords =
            [panel = form1_.get()](CountWords words) { panel->setCountWords(std::move(words)); },
    });
    tutorform_->setVoiceChangeHandler([this] { countVoice_->update(form1_->practiceSettings()); });

    // Today's practice time, in its own file of the data folder; the session timer's end is
    // said aloud.
    if (files_.ready())
        tally_ = std::make_unique<PracticeTally>(files_.dataFolder().path());
    connect(form1_.get(), &TForm1::playerStateChanged, this, [this] { followClick(); });
    connect(form1_.get(), &TForm1::timeIsUp, this, [this] {
        if (speech_ == nullptr)
            return;
        runGuarded("saying the time is up", [&] {
            tutorform_->listVoices(); // the tutor's chosen voice
            speech_->speak("Time");
        });
    });
    // The panel's state on its I key, and the tempo after a change when asked for.
    connect(form1_.get(), &TForm1::speechRequested, this, [this](const QString& text) {
        if (speech_ == nullptr)
            return;
        runGuarded("saying the panel's state", [&] {
            tutorform_->listVoices();
            speech_->speak(text.toStdString());
        });
    });

    // The setlist, in its own file of the data folder. A recalled entry's practice settings
    // reach the practice window as its own changes would, and practice.ini at exit.
    setlist_ = std::make_unique<SetlistController>(SetlistController::Deps{
        .dataFolder = files_.dataFolder().path(),
        .currentSettings = [panel = form1_.get()] { return panel->setlistSettings(); },
        .recall = [panel = form1_.get()](
                      const SetlistSettings& s) { return panel->recallSetlistSettings(s); },
    });
    connect(setlist_.get(), &SetlistController::recalled, this, [this] {
        if (practice_)
            practice_->setSettings(form1_->practiceSettings());
        countVoice_->update(form1_->practiceSettings());
    });

    // Listening, with its settings in their own file of the data folder.
    if (devices.beats != nullptr) {
        devices.beats->setState(&form1_->state());
        std::string folder = files_.dataFolder().path();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        runGuarded("starting to listen", [&] {
            timingController_ = std::make_unique<TimingController>(TimingController::Deps{
                .beats = *devices.beats,
                .capture = devices.capture,
                .dataFolder = folder,
                .playClick =
                    [panel = form1_.get()](bool play) {
                        panel->setMode(play ? ClickMode::Play : ClickMode::Off);
                    },
            });
        });
    }
}

PracticeWindow& OrvalinApp::practiceWindow() {
    if (!practice_) {
        practice_ = std::make_unique<PracticeWindow>();
        practice_->setSettings(form1_->practiceSettings());
        if (const auto& place = practiceFile_.windowPlace())
            practice_->setPlace(QPoint(place->left, place->top));
        if (!practiceFile_.mayOverwrite())
            practice_->showSaveProblem(
                QStringLiteral("Changes made here are not saved: %1 could not be read (%2).")
                    .arg(QString::fromLatin1(PracticeFile::kFileName),
                         QString::fromStdString(practiceFile_.readError().message())));
        connect(practice_.get(), &PracticeWindow::settingsChanged, form1_.get(),
                [this](const PracticeSettings& s) {
                    form1_->setPracticeSettings(s);
                    countVoice_->update(form1_->practiceSettings());
                });
        if (ownSounds_)
            ownSounds_->attach(*practice_);
        // The beat-pattern cells follow the panel's meter.
        connect(practice_.get(), &PracticeWindow::timesWanted, this,
                [this] { showPracticeTimes(); });
        practice_->setPlaying(clickPlaying_);
        practice_->setMeter(form1_->state().beatsPerMeasure);
        connect(form1_.get(), &TForm1::playerStateChanged, practice_.get(),
                [this] { practice_->setMeter(form1_->state().beatsPerMeasure); });
    }
    return *practice_;
}

TimingWindow& OrvalinApp::timingWindow() {
    if (!timing_) {
        timing_ = std::make_unique<TimingWindow>();
        if (timingController_) {
            connectTiming(*timing_, *timingController_);
            if (const auto& place = timingController_->settings().windowPlace)
                timing_->setPlace(QPoint(place->left, place->top));
        }
    }
    return *timing_;
}

void OrvalinApp::connectTiming(TimingWindow& window, TimingController& controller) {
    window.setListen(controller.settings().listen);
    window.setManualOffset(controller.settings().manualOffsetMs);
    connect(&window, &TimingWindow::listenToggled, &controller, &TimingController::setListen);
    connect(&window, &TimingWindow::inputChosen, &controller, &TimingController::chooseInput);
    connect(&window, &TimingWindow::calibrateRequested, &controller, &TimingController::calibrate);
    connect(&window, &TimingWindow::manualOffsetChanged, &controller,
            &TimingController::setManualOffset);
    connect(&controller, &TimingController::listeningChanged, &window,
            &TimingWindow::showListening);
    connect(&controller, &TimingController::inputsChanged, &window, &TimingWindow::setInputs);
    connect(&controller, &TimingController::hit, &window, &TimingWindow::showHit);
    connect(&controller, &TimingController::runEnded, &window, &TimingWindow::showRun);
    connect(&controller, &TimingController::historyChanged, &window, &TimingWindow::showHistory);
    connect(&controller, &TimingController::status, &window, &TimingWindow::showStatus);
    connect(&controller, &TimingController::latency, &window, &TimingWindow::showLatency);
    connect(&controller, &TimingController::calibrating, &window, &TimingWindow::setCalibrating);
    controller.announceState();
}

SetlistWindow& OrvalinApp::setlistWindow() {
    if (!setlistWindow_) {
        setlistWindow_ = std::make_unique<SetlistWindow>(*setlist_);
        if (const auto& place = setlist_->windowPlace())
            setlistWindow_->setPlace(QPoint(place->left, place->top));
    }
    return *setlistWindow_;
}

OrvalinApp::~OrvalinApp() {
    if (!saved_) {
        saveAtExit();
    }
}

void OrvalinApp::showMainPanel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        form1_->move(area.center() - form1_->rect().center());
    }
    form1_->show();
    form1_->activateWindow();
    form1_->setFocus();
    // What the panel's first picture does not need is done once it is on screen: the rest of
    // the tutor window's creation, then the practice window, the last one created.
    runAfterFirstExpose(*form1_, [this] {
        tutorform_->finishCreation();
        countVoice_->update(form1_->practiceSettings());
        practiceWindow();
    });
}

void OrvalinApp::requestShutdown() {
    // The main panel's Off button has already set the mode to Off.
    form1_->hide();
    form3_->hide();
    form4_->hide();
    if (practice_)
        practice_->hide();
    if (timing_)
        timing_->hide();
    if (setlistWindow_)
        setlistWindow_->hide();
    // Posted, so the events already waiting are handled first. exit() rather than quit():
    // quit() would first close every window still open, the tutor window among them, and any
    // window that refused would cancel the end.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void OrvalinApp::saveAtExit() {
    saved_ = true;
    // The tutor goes first, as the windows are destroyed in the reverse order of creation.
    runGuarded("saving the tutor", [&] { tutorform_->FormDestroy(); });
    runGuarded("saving the panel settings", [&] {
        std::error_code error;
        if (!mainSettings_->saveSettings(error) && error)
            reportFailedSave(mainSettings_->iniFile(), error);
    });
    runGuarded("saving the practice settings", [&] {
        std::optional<WindowPlace> place = practiceFile_.windowPlace();
        if (practice_ && practice_->place())
            place = WindowPlace{practice_->place()->x(), practice_->place()->y()};
        if (!practiceFile_.mayOverwrite()) {
            // The file is kept as it was; a change the user made is lost, so say so.
            // (Nothing was read, so a choice of own sounds is a change too.)
            if (form1_->practiceSettings() != practiceFile_.settings() ||
                place != practiceFile_.windowPlace() ||
                practiceFile_.ownSounds() != OwnSoundChoice{})
                std::fprintf(stderr,
                             "orvalin: could not save %s: it could not be read at the start (%s), "
                             "so it is kept as it was\n",
                             practiceFile_.path().c_str(),
                             practiceFile_.readError().message().c_str());
            return;
        }
        std::error_code error;
        if (!practiceFile_.save(form1_->practiceSettings(), place, error) && error)
            reportFailedSave(practiceFile_.path(), error);
    });
    runGuarded("saving today's practice time", [&] { savePracticeTime(); });
    runGuarded("saving the setlist window's place", [&] {
        if (setlistWindow_ && setlistWindow_->place())
            setlist_->setWindowPlace({setlistWindow_->place()->x(), setlistWindow_->place()->y()});
    });
    runGuarded("saving the listening settings", [&] {
        if (timing_ && timing_->place() && timingController_)
            timingController_->setWindowPlace({timing_->place()->x(), timing_->place()->y()});
    });
}

void OrvalinApp::followClick() {
    const ClickMode mode = form1_->mode();
    const bool playing = mode == ClickMode::Play || mode == ClickMode::Trainer;
    if (playing == clickPlaying_)
        return;
    clickPlaying_ = playing;
    if (!playing)
        runGuarded("saving today's practice time", [&] { savePracticeTime(); });
    if (practice_)
        practice_->setPlaying(playing);
}

void OrvalinApp::savePracticeTime() {
    if (!tally_)
        return;
    tally_->collect(form1_->scheduler().playedSamples(),
                    QDate::currentDate().toString(Qt::ISODate).toStdString());
    std::error_code error;
    if (!tally_->save(error))
        reportFailedSave(fileInFolder(files_.dataFolder().path(), PracticeTimeFile::kFileName),
                         error);
}

void OrvalinApp::showPracticeTimes() {
    std::int64_t today = 0;
    if (tally_) {
        tally_->collect(form1_->scheduler().playedSamples(),
                        QDate::currentDate().toString(Qt::ISODate).toStdString());
        today = tally_->daySeconds();
    }
    std::optional<std::int64_t> left;
    if (form1_->practiceSettings().timerMinutes > 0) // whole seconds, rounded up
        left = (form1_->timerSamplesLeft() + kSampleRate - 1) / kSampleRate;
    practice_->showTimes(left, today);
}

void OrvalinApp::openHelp(int context) {
    runGuarded("opening the help", [&] {
        files_.prepareDataFolder(); // the help file is one of the seed files
        help_->showContext(files_.dataFolder().path(), kHelpFileName,
                           static_cast<std::uint32_t>(context));
    });
}

void OrvalinApp::showPractice() {
    PracticeWindow& practice = practiceWindow();
    practice.setSettings(form1_->practiceSettings());
    practice.showBeside(*form1_);
}

void OrvalinApp::showTiming() {
    TimingWindow& timing = timingWindow();
    // The history as it is on disk now: another run of the program may have added to it.
    runGuarded("loading the timing history",
               [&] { timing.showHistory(HistoryFile::load(files_.dataFolder().path())); });
    timing.showBeside(*form1_);
}

void OrvalinApp::showSetlist() {
    setlistWindow().showBeside(*form1_);
}

void OrvalinApp::showAbout() {
    form2_->exec();
}

} // namespace orvalin
