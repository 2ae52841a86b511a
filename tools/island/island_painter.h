#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace island {

// Paints the island picture in picture pixels (646 x 488); the caller scales
// the painter to render it at any size.
void paintIsland(QPainter &p);

// Centre of the marker box of station k, in picture pixels.
QPointF stationCentre(int k);

// The marker box of station k, in picture pixels.
QRectF stationBox(int k);

// Where the place names stand, in picture pixels (for the layout check).
QList<QRectF> labelRects();

} // namespace island
