// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_card.h"

#include "app/svg_picture.h"

#include <QKeyEvent>

namespace orvalin {

AboutCard::AboutCard(QWidget* mainPanel, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), mainPanel_(mainPanel),
      Image1(new SvgPicture(QStringLiteral(":/about/card.svg"), kSize, this)) {
    setObjectName(QStringLiteral("Form2"));
    setModal(true);
    setFixedSize(Image1->size());
    connect(Image1, &SvgPicture::clicked, this, &QDialog::accept);
}

void AboutCard::showEvent(QShowEvent* event) {
    if (mainPanel_ != nullptr) {
        move(mainPanel_->pos());
    }
    QDialog::showEvent(event);
}

void AboutCard::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter type a character too, so they close the card like a letter does.
    if (!event->text().isEmpty()) {
        accept();
        return;
    }
    event->accept();
}

} // namespace orvalin
