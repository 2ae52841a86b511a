/*
 * Keeps the common frame of printed pages on a paged device. The constructor fixes a font scale,
 * and begin starts the painter and maps page units to the device's dots. Before anything is drawn
 * on a page, startPage must be called: it counts the page, skips it when outside the range, and
 * opens a new device page only between drawn pages. content, footerRect and headingBottom all
 * derive from the Paper. framedPdf creates a PDF writer over a memory buffer at the page units'
 * resolution for a paint callback.
 */
#include "qtprints/page_frame.h"

#include <QBuffer>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include <algorithm>

namespace qtprints {

// Painter scaling already multiplies sizes by the device's dots per page unit, and the font's
// point size counts the device's dpi once more. The factor dpi / logicalDpiY cancels one of the
// two, so the text keeps its size on paper.
PageFrame::PageFrame(QPagedPaintDevice &device, const Paper &paper)
    : m_device(device)
    , m_paper(paper)
    , m_fontScale(dpi / device.logicalDpiY())
{ }

PageFrame::~PageFrame()
{
    if (m_painter.isActive()) {
        m_painter.end();
    }
}

void PageFrame::setPageRange(int first, int last)
{
    // A negative bound is treated as 0, meaning no bound.
    m_first = std::max(0, first);
    m_last = std::max(0, last);
}

bool PageFrame::begin()
{
    if (!m_painter.begin(&m_device)) {
        return false;
    }
    scaleToTheDevice();
    return true;
}

bool PageFrame::startPage(const PageFooter &footer)
{
    // The page is counted even when skipped, which keeps numbering and layout those of the whole
    // document. No page is started when begin failed.
    ++m_page;
    if ((m_first > 0 && m_page < m_first) || (m_last > 0 && m_page > m_last)
        || !m_painter.isActive()) {
        return false;
    }
    // newPage only between drawn pages, so the device's first page is not left blank.
    if (m_painted > 0) {
        m_device.newPage();
    }
    ++m_painted;
    drawFooter(footer);
    return true;
}

bool PageFrame::end()
{
    // True when nothing is active: end was already called or the painter never began.
    return !m_painter.isActive() || m_painter.end();
}

QRectF PageFrame::content() const
{
    const double m = m_paper.margin;
    // A4 landscape gives a content area of 267 by 172 mm: 210 less two 15 mm margins and the 8 mm
    // footer.
    return QRectF(m, m, m_paper.width - 2 * m, m_paper.height - 2 * m - footerHeight);
}

QRectF PageFrame::footerRect() const
{
    const double m = m_paper.margin;
    return QRectF(m, m_paper.height - m - footerHeight, m_paper.width - 2 * m, footerHeight);
}

QFont PageFrame::font(double points, bool bold) const
{
    return printFont(points * m_fontScale, bold);
}

QFontMetricsF PageFrame::metrics(const QFont &font) const
{
    return QFontMetricsF(font, &m_device);
}

double PageFrame::lineHeight(const QFont &font) const
{
    return metrics(font).lineSpacing() * 1.2;
}

double PageFrame::headingBottom() const
{
    // Must match drawHeading's layout: the rule lies 1 mm below the heading's line, and what
    // follows starts 4 mm under the rule.
    return content().top() + lineHeight(font(headingPoints, true)) + mm(5);
}

double PageFrame::drawHeading(const QString &title, const QString &aside)
{
    const QRectF area = content();
    const QFont heading = font(headingPoints, true);
    const double baseline = area.top() + metrics(heading).ascent();
    m_painter.save();
    m_painter.setPen(Qt::black);
    m_painter.setFont(heading);
    m_painter.drawText(QPointF(area.left(), baseline), title);
    if (!aside.isEmpty()) {
        m_painter.setFont(font(asidePoints));
        m_painter.drawText(
            QPointF(area.left() + metrics(heading).horizontalAdvance(title) + mm(6), baseline),
            aside);
    }
    const double rule = area.top() + lineHeight(heading) + mm(1);
    m_painter.setPen(QPen(Qt::black, pt(1)));
    m_painter.drawLine(QPointF(area.left(), rule), QPointF(area.right(), rule));
    m_painter.restore();
    return headingBottom();
}

// Page units to the device's dots, the paper made smaller where the device's
// page is (a smaller paper, or turned the other way) so that nothing is cut
// off.
void PageFrame::scaleToTheDevice()
{
    const double sx = m_device.logicalDpiX() / dpi;
    const double sy = m_device.logicalDpiY() / dpi;
    // A page a point short is the paper itself: devices keep their pages in
    // whole points and dots (A4 is 595 by 842 points, not 595.3 by 841.9).
    const double fit = std::min({1.0, (m_device.width() + pt(1) * sx) / (m_paper.width * sx),
                                 (m_device.height() + pt(1) * sy) / (m_paper.height * sy)});
    if (fit < 1) {
        // The smaller page in the middle of the paper's width.
        m_painter.translate((m_device.width() - m_paper.width * sx * fit) / 2, 0);
    }
    // Not applied when it would change nothing.
    if (sx != 1 || sy != 1 || fit != 1) {
        m_painter.scale(sx * fit, sy * fit);
    }
}

// The left text at the left; the page number in the middle, or at the right
// where the left text reaches the middle.
void PageFrame::drawFooter(const PageFooter &footer)
{
    QString number;
    if (footer.number > 0) {
        // The count is at least the number, so "3 / 2" is never shown.
        number = QString::number(footer.number) + QStringLiteral(" / ")
            + QString::number(std::max(footer.count, footer.number));
        if (!footer.label.isEmpty()) {
            number = footer.label + u' ' + number;
        }
    }
    if (footer.left.isEmpty() && number.isEmpty()) {
        return;
    }
    const QFont small = font(footerPoints);
    const QFontMetricsF fm = metrics(small);
    const QRectF band = footerRect();
    const QRectF line(band.left(), band.bottom() - mm(6), band.width(), mm(6));
    m_painter.save();
    m_painter.setPen(QPen(Qt::black, pt(0.8)));
    m_painter.setFont(small);
    m_painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, footer.left);
    const double leftEnd
        = footer.left.isEmpty() ? line.left() : line.left() + fm.horizontalAdvance(footer.left);
    const double numberWidth = fm.horizontalAdvance(number);
    // Centred only when the left text ends at least 4 mm before the centred number would start;
    // otherwise the number goes to the right.
    const bool centred = leftEnd + mm(4) <= line.center().x() - numberWidth / 2;
    m_painter.drawText(line, (centred ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignBottom,
                       number);
    m_painter.restore();
}

QByteArray framedPdf(const Paper &paper, const QString &title,
                     const std::function<bool(QPagedPaintDevice &)> &paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(static_cast<int>(dpi));
        // The size upright (A4 is known by it), then turned.
        const double shortSide = std::min(paper.width, paper.height) / dpi * 25.4;
        const double longSide = std::max(paper.width, paper.height) / dpi * 25.4;
        writer.setPageSize(QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter));
        writer.setPageOrientation(paper.width > paper.height ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("numaro3"));
        if (!paint(writer)) {
            return {};
        }
    }
    buffer.close();
    return bytes;
}

} // namespace qtprints
