// numaro3: the drill program. Wiring only: the program's state and its
// screens on the runtime that qtforms sets up.

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/prints/worksheet.h"
#include "drill/screens/frm_menu.h"
#include "drill/screens/screens.h"
#include "forms/application.h"
#include "qtforms/program.h"
#include "qtprints/class_command.h"
#include "qtprints/print_options.h"
#include "qtprints/report_command.h"
#include "qtprints/worksheet_print.h"

#include <QDesktopServices>
#include <QUrl>

int main(int argc, char **argv)
{
    // Only the address of these options reaches runProgram, together with the help text at the end
    // of the call that describes the printing command-line options.
    qtprints::PrintOptions printing;
    return qtforms::runProgram(
        argc, argv, "numaro3", NUMARO_VERSION_TEXT,
        "Arithmetic drills for the third school year (ヌマロ３).",
        [](qtforms::Program &program) {
            // state and screens are locals of the callback. The services refer to them by
            // reference, and they stay alive until program.run returns.
            drill::AppState state;
            drill::Screens screens(program.app(), state);

            drill::StartUpServices services;
            services.isOnlyCopy = [&program] { return program.claimOnlyCopy(drill::messageTitle); };
            services.executableDir = program.executableDir();
            services.windowsDir = program.windowsDir();
            services.folderLockProblem = [&program] { return program.folderLockProblem(); };
            services.showMainMenu = [&screens] { screens.showMenu(); };
            // The folder is copied into a string so that each offer below, captured by value,
            // holds its own copy.
            const std::string dir = program.executableDir();
            // A place refused for a print is told of in the program's own
            // box before the dialog opens again.
            const qtprints::Tell tell = [&app = program.app()](const std::string &message) {
                app.messageBox(message, forms::MsgButtons::Ok, drill::messageTitle);
            };
            // One way of asking where to save, shared by every offer below that writes a file.
            const qtprints::AskWhere ask = qtprints::askWhereInADialog;
            drill::PrintOffers offers;
            offers.report = [=](int slot, const std::string &name) {
                return qtprints::saveReport(dir, slot, name, ask, tell);
            };
            offers.certificates = [=](int slot, const std::string &name) {
                // certificates passes 0 as the lap, where lapCertificate passes the lap it is
                // given; both go through the same save call.
                return qtprints::saveCertificates(dir, slot, name, 0, ask, tell);
            };
            offers.lapCertificate = [=](int slot, const std::string &name, int lap) {
                return qtprints::saveCertificates(dir, slot, name, lap, ask, tell);
            };
            offers.printWorksheet = [=](const drill::WorksheetRequest &request) {
                // The third argument is left empty here; the print bench fills this slot with a
                // callback that sends the printer's output to a PDF file and returns true.
                return qtprints::printWorksheet(dir, request, {}, tell);
            };
            offers.saveWorksheet = [=](const drill::WorksheetRequest &request) {
                return qtprints::saveWorksheet(dir, request, ask, tell);
            };
            // A folder chooser and the save question are both passed. The result is copied field
            // by field, path and error, into PrintOffers::Saved.
            offers.classSheet = [=]() -> drill::PrintOffers::Saved {
                const qtprints::SavedClassSheet saved
                    = qtprints::saveClassSheet(dir, qtprints::askFolderInADialog, ask, tell);
                return {saved.path, saved.error};
            };
            // Turns the local path into a file URL so the desktop opens the saved file with its
            // default handler; the result of openUrl is not checked.
            offers.openSaved = [](const std::string &path) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
            };
            // offers is not used after this, so it is moved rather than copied.
            screens.setPrintOffers(std::move(offers));
            // startUp runs inside program.run with the services set up above.
            return program.run([&] { return drill::startUp(state, program.app(), services); });
        },
        // The main menu's pictures, the island first.
        {"Numaro3.bmp", "rocket.png", "help.png", "sound_on.png", "fig_bus.png", "fig_ship.png",
         "fig_face.png", "fig_rabbit.png", "fig_penguin.png", "fig_bird.png"},
        &printing,
        "\n"
        "Printing (no window is opened; nothing but FILE is written, and never into\n"
        "the program folder, which holds the children's records):\n"
        "  --worksheet TOPIC   write a worksheet of topic 1 to 40 as a PDF on A4,\n"
        "                      with its answers on the last pages\n"
        "  --count N           10, 20 or 30 problems (default 10)\n"
        "  --seed S            the same S gives the same problems (default: the clock)\n"
        "  --no-answers        leave the answer pages out\n"
        "  --answers-only      only the answer pages of the sheet that TOPIC, N and S\n"
        "                      make (needs --seed)\n"
        "  --report NAME       write the progress report of the player NAME as a PDF\n"
        "                      on A4: counts, place on the island, chart, history\n"
        "  --certificate NAME  write the certificate (しょうじょう) of a lap the player\n"
        "                      NAME has completed, on A4 landscape\n"
        "  --lap K             the certificate of lap K (default: the last one)\n"
        "  --class DIR...      write the class sheet of the records found in the DIRs\n"
        "                      and the folders below them: a PDF on A4 landscape,\n"
        "                      or a table for a spreadsheet when FILE ends in .csv\n"
        "  --output FILE       the PDF file to write (for --class also FILE.csv)\n"
        "  (each option once; a NAME with spaces in quotes; --report, --certificate\n"
        "  and --class only read records and write nothing where they lie; they may\n"
        "  run while the program is open)\n");
}
