#pragma once

#include "forms/control.h"
#include "forms/types.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRadioButton>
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
// Raises and activates a top-level window where the platform can; offscreen
// (tests) and minimal platforms cannot, and would warn on every try.
void bringToFront(QWidget *window);

// An option button that a click anywhere on it selects, as the screens are
// designed: Qt's own takes only clicks on the circle and the lettering, and
// children aim at the whole box.
class OptionWidget : public QRadioButton
{
public:
    explicit OptionWidget(QWidget *parent);

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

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
