// The worksheet button of the running program, timed: starts numaro3's
// screens as the program does, goes to the settings' prints, chooses a topic
// and 30 problems with their answers and presses "PDFで保存" with the file
// dialog answered by OUTPUT, then leaves through the menu as a person would.
// It prints the time from the press until the PDF is on the disk.
//
//   print_button OUTPUT.pdf press|print|nopress [TOPIC] --program-dir DIR
//
// "print" presses "印刷" instead, the print dialog answered with Qt's
// printer into a PDF file (what a desktop without a printer offers).
// "nopress" does all the same but the press, so that two whole-process
// timings differ by the press alone. DIR is a copy of the program directory
// (the run takes its lock and may write its player file).

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/prints/worksheet.h"
#include "drill/screens/screens.h"
#include "forms/application.h"
#include "forms/form.h"
#include "qtforms/program.h"
#include "qtprints/worksheet_print.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

forms::Control &find(forms::Application &app, const char *form, const char *control)
{
    forms::Form *f = app.findForm(form);
    forms::Control *c = f ? f->findControl(control) : nullptr;
    if (!c) {
        std::fprintf(stderr, "print_button: no %s on %s\n", control, form);
        std::exit(1);
    }
    return *c;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: print_button OUTPUT.pdf press|print|nopress [TOPIC] "
                     "--program-dir DIR\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string mode = argv[2];
    const bool press = mode == "press" || mode == "print";
    int first = 3;
    int topic = 40;
    if (argc > 3 && argv[3][0] != '-') {
        topic = std::atoi(argv[3]);
        first = 4;
    }
    // The rest is the program's own command line.
    std::vector<char *> args = {argv[0]};
    for (int i = first; i < argc; ++i) {
        args.push_back(argv[i]);
    }
    args.push_back(nullptr);
    std::filesystem::remove(output);

    return qtforms::runProgram(
        static_cast<int>(args.size()) - 1, args.data(), "numaro3", "bench", "bench",
        [&](qtforms::Program &program) {
            forms::Application &app = program.app();
            drill::AppState state;
            drill::Screens screens(app, state);
            const std::string dir = program.executableDir();
            drill::PrintOffers offers;
            offers.saveWorksheet = [&](const drill::WorksheetRequest &request) {
                return qtprints::saveWorksheet(
                    dir, request, [&](const QString &, const QString &) { return output; });
            };
            offers.printWorksheet = [&](const drill::WorksheetRequest &request) {
                return qtprints::printWorksheet(dir, request, [&](QPrinter &printer) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(QString::fromStdString(output));
                    return true;
                });
            };
            screens.setPrintOffers(offers);

            drill::StartUpServices services;
            services.isOnlyCopy = [&] { return program.claimOnlyCopy(drill::messageTitle); };
            services.executableDir = dir;
            services.windowsDir = program.windowsDir();
            services.showMainMenu = [&] {
                screens.showMenu();
                QTimer::singleShot(0, [&] {
                    app.click(find(app, "frmMenu", "cmdSettings"));
                    app.click(find(app, "frmSettings", "cmdPrints"));
                    app.selectItem(find(app, "frmPrint", "lstTopic"), topic - 1);
                    app.click(find(app, "frmPrint", "optCount(2)"));
                    if (press) {
                        QElapsedTimer timer;
                        timer.start();
                        app.click(find(app, "frmPrint", mode == "print" ? "cmdPrint" : "cmdSave"));
                        const double ms = timer.nsecsElapsed() / 1e6;
                        if (!std::filesystem::exists(output)) {
                            std::fprintf(stderr, "print_button: no %s\n", output.c_str());
                            std::exit(1);
                        }
                        std::printf(
                            "press to PDF on the disk: %.1f ms (%ju bytes)\n", ms,
                            static_cast<std::uintmax_t>(std::filesystem::file_size(output)));
                    }
                    app.click(find(app, "frmPrint", "cmdBack"));
                    app.click(find(app, "frmSettings", "cmdCancel"));
                    app.click(find(app, "frmMenu", "cmdEnd"));
                });
            };
            return program.run([&] { return drill::startUp(state, app, services); });
        });
}
