#pragma once

#include "forms/control.h"
#include "forms/types.h"
#include "qtforms/text_fit.h"

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QTableWidget;

namespace qtforms {

QColor toQColor(forms::Color c);
// The screens' font: "ＭＳ ゴシック" is mapped to an installed Japanese
// gothic face; sizes are points of the 96-dpi design, set as pixels so that
// the window looks the same whatever dpi Qt reports, and grow with the zoom.
QFont toQFont(const forms::Font &font, int zoomPercent = 100);
void installFontSubstitutions();
// A picture file at a zoom (per cent) on a screen of the given device pixel
// ratio. Drawn larger than its pixels, it is made from its twice-size
// version ("name@2x.png", or with the file's own suffix) when there is one,
// smoothly resized to the size it is drawn at; the twice-size file is read
// only then. stretchTo (device pixels), when valid, is the size to resize
// it to instead. Cached.
QPixmap loadPicture(const std::string &path, int zoomPercent, qreal devicePixelRatio,
                    QSize stretchTo = QSize());
// Starts reading the files of these pictures, as loadPicture would read them
// at this zoom, in turn on a thread of their own, so that the first window
// finds them read while the program was setting up. Only once the
// application object exists: Qt's picture readers ask it where their plugins
// are. When no thread can be started, the window reads them itself.
void readPicturesAhead(const std::vector<std::string> &paths, int zoomPercent,
                       qreal devicePixelRatio);
// Waits for the pictures read ahead that no window took and lets them go;
// before the application object goes.
void finishReadingAhead();
// Finishes the reading ahead when it goes out of scope, however the scope is
// left: declared after the application object, it goes before it.
class ReadAheadScope
{
public:
    ReadAheadScope() = default;
    ~ReadAheadScope();
    ReadAheadScope(const ReadAheadScope &) = delete;
    ReadAheadScope &operator=(const ReadAheadScope &) = delete;
};
// Raises and activates a top-level window where the platform can; offscreen
// (tests) and minimal platforms cannot, and would warn on every try.
void bringToFront(QWidget *window);

// The least lettering text steps down to when it does not fit its place,
// at a zoom.
int smallestPixelSize(int zoomPercent = 100);

// The least size lettering is ever drawn at, at a zoom: ten pixels at 100 %,
// twenty at 200 %. The size of lettering as drawn is the pixel size of its
// font times its horizontal squeeze (an em's narrower side), so fitting
// squeezes the smallest lettering no further than this.
int letteringFloor(int zoomPercent = 100);
qreal letteringSize(const FittedText &fit);
// The fitting rules of a place at a zoom: the smallest lettering, squeezed
// no narrower than the floor.
FitRules fitRulesAt(int zoomPercent);

// The smallest lettering drawn in a window: of each shown label, button,
// option, frame, box, list and grid cell that has text, the size its text is
// drawn at (fitted text by its fitted font and squeeze). None when the
// window shows no text.
struct Lettering
{
    qreal pixels = 0;
    QString where;
    QString text;
};
std::optional<Lettering> smallestLettering(const QWidget &window);

// A line colour that shows on the given ground: lighter on dark grounds,
// darker on light ones.
QColor lineColorOn(QColor ground);

// A label's text laid out to its place (see fitText): broken where a reader
// expects, a smaller size where it must, never cut. Pictures are drawn as
// by QLabel.
class TextLabel : public QLabel
{
public:
    explicit TextLabel(QWidget *parent);
    // The zoom of the window, for the smallest lettering and the air.
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    // The place the text is laid out in: the label less its border and
    // margin, and on a filled ground without a border a little air where
    // there is room for it.
    QRect textBox() const;
    FittedText fittedText() const;
    // The height the whole text needs at its own size in the given width.
    int textHeightForWidth(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FittedText fitIn(QRect box) const;

    int m_zoom = 100;
    // The last layout, and what it was made for.
    mutable QString m_key;
    mutable QRect m_box;
    mutable FittedText m_fit;
};

// Grid cells: the cell's text fitted to the cell as in TextLabel.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(QObject *parent);
    // The zoom of the window, for the smallest lettering and the margins.
    void setZoom(int percent) { m_zoom = percent; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // How the text of a cell is laid out in the cell as it is now.
    FittedText fittedText(const QTableWidget *table, int row, int column) const;
    // The place in a cell's rectangle that its text is laid out in.
    QRect textBox(const QRect &cell) const;

private:
    FittedText fit(const QString &text, const QFont &font, QSize box) const;

    int m_zoom = 100;
    mutable QHash<QString, FittedText> m_cache;
};

// A list that shows whole rows only: the rows share the list's height
// between them, and it scrolls a row at a time. Items are never elided.
class ListWidget : public QListWidget
{
public:
    explicit ListWidget(QWidget *parent);
    // Gives the items their heights; call after the items change.
    void fitRows();
    // Rows in view at a time.
    int rowsInView() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_rows = 1;
};

// A frame whose border is drawn in a colour that shows on its ground (the
// style's own is a darker shade of the ground, hardly seen on blue).
class FrameBox : public QGroupBox
{
public:
    explicit FrameBox(QWidget *parent);
    void setZoom(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_zoom = 100;
};

// An option button that a click anywhere on it selects, as the screens are
// designed: Qt's own takes only clicks on the circle and the lettering, and
// children aim at the whole box.
class OptionWidget : public QRadioButton
{
public:
    explicit OptionWidget(QWidget *parent);

    // The frame that shows the keyboard's focus: light, so that it stands
    // out on the screens' blue, where the style's own dark one is lost.
    static QColor focusFrameColor() { return QColor(255, 255, 128); }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;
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
