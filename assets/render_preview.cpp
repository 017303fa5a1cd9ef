// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every picture of the resource library to PNG at 1:1 and composes the main panel with
// its controls at their places in each mode, so the artwork can be checked by eye.
//
//   orvalin_render_preview OUT_DIR
//
// Writes OUT_DIR/<resource path with '/' as '_'>.png for every picture and
// OUT_DIR/panel_off.png, panel_play.png, panel_trainer.png, panel_tone.png, panel_pressed.png.

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

namespace {

// Turns the SVG pictures in the resources into PNG files, singly and put together as the panel.
// render() draws one picture, or prints a message and returns a null image when it cannot be read.
// main() first walks the resource tree, then lists Placed items for each mode and hands them to
// compose(), which paints them in list order over the panel body, so later items cover earlier
// ones.
QImage render(const QString& path, double scale = 1.0) {
    QSvgRenderer svg(path);
    if (!svg.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return {};
    }
    const QSize size = svg.defaultSize() * scale;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Given no bounds, the renderer fills the painter's whole viewport, so the image size alone
    // sets the scale.
    svg.render(&painter);
    return image;
}

// One picture and its top left corner in panel pixels; a negative cropWidth keeps the full width.
struct Placed {
    QString path;
    int x;
    int y;
    int cropWidth = -1; // the volume bar shows only its left part
};

// Seven-segment stand-in for the counters, which the program draws itself.
void drawCounter(QPainter& p, int x, int y, int digitW, int digitH, int stroke, int value,
                 int digits) {
    const QColor lit(0x9d, 0xff, 0x3c);
    const QColor ghost(0x1b, 0x26, 0x17);
    // Indexed by the digit; the letters name the segments to light, matched below against
    // Seg::name. For 1, "bc" lights the two right-hand uprights.
    static const char* const segs[] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                       "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    // Padding only widens: 7 in three places becomes two blanks and a 7, while of 1234 the loop
    // would draw just 123. A blank place still shows its seven segments, in the ghost colour.
    QString text = QString::number(value).rightJustified(digits, QLatin1Char(' '));
    for (int i = 0; i < digits; ++i) {
        const int dx = x + i * (digitW + 2);
        const int mid = y + (digitH - stroke) / 2;
        const QString on = text[i] == QLatin1Char(' ')
                               ? QString()
                               : QString::fromLatin1(segs[text[i].digitValue()]);
        struct Seg {
            char name;
            QRect r;
        };
        // With x 35, y 77, a 17 by 27 digit and stroke 3, mid is 89. The bars span columns 39 to
        // 47 between uprights at 35 to 37 and 49 to 51, one clear column each side; the lower
        // uprights take rows 93 to 99, one clear row from the bars at 89 and 101.
        const Seg all[] = {
            {'a', QRect(dx + stroke + 1, y, digitW - 2 * stroke - 2, stroke)},
            {'g', QRect(dx + stroke + 1, mid, digitW - 2 * stroke - 2, stroke)},
            {'d', QRect(dx + stroke + 1, y + digitH - stroke, digitW - 2 * stroke - 2, stroke)},
            {'f', QRect(dx, y + stroke + 1 - 1, stroke, mid - y - stroke)},
            {'b', QRect(dx + digitW - stroke, y + stroke, stroke, mid - y - stroke)},
            {'e', QRect(dx, mid + stroke + 1, stroke, y + digitH - stroke - mid - stroke - 2)},
            {'c', QRect(dx + digitW - stroke, mid + stroke + 1, stroke,
                        y + digitH - stroke - mid - stroke - 2)},
        };
        for (const Seg& s : all)
            p.fillRect(s.r, on.contains(QLatin1Char(s.name)) ? lit : ghost);
    }
}

// Saves the picture and a copy enlarged three times without smoothing, to check single pixels.
void save(const QImage& image, const QDir& out, const QString& name) {
    image.save(out.filePath(name + QStringLiteral(".png")));
    image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(out.filePath(name + QStringLiteral("_x3.png")));
}

QImage compose(const std::vector<Placed>& items, bool tempoCounter) {
    QImage panel = render(QStringLiteral(":/panel/body.svg"));
    QPainter p(&panel);
    for (const Placed& item : items) {
        QImage picture = render(item.path);
        if (item.cropWidth >= 0)
            picture = picture.copy(0, 0, item.cropWidth, picture.height());
        p.drawImage(item.x, item.y, picture);
    }
    if (tempoCounter)
        drawCounter(p, 35, 77, 17, 27, 3, 100, 3);
    return panel;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the argument count is checked because Qt takes the options it knows, such as
    // -platform, out of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Drops the leading ":/", so ":/panel/vol.svg" is saved as "panel_vol.png".
        QString name = path.mid(2);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        name.replace(QStringLiteral(".svg"), QStringLiteral(".png"));
        render(path).save(out.filePath(name));
        // A picture 256 wide comes out 48 and 32 wide. The file name holds the size alone, so a
        // second picture under :/app/ would overwrite these.
        if (path.startsWith(QStringLiteral(":/app/")))
            for (const int size : {48, 32})
                render(path, size / 256.0)
                    .save(out.filePath(QStringLiteral("app_icon_%1.png").arg(size)));
    }

    // Entry 0 is a filler that lets button n find its place at index n.
    const int buttonPos[13][2] = {{0, 0},    {11, 152},  {54, 152},  {97, 152}, {144, 152},
                                  {30, 124}, {122, 124}, {192, 108}, {192, 84}, {192, 62},
                                  {192, 37}, {257, 201}, {332, 17}};
    auto buttons = [&](bool down) {
        std::vector<Placed> v;
        for (int n = 1; n <= 12; ++n)
            v.push_back({QStringLiteral(":/panel/button%1%2.svg").arg(n).arg(down ? "_down" : ""),
                         buttonPos[n][0], buttonPos[n][1]});
        return v;
    };
    // The items shared by the modes; what a mode appends to the returned list is painted on top.
    auto common = [&](int slider, bool down, bool soundShown) {
        std::vector<Placed> v = buttons(down);
        v.push_back({QStringLiteral(":/panel/slider%1.svg").arg(slider), 320, 161});
        v.push_back({QStringLiteral(":/panel/tutor_switch0.svg"), 288, 145});
        if (soundShown)
            v.push_back({QStringLiteral(":/panel/sound1.svg"), 33, 50});
        v.push_back({QStringLiteral(":/panel/vol.svg"), 33, 62});
        v.push_back({QStringLiteral(":/panel/volume_bar.svg"), 50, 64, 10});
        v.push_back({QStringLiteral(":/panel/meter4.svg"), 147, 51});
        v.push_back({QStringLiteral(":/panel/tuplet3.svg"), 147, 66});
        return v;
    };

    save(compose(common(0, false, true), true), out, QStringLiteral("panel_off"));

    std::vector<Placed> play = common(1, false, true);
    play.push_back({QStringLiteral(":/panel/beat2.svg"), 93, 62});
    play.push_back({QStringLiteral(":/panel/lamp1.svg"), 120, 83});
    save(compose(play, true), out, QStringLiteral("panel_play"));

    save(compose(common(2, false, false), true), out, QStringLiteral("panel_trainer"));

    std::vector<Placed> tone = common(3, false, true);
    tone.push_back({QStringLiteral(":/panel/lamp2.svg"), 120, 83});
    save(compose(tone, true), out, QStringLiteral("panel_tone"));

    std::vector<Placed> pressed = common(1, true, true);
    pressed.push_back({QStringLiteral(":/panel/tutor_switch2.svg"), 288, 145});
    // Painted over the bar common() has already listed at the same place, now showing 40 columns
    // instead of 10.
    pressed.push_back({QStringLiteral(":/panel/volume_bar.svg"), 50, 64, 40});
    save(compose(pressed, true), out, QStringLiteral("panel_pressed"));
    // every key up and pushed in, side by side on the body colour
    QImage sheet(12 * 50 + 10, 2 * 50 + 10, QImage::Format_ARGB32_Premultiplied);
    // Cells are 50 apart after a margin of 10: button 3 pushed in lands at 110, 60.
    sheet.fill(QColor(0x3d, 0x40, 0x45));
    {
        // The block ends the painter before save() reads the sheet.
        QPainter p(&sheet);
        for (int n = 1; n <= 12; ++n)
            for (int down = 0; down < 2; ++down)
                p.drawImage(
                    10 + (n - 1) * 50, 10 + down * 50,
                    render(
                        QStringLiteral(":/panel/button%1%2.svg").arg(n).arg(down ? "_down" : "")));
    }
    save(sheet, out, QStringLiteral("buttons"));
    return 0;
}
