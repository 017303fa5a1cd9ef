// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bitmap_list.h"

#include "widgets/render_svg.h"

namespace orvalin {

// Holds ready pixmaps next to SVG frames that are rendered on first request, in storage that
// copies share, so a frame rendered through one copy is ready for the others.
BitmapList::BitmapList(const std::vector<QPixmap>& frames) {
    for (const QPixmap& frame : frames)
        append(frame);
}

BitmapList BitmapList::fromSvg(const QStringList& paths, QSize size) {
    BitmapList list;
    for (const QString& path : paths)
        list.appendSvg(path, size);
    return list;
}

void BitmapList::append(const QPixmap& frame) {
    frames_->push_back({frame, {}, {}});
}

void BitmapList::appendSvg(const QString& path, QSize size) {
    frames_->push_back({{}, path, size});
}

QPixmap BitmapList::frame(int index) const {
    if (index < 0 || index >= count())
        return {};
    Frame& frame = (*frames_)[static_cast<std::size_t>(index)];
    if (!frame.svgPath.isEmpty()) {
        frame.pixmap = renderSvg(frame.svgPath, frame.size);
        // An empty path marks the frame as done, so whatever renderSvg returned is kept and not
        // rendered again.
        frame.svgPath.clear();
    }
    return frame.pixmap;
}

} // namespace orvalin
