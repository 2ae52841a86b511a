// kiroku: the record-submission tool. Wiring only: the Qt backend, the
// runtime, the tool's state and its two screens.

#include "forms/application.h"
#include "forms/clock.h"
#include "forms/random.h"
#include "kiroku/core/tool_screens.h"
#include "kiroku/core/tool_start_up.h"
#include "kiroku/core/tool_state.h"
#include "platform/directories.h"
#include "qtforms/automation_reader.h"
#include "qtforms/program.h"
#include "qtforms/qt_host.h"
#include "qtforms/single_instance.h"
#include "qtforms/widgets.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    const qtforms::CommandLine line = qtforms::parseCommandLine(argc, argv);
    if (line.showVersion) {
        std::printf("kiroku %s\n", NUMARO_VERSION_TEXT);
        return 0;
    }
    // A parse error prints the error, then the usage to standard error, and exits with 2; a plain
    // help request prints the usage to standard output and exits with 0.
    if (line.showHelp || !line.error.empty()) {
        if (!line.error.empty()) {
            std::fprintf(stderr, "kiroku: %s\n\n", line.error.c_str());
        }
        std::fputs(qtforms::usageText("kiroku",
                                      "Writes the submission files of a player's records "
                                      "(カズリン・ヌマロ).")
                       .c_str(),
                   line.error.empty() ? stdout : stderr);
        return line.error.empty() ? 0 : 2;
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName("kiroku");
    qtforms::installFontSubstitutions();

    qtforms::QtHost host;
    forms::SystemClock clock;
    // Seeded from the wall-clock second, so two starts within the same second draw the same
    // sequence.
    forms::MersenneRandom random(static_cast<std::uint64_t>(std::time(nullptr)));
    forms::Application app(host, clock, random);
    host.attach(app);

    qtforms::SingleInstance single("kiroku");
    kiroku::ToolState state;
    kiroku::ToolScreens screens(app, state);

    kiroku::ToolStartUpServices services;
    // Start-up calls this first; a false claim makes it return false before anything is read or
    // written.
    services.isOnlyCopy = [&single] { return single.claim(); };
    // A program directory given on the command line replaces the executable's own directory.
    services.executableDir = line.programDir ? *line.programDir : platform::executableDirectory();
    services.windowsDir = platform::windowsDirectory(false);
    services.showSelection = [&screens] { screens.showSelection(); };

    bool started = false;
    // Start-up runs inside the application's dispatch and can call end when no product is
    // installed, so both its result and hasEnded decide whether the event loop is entered.
    app.dispatch([&] { started = kiroku::toolStartUp(state, app, services); });
    if (!started || app.hasEnded()) {
        return 0;
    }
    // A second copy hands over to this one: its window comes to the front.
    QObject::connect(&single, &qtforms::SingleInstance::raiseRequested, &host,
                     &qtforms::QtHost::raiseActiveWindow);
    if (qtforms::AutomationReader::enabledByEnvironment()) {
        new qtforms::AutomationReader(host);
    }
    // Once the first window appears, a zero-delay timer posts the exit, so the loop finishes
    // handling the show before exec returns 0.
    if (line.quitWhenShown) {
        QObject::connect(&host, &qtforms::QtHost::firstWindowShown, &qapp,
                         [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
    }
    host.sync();
    return QApplication::exec();
}
