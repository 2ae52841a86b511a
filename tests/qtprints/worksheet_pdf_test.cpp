// The worksheets as a reader gets them: the real numaro3 writes them from
// the command line, and poppler's tools read them back. What they read must
// be what the generators give for the seed.

#include "pdf_reading.h"
#include "support/temp_dir.h"
#include "worksheet_reading.h"

#include "drill/prints/worksheet.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pdfreading;

Sheet writeSheet(const testsupport::TempDir &dir, int topic, int count, std::uint64_t seed,
                 bool answers = true)
{
    const QString pdf = QString::fromStdString(dir.file("t" + std::to_string(topic) + ".pdf"));
    QStringList args = {QStringLiteral("--worksheet"), QString::number(topic),
                        QStringLiteral("--count"),     QString::number(count),
                        QStringLiteral("--seed"),      QString::number(seed),
                        QStringLiteral("--output"),    pdf};
    if (!answers) {
        args << QStringLiteral("--no-answers");
    }
    const Finished r = numaro3(args);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return readSheet(drill::makeWorksheet({topic, count, seed, answers}), pdf);
}

// One topic of each kind of problem, and reviews, with a seed each: the
// problem pages, the answer pages, the page numbers and the layout.
TEST(WorksheetPdf, EveryProblemAndAnswerIsWhatTheGeneratorsGiveForTheSeed)
{
    struct Case
    {
        int topic;
        int count;
        std::uint64_t seed;
    };
    const Case cases[] = {
        {1, 10, 11}, // multiplication stories
        {27, 20, 12}, // written division with a remainder on a line of its own
        {9, 10, 13}, // units of length
        {24, 10, 14}, // sums of weights
        {7, 10, 15}, // clock times
        {6, 10, 16}, // units of time
        {14, 10, 17}, // comparing large numbers
        {16, 20, 18}, // large-number stories, formulas broken in the answers
        {29, 10, 19}, // decimals
        {20, 10, 20}, // fractions over the blanks of the story
        {37, 20, 21}, // the fraction review
        {22, 10, 22}, // box equations
        {11, 10, 23}, // bar graphs
        {31, 10, 24}, // triangles
        {35, 30, 25}, // the review of time, length and weight
        {40, 30, 26}, // the review of the other problems
        {34, 30, 27}, // the review of mental multiplication and division
    };
    const testsupport::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic));
        const Sheet sheet = writeSheet(dir, c.topic, c.count, c.seed);
        ASSERT_EQ(static_cast<int>(sheet.expected.problems.size()), c.count);
        ASSERT_GT(sheet.pages, 1);
        EXPECT_EQ(lines(pageText(sheet.pdf, 1)).front(), sheet.expected.title);
        expectProblems(sheet);
        expectAnswers(sheet);
        expectPageNumbers(sheet);
        expectNothingOverlaps(sheet.pdf, sheet.pages);
    }
}

TEST(WorksheetPdf, WithoutAnswersTheSheetEndsWithItsProblems)
{
    const testsupport::TempDir dir;
    const Sheet with = writeSheet(dir, 15, 20, 5);
    const int pagesWith = with.pages;
    const Sheet without = writeSheet(dir, 15, 20, 5, false);
    EXPECT_EQ(without.firstAnswerPage, 0);
    EXPECT_EQ(without.pages, with.firstAnswerPage - 1);
    EXPECT_LT(without.pages, pagesWith);
    expectProblems(without);
    expectPageNumbers(without);
}

// Every font is in the file, the Japanese one included, so the sheet prints
// the same anywhere; and its texts are text a reader finds.
TEST(WorksheetPdf, FontsAreEmbedded)
{
    const testsupport::TempDir dir;
    const Sheet sheet = writeSheet(dir, 40, 10, 3);
    expectFontsEmbedded(sheet.pdf);
    EXPECT_NE(pageText(sheet.pdf, 1).indexOf(QStringLiteral("なまえ")), -1);
}

// A run needs no display, writes the sheet and nothing else: not in the
// program folder, not beside the sheet.
TEST(WorksheetPdf, WritesOnlyTheSheetAndNeedsNoDisplay)
{
    const testsupport::TempDir programDir;
    const testsupport::TempDir out;
    const QString pdf = QString::fromStdString(out.file("sheet.pdf"));
    const Finished r = numaro3(
        {QStringLiteral("--program-dir"), QString::fromStdString(programDir.path()),
         QStringLiteral("--worksheet"), QStringLiteral("12"), QStringLiteral("--output"), pdf},
        {{QStringLiteral("DISPLAY"), {}},
         {QStringLiteral("WAYLAND_DISPLAY"), {}},
         {QStringLiteral("QT_QPA_PLATFORM"), {}},
         {QStringLiteral("NUMARO_WINDOWS_DIR"), QString::fromStdString(programDir.path())}});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(lines(pageText(pdf, 1)).front(), "円");
    EXPECT_EQ(QDir(QString::fromStdString(programDir.path()))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_EQ(QDir(QString::fromStdString(out.path()))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList {QStringLiteral("sheet.pdf")});
}

TEST(WorksheetPdf, RefusesWhatItCannotDo)
{
    const testsupport::TempDir programDir;
    const testsupport::TempDir out;
    const QString pdf = QString::fromStdString(out.file("sheet.pdf"));
    const QString dir = QString::fromStdString(programDir.path());
    struct Case
    {
        QStringList args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--worksheet", "0", "--output", pdf},
         2,
         "--worksheet takes a topic number from 1 to 40, not \"0\""},
        {{"--worksheet", "41", "--output", pdf},
         2,
         "--worksheet takes a topic number from 1 to 40, not \"41\""},
        {{"--worksheet", "abc", "--output", pdf},
         2,
         "--worksheet takes a topic number from 1 to 40, not \"abc\""},
        {{"--worksheet", "5", "--count", "25", "--output", pdf},
         2,
         "--count takes 10, 20 or 30, not \"25\""},
        {{"--worksheet", "5", "--count", "ten", "--output", pdf},
         2,
         "--count takes 10, 20 or 30, not \"ten\""},
        {{"--worksheet", "5", "--seed", "x1", "--output", pdf}, 2, "--seed takes a whole number"},
        {{"--worksheet", "5"}, 2, "--worksheet needs --output FILE.pdf"},
        {{"--worksheet"}, 2, "--worksheet needs a value"},
        {{"--worksheet", "5", "--output", ""}, 2, "--output needs a value"},
        {{"--worksheet", "5", "--output=", "--count", "10"}, 2, "--output needs a value"},
        {{"--count", "10", "--output", pdf}, 2, "--count belongs to --worksheet"},
        {{"--worksheet", "5", "--output", dir + "/no/such/folder/sheet.pdf"},
         2,
         "--output " + (dir + "/no/such/folder/sheet.pdf").toStdString() + " lies in the folder "
             + (dir + "/no/such/folder").toStdString() + ", which is not there"},
        {{"--worksheet", "5", "--output", dir},
         2,
         "--output " + dir.toStdString() + " is the program folder"},
        // A folder where no file can be made, not even by root.
        {{"--worksheet", "5", "--output", "/proc/numaro-sheet.pdf"},
         1,
         "cannot write /proc/numaro-sheet.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Finished r = numaro3(QStringList {QStringLiteral("--program-dir"), dir} + c.args,
                                   {{QStringLiteral("NUMARO_WINDOWS_DIR"), dir}});
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("numaro3: "))) << r.err.toStdString();
        EXPECT_NE(r.err.indexOf(QString::fromStdString(c.message)), -1) << r.err.toStdString();
        EXPECT_FALSE(QDir().exists(pdf));
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
}

// The submission tool prints nothing: the option is not its own.
TEST(WorksheetPdf, TheSubmissionToolRefusesTheOption)
{
    const testsupport::TempDir dir;
    const QString pdf = QString::fromStdString(dir.file("sheet.pdf"));
    const Finished r = run(QStringLiteral(KIROKU_PATH),
                           {QStringLiteral("--program-dir"), QString::fromStdString(dir.path()),
                            QStringLiteral("--worksheet"), QStringLiteral("5"),
                            QStringLiteral("--output"), pdf});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("kiroku: unknown option --worksheet")))
        << r.err.toStdString();
    EXPECT_EQ(QDir(QString::fromStdString(dir.path()))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// Without a seed the clock chooses one; the run names it, and that seed
// gives the same problems again.
TEST(WorksheetPdf, TheSeedARunNamesMakesTheSameSheet)
{
    const testsupport::TempDir dir;
    const QString first = QString::fromStdString(dir.file("first.pdf"));
    const QString again = QString::fromStdString(dir.file("again.pdf"));
    const Finished r = numaro3(
        {QStringLiteral("--worksheet"), QStringLiteral("38"), QStringLiteral("--output"), first});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QRegularExpressionMatch seed
        = QRegularExpression(QStringLiteral("seed (\\d+)")).match(r.out);
    ASSERT_TRUE(seed.hasMatch()) << r.out.toStdString();
    ASSERT_EQ(
        numaro3({QStringLiteral("--worksheet"), QStringLiteral("38"), QStringLiteral("--seed"),
                 seed.captured(1), QStringLiteral("--output"), again})
            .status,
        0);
    const int pages = pageCount(first);
    ASSERT_EQ(pageCount(again), pages);
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(pageText(again, page), pageText(first, page));
    }
}

} // namespace
