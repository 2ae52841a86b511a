// numaro3: the drill program. Wiring only: the Qt backend, the runtime, the
// program's state and its screens.

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "forms/application.h"
#include "forms/clock.h"
#include "forms/random.h"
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
    // Version and help are handled here, before any Qt object exists.
    const qtforms::CommandLine line = qtforms::parseCommandLine(argc, argv);
    if (line.showVersion) {
        std::printf("numaro3 %s\n", NUMARO_VERSION_TEXT);
        return 0;
    }
    // Help alone prints usage to stdout and exits with 0. A parse error prints the message and
    // usage to stderr and exits with 2.
    if (line.showHelp || !line.error.empty()) {
        if (!line.error.empty()) {
            std::fprintf(stderr, "numaro3: %s\n\n", line.error.c_str());
        }
        std::fputs(
            qtforms::usageText("numaro3", "Arithmetic drills for the third school year (ヌマロ３).")
                .c_str(),
            line.error.empty() ? stdout : stderr);
        return line.error.empty() ? 0 : 2;
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName("numaro3");
    qtforms::installFontSubstitutions();

    qtforms::QtHost host;
    forms::SystemClock clock;
    // Seeded from the current time in seconds, so separate runs draw different problems.
    forms::MersenneRandom random(static_cast<std::uint64_t>(std::time(nullptr)));
    forms::Application app(host, clock, random);
    host.attach(app);

    qtforms::SingleInstance single("numaro3");
    drill::AppState state;
    drill::Screens screens(app, state);

    drill::StartUpServices services;
    // Claiming the single instance is deferred to startUp, which calls this when it needs to know.
    services.isOnlyCopy = [&single] { return single.claim(); };
    // A program directory given on the command line overrides the executable's own directory.
    services.executableDir = line.programDir ? *line.programDir : platform::executableDirectory();
    services.windowsDir = platform::windowsDirectory(false);
    services.showMainMenu = [&screens] { screens.showMenu(); };

    bool started = false;
    // startUp runs through the application's dispatch. If it fails or ends the application, main
    // returns before the event loop starts.
    app.dispatch([&] { started = drill::startUp(state, app, services); });
    if (!started || app.hasEnded()) {
        return 0;
    }
    QObject::connect(&single, &qtforms::SingleInstance::raiseRequested, &host,
                     &qtforms::QtHost::raiseActiveWindow);
    if (qtforms::AutomationReader::enabledByEnvironment()) {
        // The automation reader is only created when the environment enables it.
        new qtforms::AutomationReader(host);
    }
    if (line.quitWhenShown) {
        // The exit is queued with a zero-delay timer, so it runs on a later turn of the event loop
        // after the first window is shown.
        QObject::connect(&host, &qtforms::QtHost::firstWindowShown, &qapp,
                         [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
    }
    host.sync();
    return QApplication::exec();
}
