#pragma once

#include "forms/control.h"
#include "forms/types.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

namespace qtforms {

QColor toQColor(forms::Color c);
// The screens' font: "ＭＳ ゴシック" is mapped to an installed Japanese
// gothic face; sizes are points of the 96-dpi design, set as pixels so that
// the window looks the same whatever dpi Qt reports.
QFont toQFont(const forms::Font &font);
void installFontSubstitutions();
// A picture file, with its twice-size version ("name@2x.png") for scaled
// screens when there is one. Cached.
QPixmap loadPicture(const std::string &path, qreal devicePixelRatio);

// A straight line between two points, painted on a transparent widget that
// covers the line's bounding box and lets clicks through.
class LineWidget : public QWidget
{
public:
    explicit LineWidget(QWidget *parent);
    void setLine(QPoint from, QPoint to, int width, QColor color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPoint m_from;
    QPoint m_to;
    int m_width = 1;
    QColor m_color;
};

// A rectangle or an oval with an optional fill and border.
class ShapeWidget : public QWidget
{
public:
    explicit ShapeWidget(QWidget *parent);
    void setShape(forms::ShapeType type, bool filled, QColor fill, int borderWidth, QColor border,
                  bool opaqueBack, QColor back);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    forms::ShapeType m_type = forms::ShapeType::Rectangle;
    bool m_filled = false;
    QColor m_fill;
    int m_borderWidth = 1;
    QColor m_border;
    bool m_opaqueBack = false;
    QColor m_back;
};

} // namespace qtforms
