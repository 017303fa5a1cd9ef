#pragma once

#include <QComboBox>
#include <QLabel>
#include <string>
#include <vector>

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

/// The list of voices. The voices arrive when the speech engine is first needed, which may be
/// after the settings gave the list its stored item index: until then that index is kept and
/// reported as it is, so a run that never speaks neither loses nor changes the stored voice.
class VoiceChoice final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

  public:
    using QComboBox::QComboBox;

    int itemIndex() const { return listed_ ? currentIndex() : keptIndex_; }
    void setItemIndex(int index);

    bool listed() const { return listed_; }
    /// Fills the list, once, and selects the kept index (one beyond the voices selects none).
    void setVoices(const std::vector<std::string>& voices);

  private:
    bool listed_ = false;
    int keptIndex_ = -1;
};

} // namespace orvalin
