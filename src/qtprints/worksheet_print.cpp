#include "qtprints/worksheet_print.h"

#include "drill/generators/topics.h"
#include "drill/prints/worksheet.h"
#include "qtprints/pdf_units.h"
#include "qtprints/worksheet_pdf.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>
#include <random>

namespace qtprints {

namespace {

// Every sheet asked for from the screen is a fresh one.
std::uint64_t freshSeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

drill::WorksheetRequest freshRequest(int topic, int count, bool answers)
{
    return {topic, count, freshSeed(), answers};
}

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

// The name a sheet is offered under: the topic and the count.
QString fileName(const drill::Worksheet &sheet)
{
    return q(sheet.title) + u'_' + QString::number(sheet.request.count)
        + QStringLiteral("もん.pdf");
}

} // namespace

bool askPrinterInADialog(QPrinter &printer)
{
    dialogsInJapanese();
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

std::string saveWorksheet(const std::string &programDir, int topic, int count, bool answers,
                          const AskWhere &ask)
{
    return saveWorksheet(programDir, freshRequest(topic, count, answers), ask);
}

std::string printWorksheet(const std::string &programDir, int topic, int count, bool answers,
                           const AskPrinter &ask)
{
    return printWorksheet(programDir, freshRequest(topic, count, answers), ask);
}

std::string saveWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                          const AskWhere &ask)
{
    if (std::string message = refusal(request); !message.empty()) {
        return message;
    }
    const drill::Worksheet sheet = drill::makeWorksheet(request);
    const std::string path = ask(QStringLiteral("プリントを ほぞん"), fileName(sheet));
    if (path.empty()) {
        return {};
    }
    return saveChosen(worksheetPdf(sheet), programDir, path);
}

std::string printWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                           const AskPrinter &ask)
{
    if (std::string message = refusal(request); !message.empty()) {
        return message;
    }
    const drill::Worksheet sheet = drill::makeWorksheet(request);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The pages are drawn from the paper's corner, as in the PDF: the
    // sheet's own margins leave the printer the edges it cannot reach.
    printer.setFullPage(true);
    printer.setDocName(q(sheet.title));
    printer.setCreator(QStringLiteral("numaro3"));
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // The dialog then offers a PDF file only; it would be named after
        // the document in the folder the program was started from.
        printer.setOutputFileName(QDir(QDir::homePath()).filePath(fileName(sheet)));
    }
    if (!ask(printer)) {
        return {};
    }
    if (printer.outputFormat() == QPrinter::PdfFormat
        && insideFolder(printer.outputFileName().toStdString(), programDir)) {
        return programFolderRefusal;
    }
    if (!paintWorksheet(sheet, printer)) {
        std::fprintf(stderr, "numaro3: the printer %s did not start printing %s\n",
                     printer.printerName().toLocal8Bit().constData(),
                     printer.outputFileName().toLocal8Bit().constData());
        return "いんさつできませんでした。";
    }
    return {};
}

} // namespace qtprints
