// Build step: renders SVG pictures to PNG at their own size, so that the program can show its
// first window without parsing SVG or loading fonts.
//
//   orvalin_prerender_pictures OUT_DIR SOURCE_DIR RELATIVE_PATH...
//
// Writes OUT_DIR/<RELATIVE_PATH with .svg replaced by .png> for each picture. The rendering is
// the program's own (QSvgRenderer onto a transparent ARGB32 premultiplied image), so the PNG
// holds the same pixels the program would draw at a device pixel ratio of 1.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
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
        target.replace(target.size() - 4, 4, QStringLiteral(".png"));
        QDir().mkpath(QFileInfo(target).path());
        if (!image.save(target, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
