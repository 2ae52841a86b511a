// The certificates that the history screen saves: every completed lap on a
// page of its own, drawn in this process and read back with poppler's tools.

#include "pdf_reading.h"
#include "support/temp_dir.h"

#include "drill/prints/player_report.h"
#include "qtprints/report_pdf.h"
#include "qtprints/worksheet_pdf.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace pdfreading;

TEST(CertificatesPdf, EveryLapOnAPageOfItsOwn)
{
    const std::vector<drill::LapCertificate> laps = {
        {"ゆうと", 1, "2026年4月15日"},
        {"ゆうと", 2, ""}, // a stamp without a date
        {"ゆうと", 3, "2027年1月9日"},
    };
    const testsupport::TempDir dir;
    const std::string path = dir.file("laps.pdf");
    ASSERT_EQ(qtprints::writeFile(qtprints::certificatesPdf(laps, QImage()), path), "");
    const QString pdf = QString::fromStdString(path);
    ASSERT_EQ(pageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const std::vector<std::string> text = lines(pageText(pdf, page));
        const auto has = [&](const std::string &line) {
            return std::find(text.begin(), text.end(), line) != text.end();
        };
        EXPECT_TRUE(has("しょうじょう"));
        EXPECT_TRUE(has("ゆうと さん"));
        EXPECT_TRUE(has(std::to_string(page) + "しゅう目に せいこうしました。"));
        const std::string &date = laps[static_cast<std::size_t>(page - 1)].date;
        if (!date.empty()) {
            EXPECT_TRUE(has(date));
        }
        EXPECT_TRUE(has("ヌマロ３"));
    }
    expectNothingOverlaps(pdf, 3);
}

} // namespace
