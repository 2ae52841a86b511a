// The frame of the printed pages: footers with their page numbers, the pages
// chosen from a document, the content above the footer, and the paper made
// to fit a smaller device. Drawn in this process, read back with poppler's
// tools.

#include "pdf_reading.h"
#include "support/temp_dir.h"

#include "qtprints/page_frame.h"
#include "qtprints/worksheet_pdf.h"

#include <QPageSize>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pdfreading;
using qtprints::PageFooter;
using qtprints::PageFrame;

// Three pages as a worksheet has them: two of problems and one of answers,
// each section counted on its own, the sheet's number at the left; on each
// a heading and a last line of text at the very bottom of the content.
bool paintSheet(QPagedPaintDevice &device, int first, int last)
{
    PageFrame frame(device);
    frame.setPageRange(first, last);
    if (!frame.begin()) {
        return false;
    }
    const QString number = QStringLiteral("No. 23-20-48213");
    const PageFooter footers[] = {
        {number, QStringLiteral("もんだい"), 1, 2},
        {number, QStringLiteral("もんだい"), 2, 2},
        {number, QStringLiteral("こたえ"), 1, 1},
    };
    for (const PageFooter &footer : footers) {
        if (!frame.startPage(footer)) {
            continue;
        }
        frame.drawHeading(QStringLiteral("ページ") + QString::number(frame.pageNumber()),
                          QStringLiteral("わきの ことば"));
        const QFont text = frame.font(12);
        frame.painter().setFont(text);
        frame.painter().drawText(QPointF(frame.content().left(),
                                         frame.content().bottom() - frame.metrics(text).descent()),
                                 QStringLiteral("さいごの ぎょう"));
    }
    return frame.end();
}

QString write(const testsupport::TempDir &dir, const std::string &name, const QByteArray &bytes)
{
    EXPECT_EQ(qtprints::writeFile(bytes, dir.file(name)), "");
    return QString::fromStdString(dir.file(name));
}

TEST(PageFrame, FootersCountEachSectionAndThePagesChosenKeepTheirNumbers)
{
    const testsupport::TempDir dir;
    struct Case
    {
        int first, last;
        std::vector<std::string> headings, footers;
    };
    const Case cases[] = {
        {0,
         0,
         {"ページ1 わきの ことば", "ページ2 わきの ことば", "ページ3 わきの ことば"},
         {"No. 23-20-48213 もんだい 1 / 2", "No. 23-20-48213 もんだい 2 / 2",
          "No. 23-20-48213 こたえ 1 / 1"}},
        {2,
         3,
         {"ページ2 わきの ことば", "ページ3 わきの ことば"},
         {"No. 23-20-48213 もんだい 2 / 2", "No. 23-20-48213 こたえ 1 / 1"}},
        {3, 0, {"ページ3 わきの ことば"}, {"No. 23-20-48213 こたえ 1 / 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
        const QString pdf
            = write(dir, "sheet.pdf",
                    qtprints::framedPdf(qtprints::a4Portrait, QStringLiteral("t"),
                                        [&](QPagedPaintDevice &device) {
                                            return paintSheet(device, c.first, c.last);
                                        }));
        const int pages = static_cast<int>(c.footers.size());
        ASSERT_EQ(pageCount(pdf), pages);
        for (int page = 1; page <= pages; ++page) {
            const std::vector<std::string> text = lines(pageText(pdf, page));
            ASSERT_EQ(text.size(), 3u);
            EXPECT_EQ(text[0], c.headings[static_cast<std::size_t>(page - 1)]);
            EXPECT_EQ(text[1], "さいごの ぎょう");
            EXPECT_EQ(text[2], c.footers[static_cast<std::size_t>(page - 1)]);
        }
        expectNothingOverlaps(pdf, pages);
    }
}

// The page number stands in the middle of the footer, or at its right where
// the text at the left would reach it; a page without either has none.
TEST(PageFrame, ThePageNumberMakesWayForALongLeftText)
{
    const testsupport::TempDir dir;
    const QString longText = QStringLiteral("とても ながい ことば で ページの まんなかを こえて "
                                            "しまう ほどの ひだりの ことば です");
    const QString pdf = write(
        dir, "footers.pdf",
        qtprints::framedPdf(qtprints::a4Portrait, QStringLiteral("t"), [&](QPagedPaintDevice &d) {
            PageFrame frame(d);
            if (!frame.begin()) {
                return false;
            }
            frame.startPage({{}, {}, 1, 3});
            frame.startPage({longText, QStringLiteral("こたえ"), 2, 3});
            frame.startPage();
            frame.painter().drawText(frame.content().center(), QStringLiteral("なかみ"));
            return frame.end();
        }));
    ASSERT_EQ(pageCount(pdf), 3);
    double width = 0;
    double height = 0;
    const auto pages = words(pdf, &width, &height);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_FALSE(pages[0].empty());
    const Word &centred = pages[0].back(); // "3" of "1 / 3"
    EXPECT_EQ(centred.text, "3");
    EXPECT_LT(centred.x1, width / 2 + 20);
    const Word &right = pages[1].back();
    EXPECT_EQ(right.text, "3");
    EXPECT_NEAR(right.x1, width - 15 / 25.4 * 72, 1);
    ASSERT_EQ(pages[2].size(), 1u);
    EXPECT_EQ(pages[2][0].text, "なかみ");
    expectNothingOverlaps(pdf, 3);
}

// A device whose page is smaller than the paper gets the pages made smaller,
// whole on it; the landscape paper comes out turned.
TEST(PageFrame, ThePaperFitsTheDevice)
{
    const testsupport::TempDir dir;
    const std::string path = dir.file("letter.pdf");
    {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::Letter)); // 279 mm high, A4 297 mm
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        ASSERT_TRUE(paintSheet(writer, 0, 0));
    }
    const QString letter = QString::fromStdString(path);
    ASSERT_EQ(pageCount(letter), 3);
    EXPECT_EQ(lines(pageText(letter, 3)).back(), "No. 23-20-48213 こたえ 1 / 1");
    double width = 0;
    double height = 0;
    const auto pages = words(letter, &width, &height);
    for (const auto &page : pages) {
        for (const Word &w : page) {
            EXPECT_LE(w.y1, height - 15 / 25.4 * 72 * 279.4 / 297 + 1) << w.text;
            EXPECT_GE(w.x0, 0) << w.text;
        }
    }

    const QString landscape
        = write(dir, "landscape.pdf",
                qtprints::framedPdf(qtprints::a4Landscape, QStringLiteral("t"),
                                    [](QPagedPaintDevice &device) {
                                        PageFrame frame(device, qtprints::a4Landscape);
                                        if (!frame.begin()) {
                                            return false;
                                        }
                                        frame.startPage({{}, {}, 1, 1});
                                        return frame.end();
                                    }));
    EXPECT_NE(poppler(QStringLiteral("pdfinfo"), {landscape}).indexOf(QStringLiteral("842 x 595")),
              -1);
    EXPECT_EQ(lines(pageText(landscape, 1)), std::vector<std::string> {"1 / 1"});
}

} // namespace
