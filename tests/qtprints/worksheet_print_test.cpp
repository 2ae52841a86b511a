// Printing and saving a worksheet as the settings screen asks for it, with
// the print dialog and the file dialog answered by the test: the printer
// prints into a PDF file, as the dialog's printing to a file does, and
// poppler's tools read the pages back.

#include "pdf_reading.h"
#include "support/temp_dir.h"
#include "worksheet_reading.h"

#include "drill/prints/worksheet.h"
#include "qtprints/worksheet_pdf.h"
#include "qtprints/worksheet_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pdfreading;

// The adult's choice in the print dialog: printing into a PDF file; a
// resolution of 0 leaves the printer's own. Asked again (a place refused),
// the adult gives up, unless more files are to be chosen.
struct Printing
{
    explicit Printing(QString into, int dots = 0)
        : file(std::move(into))
        , resolution(dots)
    { }

    QString file;
    int resolution;
    std::optional<QPageSize::PageSizeId> paper;
    std::optional<QPageLayout::Orientation> orientation;
    bool accept = true;
    QStringList then; // the files chosen when asked again
    int asked = 0;
    std::vector<std::string> told;

    qtprints::AskPrinter ask()
    {
        return [this](QPrinter &printer) {
            if (asked++ > 0) {
                if (then.isEmpty()) {
                    return false;
                }
                file = then.takeFirst();
            }
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            if (resolution > 0) {
                printer.setResolution(resolution);
            }
            if (paper) {
                printer.setPageSize(QPageSize(*paper));
            }
            if (orientation) {
                printer.setPageOrientation(*orientation);
            }
            return accept;
        };
    }
    qtprints::Tell tell()
    {
        return [this](const std::string &message) { told.push_back(message); };
    }
};

// The program folder of the prints that do not look at it.
const std::string &programFolder()
{
    static const testsupport::TempDir dir;
    return dir.path();
}

QString writtenPdf(const testsupport::TempDir &dir, const drill::Worksheet &sheet,
                   const std::string &name)
{
    const std::string path = dir.file(name);
    EXPECT_EQ(qtprints::writeFile(qtprints::worksheetPdf(sheet), path), "");
    return QString::fromStdString(path);
}

QString pdfInfo(const QString &pdf)
{
    return poppler(QStringLiteral("pdfinfo"), {pdf});
}

QStringList entries(const std::string &dir)
{
    return QDir(QString::fromStdString(dir))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Printed, the sheet is the PDF's: the heading, every problem the
// generators give for the seed, the answers when asked for, the page
// numbers, as many pages, all within the A4 page, on a document named after
// the topic.
TEST(WorksheetPrint, PrintsThePagesOfTheSavedSheet)
{
    struct Case
    {
        drill::WorksheetRequest request;
    };
    const Case cases[] = {
        {{20, 10, 31, true}}, // fractions over the blanks of the story
        {{11, 10, 32, true}}, // bar graphs
        {{31, 20, 33, true}}, // triangles
        {{27, 20, 34, true}}, // written division, answers of two lines
        {{35, 30, 35, false}}, // a review without its answers
    };
    const testsupport::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.request.topic));
        const drill::Worksheet expected = drill::makeWorksheet(c.request);
        Printing printing {QString::fromStdString(dir.file("printed.pdf"))};
        EXPECT_EQ(qtprints::printWorksheet(programFolder(), c.request, printing.ask()), "");
        EXPECT_EQ(printing.asked, 1);
        const Sheet sheet = readSheet(expected, printing.file);
        const Sheet saved = readSheet(expected, writtenPdf(dir, expected, "saved.pdf"));
        ASSERT_GT(sheet.pages, 1);
        EXPECT_EQ(sheet.pages, saved.pages);
        EXPECT_EQ(sheet.firstAnswerPage, saved.firstAnswerPage);
        EXPECT_EQ(lines(pageText(sheet.pdf, 1)).front(), expected.title);
        expectProblems(sheet);
        if (c.request.answers) {
            expectAnswers(sheet);
        } else {
            EXPECT_EQ(sheet.firstAnswerPage, 0);
        }
        expectPageNumbers(sheet);
        expectNothingOverlaps(sheet.pdf, sheet.pages);
        const std::vector<std::string> info = lines(pdfInfo(sheet.pdf));
        EXPECT_NE(std::find(info.begin(), info.end(), "Title: " + expected.title), info.end());
        EXPECT_NE(std::find(info.begin(), info.end(), "Page size: 595 x 842 pts (A4)"), info.end());
    }
}

TEST(WorksheetPrint, WithoutAnswersThePrintEndsWithItsProblems)
{
    const testsupport::TempDir dir;
    Printing with {QString::fromStdString(dir.file("with.pdf"))};
    Printing without {QString::fromStdString(dir.file("without.pdf"))};
    ASSERT_EQ(qtprints::printWorksheet(programFolder(), {15, 20, 5, true}, with.ask()), "");
    ASSERT_EQ(qtprints::printWorksheet(programFolder(), {15, 20, 5, false}, without.ask()), "");
    const Sheet a = readSheet(drill::makeWorksheet({15, 20, 5, true}), with.file);
    const Sheet b = readSheet(drill::makeWorksheet({15, 20, 5, false}), without.file);
    ASSERT_GT(a.firstAnswerPage, 1);
    EXPECT_EQ(b.firstAnswerPage, 0);
    EXPECT_EQ(b.pages, a.firstAnswerPage - 1);
    expectProblems(b);
    expectPageNumbers(b);
}

// A printer of another resolution gets every word where the PDF has it, in
// the same size: the pages are scaled to the printer's dots.
TEST(WorksheetPrint, EveryResolutionPutsTheWordsWhereThePdfHasThem)
{
    const testsupport::TempDir dir;
    const drill::WorksheetRequest request {40, 10, 41, true};
    const drill::Worksheet expected = drill::makeWorksheet(request);
    double width = 0;
    double height = 0;
    const auto want = words(writtenPdf(dir, expected, "saved.pdf"), &width, &height);
    ASSERT_GT(want.size(), 1U);
    for (const int resolution : {72, 300, 600}) {
        SCOPED_TRACE(std::to_string(resolution) + " dpi");
        Printing printing {QString::fromStdString(dir.file("printed.pdf")), resolution};
        ASSERT_EQ(qtprints::printWorksheet(programFolder(), request, printing.ask()), "");
        double printedWidth = 0;
        double printedHeight = 0;
        const auto got = words(printing.file, &printedWidth, &printedHeight);
        EXPECT_NEAR(printedWidth, width, 0.5);
        EXPECT_NEAR(printedHeight, height, 0.5);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t page = 0; page < want.size(); ++page) {
            ASSERT_EQ(got[page].size(), want[page].size()) << "page " << page + 1;
            for (std::size_t i = 0; i < want[page].size(); ++i) {
                const Word &a = got[page][i];
                const Word &b = want[page][i];
                EXPECT_EQ(a.text, b.text);
                constexpr double near = 1.5; // points
                EXPECT_NEAR(a.x0, b.x0, near) << b.text;
                EXPECT_NEAR(a.y0, b.y0, near) << b.text;
                EXPECT_NEAR(a.x1, b.x1, near) << b.text;
                EXPECT_NEAR(a.y1, b.y1, near) << b.text;
            }
        }
        expectFontsEmbedded(printing.file);
    }
}

// Paper the adult turns or changes in the dialog gets the whole sheet, made
// smaller where it would not fit.
TEST(WorksheetPrint, OtherPaperGetsTheWholeSheet)
{
    struct Case
    {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        const char *name;
    };
    const Case cases[] = {
        {QPageSize::Letter, QPageLayout::Portrait, "letter"},
        {QPageSize::A4, QPageLayout::Landscape, "A4 landscape"},
        {QPageSize::A5, QPageLayout::Portrait, "A5"},
    };
    const testsupport::TempDir dir;
    const drill::WorksheetRequest request {22, 20, 51, true};
    const drill::Worksheet expected = drill::makeWorksheet(request);
    const int pages = pageCount(writtenPdf(dir, expected, "saved.pdf"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Printing printing {QString::fromStdString(dir.file("printed.pdf"))};
        printing.paper = c.paper;
        printing.orientation = c.orientation;
        ASSERT_EQ(qtprints::printWorksheet(programFolder(), request, printing.ask()), "");
        const Sheet sheet = readSheet(expected, printing.file);
        EXPECT_EQ(sheet.pages, pages);
        expectProblems(sheet);
        expectPageNumbers(sheet);
        std::string answers;
        for (int page = sheet.firstAnswerPage; page <= sheet.pages; ++page) {
            answers += normal(pageText(sheet.pdf, page)) + " ";
        }
        for (const drill::WorksheetProblem &p : expected.problems) {
            for (const std::string &line : drill::splitLines(p.answer)) {
                EXPECT_NE(answers.find(normal(line)), std::string::npos) << line;
            }
        }
        // Smaller, the margins are smaller: what the reader finds must
        // still lie on the paper, apart.
        double width = 0;
        double height = 0;
        for (const std::vector<Word> &page : words(sheet.pdf, &width, &height)) {
            for (const Word &w : page) {
                EXPECT_GE(w.x0, 0) << w.text;
                EXPECT_GE(w.y0, 0) << w.text;
                EXPECT_LE(w.x1, width) << w.text;
                EXPECT_LE(w.y1, height) << w.text;
            }
        }
    }
}

TEST(WorksheetPrint, GivingUpInTheDialogPrintsNothing)
{
    const testsupport::TempDir dir;
    Printing printing {QString::fromStdString(dir.file("printed.pdf"))};
    printing.accept = false;
    EXPECT_EQ(qtprints::printWorksheet(programFolder(), {5, 10, 1, true}, printing.ask()), "");
    EXPECT_EQ(printing.asked, 1);
    EXPECT_EQ(entries(dir.path()), QStringList());
}

TEST(WorksheetPrint, APrintIntoAFileThatCannotBeWrittenIsToldOf)
{
    // A folder where no file can be made, not even by root.
    Printing printing {QStringLiteral("/proc/numaro-printed.pdf")};
    EXPECT_EQ(qtprints::printWorksheet(programFolder(), {5, 10, 1, true}, printing.ask(),
                                       printing.tell()),
              "ほぞんできませんでした。\r\n/proc/numaro-printed.pdf");
    EXPECT_EQ(printing.asked, 1);
    EXPECT_FALSE(QFile::exists(printing.file));
}

// Printed into a file, as the dialog offers: without a printer it offers the
// home folder and the name a saved sheet gets (the answers alone with a
// word that says so), and never the program folder: a file there is told
// of and the dialog opens again.
TEST(WorksheetPrint, PrintingIntoAFileKeepsOutOfTheProgramFolder)
{
    const testsupport::TempDir programDir;
    for (const bool answersOnly : {false, true}) {
        QString offered;
        const qtprints::AskPrinter keepOffered = [&](QPrinter &printer) {
            offered = printer.outputFileName();
            return false;
        };
        drill::WorksheetRequest request {12, 20, 3, true};
        request.answersOnly = answersOnly;
        EXPECT_EQ(qtprints::printWorksheet(programDir.path(), request, keepOffered), "");
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            EXPECT_EQ(offered,
                      QDir(QDir::homePath())
                          .filePath(answersOnly ? QStringLiteral("円_20もん_こたえ.pdf")
                                                : QStringLiteral("円_20もん.pdf")));
        } else {
            EXPECT_EQ(offered, QString());
        }
    }

    const testsupport::TempDir out;
    for (const std::string name : {"Player3.dat", "sheet.pdf"}) {
        SCOPED_TRACE(name);
        Printing printing {QString::fromStdString(programDir.file(name))};
        EXPECT_EQ(qtprints::printWorksheet(programDir.path(), {12, 20, 3, true}, printing.ask(),
                                           printing.tell()),
                  "");
        EXPECT_EQ(printing.asked, 2);
        EXPECT_EQ(printing.told, std::vector<std::string> {qtprints::programFolderRefusal});
        EXPECT_EQ(entries(programDir.path()), QStringList());
    }
}

// The page range the adult chooses in the dialog is printed alone (the
// footers still count the whole sheet); the dialog is offered the sheet's
// pages. A range past the sheet's end stops at its end; one that starts
// after it is told of.
TEST(WorksheetPrint, PrintsThePagesOfTheRangeChosen)
{
    const testsupport::TempDir dir;
    const drill::WorksheetRequest request {27, 30, 7, true};
    const drill::Worksheet expected = drill::makeWorksheet(request);
    const int pages = pageCount(writtenPdf(dir, expected, "saved.pdf"));
    ASSERT_GE(pages, 4);
    drill::WorksheetRequest problemsAlone = request;
    problemsAlone.answers = false;
    const int problemPages
        = pageCount(writtenPdf(dir, drill::makeWorksheet(problemsAlone), "problems.pdf"));
    // The footer of a page of the sheet: which of its problem pages or of its
    // answer pages it is.
    const auto footer = [&](int page) {
        return "No. " + drill::sheetNumber(request) + " "
            + (page <= problemPages
                   ? "もんだい " + std::to_string(page) + " / " + std::to_string(problemPages)
                   : "こたえ " + std::to_string(page - problemPages) + " / "
                       + std::to_string(pages - problemPages));
    };
    struct Case
    {
        int from, to; // 0: no range
        int first, last; // the pages of the sheet printed; 0: none
    };
    const Case cases[] = {
        {0, 0, 1, pages},  {1, 1, 1, 1},
        {2, 3, 2, 3},      {pages, pages, pages, pages},
        {3, 99, 3, pages}, {pages + 1, pages + 2, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const QString file = QString::fromStdString(dir.file("printed.pdf"));
        QFile::remove(file);
        int offeredFrom = -1;
        int offeredTo = -1;
        const qtprints::AskPrinter ask = [&](QPrinter &printer) {
            offeredFrom = printer.fromPage();
            offeredTo = printer.toPage();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            if (c.from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(c.from, c.to);
            }
            return true;
        };
        const std::string message = qtprints::printWorksheet(programFolder(), request, ask);
        EXPECT_EQ(offeredFrom, 1);
        EXPECT_EQ(offeredTo, pages);
        if (c.first == 0) {
            EXPECT_EQ(message, "その ページは プリントに ありません。");
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        ASSERT_EQ(message, "");
        ASSERT_EQ(pageCount(file), c.last - c.first + 1);
        for (int page = c.first; page <= c.last; ++page) {
            const std::vector<std::string> text = lines(pageText(file, page - c.first + 1));
            EXPECT_EQ(text.back(), footer(page));
        }
    }
}

// Printing into a file writes it as a saved sheet is written: a new file
// renamed into place when complete (the old one is not written over), and
// when the writing fails, no file and no temporary; a place refused is told
// of and the dialog opens again, and the next place gets the sheet.
TEST(WorksheetPrint, PrintingIntoAFileWritesItWholeOrNotAtAll)
{
    const testsupport::TempDir programDir;
    const testsupport::TempDir out;
    const drill::WorksheetRequest request {3, 20, 9, true};
    const drill::Worksheet expected = drill::makeWorksheet(request);
    const std::string path = out.file("printed.pdf");
    out.write("printed.pdf", "an old sheet");
    ASSERT_EQ(::link(path.c_str(), out.file("kept").c_str()), 0);

    Printing printing {QString::fromStdString(programDir.file("Player3.dat"))};
    printing.then = {QString::fromStdString(path)};
    ASSERT_EQ(qtprints::printWorksheet(programDir.path(), request, printing.ask(), printing.tell()),
              "");
    EXPECT_EQ(printing.asked, 2);
    EXPECT_EQ(printing.told, std::vector<std::string> {qtprints::programFolderRefusal});
    EXPECT_EQ(out.read("kept"), "an old sheet");
    const Sheet sheet = readSheet(expected, QString::fromStdString(path));
    expectProblems(sheet);
    expectAnswers(sheet);
    EXPECT_EQ(entries(out.path()), (QStringList {"kept", "printed.pdf"}));
    EXPECT_EQ(entries(programDir.path()), QStringList());

    // A file larger than the process may write: the writing fails half-way.
    const std::string whole = out.read("printed.pdf");
    struct rlimit limit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit small = {4096, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ASSERT_EQ(::unlink(out.file("kept").c_str()), 0);
    Printing failing {QString::fromStdString(out.file("failing.pdf"))};
    const std::string message = qtprints::printWorksheet(programDir.path(), request, failing.ask());
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "ほぞんできませんでした。\r\n" + out.file("failing.pdf"));
    EXPECT_EQ(entries(out.path()), QStringList {"printed.pdf"});
    EXPECT_EQ(out.read("printed.pdf"), whole);
}

// The print and file dialogs are Qt's own; their words come in Japanese
// with Qt's translations, which the README's commands install.
TEST(WorksheetPrint, TheDialogsSpeakJapanese)
{
    qtprints::dialogsInJapanese();
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("印刷"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"),
              QStringLiteral("名前を付けて保存"));
}

// A topic or a count the screen does not offer is told of before any
// dialog opens.
TEST(WorksheetPrint, RefusesTopicsAndCountsItHasNot)
{
    const std::string noTopic = "その たんげんの プリントは ありません。";
    const std::string noCount = "プリントの もんだいの かずは 10、20、30の どれかです。";
    struct Case
    {
        int topic;
        int count;
        const std::string &message;
    };
    const Case cases[] = {
        {0, 10, noTopic},  {41, 10, noTopic}, {-7, 20, noTopic}, {1, 0, noCount},
        {40, 25, noCount}, {5, -10, noCount}, {5, 100, noCount},
    };
    const testsupport::TempDir programDir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.topic) + ", " + std::to_string(c.count));
        int asked = 0;
        EXPECT_EQ(qtprints::printWorksheet(programFolder(), {c.topic, c.count, 1, true},
                                           [&](QPrinter &) { return ++asked > 0; }),
                  c.message);
        EXPECT_EQ(qtprints::saveWorksheet(programDir.path(), {c.topic, c.count, 1, true},
                                          [&](const QString &, const QString &) {
                                              ++asked;
                                              return std::string();
                                          }),
                  c.message);
        EXPECT_EQ(asked, 0);
    }
}

// Saved where the adult chooses, as the history saves its prints: ".pdf"
// added when the name has none; a place in the program folder, or one that
// is no place for a file, told of and asked for again (the adult gives up
// here then); the reason told when it cannot be written; nothing when given
// up.
TEST(WorksheetPrint, SavesWhereTheAdultChooses)
{
    const testsupport::TempDir programDir;
    const testsupport::TempDir out;
    struct Case
    {
        std::string chosen; // what the dialog gives first
        std::string written; // the file made; empty: none
        std::string told; // what the adult is told before being asked again
        std::string message;
    };
    // A folder where no file can be made, not even by root.
    const std::string unwritable = "/proc/numaro-sheet.pdf";
    const Case cases[] = {
        {out.file("sheet.pdf"), out.file("sheet.pdf"), "", ""},
        {out.file("sheet"), out.file("sheet.pdf"), "", ""},
        {out.file("SHEET.PDF"), out.file("SHEET.PDF"), "", ""},
        {"", "", "", ""},
        {programDir.path() + "/sheet.pdf", "",
         "ヌマロ３の フォルダには 子どもたちの きろくが あるので、ここには "
         "ほぞんできません。ほかの "
         "フォルダを えらんでください。",
         ""},
        {programDir.path() + "/sheet", "", qtprints::programFolderRefusal, ""},
        {out.file("no/such/folder/sheet.pdf"), "", qtprints::noFolderRefusal, ""},
        {programDir.path() + "/", "", qtprints::programFolderRefusal, ""},
        {unwritable, "", "", "ほぞんできませんでした。\r\n" + unwritable},
    };
    const drill::WorksheetRequest request {9, 20, 61, true};
    const drill::Worksheet expected = drill::makeWorksheet(request);
    for (const Case &c : cases) {
        SCOPED_TRACE("chosen \"" + c.chosen + "\"");
        QString title;
        QString suggested;
        int asked = 0;
        std::vector<std::string> told;
        const std::string message = qtprints::saveWorksheet(
            programDir.path(), request,
            [&](const QString &t, const QString &s) {
                title = t;
                suggested = s;
                return asked++ == 0 ? c.chosen : std::string();
            },
            [&](const std::string &m) { told.push_back(m); });
        // A sheet written says so, and where.
        EXPECT_EQ(message, c.written.empty() ? c.message : qtprints::savedMessage(c.written));
        EXPECT_EQ(title.toStdString(), "プリントを ほぞん");
        EXPECT_EQ(suggested.toStdString(), expected.title + "_20もん.pdf");
        EXPECT_EQ(told,
                  c.told.empty() ? std::vector<std::string> {} : std::vector<std::string> {c.told});
        EXPECT_EQ(asked, c.told.empty() ? 1 : 2);
        EXPECT_EQ(entries(programDir.path()), QStringList());
        if (c.written.empty()) {
            EXPECT_EQ(entries(out.path()), QStringList());
            continue;
        }
        EXPECT_EQ(entries(out.path()),
                  QStringList {QString::fromStdString(c.written).section(u'/', -1)});
        const Sheet sheet = readSheet(expected, QString::fromStdString(c.written));
        expectProblems(sheet);
        expectAnswers(sheet);
        expectFontsEmbedded(sheet.pdf);
        ASSERT_TRUE(QFile::remove(QString::fromStdString(c.written)));
    }

    // The answers alone are offered under a name that says so.
    drill::WorksheetRequest answersOnly = request;
    answersOnly.answersOnly = true;
    QString suggested;
    EXPECT_EQ(qtprints::saveWorksheet(programDir.path(), answersOnly,
                                      [&](const QString &, const QString &s) {
                                          suggested = s;
                                          return std::string();
                                      }),
              "");
    EXPECT_EQ(suggested.toStdString(), expected.title + "_20もん_こたえ.pdf");
}

// The screen's buttons make the sheet of the topic and the count, with or
// without its answers.
TEST(WorksheetPrint, TheScreensButtonsMakeASheetOfTheTopicAndCount)
{
    const testsupport::TempDir programDir;
    const testsupport::TempDir out;
    const std::string saved = out.file("saved.pdf");
    ASSERT_EQ(qtprints::saveWorksheet(programDir.path(), {12, 30, 48213, false},
                                      [&](const QString &, const QString &) { return saved; }),
              qtprints::savedMessage(saved));
    Printing printing {QString::fromStdString(out.file("printed.pdf"))};
    ASSERT_EQ(qtprints::printWorksheet(programFolder(), {7, 10, 5, true}, printing.ask()), "");
    struct Case
    {
        QString pdf;
        std::string title;
        int count;
        bool answers;
    };
    const Case cases[] = {
        {QString::fromStdString(saved), "円", 30, false},
        {printing.file, "時こく", 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const Sheet sheet = readSheet(drill::makeWorksheet({0, c.count, 0, c.answers}), c.pdf);
        EXPECT_EQ(lines(pageText(sheet.pdf, 1)).front(), c.title);
        EXPECT_EQ(sheet.firstAnswerPage != 0, c.answers);
        std::string text;
        const int last = c.answers ? sheet.firstAnswerPage - 1 : sheet.pages;
        for (int page = 1; page <= last; ++page) {
            text += pageText(sheet.pdf, page).toStdString();
        }
        for (int number = 1; number <= c.count; ++number) {
            EXPECT_NE(text.find("(" + std::to_string(number) + ")"), std::string::npos) << number;
        }
        EXPECT_EQ(text.find("(" + std::to_string(c.count + 1) + ")"), std::string::npos);
    }
}

} // namespace
