#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvalin {

/// An ordered list of pictures (frames) that one or more BitmapImage widgets show from.
/// It is not a widget: it only holds the frames.
class BitmapList {
  public:
    BitmapList() = default;
    explicit BitmapList(std::vector<QPixmap> frames) : frames_(std::move(frames)) {}

    /// Renders each SVG file (for example a Qt resource path) at `size` and appends it.
    /// A file that cannot be read gives a transparent frame, so frame numbers stay in order.
    static BitmapList fromSvg(const QStringList& paths, QSize size);

    void append(const QPixmap& frame) { frames_.push_back(frame); }
    int count() const { return static_cast<int>(frames_.size()); }
    /// The frame with number `index`, or a null pixmap when there is none.
    QPixmap frame(int index) const;

  private:
    std::vector<QPixmap> frames_;
};

} // namespace orvalin
