// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice/own_sound_rows.h"

#include "widgets/panel_look_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orvalin {
namespace {

// A chosen file's name, or a dimmed "None".
void showName(QLabel& label, const std::string& name) {
    label.setText(name.empty() ? QStringLiteral("None") : QString::fromStdString(name));
    label.setEnabled(!name.empty());
    label.setToolTip(QString::fromStdString(name));
}

} // namespace

// Fills four rows and returns the first free one: from row 5, the check box is in 5, the buttons
// in 6 and 7, the notice in 8, and 9 is returned. It must run before show(), which uses the
// widgets made here; the window is their parent and deletes them.
int OwnSoundRows::place(QWidget& window, QGridLayout& grid, int firstRow) {
    use_ = new QCheckBox(QStringLiteral("Use my sounds"), &window);
    use_->setObjectName(QStringLiteral("useOwnSounds"));
    auto* label = new QLabel(QStringLiteral("S&ound"), &window);
    label->setBuddy(use_);
    grid.addWidget(label, firstRow, 0);
    grid.addWidget(use_, firstRow, 1);

    // The last two parameters are references to pointers, so each call sets the member fields
    // passed to it.
    const auto fileRow = [&](int row, const QString& text, const char* name, QPushButton*& button,
                             QLabel*& fileName) {
        button = new QPushButton(text, &window);
        button->setObjectName(QString::fromLatin1(name));
        fileName = new QLabel(&window);
        fileName->setObjectName(QString::fromLatin1(name) + QStringLiteral("Name"));
        // A long name must not widen the window: it is cut, and shown whole as a tool tip.
        fileName->setMinimumWidth(1);
        // Ignored makes the layout disregard the width of the text.
        fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid.addWidget(button, row, 0);
        grid.addWidget(fileName, row, 1);
    };
    fileRow(firstRow + 1, QStringLiteral("&Accent..."), "chooseAccent", accent_, accentName_);
    fileRow(firstRow + 2, QStringLiteral("C&lick..."), "chooseClick", click_, clickName_);

    notice_ = new QLabel(&window);
    notice_->setObjectName(QStringLiteral("ownSoundsNotice"));
    notice_->setWordWrap(true);
    setProblemLook(*notice_, true);
    notice_->hide();
    grid.addWidget(notice_, firstRow + 3, 0, 1, 2);

    // toggled also fires when show() sets the box from code; the flag lets only the user's own
    // change through.
    connect(use_, &QCheckBox::toggled, this, [this](bool use) {
        if (!showing_)
            emit useChanged(use);
    });
    // The click only asks for a file; the name beside the button changes when show() is next
    // called.
    connect(accent_, &QPushButton::clicked, this,
            [this] { emit chooseRequested(OwnSoundRole::Accent); });
    connect(click_, &QPushButton::clicked, this,
            [this] { emit chooseRequested(OwnSoundRole::Click); });
    return firstRow + 4;
}

void OwnSoundRows::show(const OwnSoundChoice& choice, const QString& notice) {
    // Must be set before setChecked(), which emits toggled before it returns.
    showing_ = true;
    use_->setChecked(choice.use);
    showName(*accentName_, choice.accent);
    showName(*clickName_, choice.click);
    notice_->setText(notice);
    // A hidden label takes no room in the grid, so the row closes up when there is nothing to say.
    notice_->setVisible(!notice.isEmpty());
    showing_ = false;
}

} // namespace orvalin
