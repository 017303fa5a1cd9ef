#include "widgets/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace orvalin {

namespace {

/// The build's PNG rendering of an SVG resource (same path, .png), when there is one of exactly
/// `pixels`: it has the pixels the renderer below would draw, without parsing the SVG or loading
/// the fonts of its text, which a window's first picture would otherwise wait for.
QPixmap prerendered(const QString& path, QSize pixels) {
    if (!path.startsWith(QLatin1String(":/")) || !path.endsWith(QLatin1String(".svg")))
        return {};
    QString png = path;
    png.replace(png.size() - 4, 4, QStringLiteral(".png"));
    QPixmap pixmap(png, "PNG");
    return pixmap.size() == pixels ? pixmap : QPixmap();
}

} // namespace

QPixmap renderSvg(const QString& path, QSize size, qreal devicePixelRatio) {
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    if (devicePixelRatio == 1.0) {
        if (QPixmap ready = prerendered(path, pixels); !ready.isNull())
            return ready;
    }
    QPixmap pixmap(pixels.isEmpty() ? QSize(1, 1) : pixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid() && !size.isEmpty()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

} // namespace orvalin
