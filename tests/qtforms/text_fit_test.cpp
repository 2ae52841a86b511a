// Japanese text laid out to a place: broken where a reader expects, smaller
// lettering before anything is cut, never below eight points.

#include "qt_test_support.h"

#include "forms/control.h"
#include "qtforms/text_fit.h"
#include "qtforms/widgets.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

QFont gothic(int pixels)
{
    forms::Font font;
    QFont f = qtforms::toQFont(font);
    f.setPixelSize(pixels);
    return f;
}

qtforms::FitRules gridRules()
{
    return qtforms::fitRulesAt(100);
}

// What the lines hold, put back together: the text less the spaces at the
// breaks.
QString joined(const QStringList &lines)
{
    return lines.join(QString());
}

TEST(TextFit, BreaksFallBetweenWordsAndAfterParticles)
{
    // The cells of the two score tables: headings and the longest data
    // texts, in the place their cell leaves them at the grid's lettering.
    const struct
    {
        const char *text;
        int pixels;
        QSize box;
        QStringList lines;
    } cases[] = {
        {"しゅう回数", 15, {50, 48}, {"しゅう", "回数"}},
        {"しけん回数", 15, {50, 48}, {"しけん", "回数"}},
        {"ごうかく", 15, {32, 48}, {"ごう", "かく"}},
        {"れんしゅう回数", 15, {69, 48}, {"れんしゅう", "回数"}},
        {"げんざいち", 15, {205, 48}, {"げんざいち"}},
        {"かんらん車にのっているところ", 15, {205, 48}, {"かんらん車に", "のっているところ"}},
        {"はしをわたるために列にならんでいるところ",
         15,
         {205, 48},
         {"はしをわたるために列に", "ならんでいるところ"}},
        {"ロケット発しゃ台に行くとちゅう", 15, {205, 48}, {"ロケット発しゃ台に", "行くとちゅう"}},
        {"向こう岸をめざしているところ", 15, {205, 48}, {"向こう岸を", "めざしているところ"}},
        {"べんきょうした日", 12, {51, 29}, {"べんきょう", "した日"}},
        {"もんだいのしゅるい", 12, {345, 29}, {"もんだいのしゅるい"}},
        {"長さのたし算・ひき算", 15, {110, 48}, {"長さのたし算・", "ひき算"}},
        {"大きな数のあらわし方", 15, {100, 48}, {"大きな数の", "あらわし方"}},
        {"２けたまでのかけ算(あん算)", 15, {150, 48}, {"２けたまでのかけ算", "(あん算)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const qtforms::FittedText fit
            = qtforms::fitText(text, gothic(c.pixels), c.box, gridRules());
        EXPECT_TRUE(fit.fits);
        EXPECT_EQ(fit.lines, c.lines);
        EXPECT_EQ(joined(fit.lines), text);
        EXPECT_GE(fit.font.pixelSize(), qtforms::smallestPixelSize());
        EXPECT_LE(fit.size.width(), c.box.width() + 0.5);
        EXPECT_LE(fit.size.height(), c.box.height() + 0.5);
    }
}

// A problem written out in a cell of the grading table: broken after 、 or
// 。 when one lies near the end of a line, never inside the word after it,
// and indented on no line when it takes more than one.
TEST(TextFit, ProblemTextsBreakAfterTheirPunctuationAndKeepOneIndent)
{
    const QString text = QString::fromUtf8(
        " みかんが３こずつはいったふくろを、４人がもらいました。もらったみかんは、"
        "ぜんぶで何こですか？");
    for (const int width : {300, 330, 360, 400, 450}) {
        SCOPED_TRACE(width);
        const qtforms::FittedText fit
            = qtforms::fitText(text, gothic(15), {width, 90}, gridRules());
        ASSERT_TRUE(fit.fits);
        ASSERT_GT(fit.lines.size(), 1);
        EXPECT_EQ(joined(fit.lines), text.mid(1));
        const QFontMetricsF fm(fit.font);
        for (qsizetype i = 0; i < fit.lines.size(); ++i) {
            const QString &line = fit.lines[i];
            EXPECT_FALSE(line.startsWith(u' ')) << line.toStdString();
            if (i + 1 == fit.lines.size()) {
                continue;
            }
            // The line ends at its punctuation when there is some in its
            // last third; no line starts inside もらった.
            const qsizetype stop = std::max(line.lastIndexOf(u'、'), line.lastIndexOf(u'。'));
            if (stop >= 0 && fm.horizontalAdvance(line.left(stop + 1)) >= width * 2.0 / 3.0) {
                EXPECT_EQ(stop, line.size() - 1) << line.toStdString();
            }
            EXPECT_FALSE(fit.lines[i + 1].startsWith(QString::fromUtf8("らった")))
                << fit.lines[i + 1].toStdString();
        }
    }
    // After 。 a kana is no particle of the word before it.
    const std::vector<qtforms::BreakRank> ranks = qtforms::lineBreaks(text);
    const qsizetype mo = text.indexOf(QString::fromUtf8("。も")) + 1;
    EXPECT_EQ(ranks[static_cast<std::size_t>(mo)], qtforms::BreakRank::Sentence);
    EXPECT_LT(ranks[static_cast<std::size_t>(mo + 1)], qtforms::BreakRank::Phrase);
}

TEST(TextFit, AWordTooWideForItsCellIsBrokenBeforeItIsSqueezedBelowTheFloor)
{
    // The mode column of a player's history: "れんしゅう" is one word, but
    // squeezed onto one line it would be lettering no child reads; its row
    // takes it on two.
    const QString word = QString::fromUtf8("れんしゅう");
    const qtforms::FittedText fit = qtforms::fitText(word, gothic(12), {39, 29}, gridRules());
    EXPECT_TRUE(fit.fits);
    EXPECT_EQ(fit.lines, (QStringList {QString::fromUtf8("れん"), QString::fromUtf8("しゅう")}));
    EXPECT_EQ(fit.font.pixelSize(), 12);
    EXPECT_EQ(fit.stretch, 1.0);
    EXPECT_LE(fit.size.width(), 39.5);
    EXPECT_LE(fit.size.height(), 29.5);
    // Where it has the room, the word is never broken.
    EXPECT_EQ(qtforms::fitText(word, gothic(12), {60, 29}, gridRules()).lines, QStringList {word});

    // A laps count stays with its counter: one line, smaller.
    const QString laps = QString::fromUtf8(" 2しゅう");
    const qtforms::FittedText one = qtforms::fitText(laps, gothic(15), {50, 48}, gridRules());
    EXPECT_TRUE(one.fits);
    EXPECT_EQ(one.lines.size(), 1);
    EXPECT_LT(one.font.pixelSize(), 15);
}

TEST(TextFit, NoLetteringIsDrawnBelowTheFloorOfItsZoom)
{
    EXPECT_EQ(qtforms::letteringFloor(100), 10);
    EXPECT_EQ(qtforms::letteringFloor(150), 15);
    EXPECT_EQ(qtforms::letteringFloor(200), 20);
    const struct
    {
        const char *text;
        int zoom;
        int pixels; // asked, at 100 %
        QSize box; // at the zoom
        bool fits;
    } cases[] = {
        // Asked smaller than the floor: drawn at the smallest all the same.
        {"40", 100, 9, {15, 12}, true},
        {"40", 200, 9, {30, 24}, true},
        // Squeezed to the floor and no further.
        {"99+", 100, 11, {15, 12}, true},
        {"99+", 150, 11, {23, 18}, true},
        {"99+", 200, 11, {30, 24}, true},
        // No room for it even so: the smallest lettering, cut, and said so.
        {"99+", 100, 11, {14, 12}, false},
        {"99+", 200, 11, {28, 24}, false},
        {"れんしゅう", 100, 12, {39, 20}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.zoom));
        const QSize box = c.box;
        const qtforms::FittedText fit
            = qtforms::fitText(QString::fromUtf8(c.text), gothic(c.pixels * c.zoom / 100), box,
                               qtforms::fitRulesAt(c.zoom));
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_GE(fit.font.pixelSize(), qtforms::smallestPixelSize(c.zoom));
        EXPECT_GE(qtforms::letteringSize(fit) + 0.01, qtforms::letteringFloor(c.zoom));
        if (c.fits) {
            EXPECT_LE(fit.size.width(), box.width() + 0.5);
            EXPECT_LE(fit.size.height(), box.height() + 0.5);
        }
    }
}

TEST(TextFit, PracticeIsBrokenInsideOnlyWhenNothingElseFits)
{
    using qtforms::BreakRank;
    const QString word = QString::fromUtf8("れんしゅう");
    const std::vector<BreakRank> ranks = qtforms::lineBreaks(word);
    EXPECT_EQ(ranks,
              (std::vector<BreakRank> {BreakRank::None, BreakRank::None, BreakRank::Any,
                                       BreakRank::None, BreakRank::None, BreakRank::None}));
    // In a sentence the word stays whole: the breaks between words are
    // taken first.
    const QString text = QString::fromUtf8("しけんや れんしゅうを してみよう！");
    const qtforms::FittedText fit = qtforms::fitText(text, gothic(12), {90, 60}, gridRules());
    EXPECT_TRUE(fit.fits);
    for (const QString &line : fit.lines) {
        EXPECT_FALSE(line.endsWith(QString::fromUtf8("れん"))) << line.toStdString();
    }
}

TEST(TextFit, TextThatFitsIsLeftAsItIs)
{
    const QString text = QString::fromUtf8("  はなこ\n\n    ヌマロだよ");
    const qtforms::FittedText fit = qtforms::fitText(text, gothic(24), {385, 145}, gridRules());
    EXPECT_TRUE(fit.fits);
    EXPECT_EQ(fit.font.pixelSize(), 24);
    EXPECT_EQ(fit.stretch, 1.0);
    EXPECT_EQ(fit.lines, text.split('\n'));
}

TEST(TextFit, EightPointsIsTheSmallestLettering)
{
    EXPECT_GE(qtforms::smallestPixelSize() * 3.0 / 4.0, 8.0);
    // Far too much for the place: it steps down to eight points and no
    // further, and says it does not fit.
    const QString text = QString::fromUtf8("かんらん車にのっているところ");
    const qtforms::FittedText fit = qtforms::fitText(text, gothic(15), {30, 12}, gridRules());
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.font.pixelSize(), qtforms::smallestPixelSize());
}

TEST(TextFit, LongMessageLinesAreBrokenEvenlyAtGoodPlaces)
{
    const QString line = QString::fromUtf8(
        "送付用ファイルは、/home/hanako/.local/share/numaro3/programs/drillフォルダの ");
    const QFont font = gothic(12);
    const QStringList lines = qtforms::balancedLines(line, font, 300);
    ASSERT_GE(lines.size(), 2);
    const QFontMetricsF fm(font);
    qreal shortest = 1e9;
    for (const QString &l : lines) {
        EXPECT_LE(fm.horizontalAdvance(l), 300.5) << l.toStdString();
        shortest = std::min(shortest, fm.horizontalAdvance(l));
    }
    // No character left alone on a line, and each break between words.
    EXPECT_GT(shortest, 300 / 3.0);
    const std::vector<qtforms::BreakRank> ranks = qtforms::lineBreaks(line);
    qsizetype at = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        at += lines[i].size();
        while (line[at] == ' ') {
            ++at;
        }
        EXPECT_GE(ranks[static_cast<std::size_t>(at)], qtforms::BreakRank::Word) << at;
    }
}

} // namespace
