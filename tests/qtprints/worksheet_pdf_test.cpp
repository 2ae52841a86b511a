// The worksheets as a reader gets them: the real numaro3 writes them from
// the command line, and poppler's tools read them back. What they read must
// be what the generators give for the seed.

#include "pdf_reading.h"
#include "support/temp_dir.h"
#include "worksheet_reading.h"

#include "drill/prints/worksheet.h"
#include "qtprints/worksheet_pdf.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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

// The sheet a request makes, painted here and written to name.
Sheet madeSheet(const testsupport::TempDir &dir, const drill::WorksheetRequest &request,
                const std::string &name)
{
    const QString pdf = QString::fromStdString(dir.file(name));
    EXPECT_EQ(qtprints::writeFile(qtprints::worksheetPdf(drill::makeWorksheet(request)),
                                  pdf.toStdString()),
              "");
    return readSheet(drill::makeWorksheet(request), pdf);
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
        expectScoreBoxOnTheFirstPage(sheet);
        expectNothingOverlaps(sheet.pdf, sheet.pages);
    }
}

// The problems fill their pages in turn, but no last page is left with one
// or two problems: they go onto the pages before, or the pages share the
// problems out.
TEST(WorksheetPdf, NoLastPageOfOneOrTwoProblems)
{
    const testsupport::TempDir dir;
    for (const int topic : {27, 20, 39, 12}) {
        for (const int count : drill::worksheetCounts) {
            SCOPED_TRACE("topic " + std::to_string(topic) + ", " + std::to_string(count));
            const Sheet sheet = writeSheet(dir, topic, count, 7);
            const std::vector<int> pages = problemsOnPages(sheet);
            ASSERT_FALSE(pages.empty());
            int all = 0;
            for (const int problems : pages) {
                all += problems;
            }
            EXPECT_EQ(all, count);
            if (pages.size() > 1) {
                EXPECT_GT(pages.back(), 2) << testing::PrintToString(pages);
            }
        }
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

// The number on a sheet, typed back, makes the same problem pages again; a
// request for the answers alone gives that sheet's answer pages, page for
// page, so that they go with the problems printed earlier.
TEST(WorksheetPdf, TheSheetNumberMakesTheSameSheetAndItsAnswersAlone)
{
    const testsupport::TempDir dir;
    const auto request = drill::parseSheetNumber("No. 23-20-48213");
    ASSERT_TRUE(request);
    const Sheet full = madeSheet(dir, *request, "full.pdf");
    const Sheet again = madeSheet(dir, *drill::parseSheetNumber("23-20-48213"), "again.pdf");
    ASSERT_GT(full.firstAnswerPage, 1);
    ASSERT_EQ(again.pages, full.pages);
    for (int page = 1; page <= full.pages; ++page) {
        EXPECT_EQ(pageText(again.pdf, page), pageText(full.pdf, page)) << page;
    }
    expectPageNumbers(full);

    drill::WorksheetRequest answersOnly = *request;
    answersOnly.answersOnly = true;
    for (const bool answers : {true, false}) {
        answersOnly.answers = answers;
        const Sheet alone = madeSheet(dir, answersOnly, "answers.pdf");
        EXPECT_EQ(alone.firstAnswerPage, 1);
        ASSERT_EQ(alone.pages, full.pages - full.firstAnswerPage + 1);
        for (int page = 1; page <= alone.pages; ++page) {
            EXPECT_EQ(pageText(alone.pdf, page),
                      pageText(full.pdf, full.firstAnswerPage + page - 1));
        }
        expectAnswers(alone);
        expectPageNumbers(alone);
        expectScoreBoxOnTheFirstPage(alone);
    }
}

// A problem of column arithmetic or long division leaves its squared
// working area on the page: the next problem begins no sooner than the
// squares end, so such sheets have fewer problems on a page than others.
TEST(WorksheetPdf, ColumnArithmeticLeavesItsWorkingAreaBeforeTheNextProblem)
{
    const testsupport::TempDir dir;
    std::map<int, int> mostOnAPage;
    for (const int topic : {27, 33, 39, 2}) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        const Sheet sheet = writeSheet(dir, topic, 30, 31);
        double width = 0;
        double height = 0;
        const auto pages = words(sheet.pdf, &width, &height);
        ASSERT_GT(sheet.firstAnswerPage, 1);
        int seen = 0;
        for (int page = 0; page + 1 < sheet.firstAnswerPage; ++page) {
            // The problems' numbers in the left margin, top to bottom.
            std::vector<std::pair<int, double>> numbers;
            for (const Word &w : pages[static_cast<std::size_t>(page)]) {
                static const QRegularExpression label(QStringLiteral("^\\((\\d+)\\)$"));
                const auto m = label.match(QString::fromStdString(w.text));
                if (m.hasMatch() && w.x0 < 60) {
                    numbers.emplace_back(m.captured(1).toInt(), w.y0);
                }
            }
            std::sort(numbers.begin(), numbers.end(),
                      [](const auto &a, const auto &b) { return a.second < b.second; });
            for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
                EXPECT_EQ(numbers[k + 1].first, numbers[k].first + 1);
                const drill::WorksheetProblem &p
                    = sheet.expected.problems[static_cast<std::size_t>(numbers[k].first - 1)];
                if (p.workingArea) {
                    const double squares = p.workingArea->rows * 5 / 25.4 * 72;
                    EXPECT_GE(numbers[k + 1].second - numbers[k].second, squares)
                        << "problem " << p.number;
                }
            }
            seen += static_cast<int>(numbers.size());
            mostOnAPage[topic] = std::max(mostOnAPage[topic], static_cast<int>(numbers.size()));
        }
        EXPECT_EQ(seen, 30);
    }
    EXPECT_LT(mostOnAPage[27], mostOnAPage[2]);
    EXPECT_LT(mostOnAPage[39], mostOnAPage[2]);
}

// A sheet of 30 circle problems, as read: 30 different problems, each with
// its own text and answer.
TEST(WorksheetPdf, NoProblemTwiceOnASheetOfCircles)
{
    const testsupport::TempDir dir;
    for (const std::uint64_t seed : {1, 2, 3}) {
        const Sheet sheet = writeSheet(dir, 12, 30, seed);
        expectProblems(sheet);
        expectAnswers(sheet);
        // Each problem's lines, from its number to the next one's.
        std::vector<std::string> read;
        for (int page = 1; page < sheet.firstAnswerPage; ++page) {
            const std::vector<std::string> text = lines(pageText(sheet.pdf, page));
            for (std::size_t k = 2; k + 1 < text.size(); ++k) {
                if (text[k].starts_with("(")) {
                    read.push_back(text[k].substr(text[k].find(' ') + 1));
                } else if (!read.empty()) {
                    read.back() += "|" + text[k];
                }
            }
        }
        ASSERT_EQ(read.size(), 30u);
        std::set<std::string> different;
        for (std::size_t k = 0; k < read.size(); ++k) {
            different.insert(read[k] + "|" + sheet.expected.problems[k].answer);
        }
        EXPECT_EQ(different.size(), 30u) << "seed " << seed;
    }
}

// The sheets write what paper writes, not what the screen shows: units as
// the problem texts write them and after every answer that asks for one, the
// remainder captioned あまり on the problems and after あまり in the answers,
// no "..." anywhere, and a fraction formula's sign and equals sign printed
// between its fractions, apart from them.
TEST(WorksheetPdf, WritesInTheNotationOfPaper)
{
    const testsupport::TempDir dir;
    for (const int topic : {12, 23, 9, 26, 3, 20, 21}) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        const Sheet sheet = writeSheet(dir, topic, 30, 41);
        QString problems;
        for (int page = 1; page < sheet.firstAnswerPage; ++page) {
            problems += pageText(sheet.pdf, page);
        }
        QString answers;
        for (int page = sheet.firstAnswerPage; page <= sheet.pages; ++page) {
            answers += pageText(sheet.pdf, page);
        }
        for (const QString &text : {problems, answers}) {
            for (const char *screen : {"...", "\uFF65\uFF65\uFF65", "Ｋｍ", "Ｋｇ"}) {
                EXPECT_EQ(text.indexOf(QString::fromUtf8(screen)), -1) << screen;
            }
        }
        const std::vector<std::string> answerLines = lines(answers);
        const auto answered = [&](const std::string &line) {
            return std::find(answerLines.begin(), answerLines.end(), line) != answerLines.end()
                || answers.contains(QString::fromStdString(line));
        };
        for (const drill::WorksheetProblem &p : sheet.expected.problems) {
            const std::string number = "(" + std::to_string(p.number) + ") ";
            switch (topic) {
            case 12:
                EXPECT_TRUE(answered(number + p.answer1 + "ｃｍ")) << p.answer1;
                break;
            case 9:
            case 23:
                // Every answer has its unit: ｍ or ｇ at its end.
                EXPECT_TRUE(answered(number + p.answer1)) << p.answer1;
                EXPECT_TRUE(p.answer1.ends_with(topic == 9 ? "ｍ" : "ｇ")) << p.answer1;
                break;
            case 3:
            case 26:
                EXPECT_TRUE(answered(p.answer2.empty()
                                         ? number + p.answer1
                                         : number + p.answer1 + " あまり " + p.answer2))
                    << p.answer1;
                break;
            default:
                break;
            }
        }
        if (topic == 3 || topic == 26) {
            const std::vector<std::string> read = lines(problems);
            EXPECT_EQ(std::count(read.begin(), read.end(), "式 あまり"), 30);
        }
        if (topic == 9 || topic == 23) {
            EXPECT_NE(
                problems.indexOf(topic == 9 ? QStringLiteral("ｋｍ") : QStringLiteral("ｋｇ")), -1);
        }
        if (topic == 20 || topic == 21) {
            // Each formula's sign and equals sign, a fraction's box apart.
            double width = 0;
            double height = 0;
            const auto pages = words(sheet.pdf, &width, &height);
            const std::string sign = topic == 20 ? "＋" : "－";
            int formulas = 0;
            for (int page = 0; page + 1 < sheet.firstAnswerPage; ++page) {
                const std::vector<Word> &ws = pages[static_cast<std::size_t>(page)];
                for (std::size_t k = 0; k + 1 < ws.size(); ++k) {
                    if (ws[k].text == sign && ws[k + 1].text == "＝") {
                        EXPECT_NEAR(ws[k].y0, ws[k + 1].y0, 1);
                        EXPECT_GT(ws[k + 1].x0 - ws[k].x1, 10 / 25.4 * 72);
                        ++formulas;
                    }
                }
            }
            EXPECT_EQ(formulas, 30);
        }
    }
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
