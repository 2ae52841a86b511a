/*
 * Paints the island picture with QPainter in pixels: the sea, four land masses as smooth closed
 * curves, the bus road, ship route and foot paths threaded through station centres, the landmarks,
 * a stone per station, and halo-lettered labels. stationCentre and stationBox convert the station
 * table's twips into picture pixels, and every route and station mark goes through them, so moving
 * a station moves its path and mark with it. paintIsland fixes the layer order: shallows under
 * land, routes under landmarks, stones and labels on top. labelRects reports the same boxes the
 * labels are drawn in.
 */
#include "island_painter.h"

#include "stations.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QtMath>

namespace island {

// Half the marker square is added before dividing, so the result is the pixel centre of a marker
// whose corner sits at s.x, s.y in twips. stations.at throws on an index out of range.
QPointF stationCentre(int k)
{
    const Station &s = stations.at(k);
    return {(s.x + markerTwips / 2.0) / twipsPerPixel, (s.y + markerTwips / 2.0) / twipsPerPixel};
}

QRectF stationBox(int k)
{
    const Station &s = stations.at(k);
    // The square a marker covers in pixels, its side being markerTwips converted in the same way
    // as the corner.
    const qreal side = qreal(markerTwips) / twipsPerPixel;
    return {qreal(s.x) / twipsPerPixel, qreal(s.y) / twipsPerPixel, side, side};
}

namespace {

// The screens' own blue, so that the picture and the screens around it meet
// without a seam.
const QColor sea(0, 128, 255);
const QColor shallow(96, 182, 255);
const QColor foam(255, 255, 255, 190);
const QColor sand(255, 226, 140);
const QColor grass(104, 204, 76);
const QColor meadow(176, 232, 118);
const QColor forest(52, 160, 70);
const QColor ink(54, 44, 76);
const QColor asphalt(120, 118, 136);
const QColor trail(250, 212, 156);
const QColor wood(196, 126, 66);
const QColor lakeBlue(120, 206, 255);

// Short name used wherever a station centre feeds a path or mark.
QPointF c(int k)
{
    return stationCentre(k);
}

QPen inkPen(qreal width)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A Catmull-Rom curve through the points: hand-placed control points give the
// soft, rounded coasts and roads of a children's map.
QPainterPath smooth(const QList<QPointF> &pts, bool closed)
{
    QPainterPath path;
    const qsizetype n = pts.size();
    if (n < 2) {
        return path;
    }
    // Closed curves wrap the index: with n of 5, index -1 maps to 4 and 6 maps to 1. Open curves
    // clamp it, repeating the end points so the curve leaves and reaches them along its first and
    // last chord.
    auto at = [&](qsizetype i) {
        if (closed) {
            return pts[((i % n) + n) % n];
        }
        return pts[qBound<qsizetype>(0, i, n - 1)];
    };
    path.moveTo(pts[0]);
    // A closed path needs n segments, including the one from the last point back to the first; an
    // open one needs n - 1.
    const qsizetype segments = closed ? n : n - 1;
    for (qsizetype i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each control point lies a sixth of the neighbouring chord from its end. Through (0,0),
        // (6,0), (12,6), open, the first segment gets controls (1,0) and (4,-1), so the curve
        // passes every point with a continuous tangent.
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

void shape(QPainter &p, const QPainterPath &path, const QColor &fill, qreal outline = 1.4)
{
    // An outline of 0 or less draws the fill alone, used for highlights and soft patches.
    p.setPen(outline > 0 ? inkPen(outline) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(path);
}

void ellipse(QPainter &p, QPointF centre, qreal rx, qreal ry, const QColor &fill,
             qreal outline = 1.4)
{
    p.setPen(outline > 0 ? inkPen(outline) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawEllipse(centre, rx, ry);
}

void polygon(QPainter &p, const QList<QPointF> &pts, const QColor &fill, qreal outline = 1.4)
{
    p.setPen(outline > 0 ? inkPen(outline) : QPen(Qt::NoPen));
    p.setBrush(fill);
    // QList stores its points contiguously, so its data pointer and size can be handed straight to
    // drawPolygon.
    p.drawPolygon(pts.data(), int(pts.size()));
}

void stroke(QPainter &p, const QPainterPath &path, const QPen &pen)
{
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// ---------------------------------------------------------------- the land

QPainterPath homeIsland()
{
    return smooth({{372, 44},  {450, 34},  {540, 30},  {620, 36},  {670, 40},
                   {670, 430}, {600, 404}, {520, 404}, {440, 405}, {392, 402},
                   {370, 378}, {366, 330}, {354, 282}, {350, 230}, {348, 188},
                   {318, 160}, {316, 132}, {340, 116}, {360, 98},  {362, 70}},
                  true);
}

QPainterPath farShore()
{
    // The north coast stays below the subtitle, which the menu writes on
    // plain sea.
    return smooth({{-20, 68},
                   {10, 71},
                   {36, 72},
                   {62, 76},
                   {72, 92},
                   {64, 116},
                   {56, 150},
                   {60, 184},
                   {56, 208},
                   {30, 218},
                   {-20, 220}},
                  true);
}

QPainterPath pokoIsland()
{
    return smooth({{176, 150}, {232, 146}, {290, 148}, {318, 176}, {328, 230}, {330, 290},
                   {332, 350}, {340, 404}, {362, 438}, {384, 462}, {372, 478}, {330, 482},
                   {250, 480}, {150, 482}, {60, 480},  {14, 466},  {8, 420},   {6, 340},
                   {6, 270},   {14, 236},  {50, 226},  {110, 222}, {158, 216}, {166, 186}},
                  true);
}

QPainterPath islet()
{
    return smooth({{138, 118}, {160, 108}, {186, 112}, {196, 124}, {180, 136}, {150, 136}}, true);
}

void drawShallows(QPainter &p, const QList<QPainterPath> &lands)
{
    for (const QPainterPath &land : lands) {
        // The 14-pixel pen straddles each coast. Its inner half is later covered by the land fill,
        // leaving a light band 7 pixels wide in the sea.
        stroke(p, land, roundPen(shallow, 14));
    }
}

// Grass inside a ring of beach, with the soft outline on top.
void drawLand(QPainter &p, const QPainterPath &land, qreal beach)
{
    p.setPen(Qt::NoPen);
    p.setBrush(grass);
    p.drawPath(land);
    p.save();
    // Clipping to the land keeps only the inner half of the doubled pen, so the sand ring is
    // exactly beach pixels wide.
    p.setClipPath(land);
    stroke(p, land, roundPen(sand, beach * 2));
    p.restore();
    // The outline is drawn after restore, unclipped, so it lies over both the sand and the sea
    // edge.
    stroke(p, land, inkPen(1.6));
}

// A patch clipped to its island, for beaches and meadows that meet the coast.
void drawPatch(QPainter &p, const QPainterPath &land, const QPainterPath &patch,
               const QColor &colour)
{
    p.save();
    p.setClipPath(land);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(patch);
    p.restore();
    // The patch fill covered the inner half of the coast line, so the outline is drawn again.
    stroke(p, land, inkPen(1.6));
}

void drawWave(QPainter &p, QPointF at)
{
    QPainterPath w;
    w.moveTo(at + QPointF(-7, 0));
    // Two quadratic arcs meet at the given point, giving a 14-pixel-wide double crest.
    w.quadTo(at + QPointF(-3.5, -4), at);
    w.quadTo(at + QPointF(3.5, -4), at + QPointF(7, 0));
    stroke(p, w, roundPen(foam, 1.5));
}

void drawTree(QPainter &p, QPointF base, qreal size = 1.0)
{
    p.setPen(inkPen(1.1));
    p.setBrush(wood);
    // The trunk stands above base, 3.6 by 7 pixels at size 1, and the crown is centred 11 pixels
    // up so it overlaps the trunk's top.
    p.drawRoundedRect(QRectF(base.x() - 1.8 * size, base.y() - 7 * size, 3.6 * size, 7 * size), 1,
                      1);
    ellipse(p, base + QPointF(0, -11 * size), 7 * size, 6.5 * size, forest, 1.2);
    ellipse(p, base + QPointF(-2 * size, -13 * size), 2.2 * size, 1.8 * size, QColor(120, 210, 110),
            0);
}

void drawFlower(QPainter &p, QPointF at, const QColor &petal)
{
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart on a 2.2-pixel circle, then the yellow centre drawn over
        // them.
        const qreal a = i * 2 * M_PI / 5;
        p.drawEllipse(at + QPointF(2.2 * qCos(a), 2.2 * qSin(a)), 1.6, 1.6);
    }
    p.setBrush(QColor(255, 230, 60));
    p.drawEllipse(at, 1.3, 1.3);
}

// --------------------------------------------------------------- the roads

void drawBusRoad(QPainter &p)
{
    QList<QPointF> pts;
    // The road runs through stations 0 to 8 in order and then to the pier foot, so it ends on the
    // jetty the ship leaves from.
    for (int k = 0; k <= 8; ++k) {
        pts << c(k);
    }
    pts << QPointF(372, 92); // the foot of the pier
    const QPainterPath road = smooth(pts, false);
    stroke(p, road, roundPen(ink, 13));
    // Ink under a narrower asphalt stroke leaves a 1.3-pixel dark edge on each side.
    stroke(p, road, roundPen(asphalt, 10.4));
    QPen centreLine = roundPen(QColor(255, 255, 255, 230), 1.2);
    centreLine.setCapStyle(Qt::FlatCap);
    // Qt measures dash patterns in pen widths, so at width 1.2 this gives 3.6-pixel dashes and
    // gaps.
    centreLine.setDashPattern({3, 3});
    stroke(p, road, centreLine);
}

void drawJetty(QPainter &p, const QRectF &deck)
{
    p.setPen(inkPen(1.2));
    p.setBrush(wood);
    p.drawRoundedRect(deck, 2, 2);
    p.setPen(roundPen(QColor(150, 90, 40), 1));
    // Planks every 5 pixels, kept clear of the deck's rounded ends.
    for (qreal x = deck.left() + 5; x < deck.right() - 2; x += 5) {
        p.drawLine(QPointF(x, deck.top() + 1.5), QPointF(x, deck.bottom() - 1.5));
    }
}

void drawPiers(QPainter &p)
{
    drawJetty(p, QRectF(336, 84, 40, 13)); // where the ship leaves from
    drawJetty(p, QRectF(56, 90, 36, 12)); // where it lands on the far shore
}

void drawShipRoute(QPainter &p)
{
    QList<QPointF> pts;
    // Stations 9 to 15 are the sea crossing, drawn as a white dashed line with no road under it.
    for (int k = 9; k <= 15; ++k) {
        pts << c(k);
    }
    QPen dash = roundPen(QColor(255, 255, 255), 2.4);
    dash.setDashPattern({2.2, 2.2});
    stroke(p, smooth(pts, false), dash);
}

// A sandy foot path with a soft edge.
void drawTrail(QPainter &p, const QList<QPointF> &pts)
{
    const QPainterPath path = smooth(pts, false);
    // Brown under a narrower sand-coloured stroke gives the path a 1.1-pixel edge.
    stroke(p, path, roundPen(QColor(150, 110, 70), 8.6));
    stroke(p, path, roundPen(trail, 6.4));
}

void drawFootPaths(QPainter &p)
{
    QList<QPointF> queue;
    // Station 15 ends the ship route and starts this path, and station 34 ends the island path, so
    // consecutive routes meet at shared stations.
    for (int k = 15; k <= 21; ++k) {
        queue << c(k);
    }
    drawTrail(p, queue);

    QList<QPointF> island;
    for (int k = 22; k <= 34; ++k) {
        island << c(k);
    }
    drawTrail(p, island);

    QList<QPointF> toPad;
    for (int k = 37; k <= 40; ++k) {
        toPad << c(k);
    }
    drawTrail(p, toPad);
}

// Every station gets a round stone, so a child can count the steps to the
// next goal and the marker always stands on something drawn.
void drawStationStones(QPainter &p)
{
    for (int k = 1; k <= 40; ++k) {
        // Station 0 gets no stone because the loop starts at 1.
        if ((k >= 2 && k <= 8 && k % 2 == 0) || (k >= 34 && k <= 37)) {
            continue; // bus stops and gondolas draw their own mark
        }
        // Sea stations 9 to 15 get a red buoy with a white dot, so they read as stops on the
        // water.
        const bool onSea = k >= 9 && k <= 15;
        if (onSea) {
            ellipse(p, c(k), 3.6, 3.6, QColor(255, 90, 80), 1.2);
            ellipse(p, c(k), 1.4, 1.4, Qt::white, 0);
        } else {
            ellipse(p, c(k), 3.6, 3.6, QColor(255, 250, 235), 1.2);
        }
    }
}

// --------------------------------------------------------------- landmarks

void drawHouse(QPainter &p)
{
    // Wide enough that the roof still shows above the marker standing at
    // the door.
    p.setPen(inkPen(1.4));
    p.setBrush(QColor(120, 90, 70));
    // The chimney is drawn first, so the walls and roof cover its foot.
    p.drawRect(QRectF(630, 94, 6, 14));
    p.setBrush(QColor(255, 246, 222));
    p.drawRoundedRect(QRectF(600, 112, 42, 38), 2, 2);
    // The roof's eaves reach 6 pixels past each wall.
    polygon(p, {{594, 116}, {621, 90}, {648, 116}}, QColor(240, 72, 64), 1.6);
    p.setBrush(QColor(150, 210, 255));
    p.drawRoundedRect(QRectF(604, 120, 9, 8), 1, 1);
    p.drawRoundedRect(QRectF(629, 120, 9, 8), 1, 1);
    p.setBrush(QColor(186, 110, 60));
    p.drawRoundedRect(QRectF(615, 131, 12, 19), 3, 3);
}

void drawBusStop(QPainter &p, int k, const QColor &colour, QPointF signOffset)
{
    // A disc on the station itself, plus a sign pole moved off by signOffset so the marker does
    // not hide it.
    ellipse(p, c(k), 5.2, 5.2, colour, 1.4);
    const QPointF foot = c(k) + signOffset;
    p.setPen(roundPen(ink, 2.2));
    // The pole rises 14 pixels, and the sign disc is centred 17 up so its 6.5 radius overlaps the
    // pole top.
    p.drawLine(foot, foot + QPointF(0, -14));
    ellipse(p, foot + QPointF(0, -17), 6.5, 6.5, colour, 1.5);
    ellipse(p, foot + QPointF(0, -17), 3.2, 3.2, Qt::white, 0);
}

void drawRock(QPainter &p)
{
    const QColor stone(156, 150, 170), light(196, 192, 208);
    // A foam line along the waterline comes first, so the rock sits on it.
    stroke(p, smooth({{236, 136}, {280, 136}}, false), roundPen(foam, 2));
    shape(p, smooth({{238, 136}, {242, 120}, {254, 110}, {268, 112}, {277, 124}, {278, 136}}, true),
          stone, 1.5);
    shape(p, smooth({{247, 122}, {254, 115}, {262, 115}, {256, 120}}, true), light, 0);
    stroke(p, smooth({{266, 120}, {262, 127}, {266, 132}}, false), inkPen(1));
    ellipse(p, {286, 133}, 6, 4, stone, 1.3);
}

void drawIsletTrees(QPainter &p)
{
    drawTree(p, {166, 126}, 0.8);
    drawFlower(p, {182, 126}, QColor(255, 110, 170));
    drawFlower(p, {150, 128}, QColor(255, 255, 255));
}

void drawBridge(QPainter &p)
{
    const qreal top = 173, bottom = 194, left = 26, right = 184;
    p.setPen(inkPen(1.3));
    p.setBrush(QColor(150, 92, 48));
    // Piers land at x 46, 80, 114 and 148; the next one, 182, fails the test against 174. They are
    // drawn before the deck, which hides their tops.
    for (qreal x = left + 20; x < right - 10; x += 34) {
        p.drawRect(QRectF(x, bottom - 2, 5, 9)); // piers standing in the water
    }
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(left, top, right - left, bottom - top), 3, 3);
    p.setPen(roundPen(QColor(150, 92, 48), 1));
    for (qreal x = left + 6; x < right - 3; x += 6) {
        p.drawLine(QPointF(x, top + 2), QPointF(x, bottom - 2));
    }
    p.setPen(roundPen(QColor(230, 70, 60), 2.2));
    p.drawLine(QPointF(left + 2, top), QPointF(right - 2, top));
    p.drawLine(QPointF(left + 2, bottom), QPointF(right - 2, bottom));
    p.setPen(inkPen(1));
    // Rivets every 19.5 pixels from 28 give eight per rail, the last at 164.5, since 184 passes
    // the 182 limit.
    for (qreal x = left + 2; x <= right - 2; x += 19.5) {
        p.setBrush(QColor(230, 70, 60));
        p.drawEllipse(QPointF(x, top), 2, 2);
        p.drawEllipse(QPointF(x, bottom), 2, 2);
    }
}

void drawQueueSign(QPainter &p)
{
    // The spot where the line for the bridge starts.
    const QPointF foot(52, 170);
    p.setPen(roundPen(ink, 1.8));
    p.drawLine(foot, foot + QPointF(0, -12));
    p.setPen(inkPen(1.2));
    p.setBrush(QColor(255, 200, 60));
    p.drawRoundedRect(QRectF(foot.x() - 6, foot.y() - 20, 12, 9), 2, 2);
}

void drawPalm(QPainter &p)
{
    const QPointF base(110, 262);
    QPainterPath trunk;
    trunk.moveTo(base);
    trunk.quadTo(base + QPointF(2, -16), base + QPointF(-4, -30));
    stroke(p, trunk, roundPen(ink, 5.6));
    stroke(p, trunk, roundPen(QColor(190, 130, 70), 3.6));
    const QPointF top = base + QPointF(-4, -30);
    for (int i = 0; i < 6; ++i) {
        // Six leaves spread evenly on both sides of straight up, 0.62 radians apart; the +6 on y
        // lowers each tip so the leaves droop.
        const qreal a = -M_PI / 2 + (i - 2.5) * 0.62;
        const QPointF tip = top + QPointF(15 * qCos(a), 13 * qSin(a) + 6);
        QPainterPath leaf;
        leaf.moveTo(top);
        // Each leaf is two quadratic arcs, the upper one bowed 6 pixels up and the lower one 1
        // down, closing back at the crown.
        leaf.quadTo(top + (tip - top) * 0.5 + QPointF(0, -6), tip);
        leaf.quadTo(top + (tip - top) * 0.5 + QPointF(0, 1), top);
        shape(p, leaf, QColor(40, 176, 70), 1.1);
    }
    ellipse(p, top + QPointF(-2, 3), 2.2, 2.2, QColor(140, 90, 50), 0.9);
    ellipse(p, top + QPointF(2.5, 3.5), 2.2, 2.2, QColor(140, 90, 50), 0.9);
}

QPainterPath lake()
{
    return smooth({{70, 304}, {98, 296}, {122, 306}, {120, 328}, {96, 340}, {70, 332}}, true);
}

void drawLake(QPainter &p)
{
    const QPainterPath water = lake();
    // A sand pen under the water gives the lake a shore; the fill and outline then cover its inner
    // half.
    stroke(p, water, roundPen(sand, 6));
    shape(p, water, lakeBlue, 1.5);
    drawWave(p, {92, 314});
    drawWave(p, {106, 326});
    // A little boat dock, so it reads as a lake to visit.
    ellipse(p, {80, 326}, 5, 3, QColor(255, 140, 60), 1.1);
}

void drawSchool(QPainter &p)
{
    const QRectF body(232, 402, 52, 30);
    p.setPen(inkPen(1.4));
    p.setBrush(QColor(255, 236, 200));
    p.drawRoundedRect(body, 2, 2);
    polygon(p, {{248, 402}, {258, 386}, {268, 402}}, QColor(90, 140, 230), 1.4);
    ellipse(p, {258, 396}, 3.8, 3.8, Qt::white, 1.1);
    p.setPen(roundPen(ink, 0.9));
    // Clock hands drawn from the centre of the white face.
    p.drawLine(QPointF(258, 396), QPointF(258, 393.6));
    p.drawLine(QPointF(258, 396), QPointF(259.8, 396));
    p.setPen(inkPen(1.1));
    p.setBrush(QColor(150, 210, 255));
    for (qreal x : {236.0, 245.0, 267.0, 276.0}) {
        p.drawRect(QRectF(x, 408, 5.5, 6));
    }
    p.setBrush(QColor(186, 110, 60));
    p.drawRoundedRect(QRectF(253, 417, 10, 15), 2, 2);
}

void drawLighthouse(QPainter &p)
{
    const QPointF foot(364, 466);
    polygon(p,
            {foot + QPointF(-7, 0), foot + QPointF(-5, -30), foot + QPointF(5, -30),
             foot + QPointF(7, 0)},
            Qt::white, 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 72, 64));
    // Red bands drawn with no pen over the white tower.
    p.drawRect(QRectF(foot.x() - 6.2, foot.y() - 10, 12.4, 6));
    p.drawRect(QRectF(foot.x() - 5.6, foot.y() - 22, 11.2, 6));
    p.setPen(inkPen(1.3));
    p.setBrush(QColor(255, 230, 80));
    p.drawRoundedRect(QRectF(foot.x() - 5, foot.y() - 38, 10, 8), 2, 2);
    polygon(p, {foot + QPointF(-7, -38), foot + QPointF(0, -45), foot + QPointF(7, -38)},
            QColor(240, 72, 64), 1.3);
}

void drawFerrisWheel(QPainter &p)
{
    // The four wheel stations sit on the rim; the hub is where their circle
    // meets.
    const QPointF bottom = c(34), top = c(36);
    // The hub is halfway between stations 34 and 36, and the radius is half their vertical
    // distance: with centres at y 360 and 320, r is 20. The radius is positive only while station
    // 36 lies above station 34.
    const QPointF hub = (bottom + top) / 2;
    const qreal r = (bottom.y() - top.y()) / 2;
    // legs
    p.setPen(roundPen(ink, 4.4));
    // Each leg is drawn twice, wide ink and then narrower pink, for an outlined look; the legs
    // reach 12 pixels below the rim.
    p.drawLine(hub, hub + QPointF(-16, r + 12));
    p.drawLine(hub, hub + QPointF(16, r + 12));
    p.setPen(roundPen(QColor(250, 110, 150), 2.6));
    p.drawLine(hub, hub + QPointF(-16, r + 12));
    p.drawLine(hub, hub + QPointF(16, r + 12));
    // spokes and rim
    p.setPen(roundPen(QColor(255, 255, 255, 220), 1.2));
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(hub, hub + QPointF(r * qCos(a), r * qSin(a)));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(ink, 4.6));
    p.drawEllipse(hub, r, r);
    p.setPen(roundPen(QColor(255, 200, 40), 2.6));
    p.drawEllipse(hub, r, r);
    ellipse(p, hub, 4.5, 4.5, QColor(250, 110, 150), 1.3);
    const QColor cups[]
        = {QColor(255, 90, 80), QColor(60, 150, 255), QColor(255, 210, 40), QColor(80, 200, 90)};
    for (int i = 0; i < 8; ++i) {
        // Cups are turned an extra eighth of a half-turn so they hang between the spokes, their
        // colours cycling through the four.
        const qreal a = i * M_PI / 4 + M_PI / 8;
        const QPointF at = hub + QPointF(r * qCos(a), r * qSin(a));
        p.setPen(inkPen(1.1));
        p.setBrush(cups[i % 4]);
        p.drawRoundedRect(QRectF(at.x() - 4, at.y() - 2, 8, 7), 2.5, 2.5);
    }
    // Station marks are drawn last, so they sit on top of the rim and cups.
    for (int k = 34; k <= 37; ++k) {
        ellipse(p, c(k), 5, 5, QColor(255, 120, 170), 1.3);
        ellipse(p, c(k), 2, 2, Qt::white, 0);
    }
}

void drawLaunchPad(QPainter &p)
{
    // The main menu stands its rocket picture at 2040, 5120 twips; the pad
    // lies under it and reaches right to the last station.
    const QRectF rocket(2040.0 / twipsPerPixel, 5120.0 / twipsPerPixel, 32, 32);
    // The pad's top lies 3 pixels above the rocket's bottom, so the rocket stands on it.
    const qreal top = rocket.bottom() - 3;
    // The deck starts 14 pixels left of the rocket, and its width makes it end 8 pixels past the
    // right edge of station 40's box.
    const QRectF deck(rocket.left() - 14, top, stationBox(40).right() - rocket.left() + 22, 11);
    ellipse(p, QPointF(rocket.center().x(), top + 2), 24, 7, QColor(200, 190, 170), 0);
    // launch tower
    p.setPen(inkPen(1.3));
    p.setBrush(QColor(240, 72, 64));
    // The tower runs from 12 pixels above the rocket down to the pad's top.
    p.drawRect(QRectF(deck.left() + 3, rocket.top() - 12, 7, top - rocket.top() + 12));
    p.setPen(roundPen(Qt::white, 1));
    for (qreal y = rocket.top() - 8; y < top - 2; y += 6) {
        // Diagonal white struts every 6 pixels down the tower.
        p.drawLine(QPointF(deck.left() + 4, y), QPointF(deck.left() + 9, y + 4));
    }
    p.setPen(inkPen(1.4));
    p.setBrush(QColor(170, 172, 190));
    p.drawRoundedRect(deck, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 40));
    // Yellow stripes every 10 pixels along the deck.
    for (qreal x = deck.left() + 4; x < deck.right() - 6; x += 10) {
        p.drawRect(QRectF(x, deck.top() + 4, 5, 3));
    }
    // The spot the rocket stands on, so the pad reads as one even on the
    // map screen, which shows no rocket.
    ellipse(p, QPointF(rocket.center().x(), top + 1.5), 11, 2.6, QColor(255, 210, 40), 1.1);
}

// ------------------------------------------------------------------ labels

struct Label
{
    const char *text;
    QPointF anchor;
    Qt::Alignment align;
    // Pixel size of the label font; 13 unless the entry gives one.
    int size = 13;
};

QFont labelFont(int pixelSize)
{
    QFont f;
    // The first of the families found on the system is used, so labels keep a similar look where
    // one font is missing.
    f.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

const QList<Label> &labels()
{
    // Built once on first use, when c(8) is evaluated, so the red stop's label follows station 8.
    static const QList<Label> list = {
        {"家", {598, 100}, Qt::AlignRight | Qt::AlignVCenter},
        {"青い\nバスてい", {456, 184}, Qt::AlignHCenter | Qt::AlignVCenter},
        {"黄色の\nバスてい", {432, 284}, Qt::AlignHCenter | Qt::AlignVCenter},
        {"みどりの\nバスてい", {432, 240}, Qt::AlignHCenter | Qt::AlignVCenter},
        {"赤のバスてい", {c(8).x() + 20, 58}, Qt::AlignLeft | Qt::AlignVCenter},
        {"岩", {294, 134}, Qt::AlignLeft | Qt::AlignVCenter},
        {"小島", {200, 134}, Qt::AlignLeft | Qt::AlignVCenter},
        {"向こう岸", {72, 138}, Qt::AlignLeft | Qt::AlignVCenter},
        {"はし", {104, 206}, Qt::AlignHCenter | Qt::AlignTop},
        {"ぽこぽこ島", {262, 168}, Qt::AlignHCenter | Qt::AlignVCenter, 16},
        {"やしの木", {108, 268}, Qt::AlignHCenter | Qt::AlignTop},
        {"みずうみ", {100, 344}, Qt::AlignHCenter | Qt::AlignTop},
        {"学校", {270, 392}, Qt::AlignLeft | Qt::AlignVCenter},
        {"みさき", {362, 414}, Qt::AlignHCenter | Qt::AlignBottom},
        {"かんらん車", {252, 330}, Qt::AlignHCenter | Qt::AlignTop},
        {"ロケット発しゃ台", {172, 392}, Qt::AlignHCenter | Qt::AlignTop},
    };
    return list;
}

QStringList labelLines(const Label &l)
{
    // A newline in the text splits a label into lines.
    return QString::fromUtf8(l.text).split(QLatin1Char('\n'));
}

// The box a label takes and the baseline of each of its lines; lines are
// centred on each other when the label is centred.
QRectF labelRect(const Label &l, QList<QPointF> *baselines = nullptr)
{
    const QFontMetricsF fm(labelFont(l.size));
    const QStringList lines = labelLines(l);
    qreal w = 0;
    for (const QString &line : lines) {
        w = qMax(w, fm.horizontalAdvance(line));
    }
    // Line height is ascent plus descent with no leading, so lines stack tightly.
    const qreal lineHeight = fm.ascent() + fm.descent();
    const qreal h = lineHeight * lines.size();
    QPointF topLeft = l.anchor;
    // Horizontally, centring takes half the widest line's width off the anchor and right alignment
    // takes all of it; left keeps the anchor. The block height is treated the same way vertically.
    if (l.align & Qt::AlignHCenter) {
        topLeft.rx() -= w / 2;
    } else if (l.align & Qt::AlignRight) {
        topLeft.rx() -= w;
    }
    if (l.align & Qt::AlignVCenter) {
        topLeft.ry() -= h / 2;
    } else if (l.align & Qt::AlignBottom) {
        topLeft.ry() -= h;
    }
    if (baselines) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qreal lw = fm.horizontalAdvance(lines[i]);
            qreal x = topLeft.x();
            if (l.align & Qt::AlignHCenter) {
                // Each line is centred within the widest: with w of 40 at anchor x 100, the box
                // starts at 80 and a 20-wide line starts at 90.
                x += (w - lw) / 2;
            } else if (l.align & Qt::AlignRight) {
                x += w - lw;
            }
            *baselines << QPointF(x, topLeft.y() + i * lineHeight + fm.ascent());
        }
    }
    return {topLeft, QSizeF(w, h)};
}

// Dark letters in a white halo read on grass, sand and sea alike.
void drawLabel(QPainter &p, const Label &l)
{
    QList<QPointF> baselines;
    // Uses the same layout as labelRects, so the boxes returned there match the drawn text.
    labelRect(l, &baselines);
    const QStringList lines = labelLines(l);
    QPainterPath text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text.addText(baselines[i], labelFont(l.size), lines[i]);
    }
    // A 3.6-pixel white stroke under the glyphs forms the halo; the text is then filled with a
    // thin pen of the same dark colour.
    stroke(p, text, roundPen(QColor(255, 255, 255, 240), 3.6));
    p.setPen(roundPen(QColor(40, 30, 60), 0.35));
    p.setBrush(QColor(40, 30, 60));
    p.drawPath(text);
}

} // namespace

QList<QRectF> labelRects()
{
    QList<QRectF> rects;
    for (const Label &l : labels()) {
        // Boxes only, with nothing painted, from the same layout the labels are drawn with.
        rects << labelRect(l);
    }
    return rects;
}

void paintIsland(QPainter &p)
{
    // Antialiasing keeps the curves and thin pens smooth.
    p.setRenderHint(QPainter::Antialiasing);
    // The whole picture is filled with sea first; land and everything else are painted over it.
    p.fillRect(QRectF(0, 0, pictureWidth, pictureHeight), sea);

    // Waves only out in the open sea, away from the title in the top left
    // and the version text at the bottom right.
    for (QPointF w : {QPointF(420, 18), QPointF(560, 14), QPointF(24, 250), QPointF(380, 470),
                      QPointF(430, 456), QPointF(40, 488 - 4), QPointF(200, 150)}) {
        drawWave(p, w);
    }

    const QPainterPath home = homeIsland(), shore = farShore(), poko = pokoIsland(),
                       small = islet();
    // Shallows for all four lands go down before any land, so no band is painted over a
    // neighbouring island.
    drawShallows(p, {home, shore, poko, small});
    drawLand(p, home, 5);
    drawLand(p, shore, 4);
    drawLand(p, poko, 5);
    drawLand(p, small, 4);

    // Light ground where the screens write black messages over the picture:
    // a meadow under the upper line, the beach under the lower block.
    drawPatch(p, home,
              smooth({{300, 122},
                      {380, 113},
                      {460, 119},
                      {540, 111},
                      {620, 117},
                      {670, 114},
                      {670, 162},
                      {580, 159},
                      {500, 167},
                      {420, 161},
                      {340, 169},
                      {300, 166}},
                     true),
              meadow);
    // Patches come after the lands, so they cover the grass; each is clipped to the home island.
    drawPatch(p, home, smooth({{360, 330}, {480, 326}, {660, 330}, {660, 440}, {360, 440}}, true),
              sand);

    // Routes go down before the landmarks, so houses, stops and the wheel stand on them; the piers
    // come after the road, so the jetty covers the road's end at the pier foot.
    drawLake(p);
    drawBusRoad(p);
    drawShipRoute(p);
    drawBridge(p);
    drawFootPaths(p);
    drawPiers(p);

    drawHouse(p);
    // Sign offsets put the first two stops' signs to the right of the road and the last two to the
    // left.
    drawBusStop(p, 2, QColor(40, 110, 255), {20, 2});
    drawBusStop(p, 4, QColor(255, 214, 0), {20, 4});
    drawBusStop(p, 6, QColor(40, 190, 70), {-19, 8});
    drawBusStop(p, 8, QColor(240, 50, 50), {-20, 6});
    drawRock(p);
    drawIsletTrees(p);
    drawQueueSign(p);
    drawPalm(p);
    drawSchool(p);
    drawLighthouse(p);
    drawFerrisWheel(p);
    drawLaunchPad(p);

    for (QPointF t : {QPointF(520, 80), QPointF(560, 70), QPointF(600, 190), QPointF(30, 470),
                      QPointF(304, 304), QPointF(310, 214), QPointF(222, 378), QPointF(30, 250)}) {
        // Trees come after the landmarks, so their crowns are never covered by buildings.
        drawTree(p, t);
    }
    const QColor petals[] = {QColor(255, 110, 170), Qt::white, QColor(255, 150, 40)};
    int i = 0;
    for (QPointF f : {QPointF(470, 58), QPointF(486, 96), QPointF(590, 62), QPointF(540, 100),
                      QPointF(396, 52), QPointF(60, 446), QPointF(88, 466), QPointF(206, 206),
                      QPointF(300, 196), QPointF(150, 216), QPointF(24, 344)}) {
        // Petal colours cycle through the three in turn.
        drawFlower(p, f, petals[i++ % 3]);
    }

    // Stones come after every landmark so each station mark stays visible, and labels come last so
    // nothing covers their text.
    drawStationStones(p);
    for (const Label &l : labels()) {
        drawLabel(p, l);
    }
}

} // namespace island
