// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/render_svg.h"

#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>

namespace orvalin {

namespace {

/// The build's rendering of an SVG resource (same path, .argb: width, height, then premultiplied
/// ARGB32 pixels, all 32-bit little-endian), when there is one of exactly `pixels`. It has the
/// pixels the renderer below would draw, without parsing the SVG, loading the fonts of its text
/// or looking for image format plug-ins, which a window's first picture would otherwise wait for.
QPixmap prerendered(const QString& path, QSize pixels) {
    if (!path.startsWith(QLatin1String(":/")) || !path.endsWith(QLatin1String(".svg")))
        return {};
    QString rawPath = path;
    rawPath.replace(rawPath.size() - 4, 4, QStringLiteral(".argb"));
    const QResource resource(rawPath);
    if (!resource.isValid())
        return {};
    const QByteArray bytes = resource.uncompressedData();
    const auto number = [&bytes](qsizetype index) {
        return qFromLittleEndian<quint32>(bytes.constData() + index * 4);
    };
    const qsizetype pixelCount = qsizetype(pixels.width()) * pixels.height();
    if (pixels.isEmpty() || bytes.size() != (2 + pixelCount) * 4 ||
        number(0) != quint32(pixels.width()) || number(1) != quint32(pixels.height()))
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            row[x] = number(2 + qsizetype(y) * pixels.width() + x);
    }
    return QPixmap::fromImage(std::move(image));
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
