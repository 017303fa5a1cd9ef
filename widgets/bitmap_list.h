// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace orvalin {

/// An ordered list of pictures (frames) that one or more BitmapImage widgets show from.
/// It is not a widget: it only holds the frames. Copies share the frames.
///
/// A frame drawn from an SVG file is rendered the first time it is asked for, so a window
/// starts without rendering the frames it does not show yet (most of a panel's frames stay
/// hidden until the user changes a setting).
class BitmapList {
  public:
    BitmapList() = default;
    explicit BitmapList(const std::vector<QPixmap>& frames);

    /// Each SVG file (for example a Qt resource path) as a frame of `size`. A file that cannot
    /// be read gives a transparent frame, so frame numbers stay in order.
    static BitmapList fromSvg(const QStringList& paths, QSize size);

    void append(const QPixmap& frame);
    /// Appends the SVG file at `path` as a frame of `size`, rendered when first asked for.
    void appendSvg(const QString& path, QSize size);
    int count() const { return static_cast<int>(frames_->size()); }
    /// The frame with number `index`, or a null pixmap when there is none.
    QPixmap frame(int index) const;

  private:
    struct Frame {
        QPixmap pixmap;
        QString svgPath; ///< not rendered yet while not empty
        QSize size;
    };
    std::shared_ptr<std::vector<Frame>> frames_ = std::make_shared<std::vector<Frame>>();
};

} // namespace orvalin
