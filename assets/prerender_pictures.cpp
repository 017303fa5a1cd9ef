// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: renders SVG pictures at their own size, so that the program can show its first
// window without parsing SVG, loading fonts or looking for image format plug-ins.
//
//   orvalin_prerender_pictures OUT_DIR SOURCE_DIR RELATIVE_PATH...
//
// Writes OUT_DIR/<RELATIVE_PATH with .svg replaced by .argb> for each picture: the width and
// height as 32-bit little-endian numbers, then the premultiplied ARGB32 pixels row by row, each
// a 32-bit little-endian number. The rendering is the program's own (QSvgRenderer onto a
// transparent premultiplied image), so the file holds the pixels the program would draw at a
// device pixel ratio of 1. The resource compiler compresses it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

int main(int argc, char* argv[]) {
    // No display at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: orvalin_prerender_pictures OUT_DIR SOURCE_DIR PATH...\n");
        return 2;
    }
    const QDir out(arguments.at(1));
    const QDir source(arguments.at(2));
    for (const QString& relative : arguments.mid(3)) {
        QSvgRenderer svg(source.filePath(relative));
        if (!svg.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(source.filePath(relative)));
            return 1;
        }
        QImage image(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(svg.defaultSize())));
        }
        QString target = out.filePath(relative);
        target.replace(target.size() - 4, 4, QStringLiteral(".argb"));
        QDir().mkpath(QFileInfo(target).path());
        QByteArray bytes;
        const auto put = [&bytes](quint32 value) {
            const quint32 little = qToLittleEndian(value);
            bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
        };
        put(static_cast<quint32>(image.width()));
        put(static_cast<quint32>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                put(row[x]);
        }
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
