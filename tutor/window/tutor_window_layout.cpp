// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor window's layout and painting: its two panels with their controls, the bands and
// the panel frames. What the controls do is in tutor_window.cpp.

#include "tutor/window/message_tree_model.h"
#include "tutor/window/message_tree_view.h"
#include "tutor/window/tutor_controls.h"
#include "tutor/window/tutor_style.h"
#include "tutor/window/tutor_window.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSpinBox>
#include <algorithm>

namespace orvalin {

namespace {

// Builds the tutor window's controls at pixel positions and paints the background they lie on.
// Each build method creates a child widget for its panel and wires the controls to tree_,
// reminders_ or the window's own handlers, while paintEvent draws the bands and panel frames on
// the window itself, behind them. Both sides use the same panel rectangles, so frames and controls
// stay together. finishCreation runs the build methods once, before FormCreate loads the settings
// into the controls.
constexpr int kBandHeight = 26;
constexpr int kMargin = 8;
constexpr int kPanelWidth = Ttutorform::kWidth - 2 * kMargin;
// The width is 348 - 2 * 8 = 332. This panel covers rows 34 to 333 and the options panel 342 to
// 477, which leaves 8 rows between them.
constexpr QRect kMessagePanel{kMargin, 34, kPanelWidth, 300};
constexpr QRect kOptionsPanel{kMargin, 342, kPanelWidth, 136};
const QColor kPanelFace{0xf4, 0xf6, 0xfb};
const QColor kPanelEdge{0x8a, 0x98, 0xc4};

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(tutorFont());
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kTutorNavy);
    label->setPalette(colours);
    return label;
}

/// A link of the message panel's right-hand column at `y`, as wide as its text, keeping its
/// right edge.
LinkLabel* rightColumnLink(const QString& text, const char* name, int y, QWidget* panel) {
    auto* label = new LinkLabel(text, QString::fromLatin1(name), false, panel);
    label->setGeometry(kPanelWidth - 78, y, 70, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Has to follow setAlignment, which tells fitToText which edge to keep; the right edge stays 8
    // pixels from the panel's.
    fitToText(*label);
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
    // A one-pixel outline covers one column and one row more than its rectangle, so the rectangle
    // shrinks by one to keep the edge inside the panel.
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

    // Created before Label3 is wired, since that connection needs the view's model. The view works
    // on tree_ itself, so the window's destructor deletes the child widgets before tree_ goes.
    vtv_ = new MessageTreeView(tree_, panel);
    vtv_->setAccessibleName(QStringLiteral("Messages"));
    vtv_->setGeometry(6, 26, kPanelWidth - 12, 222);

    auto* label2 =
        new LinkLabel(QStringLiteral("Add category"), QStringLiteral("Label2"), false, panel);
    label2->setGeometry(8, 254, 220, 16);
    fitToText(*label2);
    connect(label2, &LinkLabel::clicked, this, [this] { tree_.addCategory(); });

    LinkLabel* label5 = rightColumnLink(QStringLiteral("Export set"), "Label5", 254, panel);
    connect(label5, &LinkLabel::clicked, this, &Ttutorform::Label5Click);
    LinkLabel* label6 = rightColumnLink(QStringLiteral("Load set"), "Label6", 274, panel);
    connect(label6, &LinkLabel::clicked, this, &Ttutorform::Label6Click);

    label3_ = new LinkLabel(QString(), QStringLiteral("Label3"), false, panel);
    // The links' left edges depend on the font, so the one reaching further left sets the limit:
    // at x = 264 the label gets 244 pixels and ends 12 before it.
    const int rightColumn = std::min(label5->x(), label6->x());
    label3_->setGeometry(8, 274, rightColumn - 8 - 12, 16);
    // Comes after setGeometry because the text is cut to the label's present width; later texts
    // arrive through the model's signal below.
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
    // Captions up to 148 wide leave the fields at 168 with a width of 150; one of 170 moves them
    // to 190 and narrows them to 132.
    const int fieldX = std::max(168, 10 + captionWidth + 10);
    const int fieldWidth = std::min(150, kPanelWidth - 10 - fieldX);
    // Rows at 30, 56 and 82 line up with the three fields below, so the captions array has to keep
    // their order.
    for (int row = 0; row < 3; ++row)
        captions[row]->setGeometry(10, 30 + 26 * row, fieldX - 10 - 8, 20);

    order_ = new ListChoice(panel);
    order_->setObjectName(QStringLiteral("suiComboBox3"));
    order_->addItems({QStringLiteral("Random"), QStringLiteral("Cycle")});
    order_->setCurrentIndex(Reminders::kRandom);
    order_->setGeometry(fieldX, 30, fieldWidth, 20);
    // Connected after the starting index is set, so building the list does not call setOrder;
    // FormCreate passes the order on once the settings are loaded. An item's position is itself
    // the order value, so the two items must not change places.
    connect(order_, &QComboBox::currentIndexChanged, this,
            [this](int index) { reminders_.setOrder(index); });

    minutes_ = new QSpinBox(panel);
    minutes_->setObjectName(QStringLiteral("suiSpinEdit2"));
    // The range goes first: a spin box clamps setValue to the range it has, 0 to 99 unless set.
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
    // The captions name their fields for a screen reader.
    captions[0]->setBuddy(order_);
    captions[1]->setBuddy(minutes_);
    captions[2]->setBuddy(voices_);

    auto* label4 =
        new LinkLabel(QStringLiteral("Test voice"), QStringLiteral("Label4"), true, panel);
    label4->setGeometry(fieldX, 108, 80, 18);
    fitToText(*label4);
    connect(label4, &LinkLabel::clicked, this, &Ttutorform::Label4Click);

    // A child of the window, not of the options panel, because it sits in the top band.
    auto* close = new LinkLabel(QStringLiteral("Close"), QStringLiteral("Label19"), true, this);
    close->setGeometry(kWidth - 52, 5, 42, 16);
    close->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitToText(*close);
    connect(close, &LinkLabel::clicked, this, &Ttutorform::Label19Click);

    // Hidden labels whose captions the settings keep; Label24 may carry a font description.
    label21_ = new CaptionLabel(QStringLiteral("Label21"), this);
    label21_->setObjectName(QStringLiteral("Label21"));
    label21_->hide();
    // FormCreate compares the caption with this exact starting text; a different one is taken as a
    // font description for Label21.
    label24_ = new CaptionLabel(QStringLiteral("Label24"), this);
    label24_->setObjectName(QStringLiteral("Label24"));
    label24_->hide();
}

void Ttutorform::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), kTutorNavy); // the one-pixel navy border
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    p.fillRect(inside, QColor(0xe4, 0xe9, 0xf5));
    const QRect top(inside.left(), inside.top(), inside.width(), kBandHeight);
    // QRect::bottom() is the last row inside, 509 at the window's fixed size, so the band covers
    // rows 484 to 509.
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

    // The panel widgets paint no background of their own, so these frames show through around
    // their controls.
    paintPanel(p, kMessagePanel, QStringLiteral("TUTOR Messages"));
    paintPanel(p, kOptionsPanel, QStringLiteral("TUTOR Options"));
}

} // namespace orvalin
