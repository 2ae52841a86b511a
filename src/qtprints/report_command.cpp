/*
 * Makes a player's progress report or lap certificate as a PDF, either from the command line
 * (runReportCommand, which returns an exit status) or from the history screen (saveReport and
 * saveCertificates, which return a message). Both paths read the folder's records whole, find
 * exactly one player and build the drill data with the pass mark from the settings profile and
 * today's day. They then hand it to reportPdf or certificatePdf(s). The command checks the output
 * place before reading anything, and it starts an offscreen QGuiApplication only after every check
 * has passed. The screen path leaves choosing and writing the file to saveChosen.
 */
#include "qtprints/report_command.h"

#include "drill/core/app_state.h"
#include "drill/core/settings.h"
#include "drill/prints/player_report.h"
#include "drill/prints/print_command_line.h"
#include "forms/clock.h"
#include "platform/cp932.h"
#include "platform/directories.h"
#include "platform/file_ops.h"
#include "platform/profile_file.h"
#include "qtforms/program.h"
#include "qtforms/widgets.h"
#include "qtprints/pdf_units.h"
#include "qtprints/report_pdf.h"
#include "qtprints/saving.h"
#include "qtprints/worksheet_pdf.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace qtprints {

namespace {

// The day a report is made for: its recommendations are those of today.
drill::DayNumber today()
{
    // Each call reads the system clock again and turns the local time into a day number, so a
    // report's recommendations follow the day it is made.
    return drill::dayOf(forms::SystemClock().localNow());
}

constexpr const char *program = "numaro3";
constexpr const char *islandPictureFile = "Numaro3.bmp";
constexpr const char *islandPictureLarge = "Numaro3@2x.bmp";

// The pass mark the chart draws, as the adults set it; reading the profile
// file writes nothing.
int passMark()
{
    // A default AppState keeps its built-in pass mark when the Windows directory comes back empty.
    // Otherwise the profile's settings overwrite the defaults before the mark is read.
    drill::AppState state;
    const std::string dir = platform::windowsDirectory(false);
    if (!dir.empty()) {
        platform::ProfileFile profile(platform::joinPath(dir, state.profileFile));
        drill::readSettings(state, profile);
    }
    return state.settings.passMark;
}

// The twice-size island where it ships, for paper's finer dots, else the
// island of the screens; a null picture (with a note on standard error) when
// neither can be read.
QImage islandPicture(const std::string &dir)
{
    // The large picture is tried first and returned silently when it loads. Only a failure of the
    // ordinary picture is written to standard error, with the reader's own error string.
    QImage island
        = QImageReader(QString::fromStdString(platform::joinPath(dir, islandPictureLarge))).read();
    if (!island.isNull()) {
        return island;
    }
    const std::string picture = platform::joinPath(dir, islandPictureFile);
    QImageReader reader(QString::fromStdString(picture));
    island = reader.read();
    if (island.isNull()) {
        std::fprintf(stderr,
                     "%s: the island picture %s cannot be read (%s); the certificate is "
                     "printed without it\n",
                     program, picture.c_str(), reader.errorString().toLocal8Bit().constData());
    }
    return island;
}

} // namespace

int runReportCommand(const drill::PrintCommandLine &print, const std::string &programDir, int &argc,
                     char **argv)
{
    // Any print other than Report reaching here is handled as a certificate.
    const bool report = print.print == drill::PrintCommandLine::Print::Report;
    // The name from the command line goes through composeKana before it is compared with the
    // players' names.
    const std::string name = platform::composeKana(print.name);
    const int lap = print.lap;
    const std::string &dir = programDir;
    // The output is checked before any record is read, so a refused output fails with status 2
    // without touching the folder.
    const platform::PrintOutput output = checkOutput(print.output, dir);
    if (!output.good()) {
        return commandFailure(2, "--output " + print.output + " " + output.reason);
    }
    const drill::FolderRecords folder = drill::readFolderRecords(dir);
    // Any read error stops the command with status 1; nothing is printed from part of the records.
    if (!folder.error.empty()) {
        return commandFailure(1,
                              "cannot read " + folder.error
                                  + "; nothing is printed from records that cannot be read whole");
    }
    const std::vector<int> found = drill::playersNamed(folder, name);
    if (found.empty()) {
        return commandFailure(2, "no player named \"" + name + "\" in " + dir);
    }
    // Two players with the same name cannot be told apart here, so the command refuses rather than
    // pick one.
    if (found.size() > 1) {
        return commandFailure(2,
                              std::to_string(found.size()) + " players are named \"" + name
                                  + "\" in " + dir
                                  + "; their records cannot be told apart by the name");
    }
    const int player = found.front();

    // laps stays empty for a report; only a certificate needs the list and checks it.
    std::vector<drill::LapCertificate> laps;
    if (!report) {
        laps = drill::lapCertificates(folder, player);
        if (laps.empty()) {
            return commandFailure(2, "\"" + name + "\" has not completed a lap yet");
        }
        // With 3 laps done, --lap 5 gives "has completed 3 laps; --lap takes 1 to 3, not 5". With
        // 1 lap done, --lap 2 gives "has completed 1 lap; --lap takes 1, not 2". A lap of 0 passes
        // this check.
        if (lap > static_cast<int>(laps.size())) {
            return commandFailure(
                2,
                "\"" + name + "\" has completed " + std::to_string(laps.size())
                    + (laps.size() == 1 ? " lap" : " laps") + "; --lap takes 1"
                    + (laps.size() == 1 ? "" : " to " + std::to_string(laps.size())) + ", not "
                    + std::to_string(lap));
        }
    }

    // No window is opened: without a display the fonts and the painter work
    // on the offscreen platform.
    qtforms::useOffscreenWithoutDisplay();
    // The offscreen choice is made before the QGuiApplication is constructed, because Qt picks its
    // platform when the application is built. The painter and fonts are used only after it exists.
    quietQtNotes();
    QGuiApplication app(argc, argv);
    qtforms::installFontSubstitutions();

    QByteArray pdf;
    std::string done;
    if (report) {
        const drill::PlayerReport made
            = drill::makePlayerReport(folder, player, passMark(), today());
        pdf = reportPdf(made);
        done = "report of " + made.name + ", " + std::to_string(made.history.size()) + " records";
    } else {
        const drill::LapCertificate &chosen
            = laps[static_cast<std::size_t>(lap > 0 ? lap : static_cast<int>(laps.size())) - 1];
        pdf = certificatePdf(chosen, islandPicture(dir));
        done = "certificate of " + chosen.name + ", lap " + std::to_string(chosen.lap)
            + (chosen.date.empty() ? std::string() : ", " + chosen.date);
    }
    // An empty byte array is how the PDF makers report that drawing failed; nothing is written
    // then.
    if (pdf.isEmpty()) {
        return commandFailure(1, "the document could not be drawn");
    }
    // writeOutput gives an empty reason on success and the words of the failure otherwise.
    const std::string reason = writeOutput(output, pdf);
    if (!reason.empty()) {
        return commandFailure(1, "cannot write " + print.output + ": " + reason);
    }
    // The success line on standard output names what was made and the file it went to.
    std::printf("%s: %s: %s\n", program, done.c_str(), print.output.c_str());
    return 0;
}

namespace {

// The players as the files hold them and the position of the one in slot
// named name; the words of a message when they cannot be read, or the slot
// holds nobody or someone else.
std::string readPlayer(const std::string &dir, int slot, const std::string &name,
                       drill::FolderRecords &folder, int &player)
{
    // folder and player are filled in for the caller. On a read failure player keeps the caller's
    // value (-1 in both callers), and the message tells the adult nothing can be saved.
    folder = drill::readFolderRecords(dir);
    if (!folder.error.empty()) {
        std::fprintf(stderr, "%s: cannot read %s\n", program, folder.error.c_str());
        return "きろくの ファイルが 読みこめないので、ほぞんできません。";
    }
    // A negative result means the slot is empty or holds someone whose name differs from the
    // screen's.
    player = drill::playerInSlot(folder, slot, name);
    if (player < 0) {
        return "この 名前の きろくが 見つかりません。";
    }
    return {};
}

} // namespace

std::string saveReport(const std::string &programDir, int slot, const std::string &name,
                       const AskWhere &ask, const Tell &tell)
{
    drill::FolderRecords folder;
    int player = -1;
    if (std::string message = readPlayer(programDir, slot, name, folder, player);
        !message.empty()) {
        return message;
    }
    // The report is built here, but its PDF only when saveChosen runs the callback. The callback
    // holds report by reference, which lives until saveChosen returns.
    const drill::PlayerReport report = drill::makePlayerReport(folder, player, passMark(), today());
    return saveChosen([&report] { return reportPdf(report); }, programDir,
                      QStringLiteral("せいせきを ほぞん"),
                      q(report.name) + QStringLiteral("_せいせき.pdf"), ask, tell);
}

std::string saveCertificates(const std::string &programDir, int slot, const std::string &name,
                             int lap, const AskWhere &ask, const Tell &tell)
{
    drill::FolderRecords folder;
    int player = -1;
    if (std::string message = readPlayer(programDir, slot, name, folder, player);
        !message.empty()) {
        return message;
    }
    std::vector<drill::LapCertificate> laps = drill::lapCertificates(folder, player);
    // A lap above zero keeps only that lap's certificate. Asking for lap 3 from a player with two
    // laps empties the list, and the no-certificate message is returned.
    if (lap > 0) {
        std::erase_if(laps, [lap](const drill::LapCertificate &c) { return c.lap != lap; });
    }
    if (laps.empty()) {
        return "まだ しまを １しゅう していないので、しょうじょうは ありません。";
    }
    // The island picture is read only when saveChosen calls the callback, each time it does.
    return saveChosen([&] { return certificatesPdf(laps, islandPicture(programDir)); }, programDir,
                      QStringLiteral("しょうじょうを ほぞん"),
                      q(laps.front().name) + QStringLiteral("_しょうじょう.pdf"), ask, tell);
}

} // namespace qtprints
