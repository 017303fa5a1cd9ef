// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutor/window/node_icons.h"

#include <QPainter>
#include <array>

namespace orvalin {

namespace {

// The drawing functions below use fixed pixel positions on a 16 by 16 grid, the size the view sets
// for its icons. Changing this number alone would crop the pictures or leave a margin.
constexpr int kSize = 16;

void drawClosedBook(QPainter& p) {
    // Cover, with the page block showing along the right and bottom edges.
    p.setPen(QColor(0x3c, 0x1a, 0x5c));
    p.setBrush(QColor(0xf4, 0xf0, 0xe0));
    // Drawn first so that the cover, two pixels further left and one higher, hides all but a strip
    // of it.
    p.drawRect(4, 2, 10, 12);
    p.setBrush(QColor(0x8a, 0x3c, 0xc8));
    p.drawRect(2, 1, 10, 12);
    p.setPen(QColor(0x5a, 0x22, 0x8c));
    p.drawLine(4, 2, 4, 12); // spine fold
    p.setPen(QColor(0xe8, 0xd0, 0xff));
    p.drawLine(6, 4, 10, 4); // title strip
    p.drawLine(6, 6, 9, 6);
}

void drawOpenBook(QPainter& p) {
    const QColor edge(0x1c, 0x2c, 0x6c);
    p.setPen(edge);
    p.setBrush(QColor(0x3c, 0x5c, 0xb0)); // cover seen under the pages
    p.drawPolygon(QPolygon({{0, 4}, {8, 6}, {15, 4}, {15, 14}, {8, 15}, {0, 14}}));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{1, 3}, {7, 4}, {7, 13}, {1, 12}}));
    p.drawPolygon(QPolygon({{8, 4}, {14, 3}, {14, 12}, {8, 13}}));
    p.setPen(QColor(0x9a, 0xa8, 0xc8));
    // The lines drop one pixel towards the spine on both pages: the first runs from (2, 6) to (6,
    // 7) on the left and from (9, 7) to (13, 6) on the right.
    for (int y = 6; y <= 10; y += 2) {
        p.drawLine(2, y, 6, y + 1);
        p.drawLine(9, y + 1, 13, y);
    }
}

void drawPage(QPainter& p) {
    p.setPen(QColor(0x50, 0x50, 0x60));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
    p.drawPolyline(QPolygon({{10, 1}, {10, 4}, {13, 4}})); // folded corner
    p.setPen(QColor(0x30, 0x50, 0xb0));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(5, y, 11, y);
}

QPixmap render(NodeImageLook look) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's content is undefined until it is filled; transparent lets the row's
    // background show around the picture.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Set before any drawing, since opacity affects only what is painted afterwards.
    if (look.ghosted)
        p.setOpacity(0.35);
    switch (look.image) {
    case NodeImage::ClosedBook:
        drawClosedBook(p);
        break;
    case NodeImage::OpenBook:
        drawOpenBook(p);
        break;
    case NodeImage::Page:
        drawPage(p);
        break;
    }
    return pixmap;
}

QIcon iconOf(const QPixmap& picture) {
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    // Without a picture of its own for the selected state, Qt would derive a tinted one from the
    // normal picture.
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

} // namespace

QIcon nodeIcon(NodeImageLook look) {
    // Built on the first call, because pixmaps need a running GUI application, and kept for later
    // calls.
    static const std::array<QIcon, 6> icons = [] {
        std::array<QIcon, 6> all;
        // Each image takes two neighbouring places, plain and then ghosted: value 1 ghosted is at
        // 1 * 2 + 1 = 3. A further image needs a larger array and a higher loop bound, and the
        // enum values must stay 0 to 2 without gaps for the three here.
        for (int i = 0; i < 3; ++i) {
            const auto image = static_cast<NodeImage>(i);
            all[static_cast<std::size_t>(i * 2)] = iconOf(render({image, false}));
            all[static_cast<std::size_t>(i * 2 + 1)] = iconOf(render({image, true}));
        }
        return all;
    }();
    return icons[static_cast<std::size_t>(static_cast<int>(look.image) * 2 +
                                          (look.ghosted ? 1 : 0))];
}

} // namespace orvalin
