// SPDX-License-Identifier: GPL-3.0-or-later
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

    /// Shows `text`, shortened with "..." at its end when it is wider than the label; the
    /// whole text is then the label's tool tip.
    void setElidedText(const QString& text);

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void elide();

    QString fullText_;
    bool eliding_ = false;
};

/// Makes `label` as wide as its text; with Qt::AlignRight set it keeps its right edge.
void fitToText(QLabel& label);

/// A label whose text the settings store keeps as its "caption".
class CaptionLabel final : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setText)

  public:
    using QLabel::QLabel;
};

/// A drop-down list whose selected item the settings store keeps as its "itemindex" (-1 for
/// none; an index beyond the items selects none).
///
/// A list may be filled after its index was loaded, or not at all in a run (the voices of a
/// speech engine that cannot be reached). Until it has items it keeps the loaded index and
/// reports it back, so a run without items does not forget the user's choice; `fill` then
/// selects that item if it exists.
class ListChoice final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

  public:
    using QComboBox::QComboBox;

    int itemIndex() const;
    void setItemIndex(int index);
    /// Appends `items` and selects the kept index, or nothing when it is beyond them.
    void fill(const QStringList& items);

  private:
    int kept_ = -1; ///< the index asked for while the list was empty
};

} // namespace orvalin
