#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

#include <vector>

class QFontMetricsF;
class QPainter;

namespace qtforms {

// How well a line of Japanese text reads when broken at a place, worst
// first. A break is never made where it is None (inside a number, before a
// small kana or a closing mark, after an opening bracket).
enum class BreakRank {
    None,
    Any, // between two characters, as a last resort
    Word, // between words: where the script changes, at a space, around a known word
    Phrase, // after a particle or a comma, before a bracket
    Sentence, // after 、 or 。: taken when one lies near the end of the line
};

// The rank of a break before each character: result[i] is the break before
// text[i], for i from 0 to text.size() (the first and the last are None).
std::vector<BreakRank> lineBreaks(const QString &text);

// Text laid out to fit a box: the lettering (possibly smaller than asked),
// the lines, and a horizontal squeeze where even the smallest lettering is
// too wide for a word that must not be broken.
struct FittedText
{
    QFont font;
    QStringList lines;
    qreal stretch = 1.0;
    // False only when nothing of the above makes it fit: then some of the
    // text lies outside the box.
    bool fits = true;
    // Width and height of the laid-out text at font and stretch.
    QSizeF size;
};

struct FitRules
{
    // The smallest lettering the text may step down to, in pixels; a font
    // asked smaller is drawn at this size.
    int minPixelSize = 11;
    // Lines may be broken to the box's width (else only at line breaks of
    // the text).
    bool wrap = true;
    // The least horizontal squeeze of the smallest lettering before a word
    // is broken in the middle (the screens' rules keep the squeezed
    // lettering at the floor: see fitRulesAt).
    qreal minStretch = 0.7;
};

// The pixel size of lettering of the given design points (96 dpi, the
// backend's own scale) in a window drawn at the given zoom (per cent).
int designPixelSize(double points, int zoomPercent = 100);

// Lays the text out in a box of the given size: first at the font's size
// with breaks between words and phrases only; then a pixel smaller at a time
// down to the rules' smallest size; then squeezed; and only then with breaks
// anywhere, again from the font's size down (then squeezed). What fits in
// none of these ways is left at the smallest size, and not fitting. Line
// breaks in the text ("\n") are kept.
FittedText fitText(const QString &text, const QFont &font, QSize box, const FitRules &rules);

// Breaks one line that is wider than width into lines no wider than that,
// of about equal length, at the best places: for message boxes.
QStringList balancedLines(const QString &line, const QFont &font, qreal width);

// Draws fitted text in the box: each line aligned horizontally, the block
// aligned vertically (top or middle).
void drawFittedText(QPainter &painter, const QRect &box, const FittedText &fit,
                    Qt::Alignment alignment);

} // namespace qtforms
