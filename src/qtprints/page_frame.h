#pragma once

#include "qtprints/pdf_units.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace qtprints {

// The frame that every printed page of the program shares: the paper and
// its margins, the heading at the top of a page, the footer with its page
// numbers, and the rectangle in between that a print fills. A print lays
// its pages out in page units (pdf_units.h: 1200 to the inch, from the
// paper's corner) and draws them with the frame's painter; the frame
// brings those units to whatever device it paints on.
//
// Use, for a document of problem pages and answer pages each counted on its
// own, with the sheet's number at the left of every footer:
//
//     PageFrame frame(device); // A4 portrait
//     frame.setPageRange(firstPage, lastPage); // optional
//     if (!frame.begin()) {
//         return false; // the device does not start
//     }
//     for (int i = 1; i <= problemPages; ++i) {
//         if (frame.startPage({QStringLiteral("No. 23-20-48213"),
//                              QStringLiteral("もんだい"), i, problemPages})) {
//             const double top = frame.drawHeading(title);
//             ... // draw within frame.content(), from top
//         }
//     }
//     for (int i = 1; i <= answerPages; ++i) {
//         if (frame.startPage({number, QStringLiteral("こたえ"), i, answerPages})) { ... }
//     }
//     return frame.end();
//
// Fonts come from frame.font(points) and are measured with frame.metrics(),
// so that their sizes on paper are the points asked for on any device. A
// page that setPageRange leaves out is still counted (startPage returns
// false and nothing of it is drawn), so the numbers and the layout of the
// pages that are painted stay those of the whole document.

// A sheet of paper in page units, with the margin kept free on every side.
struct Paper
{
    double width;
    double height;
    double margin;
};
inline constexpr Paper a4Portrait {mm(210), mm(297), mm(15)};
inline constexpr Paper a4Landscape {mm(297), mm(210), mm(15)};

// What the footer of a page says: a text at the left (a worksheet's sheet
// number, "No. 23-20-48213") and the page's number in the middle, "label
// number / count" ("もんだい 1 / 2", or "2 / 3" without a label). An empty
// left text, or a number of 0, leaves that part out; a page without either
// has no footer (a certificate).
struct PageFooter
{
    QString left;
    QString label;
    int number = 0;
    int count = 0;
};

class PageFrame
{
public:
    // The band above the bottom margin that holds the footer; content()
    // ends above it.
    static constexpr double footerHeight = mm(8);
    static constexpr double footerPoints = 10;
    static constexpr double headingPoints = 18;
    // An aside after a heading (drawHeading).
    static constexpr double asidePoints = 13;

    // The device is set up for the paper from its corner (a PDF writer or a
    // printer in full-page mode); a device whose page is smaller gets the
    // pages made smaller to fit, in the middle of its width.
    explicit PageFrame(QPagedPaintDevice &device, const Paper &paper = a4Portrait);
    // Ends the painting when end() was not called.
    ~PageFrame();
    PageFrame(const PageFrame &) = delete;
    PageFrame &operator=(const PageFrame &) = delete;

    // The pages to paint, counted from 1 over all the pages started; 0 for
    // no bound. All pages by default.
    void setPageRange(int first, int last);

    // Starts painting on the device; false when it cannot be painted on (a
    // printer that does not start).
    bool begin();
    // Goes on to the next page and draws its footer. False when the page
    // lies outside the range asked for: nothing is to be drawn on it.
    bool startPage(const PageFooter &footer = {});
    // Ends painting; false when the device reports a failure.
    bool end();

    QPainter &painter() { return m_painter; }
    const Paper &paper() const { return m_paper; }
    // The page's number among all pages started, from 1 (0 before the first).
    int pageNumber() const { return m_page; }

    // The paper inside its margins, above the footer's band.
    QRectF content() const;
    QRectF footerRect() const;

    // The program's Japanese font at a size in points on paper, and its
    // measures on this device in page units.
    QFont font(double points, bool bold = false) const;
    QFontMetricsF metrics(const QFont &font) const;
    // The distance from one line to the next in the prints' texts.
    double lineHeight(const QFont &font) const;

    // A page's heading at the top of content(): the title in bold, an aside
    // after it on the same line when given (a worksheet's topic after
    // "こたえ"), and a rule under them across the content. Returns the top of
    // what follows; headingBottom() tells it before anything is drawn.
    double drawHeading(const QString &title, const QString &aside = {});
    double headingBottom() const;

private:
    void scaleToTheDevice();
    void drawFooter(const PageFooter &footer);

    QPagedPaintDevice &m_device;
    Paper m_paper;
    QPainter m_painter;
    double m_fontScale = 1;
    int m_first = 0;
    int m_last = 0;
    int m_page = 0; // pages started
    int m_painted = 0; // pages drawn on the device
};

// A PDF document on paper (its orientation from its width and height): a
// writer at the page units' resolution without margins of its own, with
// the title and the program as its creator, handed to paint. Empty when
// paint returns false.
QByteArray framedPdf(const Paper &paper, const QString &title,
                     const std::function<bool(QPagedPaintDevice &)> &paint);

} // namespace qtprints
