#include "widgets/bitmap_list.h"

#include "widgets/svg_picture.h"

namespace orvalin {

BitmapList BitmapList::fromSvg(const QStringList& paths, QSize size) {
    BitmapList list;
    for (const QString& path : paths) {
        list.append(renderSvg(path, size));
    }
    return list;
}

QPixmap BitmapList::frame(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    return frames_[static_cast<std::size_t>(index)];
}

} // namespace orvalin
