// Renders the program's pictures from their SVG drawings: each picture at its
// size in screen pixels at 100 % and, for scaled screens, at twice that size
// as "name@2x.png", both with a transparent background.
//
//   make_pictures <pictures.txt> <drawing directory> <output directory>
//                 [--sheet <contact sheet.png>]
//
// pictures.txt has one picture a line: its name, its drawing, width and height
// in pixels at 100 %, and optional words: flip-h, flip-v or rot90 to draw a
// mirrored or turned copy of a drawing (the left arrow is the right one
// mirrored), and 1x for a picture made at one size only. The contact sheet
// shows every picture on the screens' blue, on white and on the scratch
// papers' teal, for looking them over.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Picture
{
    QString name;
    QString drawing;
    QSize size;
    QStringList words;
};

bool readList(const QString &path, std::vector<Picture> &pictures)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 4) {
            std::fprintf(stderr, "make_pictures: bad line: %s\n", qPrintable(line));
            return false;
        }
        pictures.push_back(
            {fields[0], fields[1], QSize(fields[2].toInt(), fields[3].toInt()), fields.mid(4)});
    }
    return true;
}

QImage render(QSvgRenderer &renderer, const Picture &picture, int scale)
{
    const QSize size = picture.size * scale;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Mirror or turn about the picture's centre, so the drawing keeps its place.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    if (picture.words.contains(QStringLiteral("flip-h"))) {
        painter.scale(-1, 1);
    }
    if (picture.words.contains(QStringLiteral("flip-v"))) {
        painter.scale(1, -1);
    }
    if (picture.words.contains(QStringLiteral("rot90"))) {
        painter.rotate(90);
    }
    painter.translate(-size.width() / 2.0, -size.height() / 2.0);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Every picture at 1x and 2x, side by side, in a grid per background; below
// them the 1x pictures enlarged three times, pixel for pixel, to judge how
// they hold up at 100 %.
QImage contactSheet(const std::vector<std::pair<QImage, QImage>> &images)
{
    const QColor backgrounds[]
        = {QColor(0, 128, 255), Qt::white, QColor(0, 128, 128), QColor(0, 128, 255)};
    const int bands = 4;
    const int zoom = 3;
    const int gap = 8;
    const int columns = 8;
    int oneWidth = 0;
    int twoWidth = 0;
    int cellHeight = 0;
    for (const auto &[one, two] : images) {
        oneWidth = std::max(oneWidth, one.width());
        twoWidth = std::max(twoWidth, two.width());
        cellHeight = std::max({cellHeight, zoom * one.height(), two.height()});
    }
    const int cellWidth = std::max(oneWidth + twoWidth + 3 * gap, zoom * oneWidth + 2 * gap);
    cellHeight += 2 * gap;
    const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
    const int bandHeight = rows * cellHeight;
    QImage sheet(columns * cellWidth, bands * bandHeight, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (int band = 0; band < bands; ++band) {
        painter.fillRect(0, band * bandHeight, sheet.width(), bandHeight, backgrounds[band]);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto &[one, two] = images[i];
            const int x = static_cast<int>(i % columns) * cellWidth + gap;
            const int y = band * bandHeight + static_cast<int>(i / columns) * cellHeight + gap;
            if (band == bands - 1 && !one.isNull()) {
                painter.drawImage(x, y, one.scaled(one.size() * zoom));
            } else if (band < bands - 1) {
                painter.drawImage(x, y, one);
                painter.drawImage(x + oneWidth + gap, y, two);
            }
        }
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString sheetPath;
    if (const qsizetype at = args.indexOf(QStringLiteral("--sheet"));
        at >= 0 && at + 1 < args.size()) {
        sheetPath = args[at + 1];
        args.remove(at, 2);
    }
    if (args.size() != 3) {
        std::fprintf(stderr,
                     "usage: make_pictures <pictures.txt> <drawing directory> "
                     "<output directory> [--sheet <file.png>]\n");
        return 2;
    }
    std::vector<Picture> pictures;
    if (!readList(args[0], pictures)) {
        std::fprintf(stderr, "make_pictures: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    std::vector<std::pair<QImage, QImage>> rendered;
    for (const Picture &picture : pictures) {
        QSvgRenderer renderer(args[1] + u'/' + picture.drawing);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "make_pictures: cannot read %s\n", qPrintable(picture.drawing));
            return 1;
        }
        const QImage one = render(renderer, picture, 1);
        QImage two;
        if (!one.save(args[2] + u'/' + picture.name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(picture.name));
            return 1;
        }
        if (!picture.words.contains(QStringLiteral("1x"))) {
            two = render(renderer, picture, 2);
            if (!two.save(args[2] + u'/' + picture.name + QStringLiteral("@2x.png"))) {
                std::fprintf(stderr, "make_pictures: cannot write %s@2x\n",
                             qPrintable(picture.name));
                return 1;
            }
        }
        // The icon is far bigger than the rest; the sheet shows it at 64 px.
        if (one.width() > 128) {
            two = one.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            rendered.emplace_back(QImage(), two);
        } else {
            rendered.emplace_back(one, two);
        }
    }
    if (!sheetPath.isEmpty() && !contactSheet(rendered).save(sheetPath)) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(sheetPath));
        return 1;
    }
    return 0;
}
