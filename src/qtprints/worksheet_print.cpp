#include "qtprints/worksheet_print.h"

#include "drill/generators/topics.h"
#include "drill/prints/worksheet.h"
#include "qtforms/zoom.h"
#include "qtprints/pdf_units.h"
#include "qtprints/worksheet_pdf.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace qtprints {

namespace {

// The words of a message when the sheet cannot be made as asked.
std::string refusal(const drill::WorksheetRequest &request)
{
    if (request.topic < drill::firstTopic || request.topic > drill::lastTopic) {
        std::fprintf(stderr, "numaro3: no worksheet of topic %d; topics are %d to %d\n",
                     request.topic, drill::firstTopic, drill::lastTopic);
        return "その たんげんの プリントは ありません。";
    }
    if (!drill::isWorksheetCount(request.count)) {
        std::fprintf(stderr, "numaro3: no worksheet of %d problems; it has 10, 20 or 30\n",
                     request.count);
        return "プリントの もんだいの かずは 10、20、30の どれかです。";
    }
    return {};
}

// The name a sheet is offered under: the topic and the count, and for the
// answers alone a word that says so.
QString fileName(const drill::Worksheet &sheet)
{
    return q(sheet.title) + u'_' + QString::number(sheet.request.count) + QStringLiteral("もん")
        + (sheet.request.answersOnly ? QStringLiteral("_こたえ") : QString())
        + QStringLiteral(".pdf");
}

// A PDF writer that counts the pages painted on it.
class PageCounter final : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override
    {
        ++m_pages;
        return QPdfWriter::newPage();
    }
    int pages() const { return m_pages; }

private:
    int m_pages = 1;
};

// The pages of the whole sheet, as painted.
int pageCount(const drill::Worksheet &sheet)
{
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    PageCounter counter(&nowhere);
    counter.setPageSize(QPageSize(QPageSize::A4));
    return paintWorksheet(sheet, counter) ? counter.pages() : 1;
}

// The pages the printer is set to print, from 1 over the whole sheet (0 for
// no bound).
std::pair<int, int> chosenPages(const QPrinter &printer)
{
    if (printer.printRange() != QPrinter::PageRange) {
        return {0, 0};
    }
    return {std::max(1, printer.fromPage()), std::max(0, printer.toPage())};
}

// The pages painted as the printer would print them, into a PDF in memory:
// its paper, its resolution, its document name.
QByteArray pdfAsPrinted(const drill::Worksheet &sheet, const QPrinter &printer, int firstPage,
                        int lastPage)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!paintWorksheet(sheet, writer, firstPage, lastPage)) {
            return {};
        }
    }
    buffer.close();
    return bytes;
}

} // namespace

bool askPrinterInADialog(QPrinter &printer, int pages)
{
    dialogsInJapanese();
    QWidget *opener = QApplication::activeWindow();
    QPrintDialog dialog(&printer, opener);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pages));
    qtforms::zoom::follow(dialog, opener);
    return dialog.exec() == QDialog::Accepted;
}

std::string saveWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                          const AskWhere &ask, const Tell &tell)
{
    if (std::string message = refusal(request); !message.empty()) {
        return message;
    }
    const drill::Worksheet sheet = drill::makeWorksheet(request);
    return saveChosen([&sheet] { return worksheetPdf(sheet); }, programDir,
                      QStringLiteral("プリントを ほぞん"), fileName(sheet), ask, tell);
}

std::string printWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                           const AskPrinter &ask, const Tell &tell)
{
    if (std::string message = refusal(request); !message.empty()) {
        return message;
    }
    const drill::Worksheet sheet = drill::makeWorksheet(request);
    const int pages = pageCount(sheet);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The pages are drawn from the paper's corner, as in the PDF: the
    // sheet's own margins leave the printer the edges it cannot reach.
    printer.setFullPage(true);
    printer.setDocName(q(sheet.title));
    printer.setCreator(QStringLiteral("numaro3"));
    printer.setFromTo(1, pages);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // The dialog then offers a PDF file only; it would be named after
        // the document in the folder the program was started from.
        printer.setOutputFileName(QDir(QDir::homePath()).filePath(fileName(sheet)));
    }
    const AskPrinter asking
        = ask ? ask : [pages](QPrinter &p) { return askPrinterInADialog(p, pages); };
    for (;;) {
        if (!asking(printer)) {
            return {};
        }
        auto [first, last] = chosenPages(printer);
        if (last > pages || last == 0) {
            last = first > 0 ? pages : 0;
        }
        if (first > last && last > 0) {
            std::fprintf(stderr, "numaro3: pages %d to %d asked of a sheet of %d pages\n",
                         printer.fromPage(), printer.toPage(), pages);
            return "その ページは プリントに ありません。";
        }
        if (printer.outputFormat() != QPrinter::PdfFormat) {
            if (!paintWorksheet(sheet, printer, first, last)) {
                std::fprintf(stderr, "numaro3: the printer %s did not start printing\n",
                             printer.printerName().toLocal8Bit().constData());
                return "いんさつできませんでした。";
            }
            return {};
        }
        // Printing into a file is saving: checked as a saved sheet is, and
        // painted in memory, so that the file is written whole or not at all.
        const std::string path = printer.outputFileName().toStdString();
        const platform::PrintOutput output = checkOutput(path, programDir);
        if (!output.good()) {
            std::fprintf(stderr, "numaro3: %s %s\n", path.c_str(), output.reason.c_str());
            tell(refusalFor(output));
            continue;
        }
        const std::string reason = writeOutput(output, pdfAsPrinted(sheet, printer, first, last));
        if (!reason.empty()) {
            std::fprintf(stderr, "numaro3: cannot write %s: %s\n", path.c_str(), reason.c_str());
            return "ほぞんできませんでした。\r\n" + path;
        }
        return {};
    }
}

} // namespace qtprints
