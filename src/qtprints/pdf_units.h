#pragma once

#include "forms/types.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

namespace qtprints {

// Lengths on the page in the PDF writer's units (1200 per inch).
inline constexpr double dpi = 1200;
constexpr double mm(double v)
{
    return v / 25.4 * dpi;
}
constexpr double pt(double v)
{
    return v / 72.0 * dpi;
}

inline QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The programs' Japanese font (mapped to an installed gothic), at a size in
// points.
inline QFont printFont(double points, bool bold = false)
{
    QFont f(QString::fromUtf8(forms::defaultFontName));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

inline QColor qcolor(forms::Color c)
{
    return QColor(c.r, c.g, c.b);
}

} // namespace qtprints
