/*
 * Turns a parsed print command line into a worksheet PDF at a checked output path. Success is
 * reported on standard output; failures go to standard error with exit status 2 for a refused
 * output, or 1 when drawing or writing fails. The output is checked before any Qt application
 * exists.
 */
#include "qtprints/worksheet_command.h"

#include "drill/prints/print_command_line.h"
#include "drill/prints/worksheet.h"
#include "qtforms/program.h"
#include "qtforms/widgets.h"
#include "qtprints/saving.h"
#include "qtprints/worksheet_pdf.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qtprints {

namespace {

constexpr const char *program = "numaro3";

} // namespace

int runWorksheetCommand(const drill::PrintCommandLine &print, const std::string &programDir,
                        int &argc, char **argv)
{
    drill::WorksheetRequest request = print.worksheet;
    if (!print.seedGiven) {
        // Without a given seed the current time is used, so each run differs; the seed used is
        // printed on success.
        request.seed = static_cast<std::uint64_t>(std::time(nullptr));
    }
    const platform::PrintOutput output = checkOutput(print.output, programDir);
    if (!output.good()) {
        std::fprintf(stderr, "%s: --output %s %s\n", program, print.output.c_str(),
                     output.reason.c_str());
        return 2;
    }

    // No window is opened: without a display the fonts and the painter work
    // on the offscreen platform.
    qtforms::useOffscreenWithoutDisplay();
    quietQtNotes();
    // The application must follow the platform choice above, since Qt picks its platform when it
    // is constructed, and it must exist before fonts are substituted or anything is painted.
    QGuiApplication app(argc, argv);
    qtforms::installFontSubstitutions();

    const drill::Worksheet sheet = drill::makeWorksheet(request);
    const QByteArray pdf = worksheetPdf(sheet);
    // An empty PDF is how worksheetPdf reports a drawing failure.
    if (pdf.isEmpty()) {
        std::fprintf(stderr, "%s: the worksheet could not be drawn\n", program);
        return 1;
    }
    const std::string reason = writeOutput(output, pdf);
    if (!reason.empty()) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, print.output.c_str(),
                     reason.c_str());
        return 1;
    }
    std::printf("%s: topic %d, %d problems, seed %llu: %s\n", program, request.topic, request.count,
                static_cast<unsigned long long>(request.seed), print.output.c_str());
    return 0;
}

} // namespace qtprints
