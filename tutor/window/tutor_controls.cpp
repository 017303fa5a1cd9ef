#include "tutor/window/tutor_controls.h"

#include "tutor/window/tutor_style.h"

#include <QMouseEvent>

namespace orvalin {

LinkLabel::LinkLabel(const QString& text, const QString& name, bool bold, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    QFont font = tutorFont();
    font.setBold(bold);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kTutorNavy);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QFont hovered = font();
    hovered.setUnderline(true);
    setFont(hovered);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    QFont plain = font();
    plain.setUnderline(false);
    setFont(plain);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void VoiceChoice::setItemIndex(int index) {
    if (listed_)
        setCurrentIndex(index);
    else
        keptIndex_ = index;
}

void VoiceChoice::setVoices(const std::vector<std::string>& voices) {
    if (listed_)
        return;
    listed_ = true;
    for (const std::string& voice : voices)
        addItem(QString::fromStdString(voice));
    setCurrentIndex(keptIndex_ < count() ? keptIndex_ : -1);
}

} // namespace orvalin
