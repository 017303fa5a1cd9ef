// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_image_handler.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

namespace orvalin {

namespace {

// Encoded bytes, which HelpBrowser supplies, are decoded anew on each call. Empty or undecodable
// data and other types give a null image.
QImage pictureOf(QTextDocument* document, const QTextImageFormat& format) {
    const QVariant data = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (data.userType() == QMetaType::QImage)
        return data.value<QImage>();
    if (data.userType() == QMetaType::QByteArray)
        return QImage::fromData(data.toByteArray());
    return {};
}

} // namespace

QSizeF HelpImageHandler::intrinsicSize(QTextDocument* document, int /*position*/,
                                       const QTextFormat& format) {
    const QTextImageFormat image = format.toImageFormat();
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    // With both sides given, the layout needs neither the picture nor its decoding.
    if (hasWidth && hasHeight)
        return {image.width(), image.height()};
    const QSizeF natural = pictureOf(document, image).size();
    // A null image has an empty size. Leaving here keeps the divisions below from dividing by
    // zero, and a missing picture takes up only the sides its format gives.
    if (natural.isEmpty())
        return {hasWidth ? image.width() : 0, hasHeight ? image.height() : 0};
    // One side given: the other follows the picture's proportions.
    if (hasWidth)
        return {image.width(), natural.height() * image.width() / natural.width()};
    // A 200 by 100 picture given only the height 50 becomes 200 * 50 / 100 = 100 wide.
    if (hasHeight)
        return {natural.width() * image.height() / natural.height(), image.height()};
    return natural;
}

void HelpImageHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                                  int /*position*/, const QTextFormat& format) {
    const QImage picture = pictureOf(document, format.toImageFormat());
    // Without a picture, the space that intrinsicSize reserved stays blank.
    if (!picture.isNull())
        painter->drawImage(rect, picture);
}

} // namespace orvalin
