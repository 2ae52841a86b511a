#include "qtforms/text_fit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qtforms {

namespace {

enum class CharClass { Hiragana, Katakana, Kanji, Digit, Letter, Space, Open, Close, Stop, Other };

// Characters a line never starts with: small kana, the long vowel mark,
// sound marks, iteration marks and closing punctuation.
bool neverStartsALine(char16_t c)
{
    static const std::u16string marks
        = u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶーｰｧｨｩｪｫｯｬｭｮﾞﾟ゛゜々ヽヾゝゞ"
          u"、。，．・：；！？）」』】〕］｝〉》…‥!?,.:;%)]}";
    return marks.find(c) != std::u16string::npos;
}

CharClass classOf(char16_t c)
{
    if (c == u'、' || c == u'。' || c == u'，' || c == u'．' || c == u'！' || c == u'？'
        || c == u'）' || c == u'」' || c == u'』' || c == u'】' || c == u'〕' || c == u'］'
        || c == u'｝' || c == u'〉' || c == u'》' || c == u')' || c == u']' || c == u'}'
        || c == u'!' || c == u'?' || c == u',') {
        return CharClass::Stop;
    }
    if (c == u'（' || c == u'「' || c == u'『' || c == u'【' || c == u'〔' || c == u'［'
        || c == u'｛' || c == u'〈' || c == u'《' || c == u'(' || c == u'[' || c == u'{') {
        return CharClass::Open;
    }
    if (c == u' ' || c == u'\t' || c == u'\u3000') {
        return CharClass::Space;
    }
    if (neverStartsALine(c)) {
        return CharClass::Close;
    }
    if ((c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９')) {
        return CharClass::Digit;
    }
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'Ａ' && c <= u'Ｚ')
        || (c >= u'ａ' && c <= u'ｚ')) {
        return CharClass::Letter;
    }
    if (c >= 0x3041 && c <= 0x309F) {
        return CharClass::Hiragana;
    }
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F)) {
        return CharClass::Katakana;
    }
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == u'〆') {
        return CharClass::Kanji;
    }
    return CharClass::Other;
}

bool isCjk(CharClass k)
{
    return k == CharClass::Hiragana || k == CharClass::Katakana || k == CharClass::Kanji;
}

// The rank of a break between two characters by their kinds alone.
BreakRank pairRank(char16_t before, char16_t after)
{
    const CharClass a = classOf(before);
    const CharClass b = classOf(after);
    if (QChar::isLowSurrogate(after) || QChar(after).isMark() || b == CharClass::Space
        || b == CharClass::Close || b == CharClass::Stop || a == CharClass::Open) {
        return BreakRank::None;
    }
    if (a == CharClass::Space) {
        return BreakRank::Word;
    }
    if (a == CharClass::Stop) {
        return BreakRank::Phrase;
    }
    if (b == CharClass::Open) {
        return BreakRank::Phrase;
    }
    if (before == u'・') {
        return BreakRank::Word;
    }
    // Paths and addresses break after a separator.
    if ((before == u'/' || before == u'\\') && after != before) {
        return BreakRank::Word;
    }
    const bool aAlnum = a == CharClass::Digit || a == CharClass::Letter;
    const bool bAlnum = b == CharClass::Digit || b == CharClass::Letter;
    if (aAlnum && bAlnum) {
        return BreakRank::None;
    }
    if (a == CharClass::Digit) {
        // A number and what it counts stay together ("１０こ", "２けた").
        return isCjk(b) ? BreakRank::None : BreakRank::Any;
    }
    if (a == CharClass::Letter) {
        return isCjk(b) ? BreakRank::Word : BreakRank::Any;
    }
    if (isCjk(a) && bAlnum) {
        return BreakRank::Word;
    }
    // A word written in kanji or katakana starts after kana endings.
    if (a == CharClass::Hiragana && (b == CharClass::Kanji || b == CharClass::Katakana)) {
        return BreakRank::Word;
    }
    if (a == CharClass::Kanji && b == CharClass::Katakana) {
        return BreakRank::Word;
    }
    if (a == CharClass::Katakana && b == CharClass::Kanji) {
        return BreakRank::Word;
    }
    return BreakRank::Any;
}

// Words the programs' screens write partly or wholly in kana, which a break
// by the kinds of characters alone would cut, or whose end the kinds do not
// show. "|" marks where a word may be broken when it must, "~" where it may
// be broken only when nothing else makes it fit (a word that stands alone in
// a narrow place).
const char16_t *const knownWords[] = {
    u"れん~しゅう", u"べんきょう", u"しけん",     u"ごう|かく", u"もんだい",   u"しゅるい",
    u"しゅう",      u"げんざいち", u"ところ",     u"とちゅう",  u"ために",     u"ふくしゅう",
    u"かんらん車",  u"発しゃ台",   u"向こう岸",   u"やしの木",  u"ぽこぽこ島", u"バスてい",
    u"みずうみ",    u"みさき",     u"かけ算",     u"わり算",    u"たし算",     u"ひき算",
    u"あん算",      u"あらわし方", u"たんい",     u"その他",    u"せいせき",   u"ひょう",
    u"めざして",    u"むかって",   u"向かって",   u"ならんで",  u"のって",     u"のった",
    u"ついた",      u"わたる",     u"おめでとう", u"ヌマロ",    u"スタート",   u"なまえ",
    u"こたえ",      u"つぎ",       u"やめる",     u"はじめ",    u"もどる",     u"まちがい",
    u"ぜんぶ",      u"いくつ",     u"ありません", u"ください",  u"ますか",     u"でしょう",
    u"できます",    u"できる",
};

bool isParticle(char16_t c)
{
    static const std::u16string particles = u"をにがはでとのへもや";
    return particles.find(c) != std::u16string::npos;
}

// After a word, a one-kana particle belongs to it: no break before the
// particle, a good one after it.
void attachParticle(std::vector<BreakRank> &ranks, const QString &text, qsizetype at)
{
    if (at >= text.size() || !isParticle(text[at].unicode())) {
        return;
    }
    ranks[static_cast<std::size_t>(at)] = BreakRank::None;
    const auto after = static_cast<std::size_t>(at + 1);
    if (after < ranks.size() - 1 && ranks[after] != BreakRank::None) {
        ranks[after] = BreakRank::Phrase;
    }
}

void upgrade(BreakRank &rank, BreakRank to)
{
    if (rank != BreakRank::None && rank < to) {
        rank = to;
    }
}

} // namespace

std::vector<BreakRank> lineBreaks(const QString &text)
{
    const qsizetype n = text.size();
    std::vector<BreakRank> ranks(static_cast<std::size_t>(n + 1), BreakRank::None);
    for (qsizetype i = 1; i < n; ++i) {
        ranks[static_cast<std::size_t>(i)] = pairRank(text[i - 1].unicode(), text[i].unicode());
    }
    // Particles after a word in kanji, katakana, letters or digits, and を
    // after anything.
    for (qsizetype i = 1; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const CharClass before = classOf(text[i - 1].unicode());
        if (c == u'を'
            || (isParticle(c)
                && (before == CharClass::Kanji || before == CharClass::Katakana
                    || before == CharClass::Letter || before == CharClass::Digit))) {
            attachParticle(ranks, text, i);
        }
    }
    // Places inside a known word: a shorter known word within it ("しゅう"
    // in "れんしゅう") does not make them better.
    std::vector<bool> inWord(ranks.size(), false);
    auto upgradeOutside = [&](qsizetype at) {
        if (!inWord[static_cast<std::size_t>(at)]) {
            upgrade(ranks[static_cast<std::size_t>(at)], BreakRank::Word);
        }
    };
    for (const char16_t *entry : knownWords) {
        const QString marked = QString::fromUtf16(entry);
        QString word = marked;
        word.remove(u'|');
        word.remove(u'~');
        for (qsizetype start = text.indexOf(word); start >= 0;
             start = text.indexOf(word, start + 1)) {
            const qsizetype end = start + word.size();
            qsizetype m = 0;
            for (qsizetype k = 1; k < word.size(); ++k) {
                ++m;
                const QChar mark = marked[m];
                if (mark == u'|' || mark == u'~') {
                    ++m;
                }
                BreakRank &inside = ranks[static_cast<std::size_t>(start + k)];
                if (inside == BreakRank::None || (mark != u'|' && mark != u'~')) {
                    inside = BreakRank::None;
                } else {
                    inside = mark == u'|' ? BreakRank::Word : BreakRank::Any;
                }
                inWord[static_cast<std::size_t>(start + k)] = true;
            }
            if (start > 0) {
                upgradeOutside(start);
            }
            if (end < n) {
                if (isParticle(text[end].unicode())) {
                    attachParticle(ranks, text, end);
                } else {
                    upgradeOutside(end);
                }
            }
        }
    }
    // After 、 and 。 a sentence or a clause ends: the best place of all,
    // unless what follows may not start a line.
    for (qsizetype i = 1; i < n; ++i) {
        const char16_t c = text[i - 1].unicode();
        if ((c == u'、' || c == u'。') && ranks[static_cast<std::size_t>(i)] != BreakRank::None) {
            ranks[static_cast<std::size_t>(i)] = BreakRank::Sentence;
        }
    }
    if (n > 0) {
        ranks.front() = BreakRank::None;
        ranks.back() = BreakRank::None;
    }
    return ranks;
}

int designPixelSize(double points, int zoomPercent)
{
    // Points of the design at 96 dpi: 4/3 pixels each. A larger window
    // scales the pixels of the 100 % drawing, so that text is laid out
    // there as it is at 100 % (rounded once more, not from the points).
    const int plain = std::max(1, static_cast<int>(std::lround(points * 4.0 / 3.0)));
    return std::max(1, static_cast<int>(std::lround(plain * zoomPercent / 100.0)));
}

namespace {

struct Paragraph
{
    QString text;
    std::vector<BreakRank> ranks;
};

struct Layout
{
    QStringList lines;
    qreal width = 0;
    bool ok = false;
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// Lines of a paragraph no wider than width, broken only where the rank is
// at least least: the fewest lines, then the best breaks, then the most even
// lines (the last one counted too when balanced).
Layout breakParagraph(const Paragraph &p, const QFontMetricsF &fm, qreal width, BreakRank least,
                      bool balanced)
{
    const QString &text = p.text;
    const qsizetype n = text.size();
    Layout result;
    if (n == 0) {
        result.lines << QString();
        result.ok = true;
        return result;
    }
    std::vector<qreal> advance(static_cast<std::size_t>(n + 1), 0.0);
    for (qsizetype i = 0; i < n; ++i) {
        advance[static_cast<std::size_t>(i + 1)]
            = advance[static_cast<std::size_t>(i)] + fm.horizontalAdvance(text[i]);
    }
    // The width of text[from, to) without the spaces it ends in.
    auto lineWidth = [&](qsizetype from, qsizetype to) {
        while (to > from && isSpace(text[to - 1])) {
            --to;
        }
        return advance[static_cast<std::size_t>(to)] - advance[static_cast<std::size_t>(from)];
    };
    auto penalty = [](BreakRank r) {
        switch (r) {
        case BreakRank::Sentence:
            // A little better than a phrase: worth a line about a third
            // shorter, no more, so that it is taken near the end of a line.
            return -0.012;
        case BreakRank::Phrase:
            return 0.0;
        case BreakRank::Word:
            return 1.0;
        default:
            return 8.0;
        }
    };
    constexpr double infinite = std::numeric_limits<double>::infinity();
    std::vector<double> cost(static_cast<std::size_t>(n + 1), infinite);
    std::vector<qsizetype> from(static_cast<std::size_t>(n + 1), -1);
    cost[0] = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        const BreakRank here = i == n ? BreakRank::Phrase : p.ranks[static_cast<std::size_t>(i)];
        if (i < n && (here == BreakRank::None || here < least)) {
            continue;
        }
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (cost[static_cast<std::size_t>(j)] == infinite) {
                continue;
            }
            const qreal w = lineWidth(j, i);
            if (w > width + 0.01) {
                break; // and wider still from further back
            }
            if (w <= 0 && i < n) {
                continue; // no empty lines
            }
            const double slack = width > 0 ? (width - w) / width : 0.0;
            const bool last = i == n;
            double c = cost[static_cast<std::size_t>(j)] + 1e6;
            if (!last) {
                c += 1e3 * penalty(here);
            }
            if (!last || balanced) {
                c += 1e2 * slack * slack;
            }
            if (c < cost[static_cast<std::size_t>(i)]) {
                cost[static_cast<std::size_t>(i)] = c;
                from[static_cast<std::size_t>(i)] = j;
            }
        }
    }
    if (cost[static_cast<std::size_t>(n)] == infinite) {
        return result;
    }
    for (qsizetype i = n; i > 0; i = from[static_cast<std::size_t>(i)]) {
        const qsizetype j = from[static_cast<std::size_t>(i)];
        QString line = text.mid(j, i - j);
        if (j > 0 || i < n) {
            while (!line.isEmpty() && isSpace(line.back())) {
                line.chop(1);
            }
        }
        result.lines.prepend(line);
    }
    // An indent goes with a text of one line only: a text broken into lines
    // starts every line at the same place.
    if (result.lines.size() > 1) {
        QString &first = result.lines.front();
        while (!first.isEmpty() && isSpace(first.front())) {
            first.remove(0, 1);
        }
    }
    // Shaping may make a line a little wider than its characters added up.
    for (const QString &line : std::as_const(result.lines)) {
        const qreal w = fm.horizontalAdvance(line);
        if (w > width + 0.5 && result.lines.size() > 1) {
            return {};
        }
        result.width = std::max(result.width, w);
    }
    result.ok = true;
    return result;
}

Layout breakText(const std::vector<Paragraph> &paragraphs, const QFontMetricsF &fm, qreal width,
                 BreakRank least, bool wrap)
{
    Layout all;
    all.ok = true;
    for (const Paragraph &p : paragraphs) {
        Layout one;
        if (wrap) {
            one = breakParagraph(p, fm, width, least, false);
        } else {
            one.lines << p.text;
            one.width = fm.horizontalAdvance(p.text);
            one.ok = true;
        }
        if (!one.ok) {
            return {};
        }
        all.lines << one.lines;
        all.width = std::max(all.width, one.width);
    }
    return all;
}

qreal blockHeight(const QFontMetricsF &fm, qsizetype lines)
{
    return lines <= 0 ? 0.0 : (lines - 1) * fm.lineSpacing() + fm.height();
}

} // namespace

FittedText fitText(const QString &text, const QFont &font, QSize box, const FitRules &rules)
{
    std::vector<Paragraph> paragraphs;
    for (const QString &line : text.split(u'\n')) {
        paragraphs.push_back({line, lineBreaks(line)});
    }
    const qreal width = std::max(1, box.width());
    const qreal height = std::max(1, box.height());
    const int askedFont = font.pixelSize() > 0
        ? font.pixelSize()
        : std::max(1, int(std::lround(font.pointSizeF() * 4 / 3)));
    // Lettering is never drawn below the rules' smallest: a font asked
    // smaller is drawn at the smallest.
    const int smallest = std::max(1, rules.minPixelSize);
    const int asked = std::max(askedFont, smallest);

    // One try at a pixel size, breaking no worse than least, squeezing no
    // more than floor.
    auto attempt = [&](int pixels, BreakRank least, qreal floor, FittedText &out) {
        QFont f = font;
        f.setPixelSize(pixels);
        const QFontMetricsF fm(f);
        const Layout layout = breakText(paragraphs, fm, width / floor, least, rules.wrap);
        if (!layout.ok) {
            return false;
        }
        const qreal h = blockHeight(fm, layout.lines.size());
        const qreal stretch = layout.width > width ? width / layout.width : 1.0;
        if (h > height + 0.5 || stretch < floor - 1e-9) {
            return false;
        }
        out.font = f;
        out.lines = layout.lines;
        out.stretch = stretch;
        out.size = QSizeF(layout.width * stretch, h);
        out.fits = true;
        return true;
    };

    FittedText fit;
    for (int pixels = asked; pixels >= smallest; --pixels) {
        if (attempt(pixels, BreakRank::Word, 1.0, fit)) {
            return fit;
        }
    }
    if (attempt(smallest, BreakRank::Word, rules.minStretch, fit)) {
        return fit;
    }
    // Broken where it must be, at the largest lettering that then fits (a
    // word alone in a narrow cell reads better on two lines than squeezed).
    for (int pixels = asked; pixels >= smallest; --pixels) {
        if (attempt(pixels, BreakRank::Any, 1.0, fit)) {
            return fit;
        }
    }
    if (attempt(smallest, BreakRank::Any, rules.minStretch, fit)) {
        return fit;
    }
    // Nothing makes it fit: the smallest lettering, broken anywhere it may
    // be, and what is left over lies outside the box.
    QFont f = font;
    f.setPixelSize(smallest);
    const QFontMetricsF fm(f);
    Layout layout = breakText(paragraphs, fm, width, BreakRank::Any, rules.wrap);
    if (!layout.ok) {
        layout = breakText(paragraphs, fm, width, BreakRank::Any, false);
    }
    fit.font = f;
    fit.lines = layout.lines;
    fit.stretch = 1.0;
    fit.size = QSizeF(layout.width, blockHeight(fm, layout.lines.size()));
    fit.fits = false;
    return fit;
}

QStringList balancedLines(const QString &line, const QFont &font, qreal width)
{
    const QFontMetricsF fm(font);
    if (fm.horizontalAdvance(line) <= width) {
        return {line};
    }
    const Paragraph p {line, lineBreaks(line)};
    for (BreakRank least : {BreakRank::Word, BreakRank::Any}) {
        const Layout layout = breakParagraph(p, fm, width, least, true);
        if (layout.ok) {
            return layout.lines;
        }
    }
    return {line};
}

namespace {

// Whether the family has a bold face of its own (else bold is made up).
bool hasOwnBold(const QFont &font)
{
    static QHash<QString, bool> known;
    const QString family = QFontInfo(font).family();
    auto it = known.constFind(family);
    if (it != known.constEnd()) {
        return *it;
    }
    bool bold = false;
    for (const QString &style : QFontDatabase::styles(family)) {
        bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
    }
    return *known.insert(family, bold);
}

// Qt makes up the bold of a face that has none by widening each glyph by a
// 24th of its size, but only for lettering it caches; lettering of 64 device
// pixels and more it draws as outlines, and there almost as thin as the
// regular face. Such lettering is drawn here as its outline widened the same
// way, so that bold is as bold at every zoom.
bool madeUpBoldDrawnThin(const QPainter &painter, const QFont &font)
{
    if (!font.bold() || hasOwnBold(font)) {
        return false;
    }
    const QTransform &t = painter.deviceTransform();
    const qreal scale = std::sqrt(std::abs(t.determinant()));
    return font.pixelSize() * scale >= 64;
}

} // namespace

void drawFittedText(QPainter &painter, const QRect &box, const FittedText &fit,
                    Qt::Alignment alignment)
{
    const QFontMetricsF fm(fit.font);
    const qreal h = blockHeight(fm, fit.lines.size());
    qreal top = box.top();
    if (alignment & Qt::AlignVCenter) {
        top += (box.height() - h) / 2;
    } else if (alignment & Qt::AlignBottom) {
        top += box.height() - h;
    }
    painter.save();
    painter.setFont(fit.font);
    for (qsizetype i = 0; i < fit.lines.size(); ++i) {
        const QString &line = fit.lines[i];
        const qreal w = fm.horizontalAdvance(line) * fit.stretch;
        qreal left = box.left();
        if (alignment & Qt::AlignRight) {
            left = box.left() + box.width() - w;
        } else if (alignment & Qt::AlignHCenter) {
            left = box.left() + (box.width() - w) / 2;
        }
        const qreal baseline = top + i * fm.lineSpacing() + fm.ascent();
        painter.save();
        painter.translate(left, baseline);
        painter.scale(fit.stretch, 1.0);
        if (madeUpBoldDrawnThin(painter, fit.font)) {
            QFont regular = fit.font;
            regular.setBold(false);
            QPainterPath outline;
            outline.addText(QPointF(0, 0), regular, line);
            const QColor ink = painter.pen().color();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(outline, ink);
            painter.strokePath(
                outline,
                QPen(ink, fit.font.pixelSize() / 24.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            painter.drawText(QPointF(0, 0), line);
        }
        painter.restore();
    }
    painter.restore();
}

} // namespace qtforms
