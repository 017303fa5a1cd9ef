#pragma once

#include <QComboBox>
#include <QLabel>

namespace orvalin {

/// A clickable label of the tutor window. On hover it adds underline to its font (and keeps
/// its own bold); `setHandCursor` gives the pointing hand of links.
class LinkLabel final : public QLabel {
    Q_OBJECT

  public:
    LinkLabel(const QString& text, const QString& name, bool bold, QWidget* parent);

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// A label whose text the settings store keeps as its "caption".
class CaptionLabel final : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setText)

  public:
    using QLabel::QLabel;
};

/// A drop-down list whose selected item the settings store keeps as its "itemindex" (-1 for
/// none; an index beyond the items selects none).
class ListChoice final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ currentIndex WRITE setCurrentIndex)

  public:
    using QComboBox::QComboBox;
};

} // namespace orvalin
