#include "qtprints/worksheet_command.h"

#include "drill/prints/worksheet.h"
#include "qtforms/program.h"
#include "qtforms/widgets.h"
#include "qtprints/worksheet_pdf.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qtprints {

namespace {

constexpr const char *program = "numaro3";

// Qt's own notes (a missing runtime directory and the like) are no business
// of a script that prints; its errors still show.
void quietNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", program, message.toLocal8Bit().constData());
    }
}

} // namespace

int runWorksheetCommand(const qtforms::CommandLine &line, int &argc, char **argv)
{
    const drill::ParsedWorksheetRequest parsed = drill::parseWorksheetRequest(
        line.worksheetTopic.value_or(""), line.worksheetCount.value_or(""),
        line.worksheetSeed.value_or(""), !line.noAnswers,
        static_cast<std::uint64_t>(std::time(nullptr)));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, parsed.error.c_str());
        return 2;
    }
    const std::string output = line.output.value_or("");

    // No window is opened: without a display the fonts and the painter work
    // on the offscreen platform.
    qtforms::useOffscreenWithoutDisplay();
    qInstallMessageHandler(quietNotes);
    QGuiApplication app(argc, argv);
    qtforms::installFontSubstitutions();

    const drill::Worksheet sheet = drill::makeWorksheet(parsed.request);
    const QByteArray pdf = worksheetPdf(sheet);
    if (pdf.isEmpty()) {
        std::fprintf(stderr, "%s: the worksheet could not be drawn\n", program);
        return 1;
    }
    const std::string reason = writeFile(pdf, output);
    if (!reason.empty()) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, output.c_str(), reason.c_str());
        return 1;
    }
    std::printf("%s: topic %d, %d problems, seed %llu: %s\n", program, parsed.request.topic,
                parsed.request.count, static_cast<unsigned long long>(parsed.request.seed),
                output.c_str());
    return 0;
}

} // namespace qtprints
