// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTextObjectInterface>

namespace orvalin {

/// Lays out and draws the pictures of a help page from the document's own resources only.
/// Qt's default picture handling falls back to reading the picture's address from disk when the
/// document gives no picture, which would let a page read any local file, a pipe or a device
/// among them; this handler shows nothing instead.
class HelpImageHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};

} // namespace orvalin
