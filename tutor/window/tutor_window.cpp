// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/window/tutor_window.h"

#include "base/file_io.h"
#include "base/run_guarded.h"
#include "settings/apply_font_description.h"
#include "settings/nice_settings.h"
#include "tutor/core/seed_files.h"
#include "tutor/core/tree_file.h"
#include "tutor/window/message_tree_view.h"
#include "tutor/window/tutor_controls.h"
#include "tutor/window/tutor_stored_props.h"
#include "tutor/window/tutor_style.h"
#include "widgets/beside_placement.h"
#include "widgets/qt_timer.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSpinBox>
#include <chrono>

namespace orvalin {

namespace {

std::uint32_t clockSeed() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::unique_ptr<Timer> orQtTimer(std::unique_ptr<Timer> ticks) {
    return ticks ? std::move(ticks) : std::make_unique<QtTimer>("reminderTicks");
}

} // namespace

Ttutorform::Ttutorform(TutorWindowSetup setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ticks_(orQtTimer(std::move(setup.ticks))),
      reminders_(tree_, *setup.speech, *ticks_, setup.randomSeed.value_or(clockSeed())),
      dataFolder_(std::move(setup.dataFolder)),
      prepareDataFolder_(std::move(setup.prepareDataFolder)),
      runDialog_(std::move(setup.runDialog)), dataFolderReady_(setup.dataFolderReady) {
    setObjectName(QStringLiteral("tutorform"));
    setWindowTitle(QStringLiteral("Tutor"));
    switch_ = std::make_unique<TutorSwitch>(
        reminders_, TutorSwitch::Actions{[this](int frame) {
                                             if (switchFrameDisplay_)
                                                 switchFrameDisplay_(frame);
                                         },
                                         [this] { showBesidePanel(); }, [this] { hide(); }});
    reminders_.setConnectOnFirstUse([this] { listVoices(); });
    settings_ = new NiceSettings(*this, kTutorStoredProps);
    if (!setup.finishCreationLater)
        finishCreation();
}

void Ttutorform::finishCreation() {
    if (contentsBuilt_)
        return;
    contentsBuilt_ = true;
    // Laying out the labels in the tutor's font is the program's first use of the font
    // database, which takes longer than building the main panel.
    setFont(tutorFont());
    buildMessagePanel();
    buildOptionsPanel();
    if (!dataFolderReady_)
        return;
    // An error in the creation steps ends them where it arose; the window exists all the same
    // and start-up goes on, so nothing of it may escape.
    runGuarded("setting up the tutor window", [this] { FormCreate(); });
}

Ttutorform::~Ttutorform() {
    // An error while saving ends the saving, never the program's shutdown.
    if (!saved_)
        runGuarded("saving the tutor at close", [this] { FormDestroy(); });
    // The controls observe the tree, and an open caption editor commits into it while it
    // closes: they must go before the members they point to.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void Ttutorform::FormCreate() {
    // The random generator was seeded on construction; the program named and made the data
    // folder and loaded the main panel's settings before.
    setFixedSize(kWidth, kHeight);
    if (prepareDataFolder_)
        prepareDataFolder_(); // the seed files, before anything here reads the folder

    // The speech engine connects on first use (listVoices), not here.
    reminders_.setMinutes(minutes_->value());

    settings_->setIniFile(dataFolder_.file(kTutorSettingsFile));
    settings_->loadSettings();

    voiceIndexLoaded_ = true;
    applyChosenVoice();
    reminders_.setOrder(order_->currentIndex());
    reminders_.setMinutes(minutes_->value());

    if (label24_->text() != QStringLiteral("Label24"))
        applyFontDescription(label24_->text(), *label21_);

    loadMessageSet(tree_, dataFolder_.file(kMessageTreeFileName));
    created_ = true;
}

void Ttutorform::listVoices() {
    if (voicesListed_)
        return;
    finishCreation();
    voicesListed_ = true;
    reminders_.connectSpeech();
    fillVoiceList();
}

void Ttutorform::fillVoiceList() {
    QStringList names;
    for (const std::string& voice : reminders_.voices())
        names.append(QString::fromStdString(voice));
    voices_->fill(names);
    // A list filled after the settings were read selects the stored voice now.
    if (voiceIndexLoaded_)
        applyChosenVoice();
}

int Ttutorform::chosenVoiceIndex() const {
    return voices_ != nullptr ? voices_->itemIndex() : -1;
}

void Ttutorform::suiComboBox2Change() {
    reminders_.applyVoice();
    if (voiceChanged_)
        voiceChanged_();
}

void Ttutorform::applyChosenVoice() {
    reminders_.setVoiceIndex(voices_->currentIndex());
    reminders_.applyVoice();
}

bool Ttutorform::FormDestroy() {
    saved_ = true;
    // A creation that ended early, or was never finished, never read data.dat (nor, perhaps,
    // tsettings.ini): writing the empty tree and the default options would destroy the user's
    // files.
    if (!created_ || !dataFolder_.isNamed())
        return false;
    // The editor would commit its text only when it closes, after the tree was written.
    vtv_->commitOpenEditor();
    // Each file is saved on its own: one that cannot be written does not cost the other.
    const bool treeSaved = saveTreeFileOrReport();
    std::error_code error;
    const bool settingsSaved = settings_->saveSettings(error);
    if (error)
        reportFailedSave(settings_->iniFile(), error);
    return treeSaved && settingsSaved;
}

void Ttutorform::setSwitchFrameDisplay(std::function<void(int)> display) {
    switchFrameDisplay_ = std::move(display);
    if (switchFrameDisplay_)
        switchFrameDisplay_(switch_->frame());
}

void Ttutorform::showBesidePanel() {
    if (!userPlaced_) {
        // Beside the panel rather than over it: the tutor switch, Off and the tempo buttons
        // stay in reach. Without a panel, centred on the screen.
        const QScreen* screen = panel_ != nullptr ? panel_->screen() : nullptr;
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect area = screen->availableGeometry();
            move(panel_ != nullptr
                     ? besidePosition(panel_->frameGeometry(), frameGeometry().size(), area)
                     : area.center() - rect().center());
        }
    }
    show();
    raise();
    activateWindow();
}

QString Ttutorform::runSetDialog(QFileDialog& dialog) {
    dialog.setNameFilter(QStringLiteral("Zentrik set (*.qms)"));
    dialog.setDefaultSuffix(QStringLiteral("qms"));
    // The dialog opens in the data folder every time, whatever was browsed before.
    dialog.setDirectory(QString::fromStdString(dataFolder_.path()));
    if (runDialog_)
        return runDialog_(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void Ttutorform::Label5Click() {
    QFileDialog dialog(this, QStringLiteral("Export Set"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString chosen = runSetDialog(dialog);
    // A chosen set that cannot be written leaves data.dat alone too.
    std::error_code error;
    if (!chosen.isEmpty() && !saveMessageSet(tree_, chosen.toStdString(), error)) {
        reportFailedSave(chosen.toStdString(), error);
        return;
    }
    saveTreeFileOrReport();
}

bool Ttutorform::saveTreeFileOrReport() {
    const std::string file = dataFolder_.file(kMessageTreeFileName);
    std::error_code error;
    if (saveTreeFile(tree_, file, error))
        return true;
    reportFailedSave(file, error);
    return false;
}

void Ttutorform::Label6Click() {
    QFileDialog dialog(this, QStringLiteral("Open Set"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a typed name need not exist
    const QString chosen = runSetDialog(dialog);
    if (!chosen.isEmpty())
        loadMessageSet(tree_, chosen.toStdString());
}

void Ttutorform::setVisible(bool visible) {
    // The contents must exist before the window shows, or they would stay hidden.
    if (visible)
        finishCreation();
    QWidget::setVisible(visible);
}

void Ttutorform::showEvent(QShowEvent* event) {
    // The voice list is part of what the window shows.
    listVoices();
    QWidget::showEvent(event);
}

void Ttutorform::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    drag_.press(event->globalPosition().toPoint());
}

void Ttutorform::mouseMoveEvent(QMouseEvent* event) {
    if (drag_.move(event->globalPosition().toPoint()))
        userPlaced_ = true;
}

void Ttutorform::mouseReleaseEvent(QMouseEvent* /*event*/) {
    drag_.release();
}

} // namespace orvalin
