/*
 * Lays out the class sheet PDF. classSheetPdf summarizes the records for the heading and hands
 * framedPdf a callback that wraps the PDF writer in a PageFrame and lets a Sheet paint every page.
 * Sheet works out the number of pages before drawing anything, so each footer can show "page /
 * pages". Table pages carry the legend, the column heads, the children's rows and the share row.
 * The closing lines come after the last row, or on pages of their own when they do not fit there.
 * The shown names and row texts run in step with records.children, and the topic columns follow
 * the exam order vector.
 */
#include "qtprints/class_sheet_pdf.h"

#include "drill/classview/class_summary.h"
#include "drill/core/score_texts.h"
#include "drill/generators/topics.h"
#include "qtprints/page_frame.h"
#include "qtprints/pdf_units.h"

#include <QBrush>
#include <QPagedPaintDevice>
#include <QPen>

#include <algorithm>
#include <map>

namespace qtprints {

namespace {

using drill::ClassCell;
using drill::ClassChild;
using drill::ClassRecords;
using drill::ClassSummary;

// The height of one child's row and of the share row under the rows; paint divides the free height
// by it to get the rows per page.
constexpr double rowHeight = mm(5.4);
constexpr double headRowHeight = mm(6);
constexpr double namePoints = 9;
constexpr double cellPoints = 6.5;
constexpr double headPoints = 7.5;
constexpr double textPoints = 10;
// The horizontal inset on both sides of a cell's text in cellText; there is no vertical inset.
constexpr double padding = mm(1);

// The columns before the forty topics: heading, width, alignment.
struct Column
{
    const char *heading;
    double width;
    Qt::Alignment align;
};
// drawTable builds each row's texts in this same order, so an entry added here needs its text
// there at the same index.
const Column columns[] = {
    {"名前", mm(38), Qt::AlignLeft},      {"島", mm(22), Qt::AlignLeft},
    {"周", mm(7), Qt::AlignRight},        {"合格", mm(9), Qt::AlignRight},
    {"最後の日", mm(18), Qt::AlignRight},
};

// The width of the lead columns: 38 + 22 + 7 + 9 + 18 = 94 mm. On A4 landscape with 15 mm margins,
// this leaves 267 − 94 = 173 mm for cellWidth to share among drill::topicCount cells.
double leadWidth()
{
    double width = 0;
    for (const Column &column : columns) {
        width += column.width;
    }
    return width;
}

// The grid, the row rules and the legend boxes' outlines, always drawn with a pen of width 0,
// which is the thinnest line the device draws.
const QColor lineGrey(150, 150, 150);
const QColor shareShade(240, 240, 240);

// A topic's cell: filled for passed, hatched for tried, empty for not yet.
void paintCell(QPainter &p, const QRectF &cell, ClassCell state)
{
    const QColor passed = qcolor(drill::chartColors::passed);
    const QColor tried = qcolor(drill::chartColors::practised);
    switch (state) {
    case ClassCell::Passed:
        p.fillRect(cell, passed);
        break;
    case ClassCell::Tried:
        // White goes under the hatching because a BDiagPattern brush paints only its lines.
        p.fillRect(cell, Qt::white);
        p.fillRect(cell, QBrush(tried, Qt::BDiagPattern));
        break;
    // Nothing is painted here. The cell's outline comes from the grid drawn at the end of
    // drawTable, or from drawLegend's own rectangle.
    case ClassCell::NotYet:
        break;
    }
}

// A text written inside a rectangle with padding, cut with "…" where it is
// too long.
void cellText(QPainter &p, const QFontMetricsF &fm, const QRectF &rect, const QString &text,
              Qt::Alignment align)
{
    // Only the left and right sides are inset; AlignVCenter centres the text vertically. Eliding
    // to the inner width keeps a long text out of the next column.
    const QRectF inner = rect.adjusted(padding, 0, -padding, 0);
    p.drawText(inner, align | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, inner.width()));
}

// The names shown: a name that two children share gets its place after it.
std::vector<QString> shownNames(const ClassRecords &records)
{
    std::map<std::string, int> count;
    for (const ClassChild &child : records.children) {
        ++count[child.name];
    }
    std::vector<QString> names;
    for (const ClassChild &child : records.children) {
        QString name = q(child.name);
        if (!child.senderName.empty()) {
            name += QStringLiteral("（") + q(child.senderName) + QStringLiteral("）");
        }
        if (count[child.name] > 1) {
            name += QStringLiteral("　") + q(child.place);
        }
        names.push_back(name);
    }
    return names;
}

// Draws the sheet on a begun frame. It keeps references to the frame, records, order and folders,
// so these must outlive it; classSheetPdf uses it as a temporary. The summary is computed again
// from the records and order.
class Sheet
{
public:
    Sheet(PageFrame &frame, const ClassRecords &records, const std::vector<int> &order,
          const std::vector<std::string> &givenFolders, const QString &heading)
        : m_frame(frame)
        , m_records(records)
        , m_order(order)
        , m_given(givenFolders)
        , m_heading(heading)
        , m_summary(drill::summarizeClass(records, order))
        , m_names(shownNames(records))
    { }

    // All layout numbers are fixed before the first page so that every footer carries the total.
    // Always returns true; classSheetPdf does not use the result.
    bool paint()
    {
        const QRectF content = m_frame.content();
        // The rows a page holds under the heading, the legend, the column
        // heads and above the class's shares.
        const double tableTop = m_frame.headingBottom() + legendHeight() + headRowHeight;
        // One rowHeight is kept back for the share row drawn after the rows. The max keeps one row
        // per page even when the heading leaves no room.
        const int perPage
            = std::max(1, static_cast<int>((content.bottom() - tableTop - rowHeight) / rowHeight));
        const int children = static_cast<int>(m_records.children.size());
        // Ceiling division: 45 children at 20 per page give 3 pages, with 5 rows on the last. No
        // children still give one page, with its heads and its share row.
        const int tablePages = std::max(1, (children + perPage - 1) / perPage);
        // The closing part (hardest topics, files not read) after the last
        // row, or on pages of its own when it does not fit.
        const std::vector<QString> closing = closingLines();
        // The height checked is one line more than the closing lines themselves.
        const double closingHeight
            = closingLineHeight() * (static_cast<double>(closing.size()) + 1);
        const int lastRows = children - (tablePages - 1) * perPage;
        // The last page's rows, plus one for the share row, plus the 4 mm gap that is passed to
        // drawClosing below.
        const double lastBottom = tableTop + (lastRows + 1) * rowHeight + mm(4);
        const bool closingFits = lastBottom + closingHeight <= content.bottom();
        // The lines a page holds under the heading, less one, and never fewer than one.
        const int closingPerPage = std::max(
            1,
            static_cast<int>((content.bottom() - m_frame.headingBottom()) / closingLineHeight())
                - 1);
        // When the closing does not fit after the last row, all of it moves to extra pages. 12
        // lines with 30 per page give one extra page.
        const int extraPages = closingFits
            ? 0
            : (static_cast<int>(closing.size()) + closingPerPage - 1) / closingPerPage;
        const int pages = tablePages + extraPages;

        int next = 0;
        std::size_t line = 0;
        for (int page = 1; page <= pages; ++page) {
            // A page outside the frame's range is skipped, but the child and line counters still
            // advance. The next page inside the range then starts where it would in the whole
            // document.
            if (!m_frame.startPage({{}, {}, page, pages})) {
                if (page <= tablePages) {
                    next = std::min(children, next + perPage);
                } else {
                    line
                        = std::min(closing.size(), line + static_cast<std::size_t>(closingPerPage));
                }
                continue;
            }
            double top = m_frame.drawHeading(QStringLiteral("クラスのせいせき"), m_heading);
            if (page <= tablePages) {
                top = drawLegend(top);
                const int rows = std::min(perPage, children - next);
                top = drawTable(top, next, rows);
                next += rows;
                // Only when closingFits, which makes extraPages 0; line is moved to the end so the
                // else branch never runs.
                if (page == tablePages && closingFits) {
                    drawClosing(top + mm(4), closing, line, closing.size());
                    line = closing.size();
                }
            } else {
                const std::size_t end
                    = std::min(closing.size(), line + static_cast<std::size_t>(closingPerPage));
                drawClosing(top, closing, line, end);
                line = end;
            }
        }
        return true;
    }

private:
    // paint counts this height into tableTop, and drawLegend returns top plus the same value, so
    // the two stay in step.
    double legendHeight() const { return mm(6); }
    // The same height is used by paint for paging and by drawClosing for spacing.
    double closingLineHeight() const { return m_frame.lineHeight(m_frame.font(textPoints)); }
    double cellWidth() const
    {
        return (m_frame.content().width() - leadWidth()) / drill::topicCount;
    }

    double drawLegend(double top)
    {
        QPainter &p = m_frame.painter();
        const QFont font = m_frame.font(headPoints);
        const QFontMetricsF fm = m_frame.metrics(font);
        p.setFont(font);
        double x = m_frame.content().left();
        const double box = mm(3.5);
        const struct
        {
            ClassCell state;
            const char *text;
        } keys[] = {
            {ClassCell::Passed, "しけんに合格"},
            {ClassCell::Tried, "ためしたが、まだ合格していない"},
            {ClassCell::NotYet, "まだ"},
        };
        // The boxes and texts are centred vertically in the legend band.
        const double middle = top + legendHeight() / 2;
        for (const auto &key : keys) {
            const QRectF cell(x, middle - box / 2, box, box);
            paintCell(p, cell, key.state);
            p.setPen(QPen(lineGrey, 0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell);
            p.setPen(Qt::black);
            const QString text = q(key.text);
            p.drawText(
                QRectF(x + box + mm(1.5), top, fm.horizontalAdvance(text) + mm(1), legendHeight()),
                Qt::AlignLeft | Qt::AlignVCenter, text);
            // Moves past the box, a 1.5 mm gap, the text and a 6 mm gap. The note then takes
            // whatever width is left up to the content's right edge.
            x += box + mm(1.5) + fm.horizontalAdvance(text) + mm(6);
        }
        const QString note = QStringLiteral("ます目の数は、さいごにやったときの点数（10もん中）");
        p.drawText(QRectF(x, top, m_frame.content().right() - x, legendHeight()),
                   Qt::AlignLeft | Qt::AlignVCenter, note);
        return top + legendHeight();
    }

    double drawTable(double top, int first, int rows)
    {
        QPainter &p = m_frame.painter();
        const QRectF content = m_frame.content();
        const double left = content.left();
        const double cellsLeft = left + leadWidth();
        const double cw = cellWidth();

        // Column heads: the lead columns and the topics' numbers.
        const QFont head = m_frame.font(headPoints, true);
        const QFontMetricsF headMetrics = m_frame.metrics(head);
        p.setFont(head);
        p.setPen(Qt::black);
        double x = left;
        for (const Column &column : columns) {
            cellText(p, headMetrics, QRectF(x, top, column.width, headRowHeight), q(column.heading),
                     column.align);
            x += column.width;
        }
        const QFont small = m_frame.font(cellPoints);
        p.setFont(small);
        // The heads show topic numbers from m_order, not column positions.
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            const QRectF cell(cellsLeft + static_cast<double>(i) * cw, top, cw, headRowHeight);
            p.drawText(cell, Qt::AlignCenter, QString::number(m_order[i]));
        }
        top += headRowHeight;

        const QFont name = m_frame.font(namePoints);
        const QFontMetricsF nameMetrics = m_frame.metrics(name);
        for (int r = 0; r < rows; ++r) {
            // first + r indexes both records.children and m_names, which are built in the same
            // order. paint keeps first + rows within the children.
            const ClassChild &child = m_records.children[static_cast<std::size_t>(first + r)];
            const double y = top + r * rowHeight;
            p.setFont(name);
            p.setPen(Qt::black);
            const QString date = q(drill::latestDateText(child));
            // The ※ marks a child whose records were read only in part; a closing heading explains
            // the mark.
            const QString texts[] = {
                m_names[static_cast<std::size_t>(first + r)]
                    + (child.recordsUnreadable ? QStringLiteral(" ※") : QString()),
                q(child.placeName),
                QString::number(child.laps),
                QString::number(child.examPassed),
                date,
            };
            x = left;
            for (std::size_t c = 0; c < std::size(columns); ++c) {
                cellText(p, nameMetrics, QRectF(x, y, columns[c].width, rowHeight), texts[c],
                         columns[c].align);
                x += columns[c].width;
            }
            p.setFont(small);
            for (std::size_t i = 0; i < m_order.size(); ++i) {
                // Looked up by topic number, not by column, so each child's topics must hold every
                // number in the order.
                const drill::ClassTopic &topic = child.topics[static_cast<std::size_t>(m_order[i])];
                const QRectF cell(cellsLeft + static_cast<double>(i) * cw, y, cw, rowHeight);
                const ClassCell state = drill::classCell(topic);
                paintCell(p, cell, state);
                // Only passed and tried cells show topic.latest; an untried cell stays empty.
                if (state != ClassCell::NotYet) {
                    // White on the filled cell, black on the hatched one.
                    const QFont score = m_frame.font(cellPoints, state == ClassCell::Passed);
                    p.setFont(score);
                    p.setPen(state == ClassCell::Passed ? Qt::white : Qt::black);
                    p.drawText(cell, Qt::AlignCenter, QString::number(topic.latest));
                    p.setFont(small);
                }
            }
            // The rule under each row is drawn after its cells, so it lies over any fill.
            p.setPen(QPen(lineGrey, 0));
            p.drawLine(QPointF(left, y + rowHeight), QPointF(content.right(), y + rowHeight));
        }
        // The class's share passed of each topic.
        const double y = top + rows * rowHeight;
        p.fillRect(QRectF(left, y, content.width(), rowHeight), shareShade);
        p.setPen(Qt::black);
        p.setFont(m_frame.font(headPoints, true));
        cellText(p, headMetrics, QRectF(left, y, leadWidth(), rowHeight),
                 QStringLiteral("合格した人の割合（％）"), Qt::AlignLeft);
        p.setFont(small);
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            const int percent
                = drill::passedPercent(m_summary.topics[static_cast<std::size_t>(m_order[i])]);
            const QRectF cell(cellsLeft + static_cast<double>(i) * cw, y, cw, rowHeight);
            // A negative percent is shown as a dash.
            p.drawText(cell, Qt::AlignCenter,
                       percent < 0 ? QStringLiteral("－") : QString::number(percent));
        }
        // The grid of the topics' cells.
        p.setPen(QPen(lineGrey, 0));
        p.setBrush(Qt::NoBrush);
        const double tableTop = top - headRowHeight;
        const double bottom = y + rowHeight;
        for (std::size_t i = 0; i <= m_order.size(); ++i) {
            const double cx = cellsLeft + static_cast<double>(i) * cw;
            p.drawLine(QPointF(cx, tableTop), QPointF(cx, bottom));
        }
        p.drawRect(QRectF(left, tableTop, content.width(), bottom - tableTop));
        p.drawLine(QPointF(left, top), QPointF(content.right(), top));
        // The bottom of the share row; paint places the closing 4 mm below it.
        return bottom;
    }

    // A heading, then either one "no one tried yet" line or a line per hardest topic giving its
    // number, title, passed, tried and percent. The unread-files part is added only when there are
    // problems.
    std::vector<QString> closingLines() const
    {
        std::vector<QString> lines;
        lines.push_back(QStringLiteral(
            "■ クラスがむずかしいと感じている問題（ためした人のうち、合格した人の割合が低い順）"));
        if (m_summary.hardest.empty()) {
            lines.push_back(QStringLiteral("　まだ、だれもためしていません。"));
        }
        for (const int topic : m_summary.hardest) {
            const drill::ClassTopicShare &share = m_summary.topics[static_cast<std::size_t>(topic)];
            lines.push_back(QStringLiteral("　%1　%2　合格 %3人 ／ ためした %4人（%5％）")
                                .arg(topic)
                                .arg(q(drill::topicTitle(topic)))
                                .arg(share.passed)
                                .arg(share.tried)
                                .arg(drill::passedPercent(share)));
        }
        if (!m_records.problems.empty()) {
            lines.push_back(QStringLiteral(
                "■ 読めなかったファイル（※の人は、記録の一部しか読めませんでした）"));
            for (const drill::ClassProblem &problem : m_records.problems) {
                // A problem gets its folder as a prefix only when more than one folder was given
                // and its index lies inside them; with one folder, the path alone is shown.
                const bool several = m_given.size() > 1;
                const std::string given = problem.given >= 0
                        && static_cast<std::size_t>(problem.given) < m_given.size() && several
                    ? m_given[static_cast<std::size_t>(problem.given)] + "："
                    : std::string();
                lines.push_back(QStringLiteral("　") + q(given + problem.path)
                                + QStringLiteral("　") + q(problem.reason));
            }
        }
        return lines;
    }

    void drawClosing(double top, const std::vector<QString> &lines, std::size_t from,
                     std::size_t to)
    {
        QPainter &p = m_frame.painter();
        const QFont font = m_frame.font(textPoints);
        const QFontMetricsF fm = m_frame.metrics(font);
        p.setFont(font);
        p.setPen(Qt::black);
        const QRectF content = m_frame.content();
        for (std::size_t i = from; i < to; ++i) {
            // Lines from and after `from` start at top, one closingLineHeight apart, each elided
            // to the content width.
            const double y = top + static_cast<double>(i - from) * closingLineHeight();
            p.drawText(QRectF(content.left(), y, content.width(), closingLineHeight()),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(lines[i], Qt::ElideRight, content.width()));
        }
    }

    // References; the caller's objects must live while paint runs.
    PageFrame &m_frame;
    const ClassRecords &m_records;
    const std::vector<int> &m_order;
    const std::vector<std::string> &m_given;
    QString m_heading;
    ClassSummary m_summary;
    std::vector<QString> m_names;
};

} // namespace

// When the frame cannot begin, the callback returns false and framedPdf returns an empty array.
// Otherwise the result is that of frame.end().
QByteArray classSheetPdf(const drill::ClassRecords &records, const std::vector<int> &examOrder,
                         const std::vector<std::string> &givenFolders, int year, int month, int day)
{
    const ClassSummary summary = drill::summarizeClass(records, examOrder);
    const QString heading = q(drill::classHeadingText(summary, year, month, day));
    return framedPdf(a4Landscape, QStringLiteral("クラスのせいせき"),
                     [&](QPagedPaintDevice &device) {
                         PageFrame frame(device, a4Landscape);
                         if (!frame.begin()) {
                             return false;
                         }
                         Sheet(frame, records, examOrder, givenFolders, heading).paint();
                         return frame.end();
                     });
}

} // namespace qtprints
