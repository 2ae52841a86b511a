#include "qtprints/worksheet_pdf.h"

#include "drill/prints/worksheet.h"
#include "qtprints/page_frame.h"
#include "qtprints/pdf_units.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <vector>

namespace qtprints {

namespace {

using drill::AnswerPiece;
using drill::InlineFraction;
using drill::WorksheetProblem;

constexpr double pageWidth = mm(210);
constexpr double pageHeight = mm(297);
constexpr double margin = mm(15);
constexpr double scoreWidth = mm(30); // the score box on the first page
constexpr double contentWidth = pageWidth - 2 * margin;
// The problems' texts stand right of their numbers.
constexpr double indent = mm(13);
constexpr double problemGap = mm(6);
// The least gap, where it saves a page.
constexpr double closeGap = mm(2.5);
// The screen's figures are drawn from its twips, a little larger.
constexpr double figureScale = 1.2;
constexpr double twip(double v)
{
    return v / 1440.0 * dpi * figureScale;
}

// Sizes of the lettering, in points.
constexpr double headingPoints = 18;
constexpr double textPoints = 13;
constexpr double labelPoints = 12;
constexpr double fractionPoints = 12;

constexpr double boxHeight = mm(12);
constexpr double cellWidth = mm(10);
constexpr double cellHeight = mm(9);
constexpr double handwriting = mm(7); // one written character
constexpr double square = mm(5); // of a working area
constexpr double gridGap = mm(5); // between a working area and the problem

// A piece of a line of problem text: words, or a fraction over its blank.
struct Segment
{
    QString text;
    std::optional<InlineFraction> fraction;
    double width = 0;
};

struct Row
{
    std::vector<Segment> segments;
    double height = 0;
    bool stacked = false; // holds fractions
};

struct Block
{
    const WorksheetProblem *problem = nullptr;
    std::vector<Row> rows;
    double figureHeight = 0;
    double answerHeight = 0;
    // The squared working area, at the right beside the problem from
    // gridTop down (below the rows too wide to stand beside it), or under
    // the answer area where that is too wide.
    double gridWidth = 0;
    double gridHeight = 0;
    double gridTop = 0;
    bool gridBeside = false;
    double height = 0;
};

class SheetPainter
{
public:
    // The page is laid out in the units of pdf_units.h; on a device of
    // another resolution the painter scales them to its own, and the fonts
    // are sized so that their metrics on the device come out in page units.
    SheetPainter(QPagedPaintDevice &device, const drill::Worksheet &sheet, int firstPage,
                 int lastPage)
        : m_frame(device, a4Portrait)
        , m_painter(m_frame.painter())
        , m_sheet(sheet)
        , m_text(font(textPoints))
        , m_bold(font(textPoints, true))
        , m_label(font(labelPoints))
        , m_fraction(font(fractionPoints))
        , m_heading(font(headingPoints, true))
    {
        m_frame.setPageRange(firstPage, lastPage);
    }

    // False when the device cannot be painted on.
    bool paint()
    {
        std::vector<Block> blocks;
        for (const WorksheetProblem &problem : m_sheet.problems) {
            blocks.push_back(measure(problem));
        }
        // Problems to pages, then answers to pages, before anything is
        // drawn: every footer counts the pages of its part. A sheet of
        // answers alone has the answer pages only.
        const drill::WorksheetRequest &request = m_sheet.request;
        const double firstTop = margin + headingHeight();
        const std::vector<ProblemPage> problemPages = request.answersOnly
            ? std::vector<ProblemPage> {}
            : pageProblems(blocks, pageHeight - margin - PageFrame::footerHeight - firstTop);
        const std::vector<AnswerPage> answerPages
            = request.answers || request.answersOnly ? layoutAnswers() : std::vector<AnswerPage> {};
        const int problemCount = static_cast<int>(problemPages.size());
        const int answerCount = static_cast<int>(answerPages.size());

        if (!m_frame.begin()) {
            return false;
        }
        int index = 0;
        for (const ProblemPage &page : problemPages) {
            if (!startPage(QStringLiteral("もんだい"), ++index, problemCount)) {
                continue;
            }
            drawHeading(index == 1);
            double top = firstTop;
            for (const Block *block : page.blocks) {
                drawBlock(*block, top);
                top += block->height + page.gap;
            }
        }
        index = 0;
        for (const AnswerPage &page : answerPages) {
            if (startPage(QStringLiteral("こたえ"), ++index, answerCount)) {
                drawAnswerPage(page);
            }
        }
        return m_frame.end();
    }

private:
    struct ProblemPage
    {
        std::vector<const Block *> blocks;
        double gap = problemGap; // between its problems
    };

    // The problems in order onto pages of `room` height each, as many on a
    // page as fit with `gap` between them.
    static std::vector<ProblemPage> fill(const std::vector<Block> &blocks, double room, double gap)
    {
        std::vector<ProblemPage> pages(1, ProblemPage {{}, gap});
        double y = 0;
        for (const Block &block : blocks) {
            if (y + block.height > room && !pages.back().blocks.empty()) {
                pages.push_back({{}, gap});
                y = 0;
            }
            pages.back().blocks.push_back(&block);
            y += block.height + gap;
        }
        return pages;
    }

    // The problems onto pages, each page filled in turn; but a last page of
    // one or two problems is not left over: they go onto the pages before
    // when these take them with the problems closer together, else the
    // problems are shared out over the same number of pages, each page
    // taking its even share of those left (as many as fit, when fewer do).
    static std::vector<ProblemPage> pageProblems(const std::vector<Block> &blocks, double room)
    {
        std::vector<ProblemPage> pages = fill(blocks, room, problemGap);
        const std::size_t count = pages.size();
        if (count < 2 || pages.back().blocks.size() > 2) {
            return pages;
        }
        std::vector<ProblemPage> closer = fill(blocks, room, closeGap);
        if (closer.size() < count) {
            return closer;
        }
        std::vector<ProblemPage> shared;
        std::size_t next = 0;
        while (next < blocks.size()) {
            const std::size_t pagesLeft = count > shared.size() ? count - shared.size() : 1;
            const std::size_t share = (blocks.size() - next + pagesLeft - 1) / pagesLeft;
            ProblemPage page {{}, problemGap};
            double y = 0;
            while (next < blocks.size() && page.blocks.size() < share
                   && (page.blocks.empty() || y + blocks[next].height <= room)) {
                page.blocks.push_back(&blocks[next]);
                y += blocks[next].height + problemGap;
                ++next;
            }
            shared.push_back(std::move(page));
        }
        return shared.size() == count ? shared : pages;
    }

    QFont font(double points, bool bold = false) const { return m_frame.font(points, bold); }
    QFontMetricsF metrics(const QFont &f) const { return m_frame.metrics(f); }

    double lineHeight(const QFont &f) const { return metrics(f).lineSpacing() * 1.2; }

    // Goes on to the next page of the sheet, page `index` of the `count`
    // pages of its part (the problems, or the answers), and draws its foot:
    // which page of its part it is, of how many ("もんだい 1 / 2", "こたえ 1 /
    // 1": a hand-out of problems reads as whole without its answers), and
    // the sheet's number, by which the same sheet or its answers alone are
    // made again. False when it lies outside the pages asked for, and
    // nothing is to be drawn on it.
    bool startPage(const QString &part, int index, int count)
    {
        return m_frame.startPage(
            {QStringLiteral("No. ") + q(drill::sheetNumber(m_sheet.request)), part, index, count});
    }

    // ---- heading -------------------------------------------------------------

    double headingHeight() const { return lineHeight(m_heading) + lineHeight(m_label) + mm(10); }

    // The topic's name and lines for the name and the date; on the first
    // page a box for the score at the right, over both lines.
    void drawHeading(bool withScore)
    {
        double y = margin;
        m_painter.setFont(m_heading);
        m_painter.drawText(QPointF(margin, y + metrics(m_heading).ascent()), q(m_sheet.title));
        y += lineHeight(m_heading) + mm(3);
        // Lines for the name and the date.
        m_painter.setFont(m_label);
        const QFontMetricsF fm = metrics(m_label);
        const double baseline = y + fm.ascent();
        const double under = baseline + mm(1.5);
        double x = margin;
        const QString name = QStringLiteral("なまえ");
        m_painter.drawText(QPointF(x, baseline), name);
        x += fm.horizontalAdvance(name) + mm(2);
        m_painter.drawLine(QPointF(x, under), QPointF(x + mm(62), under));
        x += mm(70);
        const QString date = QStringLiteral("日づけ");
        m_painter.drawText(QPointF(x, baseline), date);
        x += fm.horizontalAdvance(date) + mm(2);
        const double lineEnd = x + mm(42);
        m_painter.drawLine(QPointF(x, under), QPointF(lineEnd, under));
        m_painter.drawText(QPointF(x + mm(15), baseline), QStringLiteral("月"));
        m_painter.drawText(QPointF(lineEnd - fm.horizontalAdvance(QStringLiteral("日")), baseline),
                           QStringLiteral("日"));
        y += lineHeight(m_label) + mm(3);
        m_painter.drawLine(QPointF(margin, y), QPointF(margin + contentWidth, y));
        if (withScore) {
            const QRectF box(margin + contentWidth - scoreWidth, margin, scoreWidth,
                             y - mm(2) - margin);
            m_painter.drawRect(box);
            m_painter.drawText(box.adjusted(0, 0, -mm(2), -mm(1.5)),
                               Qt::AlignRight | Qt::AlignBottom, QStringLiteral("てん"));
        }
    }

    // ---- measuring a problem -------------------------------------------------

    Block measure(const WorksheetProblem &problem) const
    {
        Block block;
        block.problem = &problem;
        const QFontMetricsF fm = metrics(m_text);
        const double textWidth = contentWidth - indent;
        for (std::size_t i = 0; i < problem.lines.size(); ++i) {
            std::vector<const InlineFraction *> fractions;
            for (const InlineFraction &f : problem.fractions) {
                if (f.line == static_cast<int>(i)) {
                    fractions.push_back(&f);
                }
            }
            if (fractions.empty()) {
                for (const QString &part : wrap(q(problem.lines[i]), fm, textWidth)) {
                    block.rows.push_back({{{part, std::nullopt, fm.horizontalAdvance(part)}},
                                          lineHeight(m_text),
                                          false});
                }
            } else {
                block.rows.push_back(stackedRow(problem.lines[i], fractions));
            }
        }
        for (const Row &row : block.rows) {
            block.height += row.height;
        }
        if (problem.barGraph) {
            block.figureHeight = twip(3135 - 1920) + mm(2);
        } else if (problem.triangle) {
            block.figureHeight = twip(3800 - 2000) + mm(4);
        }
        block.height += block.figureHeight;
        block.answerHeight = answerRowHeight(problem);
        if (!problem.triangle) {
            block.height += mm(3) + block.answerHeight;
        }
        if (problem.workingArea) {
            placeWorkingArea(block);
        }
        return block;
    }

    // The working area stands at the right, beside the rows of text narrow
    // enough for it and the answer area, so that it costs the page as
    // little height as it can; under the answer area where that is too
    // wide to leave it room.
    void placeWorkingArea(Block &block) const
    {
        const drill::WorkingArea &area = *block.problem->workingArea;
        block.gridWidth = std::max(area.columns, 1) * square;
        block.gridHeight = std::max(area.rows, 1) * square;
        const double beside = contentWidth - indent - block.gridWidth - gridGap;
        block.gridBeside = answerWidth(*block.problem) <= beside;
        if (!block.gridBeside) {
            block.height += gridGap + block.gridHeight;
            return;
        }
        double y = 0;
        for (const Row &row : block.rows) {
            y += row.height;
            double width = 0;
            for (const Segment &segment : row.segments) {
                width += segment.width;
            }
            if (width > beside) {
                block.gridTop = y + mm(2);
            }
        }
        block.height = std::max(block.height, block.gridTop + block.gridHeight);
    }

    // Breaks a line that does not fit the width between characters; the
    // punctuation that may not begin a line stays with the one before.
    static std::vector<QString> wrap(const QString &line, const QFontMetricsF &fm, double width)
    {
        std::vector<QString> parts;
        QString current;
        for (const QChar c : line) {
            const QString next = current + c;
            const bool hangs = QStringLiteral("、。？！）」").contains(c);
            if (!current.isEmpty() && !hangs && fm.horizontalAdvance(next) > width) {
                parts.push_back(current);
                current = QString(c);
            } else {
                current = next;
            }
        }
        parts.push_back(current);
        return parts;
    }

    Row stackedRow(const std::string &line,
                   const std::vector<const InlineFraction *> &fractions) const
    {
        const QFontMetricsF fm = metrics(m_text);
        const QFontMetricsF ff = metrics(m_fraction);
        Row row;
        row.stacked = true;
        std::size_t at = 0;
        for (const InlineFraction *f : fractions) {
            const QString before = q(line.substr(at, f->blankStart - at));
            if (!before.isEmpty()) {
                row.segments.push_back({before, std::nullopt, fm.horizontalAdvance(before)});
            }
            const QString blank = q(line.substr(f->blankStart, f->blankLength));
            const double digits = std::max(ff.horizontalAdvance(QString::number(f->numerator)),
                                           ff.horizontalAdvance(QString::number(f->denominator)));
            row.segments.push_back(
                {blank, *f, std::max(fm.horizontalAdvance(blank), digits + pt(8))});
            at = f->blankStart + f->blankLength;
        }
        const QString rest = q(line.substr(std::min(at, line.size())));
        row.segments.push_back({rest, std::nullopt, fm.horizontalAdvance(rest)});
        row.height = std::max(lineHeight(m_text), 2 * ff.height() + pt(8));
        return row;
    }

    double pieceWidth(const AnswerPiece &piece, const QFontMetricsF &fm) const
    {
        switch (piece.kind) {
        case AnswerPiece::Kind::Caption:
        case AnswerPiece::Kind::Unit:
        case AnswerPiece::Kind::Number:
            return fm.horizontalAdvance(q(piece.text));
        case AnswerPiece::Kind::Box:
            return piece.width <= 1 ? cellWidth : piece.width * handwriting + mm(3);
        case AnswerPiece::Kind::Fraction:
            return cellWidth;
        }
        return 0;
    }

    // The gap after a piece of the answer area.
    static double pieceGap(const AnswerPiece &piece)
    {
        switch (piece.kind) {
        case AnswerPiece::Kind::Unit:
        case AnswerPiece::Kind::Fraction:
            return mm(4);
        default:
            return mm(2);
        }
    }

    double answerWidth(const WorksheetProblem &problem) const
    {
        const QFontMetricsF fm = metrics(m_text);
        double width = 0;
        for (const AnswerPiece &piece : problem.answerArea) {
            width += pieceWidth(piece, fm) + pieceGap(piece);
        }
        return width;
    }

    double answerRowHeight(const WorksheetProblem &problem) const
    {
        double height = boxHeight;
        for (const AnswerPiece &piece : problem.answerArea) {
            if (piece.kind == AnswerPiece::Kind::Fraction) {
                height = std::max(height, 2 * cellHeight + mm(3));
            }
        }
        return height;
    }

    // ---- drawing a problem ---------------------------------------------------

    void drawBlock(const Block &block, double top)
    {
        const WorksheetProblem &problem = *block.problem;
        double y = top;
        bool first = true;
        for (const Row &row : block.rows) {
            const double baseline = drawRow(row, margin + indent, y);
            if (first) {
                m_painter.setFont(m_bold);
                m_painter.drawText(QPointF(margin, baseline),
                                   u'(' + QString::number(problem.number) + u')');
                first = false;
            }
            y += row.height;
        }
        if (problem.barGraph) {
            drawBarGraph(*problem.barGraph, margin + indent, y + mm(1));
        } else if (problem.triangle) {
            drawTriangle(problem, margin + indent, y + mm(2));
            // The answer goes under the names, beside the triangle.
            drawAnswerArea(problem, choicesLeft(margin + indent), y + mm(26), block.answerHeight);
            return;
        }
        y += block.figureHeight + mm(3);
        drawAnswerArea(problem, margin + indent, y, block.answerHeight);
        if (problem.workingArea) {
            if (block.gridBeside) {
                drawWorkingArea(block, margin + contentWidth - block.gridWidth,
                                top + block.gridTop);
            } else {
                drawWorkingArea(block, margin + indent, y + block.answerHeight + gridGap);
            }
        }
    }

    // Squares of 5 mm in light lines inside a darker frame.
    void drawWorkingArea(const Block &block, double x, double y)
    {
        m_painter.save();
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(QPen(QColor(170, 170, 170), pt(0.5)));
        for (double dx = square; dx < block.gridWidth - 1; dx += square) {
            m_painter.drawLine(QPointF(x + dx, y), QPointF(x + dx, y + block.gridHeight));
        }
        for (double dy = square; dy < block.gridHeight - 1; dy += square) {
            m_painter.drawLine(QPointF(x, y + dy), QPointF(x + block.gridWidth, y + dy));
        }
        m_painter.setPen(QPen(QColor(90, 90, 90), pt(0.8)));
        m_painter.drawRect(QRectF(x, y, block.gridWidth, block.gridHeight));
        m_painter.restore();
    }

    static double choicesLeft(double figureLeft) { return figureLeft + twip(4000 - 980) + mm(10); }

    // Returns the baseline of the row's words.
    double drawRow(const Row &row, double x, double top)
    {
        const QFontMetricsF fm = metrics(m_text);
        const double middle = top + row.height / 2;
        const double baseline = middle + (fm.ascent() - fm.descent()) / 2;
        for (const Segment &segment : row.segments) {
            if (segment.fraction) {
                drawFraction(*segment.fraction, x, segment.width, middle);
            } else {
                m_painter.setFont(m_text);
                m_painter.drawText(QPointF(x, baseline), segment.text);
            }
            x += segment.width;
        }
        return baseline;
    }

    void drawFraction(const InlineFraction &f, double x, double width, double middle)
    {
        const QFontMetricsF ff = metrics(m_fraction);
        m_painter.setFont(m_fraction);
        const auto centred = [&](const QString &digits, double baseline) {
            m_painter.drawText(QPointF(x + (width - ff.horizontalAdvance(digits)) / 2, baseline),
                               digits);
        };
        centred(QString::number(f.numerator), middle - pt(2) - ff.descent());
        m_painter.setPen(QPen(Qt::black, pt(1)));
        m_painter.drawLine(QPointF(x + pt(2), middle), QPointF(x + width - pt(2), middle));
        centred(QString::number(f.denominator), middle + pt(2) + ff.ascent());
    }

    // The bar graph as the screen draws it: a white ground with 14 grid
    // lines a step apart (the fifth and tenth stronger), the bar, and the
    // scale written above the lines at 0, 5, 10 and 15 steps.
    void drawBarGraph(const drill::BarGraphFigure &graph, double x, double y)
    {
        const auto at = [&](double tx, double ty) {
            return QPointF(x + twip(tx - 720), y + twip(ty - 1920));
        };
        m_painter.save();
        m_painter.setPen(QPen(Qt::black, pt(0.8)));
        m_painter.setBrush(Qt::white);
        m_painter.drawRect(QRectF(at(720, 2280), at(720 + 5415, 2280 + 855)));
        for (int k = 0; k < 14; ++k) {
            const double lx = 1080 + 360 * k;
            m_painter.setPen(QPen(QColor(128, 128, 128), k == 4 || k == 9 ? pt(1.6) : pt(0.8)));
            m_painter.drawLine(at(lx, 2280), at(lx, 3120));
        }
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(QColor(255, 0, 255));
        m_painter.drawRect(QRectF(at(720, 2520), at(720 + graph.length * 361, 2520 + 375)));
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_label);
        const double scaleLeft[] = {720, 2520, 4320, 6120};
        for (std::size_t k = 0; k < graph.scale.size(); ++k) {
            const QPointF corner = at(scaleLeft[k], 2280);
            m_painter.drawText(QPointF(corner.x(), corner.y() - mm(2)), q(graph.scale[k]));
        }
        m_painter.restore();
    }

    // The triangle as the screen draws it, in black on paper (the screen's
    // light colours are made for its blue ground), and beside it the four
    // names to choose from, two by two as the screen's buttons.
    void drawTriangle(const WorksheetProblem &problem, double x, double y)
    {
        const auto at = [&](double tx, double ty) {
            return QPointF(x + twip(tx - 980), y + twip(ty - 2000));
        };
        m_painter.save();
        m_painter.setPen(QPen(Qt::black, pt(2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const auto &e : problem.triangle->edges) {
            m_painter.drawLine(at(e[0], e[1]), at(e[2], e[3]));
        }
        m_painter.setFont(m_label);
        const QFontMetricsF fm = metrics(m_label);
        m_painter.setPen(QPen(Qt::black, pt(0.8)));
        const double left = choicesLeft(x);
        const double columnWidth = mm(45);
        for (std::size_t k = 0; k < problem.choices.size(); ++k) {
            // 正三角形 and 二等辺三角形 in the first column, as on the screen.
            const double cx = left + static_cast<double>(k / 2) * columnWidth;
            const double cy = y + mm(2) + static_cast<double>(k % 2) * mm(11);
            const QString name = q(problem.choices[k]);
            const QRectF frame(cx, cy, fm.horizontalAdvance(name) + mm(6), mm(8));
            m_painter.drawRoundedRect(frame, mm(1.5), mm(1.5));
            m_painter.drawText(frame, Qt::AlignCenter, name);
        }
        m_painter.restore();
    }

    void drawAnswerArea(const WorksheetProblem &problem, double x, double top, double height)
    {
        const QFontMetricsF fm = metrics(m_text);
        const double middle = top + height / 2;
        const double baseline = middle + (fm.ascent() - fm.descent()) / 2;
        m_painter.setFont(m_text);
        m_painter.setPen(QPen(Qt::black, pt(1)));
        m_painter.setBrush(Qt::NoBrush);
        for (const AnswerPiece &piece : problem.answerArea) {
            const double width = pieceWidth(piece, fm);
            switch (piece.kind) {
            case AnswerPiece::Kind::Caption:
            case AnswerPiece::Kind::Unit:
            case AnswerPiece::Kind::Number:
                m_painter.drawText(QPointF(x, baseline), q(piece.text));
                break;
            case AnswerPiece::Kind::Box:
                m_painter.drawRect(QRectF(x, middle - boxHeight / 2, width, boxHeight));
                break;
            case AnswerPiece::Kind::Fraction:
                m_painter.drawRect(QRectF(x, middle - mm(1.5) - cellHeight, width, cellHeight));
                m_painter.drawLine(QPointF(x - mm(0.5), middle),
                                   QPointF(x + width + mm(0.5), middle));
                m_painter.drawRect(QRectF(x, middle + mm(1.5), width, cellHeight));
                break;
            }
            x += width + pieceGap(piece);
        }
    }

    // ---- answers -------------------------------------------------------------

    struct AnswerEntry
    {
        const WorksheetProblem *problem;
        std::vector<std::string> lines;
        double x;
        double y;
    };
    using AnswerPage = std::vector<AnswerEntry>;

    double answerTop() const { return margin + lineHeight(m_heading) + mm(6); }

    // Two columns of answers, each problem's number and its answer as the
    // grading table writes it, line by line.
    std::vector<AnswerPage> layoutAnswers() const
    {
        std::vector<AnswerPage> pages(1);
        const double columnWidth = contentWidth / 2;
        const double bottom = pageHeight - margin - PageFrame::footerHeight;
        int column = 0;
        double y = answerTop();
        for (const WorksheetProblem &problem : m_sheet.problems) {
            AnswerEntry entry {&problem, drill::splitLines(problem.answer), 0, 0};
            const double height
                = static_cast<double>(entry.lines.size()) * lineHeight(m_text) + mm(2);
            if (y + height > bottom) {
                if (column == 0) {
                    column = 1;
                } else {
                    column = 0;
                    pages.emplace_back();
                }
                y = answerTop();
            }
            entry.x = margin + column * columnWidth;
            entry.y = y;
            pages.back().push_back(entry);
            y += height;
        }
        return pages;
    }

    void drawAnswerPage(const AnswerPage &page)
    {
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_heading);
        const QString heading = QStringLiteral("こたえ");
        const double baseline = margin + metrics(m_heading).ascent();
        m_painter.drawText(QPointF(margin, baseline), heading);
        m_painter.setFont(m_text);
        m_painter.drawText(
            QPointF(margin + metrics(m_heading).horizontalAdvance(heading) + mm(6), baseline),
            q(m_sheet.title));
        const double rule = margin + lineHeight(m_heading) + mm(2);
        m_painter.drawLine(QPointF(margin, rule), QPointF(margin + contentWidth, rule));
        const QFontMetricsF fm = metrics(m_text);
        for (const AnswerEntry &entry : page) {
            double y = entry.y + fm.ascent();
            m_painter.setFont(m_bold);
            m_painter.drawText(QPointF(entry.x, y),
                               u'(' + QString::number(entry.problem->number) + u')');
            m_painter.setFont(m_text);
            for (const std::string &line : entry.lines) {
                m_painter.drawText(QPointF(entry.x + indent, y), q(line));
                y += lineHeight(m_text);
            }
        }
    }

    PageFrame m_frame;
    QPainter &m_painter;
    const drill::Worksheet &m_sheet;
    QFont m_text;
    QFont m_bold;
    QFont m_label;
    QFont m_fraction;
    QFont m_heading;
};

} // namespace

QByteArray worksheetPdf(const drill::Worksheet &sheet)
{
    return framedPdf(a4Portrait, q(sheet.title),
                     [&sheet](QPagedPaintDevice &device) { return paintWorksheet(sheet, device); });
}

bool paintWorksheet(const drill::Worksheet &sheet, QPagedPaintDevice &device, int firstPage,
                    int lastPage)
{
    return SheetPainter(device, sheet, firstPage, lastPage).paint();
}

std::string writeFile(const QByteArray &bytes, const std::string &path)
{
    QSaveFile file(q(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    if (file.write(bytes) != bytes.size()) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString().toStdString();
    }
    return {};
}

} // namespace qtprints
