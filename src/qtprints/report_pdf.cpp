/*
 * Draws the progress report (A4 portrait) and the lap certificates (A4 landscape) into PDFs
 * through framedPdf and PageFrame. ReportPainter lays out everything before it paints. It measures
 * the history table into pages, the legend and the recommendations with the same metrics and
 * wrap() it later draws with, so every footer's page count is known before the first page starts.
 * Page one holds the summary and the bar chart, with the legend under it or on its own page. Then
 * come the history pages, the first led by the recommendations and the trend chart. Every layout
 * helper must give the same heights as the draw function it mirrors.
 */
#include "qtprints/report_pdf.h"

#include "drill/generators/topics.h"
#include "drill/prints/player_report.h"
#include "qtprints/page_frame.h"
#include "qtprints/pdf_units.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <vector>

namespace qtprints {

namespace {

using drill::HistoryRow;
using drill::PlayerReport;

// ---- the report (A4 portrait) -----------------------------------------------

// The frame's content of an A4 portrait page.
constexpr double margin = a4Portrait.margin;
// Every full-width rule, shade and table row spans this width: the page less both margins.
constexpr double contentWidth = a4Portrait.width - 2 * margin;

constexpr double textPoints = 13;
// paint() places the chart at six times this height below the heading, so a row added to
// drawSummary must be counted there too.
constexpr double summaryRowHeight = mm(7.5); // six rows
constexpr double tablePoints = 12;
constexpr double figurePoints = 7; // the chart's figures under its forty columns
constexpr double scalePoints = 9; // the chart's 0, 50, 100

// The chart: the scale's figures left of the box, then forty columns.
constexpr double chartLeft = margin + mm(12);
// The box starts 12 mm in from the margin, leaving room for the scale figures and the pass mark's
// label, and ends at the right margin.
constexpr double chartWidth = contentWidth - mm(12);
constexpr double barsHeight = mm(46); // score 0 to 100
constexpr double trendHeight = mm(35);
constexpr double boxMargin = mm(3);

const QColor grey(96, 96, 96);
const QColor gridGrey(215, 215, 215);
const QColor shade(238, 242, 250);

// The history's columns as the screen has them: heading, width on paper
// (the topic's name takes what the others leave) and alignment.
struct Column
{
    const char *heading;
    double width;
    Qt::Alignment align;
};
// -1 is a marker, not a width: the column carrying it gets whatever the fixed columns leave (see
// columnWidth).
constexpr double topicWidth = -1;
// Paper writes レベル in full-width letters and the day out in full
// ("2026年12月13日"), its heading on two lines where "\n" breaks it.
const Column columns[8] = {
    {"No", mm(10), Qt::AlignRight},
    {"もんだいのしゅるい", topicWidth, Qt::AlignLeft},
    {"レベル", mm(16), Qt::AlignRight},
    {"モード", mm(24), Qt::AlignHCenter},
    {"べんきょう\nした日", mm(34), Qt::AlignRight},
    {"点数", mm(12), Qt::AlignRight},
    {"時間", mm(14), Qt::AlignRight},
    {"○×", mm(11), Qt::AlignHCenter},
};
constexpr double cellPadding = mm(1.2);

// The fixed columns add up to 10+16+24+34+12+14+11 = 121 mm, so the topic column is contentWidth
// less 121 mm. Any other column returns its own width.
double columnWidth(int c)
{
    if (columns[c].width != topicWidth) {
        return columns[c].width;
    }
    double others = 0;
    for (const Column &column : columns) {
        others += column.width == topicWidth ? 0 : column.width;
    }
    return contentWidth - others;
}

// A topic's bar by how far it got.
forms::Color stateColor(drill::TopicState state)
{
    // NeverTried, like any state not listed, falls through to the colour for never.
    switch (state) {
    case drill::TopicState::ExamPassed:
        return drill::chartColors::passed;
    case drill::TopicState::Practised:
        return drill::chartColors::practised;
    case drill::TopicState::NeverTried:
        break;
    }
    return drill::chartColors::never;
}

// Cells are trimmed before they are measured, so padding spaces neither widen a cell nor force it
// to wrap.
QString trimmedCell(const std::string &text)
{
    return q(text).trimmed();
}

// Breaks a text that does not fit the width: before its last bracket or
// after its last comma on the line where there is one ("(あん算)" stays
// whole), else between characters; the punctuation that may not begin a
// line stays with the one before.
std::vector<QString> wrap(const QString &text, const QFontMetricsF &fm, double width)
{
    // Grows the line one character at a time until the next one would pass width. Closing
    // punctuation in the hanging set never breaks, even past the width. Example: with "ひき算(あん"
    // full, the last bracket is at 3, so "ひき算" is pushed and "(あん" plus the new character carries
    // on, keeping the bracket group whole.
    std::vector<QString> parts;
    QString current;
    for (const QChar c : text) {
        const QString next = current + c;
        const bool hangs = QStringLiteral("、。？！）)」").contains(c);
        if (!current.isEmpty() && !hangs && fm.horizontalAdvance(next) > width) {
            const qsizetype bracket
                = std::max(current.lastIndexOf(u'('), current.lastIndexOf(u'（'));
            const qsizetype comma = current.lastIndexOf(u'、');
            // An absent comma stays -1 instead of becoming 0, so max falls back to the bracket. A
            // comma found gives the place after it, leaving the comma at the end of the line.
            const qsizetype at = std::max(bracket, comma >= 0 ? comma + 1 : comma);
            // A break point at 0 would push an empty line, so a bracket that opens the line falls
            // through to a break between characters.
            if (at > 0) {
                parts.push_back(current.left(at).trimmed());
                current = current.mid(at) + c;
            } else {
                parts.push_back(current.trimmed());
                // A space that would open the next line is dropped.
                current = c == u' ' ? QString() : QString(c);
            }
        } else {
            current = next;
        }
    }
    // The last part is pushed even when empty, so an empty or fitting text gives one part. Callers
    // count lines by size and always get at least one.
    parts.push_back(current);
    return parts;
}

// Holds a PageFrame over the device and one font per role, all made by the frame so that layout
// and drawing measure alike. The report is held by reference and must outlive the painter.
class ReportPainter
{
public:
    // Members are initialised in declaration order. m_frame is declared first, so the painter
    // reference and every font are taken from a frame that already exists.
    ReportPainter(QPagedPaintDevice &device, const PlayerReport &report)
        : m_frame(device, a4Portrait)
        , m_painter(m_frame.painter())
        , m_report(report)
        , m_text(m_frame.font(textPoints))
        , m_bold(m_frame.font(textPoints, true))
        , m_table(m_frame.font(tablePoints))
        , m_tableBold(m_frame.font(tablePoints, true))
        , m_figure(m_frame.font(figurePoints))
        , m_scale(m_frame.font(scalePoints))
    { }

    // The first page: the standing, the chart of every topic and, under it,
    // the names of its columns. The next pages: the last thirty drills'
    // scores, then the history table. A player without records gets the
    // first page alone, its chart saying so.
    // False when the device cannot be painted on.
    bool paint()
    {
        // The history's rows to pages before anything is drawn: every footer
        // counts all pages.
        std::vector<std::vector<TableRow>> pages
            = m_report.history.empty() ? std::vector<std::vector<TableRow>> {} : layoutTable();
        // おすすめ heads the history's first page; without a history, on a
        // page of its own.
        if (pages.empty() && !m_report.recommendations.empty()) {
            // With no history but some recommendations, one empty page is added to carry them.
            // drawTable draws nothing for its empty row list.
            pages.emplace_back();
        }
        // The names go under the chart; where a font's taller lines leave
        // them no room there, on a page of their own after it.
        const std::vector<LegendRow> legend = layoutLegend();
        // This must equal where drawSummary ends: the heading's bottom, six summary rows and 5 mm.
        // It is computed before begin(), because whether the legend fits depends on it.
        const double barsTop = m_frame.headingBottom() + 6 * summaryRowHeight + mm(5);
        const double legendTop = barsBottom(barsTop) + mm(5);
        // Example: when the legend does not fit, firstPages is 2, and three table pages give a
        // pageCount of 5, numbered 3 to 5.
        const bool legendBelow = legendTop + legendHeight(legend) <= m_frame.content().bottom();
        const int firstPages = legendBelow ? 1 : 2;
        const int pageCount = firstPages + static_cast<int>(pages.size());
        // Nothing is drawn until all layout is done. A device that cannot begin returns false
        // before any page.
        if (!m_frame.begin()) {
            return false;
        }
        const QString title = q(m_report.name) + QStringLiteral(" の せいせきひょう");
        m_frame.startPage({{}, {}, 1, pageCount});
        drawSummary(m_frame.drawHeading(title));
        drawBars(barsTop);
        if (legendBelow) {
            drawLegend(legend, legendTop);
        } else {
            m_frame.startPage({{}, {}, 2, pageCount});
            drawLegend(legend, m_frame.drawHeading(title));
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            m_frame.startPage({{}, {}, firstPages + static_cast<int>(i) + 1, pageCount});
            const double top = m_frame.drawHeading(QStringLiteral("べんきょうの きろく（")
                                                   + q(m_report.name) + QStringLiteral("）"));
            // Only the first history page carries the recommendations and, when there is a
            // history, the trend. firstTableTop reserves the same space, so the rows laid out for
            // that page still fit.
            if (i == 0) {
                const double below = drawRecommendations(top);
                if (!m_report.history.empty()) {
                    drawTrend(below);
                }
            }
            // The first page's table starts at firstTableTop, the same top layoutTable measured
            // from; later pages start under their heading.
            drawTable(pages[i], i == 0 ? firstTableTop() : top);
        }
        return m_frame.end();
    }

private:
    // One measured history row: cells holds the wrapped lines of each of the eight columns, and
    // number is the running row number from 1 (even ones shaded), with 0 for the heading.
    struct TableRow
    {
        std::vector<std::vector<QString>> cells; // lines of each column
        double height = 0;
        int number = 0; // 0 for the heading row
    };

    // Metrics and line heights come from the frame, so that measuring here matches what the device
    // paints.
    QFontMetricsF metrics(const QFont &f) const { return m_frame.metrics(f); }
    double lineHeight(const QFont &f) const { return m_frame.lineHeight(f); }

    // ---- the summary -----------------------------------------------------------

    double drawSummary(double top)
    {
        const PlayerReport &r = m_report;
        const auto count = [](int n) { return QString::number(n) + QStringLiteral("回"); };
        // Six rows; a change in their count must be matched in paint()'s placing of the chart.
        const std::pair<QString, QString> rows[] = {
            {QStringLiteral("名前"), q(r.name)},
            {QStringLiteral("しゅう回数"), QString::number(r.laps) + QStringLiteral("しゅう")},
            {QStringLiteral("レベル"), QString::number(r.progress)},
            {QStringLiteral("げんざいち"), q(r.place)},
            {QStringLiteral("しけん回数"),
             count(r.examCount) + QStringLiteral("　ごうかく ") + count(r.examPassed)},
            {QStringLiteral("れんしゅう回数"),
             count(r.practiceCount) + QStringLiteral("　ごうかく ") + count(r.practicePassed)},
        };
        const double rowHeight = summaryRowHeight;
        const double keyWidth = mm(42);
        const double width = mm(150);
        const QFontMetricsF fm = metrics(m_text);
        double y = top;
        m_painter.setPen(QPen(grey, pt(0.6)));
        for (const auto &[key, value] : rows) {
            m_painter.setBrush(shade);
            m_painter.drawRect(QRectF(margin, y, keyWidth, rowHeight));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(QRectF(margin + keyWidth, y, width - keyWidth, rowHeight));
            // Centres the text's ascent-to-descent span in the row: the baseline sits half of (row
            // height plus ascent minus descent) below the row's top.
            const double baseline = y + (rowHeight + fm.ascent() - fm.descent()) / 2;
            m_painter.setPen(Qt::black);
            m_painter.setFont(m_bold);
            m_painter.drawText(QPointF(margin + mm(2), baseline), key);
            m_painter.setFont(m_text);
            m_painter.drawText(QPointF(margin + keyWidth + mm(3), baseline), value);
            // The grey pen is restored for the next row's boxes after the black text.
            m_painter.setPen(QPen(grey, pt(0.6)));
            y += rowHeight;
        }
        return y;
    }

    // ---- the chart -------------------------------------------------------------

    // A chart's caption and, after it, its keys: a sample of each colour or
    // mark and its name. Returns the bottom of the row.
    double drawCaption(double top, const QString &caption,
                       const std::vector<std::pair<QString, std::function<void(QRectF)>>> &keys,
                       bool keysBelow)
    {
        const QFontMetricsF fm = metrics(m_bold);
        const double baseline = top + fm.ascent();
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_bold);
        m_painter.drawText(QPointF(margin, baseline), caption);
        // Without keysBelow, the keys follow the caption on its own line, 8 mm after it. With
        // keysBelow, they start a line lower, 4 mm in from the margin.
        double x = margin + fm.horizontalAdvance(caption) + mm(8);
        const double keyBaseline = keysBaseline(top, keysBelow);
        if (keysBelow) {
            x = margin + mm(4);
        }
        const QFontMetricsF tm = metrics(m_text);
        for (const auto &[name, sample] : keys) {
            // The 3 mm sample is centred on the middle of the text's ink, measured up from the
            // keys' baseline.
            const double middle = keyBaseline - (tm.ascent() - tm.descent()) / 2;
            sample(QRectF(x, middle - mm(1.5), mm(3), mm(3)));
            x += mm(4.5);
            m_painter.setPen(Qt::black);
            m_painter.setFont(m_text);
            m_painter.drawText(QPointF(x, keyBaseline), name);
            x += tm.horizontalAdvance(name) + mm(6);
        }
        // Returns the same value that the layout helpers get from captionBottom without drawing.
        return captionBottom(top, keysBelow);
    }

    double keysBaseline(double top, bool keysBelow) const
    {
        const double baseline = top + metrics(m_bold).ascent();
        // Keys below the caption sit one text line under the caption's baseline.
        return keysBelow ? baseline + lineHeight(m_text) : baseline;
    }
    double captionBottom(double top, bool keysBelow) const
    {
        return keysBaseline(top, keysBelow) + metrics(m_text).descent() + mm(3);
    }

    // The samples paint through m_painter when they are called, so a sample also serves as a
    // marker drawn straight into the chart, as drawBars and drawLegend do.
    std::function<void(QRectF)> square(forms::Color color) const
    {
        return [this, color](QRectF r) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(qcolor(color));
            m_painter.drawRect(r);
        };
    }
    std::function<void(QRectF)> dot(forms::Color color) const
    {
        return [this, color](QRectF r) {
            m_painter.setPen(QPen(Qt::white, pt(0.5)));
            m_painter.setBrush(qcolor(color));
            m_painter.drawEllipse(r);
        };
    }
    std::function<void(QRectF)> passLine() const
    {
        return [this](QRectF r) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(qcolor(drill::chartColors::passMark));
            m_painter.drawRect(QRectF(r.left(), r.center().y() - mm(0.5), r.width(), mm(1)));
        };
    }

    // The box of a chart and its lines at 0, 50 and 100 with their figures;
    // the figure that the pass mark's would cover steps aside.
    void drawBox(double top, double height)
    {
        m_painter.setPen(QPen(grey, pt(0.6)));
        m_painter.setBrush(Qt::white);
        m_painter.drawRect(QRectF(chartLeft, top - boxMargin, chartWidth, height + 2 * boxMargin));
        // Both drawBox and drawPassMark clamp the pass mark to 0..100, so they agree on where its
        // line lies.
        const int passMark = std::clamp(m_report.passMark, 0, 100);
        const QFontMetricsF sm = metrics(m_scale);
        m_painter.setFont(m_scale);
        for (int i = 0; i <= 2; ++i) {
            // i = 0, 1, 2 puts lines at the bottom (0), the middle (50) and the top (100); only
            // the bottom line is the darker grey.
            const double y = top + height - height * i / 2;
            m_painter.setPen(QPen(i == 0 ? grey : gridGrey, pt(0.6)));
            m_painter.drawLine(QPointF(chartLeft, y), QPointF(chartLeft + chartWidth, y));
            const double passY = top + height - height * passMark / 100;
            // A scale figure is left out when the pass mark's label would overlap it. In the 35 mm
            // trend box, a pass mark of 95 lies 1.75 mm below the 100 line, less than the scale
            // font's height, so the 100 is not drawn.
            if (std::abs(passY - y) >= sm.height()) {
                m_painter.setPen(Qt::black);
                m_painter.drawText(QRectF(margin, y - sm.height() / 2, mm(10), sm.height()),
                                   Qt::AlignRight | Qt::AlignVCenter, QString::number(50 * i));
            }
        }
    }

    // The pass mark across a chart, over its bars, with its figure beside it.
    void drawPassMark(double top, double height)
    {
        const int passMark = std::clamp(m_report.passMark, 0, 100);
        const QFontMetricsF sm = metrics(m_scale);
        // The pass line is drawn after the bars, so it lies over them. Its filled label sits in
        // the margin where the scale figures go.
        const double y = top + height - height * passMark / 100;
        m_painter.setPen(QPen(qcolor(drill::chartColors::passMark), pt(1.5)));
        m_painter.drawLine(QPointF(chartLeft, y), QPointF(chartLeft + chartWidth, y));
        const QRectF figure(margin + mm(1), y - sm.height() / 2, mm(9.5), sm.height());
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(qcolor(drill::chartColors::passMark));
        m_painter.drawRect(figure);
        m_painter.setPen(Qt::white);
        m_painter.setFont(m_scale);
        m_painter.drawText(figure, Qt::AlignCenter, QString::number(passMark));
    }

    // Each topic in the exam order: its best score as a bar in the colour of
    // how far it got, its latest score as a dot, and under it the topic's
    // number and the drills taken.
    double drawBars(double top)
    {
        using drill::chartColors::latest;
        using drill::chartColors::never;
        using drill::chartColors::passed;
        using drill::chartColors::practised;
        drawCaption(top, QStringLiteral("いちばん よかった点"),
                    {{QStringLiteral("しけんごうかく"), square(passed)},
                     {QStringLiteral("れんしゅう中"), square(practised)},
                     {QStringLiteral("まだ"), square(never)},
                     {QStringLiteral("さいごの点"), dot(latest)},
                     {QStringLiteral("ごうかく点"), passLine()}},
                    true);
        // The caption's keys sit below it. The box's frame is drawn boxMargin above boxTop, so the
        // frame meets the caption's bottom.
        const double boxTop = captionBottom(top, true) + boxMargin;
        const double base = boxTop + barsHeight;
        drawBox(boxTop, barsHeight);
        const drill::RecordSummary &chart = m_report.chart;
        // Chart positions p run from 1 to topicCount. columnTopics (indexed from 1) turns each
        // position into a topic number t, and chart.topics is indexed by t.
        const double column = chartWidth / drill::topicCount;
        bool anyDrill = false;
        for (int p = 1; p <= drill::topicCount; ++p) {
            const int t = chart.columnTopics[static_cast<std::size_t>(p)];
            const drill::TopicSummary &topic = chart.topics[static_cast<std::size_t>(t)];
            const double left = chartLeft + column * (p - 1);
            // A floor of 0.8 mm keeps a topic scoring 0 visible in its state's colour.
            const double height = std::max(mm(0.8), barsHeight * topic.best / 100);
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(qcolor(stateColor(topic.state)));
            m_painter.drawRect(QRectF(left + column * 0.17, base - height, column * 0.66, height));
            // Only a drilled topic gets its latest-score dot. anyDrill decides whether the
            // no-records note is drawn over the empty box.
            if (topic.drills > 0) {
                anyDrill = true;
                const double size = mm(2.4);
                const double cy = base - barsHeight * topic.latest / 100;
                dot(latest)(QRectF(left + (column - size) / 2, cy - size / 2, size, size));
            }
        }
        drawPassMark(boxTop, barsHeight);
        // Under the box, one figure a column: the topic, the drills taken.
        const QFontMetricsF fm = metrics(m_figure);
        double row = base + boxMargin + mm(1);
        m_painter.setFont(m_figure);
        // Two rows under the box: first each column's topic number, then its drill count. A count
        // of 0 is left blank and a count over 99 reads "99+", so 120 shows as "99+" and 7 as "7".
        for (const auto &[label, count] : {std::pair {QStringLiteral("レベル"), false},
                                           std::pair {QStringLiteral("回数"), true}}) {
            m_painter.setPen(Qt::black);
            m_painter.drawText(QRectF(margin, row, mm(11), fm.height()),
                               Qt::AlignRight | Qt::AlignVCenter, label);
            for (int p = 1; p <= drill::topicCount; ++p) {
                const int t = chart.columnTopics[static_cast<std::size_t>(p)];
                const int drills = chart.topics[static_cast<std::size_t>(t)].drills;
                QString figure = QString::number(t);
                if (count) {
                    figure = drills == 0 ? QString()
                        : drills > 99    ? QStringLiteral("99+")
                                         : QString::number(drills);
                }
                m_painter.drawText(QRectF(chartLeft + column * (p - 1), row, column, fm.height()),
                                   Qt::AlignCenter, figure);
            }
            row += fm.height() + mm(0.8);
        }
        if (!anyDrill) {
            m_painter.setPen(qcolor(latest));
            m_painter.setFont(m_text);
            m_painter.drawText(QRectF(chartLeft, boxTop + mm(8), chartWidth, lineHeight(m_text)),
                               Qt::AlignCenter, QStringLiteral("まだ きろくが ありません。"));
        }
        // The row below the counts; barsBottom must give the same value without drawing.
        return row;
    }

    // The bottom of the chart drawBars draws from top.
    double barsBottom(double top) const
    {
        // Mirrors drawBars: caption bottom, the box between its two margins, a 1 mm gap, then two
        // figure rows of font height plus 0.8 mm each.
        return captionBottom(top, true) + 2 * boxMargin + barsHeight + mm(1)
            + 2 * (metrics(m_figure).height() + mm(0.8));
    }

    // The names of the chart's columns: each topic's レベル (the figure under
    // its column) and its name, in the columns' order, down the left half and
    // then down the right; each in the colour of its bar.
    struct LegendRow
    {
        // 0 marks an empty side, which drawLegend skips.
        int topics[2] = {0, 0}; // left and right; 0 for none
        std::vector<QString> names[2]; // the lines of each name
        double height = 0;
    };
    static constexpr double legendNumberWidth = mm(13);

    std::vector<LegendRow> layoutLegend() const
    {
        const drill::RecordSummary &chart = m_report.chart;
        const QFontMetricsF fm = metrics(m_table);
        const double nameWidth = contentWidth / 2 - legendNumberWidth - mm(4);
        // Half the columns, rounded up. Row r holds position r+1 on the left and r+1+count on the
        // right; with 40 columns, row 0 holds positions 1 and 21. With an odd count, the last
        // right side stays 0.
        constexpr int count = (drill::topicCount + 1) / 2;
        std::vector<LegendRow> rows(count);
        for (int r = 0; r < count; ++r) {
            LegendRow &row = rows[static_cast<std::size_t>(r)];
            std::size_t lines = 1;
            for (int side = 0; side < 2; ++side) {
                const int p = 1 + r + side * count;
                if (p <= drill::topicCount) {
                    const int t = chart.columnTopics[static_cast<std::size_t>(p)];
                    row.topics[side] = t;
                    row.names[side] = wrap(q(drill::topicTitle(t)), fm, nameWidth);
                    lines = std::max(lines, row.names[side].size());
                }
            }
            // A row is as tall as the longer of its two names, in table lines.
            row.height = static_cast<double>(lines) * lineHeight(m_table);
        }
        return rows;
    }

    double legendHeight(const std::vector<LegendRow> &rows) const
    {
        // The bold heading line and 1 mm, then every row, matching how drawLegend advances y.
        double height = lineHeight(m_bold) + mm(1);
        for (const LegendRow &row : rows) {
            height += row.height;
        }
        return height;
    }

    void drawLegend(const std::vector<LegendRow> &rows, double top)
    {
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_bold);
        m_painter.drawText(QPointF(margin, top + metrics(m_bold).ascent()),
                           QStringLiteral("レベルと もんだいの しゅるい"));
        double y = top + lineHeight(m_bold) + mm(1);
        const drill::RecordSummary &chart = m_report.chart;
        const QFontMetricsF fm = metrics(m_table);
        const QFontMetricsF bm = metrics(m_tableBold);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const LegendRow &row = rows[r];
            // Rows are shaded alternately, starting with the first.
            if (r % 2 == 0) {
                m_painter.setPen(Qt::NoPen);
                m_painter.setBrush(shade);
                m_painter.drawRect(QRectF(margin, y, contentWidth, row.height));
            }
            // The baseline is centred in one line's height, not the row's, so a wrapped name
            // continues downward from the first line.
            const double baseline = y + (lineHeight(m_table) + fm.ascent() - fm.descent()) / 2;
            for (int side = 0; side < 2; ++side) {
                const int t = row.topics[side];
                if (t == 0) {
                    continue;
                }
                const double left = margin + side * contentWidth / 2;
                square(stateColor(chart.topics[static_cast<std::size_t>(t)].state))(
                    QRectF(left + mm(1.5), baseline - fm.ascent() / 2 - mm(1.5), mm(3), mm(3)));
                m_painter.setPen(Qt::black);
                m_painter.setFont(m_tableBold);
                const QString number = QString::number(t);
                // The number is right-aligned to end 1 mm before the name column.
                m_painter.drawText(
                    QPointF(left + legendNumberWidth - mm(1) - bm.horizontalAdvance(number),
                            baseline),
                    number);
                m_painter.setFont(m_table);
                double line = baseline;
                for (const QString &name : row.names[side]) {
                    m_painter.drawText(QPointF(left + legendNumberWidth + mm(2), line), name);
                    line += lineHeight(m_table);
                }
            }
            y += row.height;
        }
    }

    // Where the parts of the trend go when it starts at top.
    struct TrendPlace
    {
        double boxTop = 0;
        double base = 0; // score 0
        double figures = 0; // the row of topics under the box
        double ends = 0; // むかし and さいきん
        double bottom = 0;
    };
    // Mirrors drawTrend's layout with the keys on the caption's line. firstTableTop uses it to
    // reserve the trend's room without drawing.
    TrendPlace placeTrend(double top) const
    {
        TrendPlace p;
        p.boxTop = captionBottom(top, false) + boxMargin;
        p.base = p.boxTop + trendHeight;
        p.figures = p.base + boxMargin + mm(1);
        p.ends = p.figures + metrics(m_figure).height() + mm(1);
        p.bottom = p.ends + metrics(m_scale).height();
        return p;
    }

    // The scores of the last thirty drills, oldest at the left: exams round,
    // practice square, joined by a line; the topic (レベル) of each under it.
    void drawTrend(double top)
    {
        using drill::chartColors::exam;
        using drill::chartColors::latest;
        using drill::chartColors::practice;
        drawCaption(top, QStringLiteral("さいきんの 30回の点"),
                    {{QStringLiteral("しけん"), dot(exam)},
                     {QStringLiteral("れんしゅう"), square(practice)}},
                    false);
        const TrendPlace place = placeTrend(top);
        const double boxTop = place.boxTop;
        const double base = place.base;
        drawBox(boxTop, trendHeight);
        drawPassMark(boxTop, trendHeight);
        const auto &drills = m_report.chart.lastDrills;
        // Spacing comes from chartTrendLength, not from how many drills there are, so a shorter
        // list fills only the leftmost columns.
        const double column = chartWidth / static_cast<double>(drill::chartTrendLength);
        const auto centre = [&](std::size_t i, int score) {
            return QPointF(chartLeft + column * (static_cast<double>(i) + 0.5),
                           base - trendHeight * score / 100);
        };
        // The joining line is drawn first, so the markers cover its ends.
        m_painter.setPen(QPen(qcolor(latest), pt(1.2)));
        for (std::size_t i = 1; i < drills.size(); ++i) {
            m_painter.drawLine(centre(i - 1, drills[i - 1].score), centre(i, drills[i].score));
        }
        const QFontMetricsF fm = metrics(m_figure);
        const double row = place.figures;
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_figure);
        m_painter.drawText(QRectF(margin, row, mm(11), fm.height()),
                           Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("レベル"));
        const double size = mm(2.4);
        for (std::size_t i = 0; i < drills.size(); ++i) {
            const QPointF c = centre(i, drills[i].score);
            const QRectF r(c.x() - size / 2, c.y() - size / 2, size, size);
            if (drills[i].exam) {
                dot(exam)(r);
            } else {
                // The practice marker is drawn here with a white outline, which the key's square()
                // sample lacks.
                m_painter.setPen(QPen(Qt::white, pt(0.5)));
                m_painter.setBrush(qcolor(practice));
                m_painter.drawRect(r);
            }
            m_painter.setPen(Qt::black);
            m_painter.setFont(m_figure);
            m_painter.drawText(
                QRectF(chartLeft + column * static_cast<double>(i), row, column, fm.height()),
                Qt::AlignCenter, QString::number(drills[i].topic));
        }
        const QFontMetricsF sm = metrics(m_scale);
        const double ends = place.ends;
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_scale);
        m_painter.drawText(QRectF(chartLeft, ends, chartWidth / 2, sm.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("← むかし"));
        m_painter.drawText(QRectF(chartLeft + chartWidth / 2, ends, chartWidth / 2, sm.height()),
                           Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("さいきん →"));
    }

    // ---- おすすめ ---------------------------------------------------------------

    // A recommended topic in three columns: its number and name, the reason,
    // and what the reason came from with the day of that drill.
    struct RecommendRow
    {
        std::vector<QString> topic;
        std::vector<QString> heading;
        std::vector<QString> detail;
        double height = 0;
    };
    static constexpr double recommendNumberWidth = mm(8);
    static constexpr double recommendTopicWidth = mm(62);
    static constexpr double recommendHeadingWidth = mm(46);

    std::vector<RecommendRow> layoutRecommendations() const
    {
        // Only the first five rows get a circled number; later rows start with just the space.
        static const char16_t *const numbers[] = {u"①", u"②", u"③", u"④", u"⑤"};
        const QFontMetricsF fm = metrics(m_table);
        const QFontMetricsF bm = metrics(m_tableBold);
        // The detail column takes what the three fixed widths leave, less its own padding.
        const double detailWidth = contentWidth - recommendNumberWidth - recommendTopicWidth
            - recommendHeadingWidth - 2 * cellPadding;
        std::vector<RecommendRow> rows;
        for (const drill::RecommendationRow &r : m_report.recommendations) {
            RecommendRow row;
            const std::size_t place = rows.size();
            row.topic = wrap((place < 5 ? QString::fromUtf16(numbers[place]) : QString())
                                 + QStringLiteral(" ") + q(r.topic),
                             fm, recommendNumberWidth + recommendTopicWidth - 2 * cellPadding);
            row.heading = wrap(q(r.heading), bm, recommendHeadingWidth - 2 * cellPadding);
            row.detail = wrap(q(r.detail), fm, detailWidth);
            // The drill's day goes on below the detail, in the same column.
            if (!r.date.empty()) {
                for (QString &line : wrap(q(r.date), fm, detailWidth)) {
                    row.detail.push_back(std::move(line));
                }
            }
            const std::size_t lines
                = std::max({row.topic.size(), row.heading.size(), row.detail.size()});
            // The most lines of the three columns, plus 1.5 mm: 0.75 mm above the first line and
            // as much below the last.
            row.height = static_cast<double>(lines) * lineHeight(m_table) + mm(1.5);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    QString recommendationsCaption() const
    {
        return QStringLiteral("おすすめの れんしゅう（") + q(m_report.recommendedOn)
            + QStringLiteral("）");
    }

    // Where what follows おすすめ starts; top itself when there is none.
    double recommendationsBottom(double top) const
    {
        // Must return what drawRecommendations returns for the same top, since firstTableTop
        // relies on it before anything is drawn.
        if (m_report.recommendations.empty()) {
            return top;
        }
        double y = captionBottom(top, false) + mm(2);
        for (const RecommendRow &row : layoutRecommendations()) {
            y += row.height;
        }
        return y + mm(6);
    }

    double drawRecommendations(double top)
    {
        if (m_report.recommendations.empty()) {
            return top;
        }
        drawCaption(top, recommendationsCaption(), {}, false);
        double y = captionBottom(top, false) + mm(2);
        const QFontMetricsF fm = metrics(m_table);
        m_painter.setPen(QPen(grey, pt(0.5)));
        m_painter.drawLine(QPointF(margin, y), QPointF(margin + contentWidth, y));
        for (const RecommendRow &row : layoutRecommendations()) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(shade);
            // Only the number-and-topic column is shaded.
            m_painter.drawRect(
                QRectF(margin, y, recommendNumberWidth + recommendTopicWidth, row.height));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.setPen(QPen(grey, pt(0.5)));
            m_painter.drawLine(QPointF(margin, y + row.height),
                               QPointF(margin + contentWidth, y + row.height));
            const double columnsLeft[3]
                = {margin, margin + recommendNumberWidth + recommendTopicWidth,
                   margin + recommendNumberWidth + recommendTopicWidth + recommendHeadingWidth};
            const std::vector<QString> *cells[3] = {&row.topic, &row.heading, &row.detail};
            for (int c = 0; c < 3; ++c) {
                m_painter.setPen(Qt::black);
                m_painter.setFont(c == 1 ? m_tableBold : m_table);
                // All three columns start on one baseline, from the regular table font's ascent,
                // even the bold reason column.
                double baseline = y + mm(0.75) + fm.ascent();
                for (const QString &line : *cells[c]) {
                    m_painter.drawText(QPointF(columnsLeft[c] + cellPadding, baseline), line);
                    baseline += lineHeight(m_table);
                }
            }
            y += row.height;
        }
        return y + mm(6);
    }

    // ---- the history table -----------------------------------------------------

    TableRow measureRow(const std::vector<QString> &texts, int number) const
    {
        // The heading row is measured in bold, as it is drawn.
        const QFontMetricsF fm = metrics(number == 0 ? m_tableBold : m_table);
        TableRow row;
        row.number = number;
        std::size_t lines = 1;
        for (int c = 0; c < 8; ++c) {
            std::vector<QString> cell;
            // Splitting on "\n" first puts two-line headings such as the study-day one on two
            // lines whatever the width; each part is then wrapped.
            for (const QString &part : texts[static_cast<std::size_t>(c)].split(u'\n')) {
                for (QString &line : wrap(part, fm, columnWidth(c) - 2 * cellPadding)) {
                    cell.push_back(std::move(line));
                }
            }
            lines = std::max(lines, cell.size());
            row.cells.push_back(std::move(cell));
        }
        // The height uses the regular table line even for the bold heading, as drawTable's line
        // advance does.
        row.height = static_cast<double>(lines) * lineHeight(m_table) + mm(1.5);
        return row;
    }

    double tableTop() const { return m_frame.headingBottom(); }
    // On the history's first page the table goes under おすすめ and the trend.
    double firstTableTop() const
    {
        // The heading's bottom, then the recommendations if any, then the trend's full height, and
        // 6 mm.
        return placeTrend(recommendationsBottom(tableTop())).bottom + mm(6);
    }

    std::vector<std::vector<TableRow>> layoutTable() const
    {
        std::vector<QString> headings;
        for (const Column &column : columns) {
            headings.push_back(QString::fromUtf8(column.heading));
        }
        const TableRow heading = measureRow(headings, 0);
        // Every page starts with the heading row. The first page's rows are measured from
        // firstTableTop, later pages' from the heading's bottom.
        std::vector<std::vector<TableRow>> pages(1, {heading});
        double y = firstTableTop() + heading.height;
        int number = 0;
        for (const HistoryRow &cells : m_report.history) {
            std::vector<QString> texts;
            for (const std::string &cell : cells) {
                texts.push_back(trimmedCell(cell));
            }
            // Numbers run on across pages, so the shading keeps alternating after a page break.
            TableRow row = measureRow(texts, ++number);
            // A row that would pass the content's bottom opens a new page, with the heading row
            // repeated at its top.
            if (y + row.height > m_frame.content().bottom()) {
                pages.push_back({heading});
                y = tableTop() + heading.height;
            }
            y += row.height;
            pages.back().push_back(std::move(row));
        }
        return pages;
    }

    void drawTable(const std::vector<TableRow> &rows, double top)
    {
        double y = top;
        const QFontMetricsF fm = metrics(m_table);
        for (const TableRow &row : rows) {
            // The heading and even-numbered rows are shaded.
            if (row.number == 0 || row.number % 2 == 0) {
                m_painter.setPen(Qt::NoPen);
                m_painter.setBrush(shade);
                m_painter.drawRect(QRectF(margin, y, contentWidth, row.height));
            }
            m_painter.setPen(QPen(grey, pt(0.5)));
            m_painter.drawLine(QPointF(margin, y + row.height),
                               QPointF(margin + contentWidth, y + row.height));
            double x = margin;
            m_painter.setPen(Qt::black);
            m_painter.setFont(row.number == 0 ? m_tableBold : m_table);
            for (int c = 0; c < 8; ++c) {
                const double width = columnWidth(c);
                // Every cell's first line on one baseline, so that a row
                // reads as one line; a long topic name goes on below.
                double baseline = y + mm(0.75) + fm.ascent();
                // Headings are centred in every column; the cells follow their column's alignment.
                const Qt::Alignment align = row.number == 0 ? Qt::AlignHCenter : columns[c].align;
                for (const QString &line : row.cells[static_cast<std::size_t>(c)]) {
                    // The advance is measured in the painter's current font, bold for the heading,
                    // so right and centre alignment match what is drawn.
                    const double advance = metrics(m_painter.font()).horizontalAdvance(line);
                    double lx = x + cellPadding;
                    if (align & Qt::AlignRight) {
                        lx = x + width - cellPadding - advance;
                    } else if (align & Qt::AlignHCenter) {
                        lx = x + (width - advance) / 2;
                    }
                    m_painter.drawText(QPointF(lx, baseline), line);
                    baseline += lineHeight(m_table);
                }
                x += width;
            }
            y += row.height;
        }
    }

    PageFrame m_frame;
    QPainter &m_painter;
    const PlayerReport &m_report;
    QFont m_text;
    QFont m_bold;
    QFont m_table;
    QFont m_tableBold;
    QFont m_figure;
    QFont m_scale;
};

// ---- the certificate (A4 landscape) ------------------------------------------

constexpr double sheetWidth = a4Landscape.width;
constexpr double sheetHeight = a4Landscape.height;

const QColor gold(190, 140, 20);
const QColor deepBlue(0, 60, 150);

// On a page of its own without a footer; its double border lies inside the
// frame's margins, its words within them.
void paintCertificate(PageFrame &frame, const drill::LapCertificate &certificate,
                      const QImage &island)
{
    // Positions are absolute from the sheet's edges, not from the frame's content.
    QPainter &painter = frame.painter();
    const auto metrics = [&](const QFont &f) { return frame.metrics(f); };

    // A double frame.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(gold, pt(4)));
    // Outer 4-point rule 9 mm from the edges, inner 1.2-point rule 13 mm in.
    painter.drawRect(QRectF(mm(9), mm(9), sheetWidth - mm(18), sheetHeight - mm(18)));
    painter.setPen(QPen(gold, pt(1.2)));
    painter.drawRect(QRectF(mm(13), mm(13), sheetWidth - mm(26), sheetHeight - mm(26)));

    // The title, spaced out.
    const QFont title = frame.font(40, true);
    painter.setPen(deepBlue);
    painter.setFont(title);
    painter.drawText(QRectF(mm(20), mm(20), sheetWidth - mm(40), mm(24)), Qt::AlignCenter,
                     QStringLiteral("しょうじょう"));

    // The island on the left, the words on the right.
    const QRectF picture(mm(24), mm(56), mm(118), mm(118 * 7320.0 / 9690.0));
    if (!island.isNull()) {
        painter.drawImage(picture, island);
        painter.setPen(QPen(gold, pt(1.5)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(picture);
    }
    // Without a picture, the words start at 40 mm and take the width the picture would have used.
    const double left = island.isNull() ? mm(40) : mm(152);
    const double right = sheetWidth - mm(24);
    const double width = right - left;

    const QFont nameFont = frame.font(26, true);
    const QFont body = frame.font(16);
    const QFont small = frame.font(16, true);
    painter.setPen(Qt::black);
    double y = mm(62);
    painter.setFont(nameFont);
    const QString name = q(certificate.name) + QStringLiteral(" さん");
    painter.drawText(QPointF(left, y + metrics(nameFont).ascent()), name);
    // The name is followed by a gold rule across the words' width, then a 7 mm gap.
    y += metrics(nameFont).lineSpacing() + mm(1);
    painter.setPen(QPen(gold, pt(1)));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    y += mm(7);

    const QString lap = QString::number(certificate.lap) + QStringLiteral("しゅう目");
    const QString lines[] = {
        QStringLiteral("あなたは ３年の さんすうの"),
        QStringLiteral("しけんに ぜんぶ ごうかくして、"),
        QStringLiteral("ぽこぽこ島の ぼうけん"),
        lap + QStringLiteral("に せいこうしました。"),
        QString(),
        QStringLiteral("よく がんばりましたね。"),
        QStringLiteral("その がんばりを たたえます。"),
    };
    painter.setPen(Qt::black);
    painter.setFont(body);
    const QFontMetricsF bm = metrics(body);
    for (const QString &line : lines) {
        // An empty line only leaves a gap. Every line advances 1.35 line spacings.
        if (!line.isEmpty()) {
            painter.drawText(QRectF(left, y, width, bm.lineSpacing()),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
        }
        y += bm.lineSpacing() * 1.35;
    }

    // The day the lap was completed, and who gives the certificate.
    painter.setFont(small);
    const double bottom = sheetHeight - mm(24);
    const double step = metrics(small).lineSpacing() * 1.3;
    // The date goes one step above the giver's line and is left out when empty. Both are
    // right-aligned, ending 24 mm above the bottom edge.
    if (!certificate.date.empty()) {
        painter.drawText(QRectF(left, bottom - 2 * step, width, step),
                         Qt::AlignRight | Qt::AlignVCenter, q(certificate.date));
    }
    painter.drawText(QRectF(left, bottom - step, width, step), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("ヌマロ３"));
}

} // namespace

QByteArray reportPdf(const drill::PlayerReport &report)
{
    // A painter that cannot paint makes the lambda return false.
    return framedPdf(
        a4Portrait, q(report.name) + QStringLiteral(" の せいせきひょう"),
        [&](QPagedPaintDevice &device) { return ReportPainter(device, report).paint(); });
}

QByteArray certificatePdf(const drill::LapCertificate &certificate, const QImage &island)
{
    // A single certificate goes through the many-page path as a list of one.
    return certificatesPdf({certificate}, island);
}

QByteArray certificatesPdf(const std::vector<drill::LapCertificate> &certificates,
                           const QImage &island)
{
    // No certificates gives an empty byte array, which runReportCommand treats as a document that
    // could not be drawn.
    if (certificates.empty()) {
        return {};
    }
    const drill::LapCertificate &first = certificates.front();
    QString title = QStringLiteral("しょうじょう ") + q(first.name);
    // The lap is named in the title only when the document holds one certificate.
    if (certificates.size() == 1) {
        title += u' ' + QString::number(first.lap) + QStringLiteral("しゅう目");
    }
    return framedPdf(a4Landscape, title, [&](QPagedPaintDevice &device) {
        PageFrame frame(device, a4Landscape);
        if (!frame.begin()) {
            return false;
        }
        for (const drill::LapCertificate &certificate : certificates) {
            // Each certificate gets a page of its own, started with the frame's defaults.
            frame.startPage();
            paintCertificate(frame, certificate, island);
        }
        return frame.end();
    });
}

} // namespace qtprints
