// Makes the island picture and the two data files that go with it:
//   island_gen PROGRAM_DIR              Numaro3.bmp, Numaro3@2x.bmp, place3.dat, Order3.dat
//   island_gen --layout-check FILE.png  the picture with every station box and the
//                                       screens' text and button areas drawn over it
#include "island_painter.h"
#include "stations.h"

#include "drill/core/records.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace {

QImage render(int scale)
{
    QImage image(island::pictureWidth * scale, island::pictureHeight * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.scale(scale, scale);
    island::paintIsland(p);
    return image;
}

bool writeFile(const QString &path, const std::string &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    f.write(bytes.data(), qint64(bytes.size()));
    return f.commit();
}

// Record k of place3.dat is station k; station 0 has no record because the
// screens fix the house's place themselves.
std::string placeFile()
{
    std::string bytes;
    for (std::size_t k = 1; k < island::stations.size(); ++k) {
        drill::PlaceRecord r;
        r.X = std::int16_t(island::stations[k].x);
        r.Y = std::int16_t(island::stations[k].y);
        bytes += r.encode();
    }
    return bytes;
}

// The road is laid out topic by topic, so the exam order is simply 1 to 40.
std::string orderFile()
{
    std::string bytes;
    for (std::int16_t topic = 1; topic < std::int16_t(island::stations.size()); ++topic) {
        drill::TopicOrderEntry e;
        e.Topic = topic;
        bytes += e.encode();
    }
    return bytes;
}

// Areas of the screens that lie over the picture, in twips.
struct Area
{
    int x, y, w, h;
};
constexpr Area screenAreas[] = {
    {240, 120, 4710, 810}, // title and subtitle
    {7560, 3600, 1815, 1920}, // menu buttons
    {8760, 3000, 495, 375}, // help button
    {6840, 6240, 2655, 255}, // version
    {4920, 1920, 4575, 375}, // map, upper message line
    {5760, 5040, 3735, 1455}, // map, lower message block
    {7920, 3120, 1215, 495}, // map button
};

void sampleText(QPainter &p, const Area &a, const QString &text, const QColor &colour, qreal points,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    const qreal px = island::twipsPerPixel;
    QFont f;
    f.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    f.setPixelSize(qRound(points * 96 / 72));
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(a.x / px, a.y / px, a.w / px, a.h / px), align, text);
}

// The picture as the screens show it: their texts and buttons over it, the
// queue slots and the rocket of the map and the menu, every station's marker
// box and every place name's box. For looking at, not shipped.
QImage layoutCheck()
{
    QImage image = render(2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    const qreal px = island::twipsPerPixel;
    for (const Area &a : screenAreas) {
        p.setPen(QPen(QColor(255, 0, 255), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(a.x / px, a.y / px, a.w / px, a.h / px));
    }
    sampleText(p, {240, 120, 4710, 450}, QStringLiteral("ヌマロになれるかな!?"), Qt::yellow, 18);
    sampleText(p, {240, 600, 4710, 330}, QStringLiteral("ぽこぽこじま  ぼうけん"), Qt::white, 15);
    sampleText(p, {6840, 6240, 2655, 255}, QStringLiteral("Ver 1.0.3"), Qt::white, 12);
    sampleText(p, {4920, 1920, 4575, 375}, QStringLiteral("次に船にのって向こう岸に行こう"),
               Qt::black, 12);
    sampleText(p, {5760, 5040, 3735, 1455},
               QStringLiteral("やった。とうとう\nぽこぽこじまのぼうけん\nにせいこうしたぞ。"),
               Qt::black, 13.5);
    for (const Area &a : {Area {7560, 3600, 1815, 480}, Area {7560, 4080, 1815, 480},
                          Area {7560, 4560, 1815, 480}, Area {7560, 5040, 1815, 480},
                          Area {8760, 3000, 495, 375}, Area {7920, 3120, 1215, 495}}) {
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(QColor(230, 230, 230, 200));
        p.drawRect(QRectF(a.x / px, a.y / px, a.w / px, a.h / px));
    }
    const QPointF queue[] = {{240, 2640}, {120, 2160}, {120, 1800}, {120, 1440}, {120, 1080}};
    for (QPointF q : queue) {
        p.setPen(QPen(QColor(255, 140, 0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(q / px, QSizeF(32, 32)).adjusted(1, 1, -1, -1));
    }
    p.setPen(QPen(QColor(255, 140, 0), 1));
    p.drawRect(QRectF(2040 / px, 5120 / px, 32, 32)); // the menu's rocket
    for (const QRectF &r : island::labelRects()) {
        p.setPen(QPen(QColor(0, 200, 0), 0.6));
        p.drawRect(r);
    }
    QFont f;
    f.setPixelSize(9);
    p.setFont(f);
    for (int k = 0; k < int(island::stations.size()); ++k) {
        const QRectF box = island::stationBox(k);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, QString::number(k));
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--layout-check")) {
        return layoutCheck().save(args[2]) ? 0 : 1;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: island_gen PROGRAM_DIR | --layout-check FILE.png\n");
        return 2;
    }
    const QDir dir(args[1]);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "island_gen: cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    bool ok = render(1).save(dir.filePath(QStringLiteral("Numaro3.bmp")), "BMP");
    ok = render(2).save(dir.filePath(QStringLiteral("Numaro3@2x.bmp")), "BMP") && ok;
    ok = writeFile(dir.filePath(QStringLiteral("place3.dat")), placeFile()) && ok;
    ok = writeFile(dir.filePath(QStringLiteral("Order3.dat")), orderFile()) && ok;
    if (!ok) {
        std::fprintf(stderr, "island_gen: could not write into %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
