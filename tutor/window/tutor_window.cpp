#include "tutor/window/tutor_window.h"

#include "settings/apply_font_description.h"
#include "settings/core/file_io.h"
#include "settings/core/report_failure.h"
#include "settings/core/stored_props.h"
#include "settings/nice_settings.h"
#include "tutor/core/seed_files.h"
#include "tutor/core/tree_file.h"
#include "tutor/window/message_tree_model.h"
#include "tutor/window/message_tree_view.h"
#include "tutor/window/tutor_controls.h"
#include "tutor/window/tutor_style.h"
#include "widgets/beside_placement.h"
#include "widgets/qt_timer.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <chrono>

namespace orvalin {

namespace {

constexpr int kBandHeight = 26;
constexpr int kMargin = 8;
constexpr int kPanelWidth = Ttutorform::kWidth - 2 * kMargin;
constexpr QRect kMessagePanel{kMargin, 34, kPanelWidth, 300};
constexpr QRect kOptionsPanel{kMargin, 342, kPanelWidth, 136};
const QColor kPanelFace{0xf4, 0xf6, 0xfb};
const QColor kPanelEdge{0x8a, 0x98, 0xc4};

std::uint32_t clockSeed() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::unique_ptr<Timer> orQtTimer(std::unique_ptr<Timer> ticks) {
    return ticks ? std::move(ticks) : std::make_unique<QtTimer>("reminderTicks");
}

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(tutorFont());
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kTutorNavy);
    label->setPalette(colours);
    return label;
}

void paintBand(QPainter& p, const QRect& band) {
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, QColor(0xdc, 0xe4, 0xf6));
    shade.setColorAt(1, QColor(0xa8, 0xb8, 0xe0));
    p.fillRect(band, shade);
}

void paintPanel(QPainter& p, const QRect& panel, const QString& caption) {
    p.setPen(kPanelEdge);
    p.setBrush(kPanelFace);
    p.drawRect(panel.adjusted(0, 0, -1, -1));
    QFont font = tutorFont();
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(kTutorNavy);
    p.drawText(panel.adjusted(8, 4, -8, 0), Qt::AlignLeft | Qt::AlignTop, caption);
    p.setPen(kPanelEdge);
    p.drawLine(panel.left() + 6, panel.top() + 21, panel.right() - 6, panel.top() + 21);
}

} // namespace

Ttutorform::Ttutorform(TutorWindowSetup setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ticks_(orQtTimer(std::move(setup.ticks))),
      reminders_(tree_, *setup.speech, *ticks_, setup.randomSeed.value_or(clockSeed())),
      runDialog_(std::move(setup.runDialog)) {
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
    // An error in the creation steps ends them where it arose; the window exists all the same
    // and start-up goes on, so nothing of it may escape.
    try {
        dataFolder_ = DataFolder::named(setup.environment);
        loadMainPanelSettings(setup.mainPanelSettings);
        firstStepsRan_ = true;
    } catch (...) {
        reportFailure("setting up the tutor window");
    }
    if (!setup.finishCreationLater)
        finishCreation();
}

void Ttutorform::loadMainPanelSettings(NiceSettings* mainPanelSettings) {
    dataFolder_.create();
    if (mainPanelSettings != nullptr) {
        mainPanelSettings->setIniFile(dataFolder_.file(kMainPanelSettingsFile));
        mainPanelSettings->loadSettings();
    }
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
    if (!firstStepsRan_)
        return;
    try {
        FormCreate();
    } catch (...) {
        reportFailure("setting up the tutor window");
    }
}

Ttutorform::~Ttutorform() {
    // An error while saving ends the saving, never the program's shutdown.
    try {
        if (!saved_)
            FormDestroy();
    } catch (...) {
        reportFailure("saving the tutor at close");
    }
    // The controls observe the tree, and an open caption editor commits into it while it
    // closes: they must go before the members they point to.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void Ttutorform::buildMessagePanel() {
    auto* panel = new QWidget(this);
    panel->setGeometry(kMessagePanel);

    // Labels are as wide as their texts in whatever font the system gives; the right-hand
    // ones keep their right edge, and "Add message to" gets the room left between the columns.
    auto* label7 = new LinkLabel(QStringLiteral("expand/collapse all"), QStringLiteral("Label7"),
                                 false, panel);
    label7->setGeometry(kPanelWidth - 108, 4, 100, 15);
    label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitToText(*label7);
    connect(label7, &LinkLabel::clicked, this, [this] { tree_.toggleExpandAll(); });

    vtv_ = new MessageTreeView(tree_, panel);
    vtv_->setGeometry(6, 26, kPanelWidth - 12, 222);

    auto* label2 =
        new LinkLabel(QStringLiteral("Add category"), QStringLiteral("Label2"), false, panel);
    label2->setGeometry(8, 254, 220, 16);
    fitToText(*label2);
    connect(label2, &LinkLabel::clicked, this, [this] { tree_.addCategory(); });

    auto* label5 =
        new LinkLabel(QStringLiteral("Export set"), QStringLiteral("Label5"), false, panel);
    label5->setGeometry(kPanelWidth - 78, 254, 70, 16);
    label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitToText(*label5);
    connect(label5, &LinkLabel::clicked, this, &Ttutorform::Label5Click);

    auto* label6 =
        new LinkLabel(QStringLiteral("Load set"), QStringLiteral("Label6"), false, panel);
    label6->setGeometry(kPanelWidth - 78, 274, 70, 16);
    label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitToText(*label6);
    connect(label6, &LinkLabel::clicked, this, &Ttutorform::Label6Click);

    label3_ = new LinkLabel(QString(), QStringLiteral("Label3"), false, panel);
    const int rightColumn = std::min(label5->x(), label6->x());
    label3_->setGeometry(8, 274, rightColumn - 8 - 12, 16);
    label3_->setElidedText(QString::fromStdString(tree_.addMessageCaption()));
    connect(label3_, &LinkLabel::clicked, this, [this] { tree_.addMessage(); });
    connect(&vtv_->messageModel(), &MessageTreeModel::addMessageTextChanged, label3_,
            &LinkLabel::setElidedText);
}

void Ttutorform::buildOptionsPanel() {
    auto* panel = new QWidget(this);
    panel->setGeometry(kOptionsPanel);
    QLabel* captions[] = {
        plainLabel(QStringLiteral("Message order"), QStringLiteral("Label12"), panel),
        plainLabel(QStringLiteral("Message frequency (min)"), QStringLiteral("Label15"), panel),
        plainLabel(QStringLiteral("Choose Voice"), QStringLiteral("Label11"), panel)};
    // The fields start after the widest caption; in a wide font they give up some width.
    int captionWidth = 0;
    for (QLabel* caption : captions)
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    const int fieldX = std::max(168, 10 + captionWidth + 10);
    const int fieldWidth = std::min(150, kPanelWidth - 10 - fieldX);
    for (int row = 0; row < 3; ++row)
        captions[row]->setGeometry(10, 30 + 26 * row, fieldX - 10 - 8, 20);

    order_ = new ListChoice(panel);
    order_->setObjectName(QStringLiteral("suiComboBox3"));
    order_->addItems({QStringLiteral("Random"), QStringLiteral("Cycle")});
    order_->setCurrentIndex(Reminders::kRandom);
    order_->setGeometry(fieldX, 30, fieldWidth, 20);
    connect(order_, &QComboBox::currentIndexChanged, this,
            [this](int index) { reminders_.setOrder(index); });

    minutes_ = new QSpinBox(panel);
    minutes_->setObjectName(QStringLiteral("suiSpinEdit2"));
    minutes_->setRange(Reminders::kMinMinutes, Reminders::kMaxMinutes);
    minutes_->setValue(Reminders::kDefaultMinutes);
    minutes_->setGeometry(fieldX, 56, 60, 20);
    connect(minutes_, &QSpinBox::valueChanged, this,
            [this](int minutes) { reminders_.setMinutes(minutes); });

    voices_ = new ListChoice(panel);
    voices_->setObjectName(QStringLiteral("suiComboBox2"));
    voices_->setGeometry(fieldX, 82, fieldWidth, 20);
    // Only the user's choice selects at once; a loaded index is applied after the load.
    connect(voices_, &QComboBox::activated, this, [this](int index) {
        reminders_.setVoiceIndex(index);
        suiComboBox2Change();
    });

    auto* label4 =
        new LinkLabel(QStringLiteral("Test voice"), QStringLiteral("Label4"), true, panel);
    label4->setGeometry(fieldX, 108, 80, 18);
    fitToText(*label4);
    connect(label4, &LinkLabel::clicked, this, &Ttutorform::Label4Click);

    auto* close = new LinkLabel(QStringLiteral("Close"), QStringLiteral("Label19"), true, this);
    close->setGeometry(kWidth - 52, 5, 42, 16);
    close->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitToText(*close);
    connect(close, &LinkLabel::clicked, this, &Ttutorform::Label19Click);

    // Hidden labels whose captions the settings keep; Label24 may carry a font description.
    label21_ = new CaptionLabel(QStringLiteral("Label21"), this);
    label21_->setObjectName(QStringLiteral("Label21"));
    label21_->hide();
    label24_ = new CaptionLabel(QStringLiteral("Label24"), this);
    label24_->setObjectName(QStringLiteral("Label24"));
    label24_->hide();
}

void Ttutorform::FormCreate() {
    // The random generator was seeded, the data folder named and made and the main panel's
    // settings loaded on construction.
    setFixedSize(kWidth, kHeight);
    if (dataFolder_.isNamed())
        extractSeedFiles(dataFolder_.path());

    // The speech engine connects on first use (listVoices), not here.
    reminders_.setMinutes(minutes_->value());

    // Saves interrupted by a crash or a kill may have left temporary files behind.
    if (dataFolder_.isNamed())
        removeLeftoverTemporaryFiles(dataFolder_.path());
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

void Ttutorform::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), kTutorNavy); // the one-pixel navy border
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    p.fillRect(inside, QColor(0xe4, 0xe9, 0xf5));
    const QRect top(inside.left(), inside.top(), inside.width(), kBandHeight);
    const QRect bottom(inside.left(), inside.bottom() - kBandHeight + 1, inside.width(),
                       kBandHeight);
    paintBand(p, top);
    paintBand(p, bottom);

    QFont title = tutorFont();
    title.setBold(true);
    title.setPixelSize(14);
    p.setFont(title);
    p.setPen(kTutorNavy);
    p.drawText(top.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Orvalin Tutor"));
    QFont note = tutorFont();
    note.setItalic(true);
    p.setFont(note);
    p.drawText(bottom.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("practice reminders"));

    paintPanel(p, kMessagePanel, QStringLiteral("TUTOR Messages"));
    paintPanel(p, kOptionsPanel, QStringLiteral("TUTOR Options"));
}

void Ttutorform::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    userPlaced_ = true;
    drag_.press(event->globalPosition().toPoint());
}

void Ttutorform::mouseMoveEvent(QMouseEvent* event) {
    drag_.move(event->globalPosition().toPoint());
}

void Ttutorform::mouseReleaseEvent(QMouseEvent* /*event*/) {
    drag_.release();
}

} // namespace orvalin
