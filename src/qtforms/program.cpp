#include "qtforms/program.h"

#include "forms/application.h"
#include "forms/clock.h"
#include "forms/random.h"
#include "platform/directories.h"
#include "platform/file_ops.h"
#include "platform/folder_lock.h"
#include "qtforms/automation_reader.h"
#include "qtforms/qt_host.h"
#include "qtforms/single_instance.h"
#include "qtforms/widgets.h"
#include "qtforms/zoom.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>
#include <utility>

namespace qtforms {

namespace {

// An option with a value, as "--name VALUE" or "--name=VALUE". Returns
// whether arg is that option; the value is empty when it is missing.
bool valueOption(const char *name, const std::string &arg, int argc, char **argv, int &i,
                 std::optional<std::string> &value, std::string &error)
{
    const std::string option = name;
    if (arg == option) {
        value = i + 1 < argc ? std::string(argv[++i]) : std::string();
        if (value->empty()) {
            error = option + " needs a value";
        }
        return true;
    }
    if (arg.rfind(option + "=", 0) == 0) {
        value = arg.substr(option.size() + 1);
        if (value->empty()) {
            error = option + " needs a value";
        }
        return true;
    }
    return false;
}

} // namespace

CommandLine parseCommandLine(int argc, char **argv)
{
    CommandLine line;
    std::string valueError;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (valueOption("--worksheet", arg, argc, argv, i, line.worksheetTopic, valueError)
            || valueOption("--count", arg, argc, argv, i, line.worksheetCount, valueError)
            || valueOption("--seed", arg, argc, argv, i, line.worksheetSeed, valueError)
            || valueOption("--report", arg, argc, argv, i, line.report, valueError)
            || valueOption("--certificate", arg, argc, argv, i, line.certificate, valueError)
            || valueOption("--lap", arg, argc, argv, i, line.lap, valueError)
            || valueOption("--output", arg, argc, argv, i, line.output, valueError)) {
            continue;
        }
        if (arg == "--no-answers") {
            line.noAnswers = true;
        } else if (arg == "--version" || arg == "-v") {
            line.showVersion = true;
        } else if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
        } else if (arg == "--quit-when-shown") {
            line.quitWhenShown = true;
        } else if (arg == "--program-dir" && i + 1 < argc) {
            line.programDir = argv[++i];
        } else if (arg.rfind("--program-dir=", 0) == 0) {
            line.programDir = arg.substr(std::strlen("--program-dir="));
        } else if (arg == "--zoom" || arg.rfind("--zoom=", 0) == 0) {
            std::string value;
            if (arg != "--zoom") {
                value = arg.substr(std::strlen("--zoom="));
            } else if (i + 1 < argc) {
                value = argv[++i];
            }
            line.zoom = zoom::parse(value);
            if (!line.zoom) {
                line.error = value.empty() ? "--zoom needs a value: 100, 150 or 200"
                                           : "--zoom takes 100, 150 or 200, not \"" + value + "\"";
            }
        } else if (arg.rfind("-", 0) == 0 && arg.rfind("-platform", 0) != 0
                   && arg.rfind("-style", 0) != 0) {
            line.error = "unknown option " + arg;
        }
    }
    if (line.error.empty()) {
        line.error = valueError;
    }
    const int printings = static_cast<int>(line.worksheetTopic.has_value())
        + static_cast<int>(line.report.has_value())
        + static_cast<int>(line.certificate.has_value());
    if (line.error.empty() && printings > 1) {
        line.error = "--worksheet, --report and --certificate print one at a time";
    }
    if (line.error.empty()) {
        // Each option of printing with the print it belongs to.
        const std::tuple<bool, bool, const char *, const char *> belonging[] = {
            {line.worksheetCount.has_value(), line.worksheetTopic.has_value(), "--count",
             "--worksheet"},
            {line.worksheetSeed.has_value(), line.worksheetTopic.has_value(), "--seed",
             "--worksheet"},
            {line.noAnswers, line.worksheetTopic.has_value(), "--no-answers", "--worksheet"},
            {line.lap.has_value(), line.certificate.has_value(), "--lap", "--certificate"},
            {line.output.has_value(), printings > 0, "--output",
             "--worksheet, --report or --certificate"},
        };
        for (const auto &[given, owner, option, owners] : belonging) {
            if (given && !owner) {
                line.error = std::string(option) + " belongs to " + owners;
                break;
            }
        }
    }
    if (line.error.empty() && printings > 0 && !line.output) {
        line.error = std::string(printOption(line)) + " needs --output FILE.pdf";
    }
    return line;
}

const char *printOption(const CommandLine &line)
{
    if (line.worksheetTopic) {
        return "--worksheet";
    }
    if (line.report) {
        return "--report";
    }
    if (line.certificate) {
        return "--certificate";
    }
    return nullptr;
}

void useOffscreenWithoutDisplay()
{
    const auto unset = [](const char *name) {
        const char *value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

std::string usageText(const std::string &program, const std::string &summary,
                      const std::string &printOptions)
{
    return "Usage: " + program + " [options]\n" + summary
        + "\n\n"
          "Options:\n"
          "  --program-dir DIR   take the data, picture, sound and help files from DIR\n"
          "                      instead of the directory of the executable\n"
          "  --zoom 100|150|200  draw the windows at this size (per cent) for this run;\n"
          "                      otherwise the size kept in NUMARO.DAT (key WindowZoom,\n"
          "                      set with Ctrl++, Ctrl+- and Ctrl+0) or, when none is\n"
          "                      kept, the largest that fits the screen\n"
          "  --version           print the version and exit\n"
          "  --help              print this help and exit\n"
        + printOptions
        + "\n"
          "Environment:\n"
          "  NUMARO_WINDOWS_DIR  directory of the settings file NUMARO.DAT\n"
          "                      (default: $XDG_CONFIG_HOME/numaro3, or ~/.config/numaro3)\n"
          "  FORMS_AUTOMATION=1  read automation commands from standard input\n";
}

Program::Program(const char *name, const CommandLine &line, QtHost &host, forms::Application &app,
                 SingleInstance &single, const platform::FolderLock &lock)
    : m_name(name)
    , m_line(line)
    , m_host(host)
    , m_app(app)
    , m_single(single)
    , m_lock(lock)
{ }

namespace {

std::string displayName(const std::string &program)
{
    if (program == "numaro3") {
        return "ヌマロ３";
    }
    if (program == "kiroku") {
        return "カズリン記録送付";
    }
    return program;
}

} // namespace

std::string folderTakenMessage(const std::string &self, const std::string &holder,
                               const std::string &folder)
{
    std::string text;
    if (holder == self) {
        text = displayName(self) + "は、このフォルダで、もう動いています。\r\n"
            + "動いている方を終わってから、もう一度始めてください。";
    } else if (!holder.empty()) {
        text = displayName(holder) + "が、このフォルダを使っています。\r\n" + displayName(holder)
            + "を終わってから、もう一度始めてください。";
    } else {
        text = "ほかのヌマロ３か記録送付が、このフォルダを使っています。\r\n"
               "それを終わってから、もう一度始めてください。";
    }
    return text + "\r\n" + folder;
}

bool Program::claimOnlyCopy(const std::string &messageTitle) const
{
    switch (m_lock.state()) {
    case platform::FolderLock::State::Held:
        m_single.listen();
        return true;
    case platform::FolderLock::State::HeldElsewhere:
        if (m_lock.otherHolder() != m_name && !m_lock.otherHolder().empty()) {
            // The other program: this one has no window there to raise.
        } else if (m_single.askRunningCopy()) {
            return false;
        }
        std::fprintf(stderr, "%s: the folder %s is in use by %s\n", m_name, executableDir().c_str(),
                     m_lock.otherHolder().empty() ? "another copy" : m_lock.otherHolder().c_str());
        m_app.messageBox(folderTakenMessage(m_name, m_lock.otherHolder(), executableDir()),
                         forms::MsgButtons::Ok, messageTitle);
        return false;
    case platform::FolderLock::State::NotTried:
    case platform::FolderLock::State::Unavailable:
        break;
    }
    return m_single.claim();
}

std::string Program::executableDir() const
{
    return m_line.programDir ? *m_line.programDir : platform::executableDirectory();
}

std::string Program::windowsDir() const
{
    return platform::windowsDirectory(false);
}

int Program::run(const std::function<bool()> &startUp)
{
    // The automation channel listens from the first event on: a message box
    // that the start shows (before any window) is seen and answered through
    // it like any other.
    if (AutomationReader::enabledByEnvironment()) {
        new AutomationReader(m_host);
    }
    bool started = false;
    m_app.dispatch([&] { started = startUp(); });
    if (!started || m_app.hasEnded()) {
        return 0;
    }
    // A second copy hands over to this one: its window comes to the front.
    QObject::connect(&m_single, &SingleInstance::raiseRequested, &m_host,
                     &QtHost::raiseActiveWindow);
    if (m_line.quitWhenShown) {
        QObject::connect(&m_host, &QtHost::firstWindowShown, qApp,
                         [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
    }
    m_host.sync();
    return QApplication::exec();
}

int runProgram(int argc, char **argv, const char *name, const char *version,
               const std::string &summary, const std::function<int(Program &)> &start,
               const std::vector<std::string> &picturesAhead, const PrintCommand &print,
               const std::string &printOptions)
{
    CommandLine line = parseCommandLine(argc, argv);
    if (printOption(line) && !print && line.error.empty()) {
        line.error = std::string("unknown option ") + printOption(line);
    }
    if (line.showVersion) {
        std::printf("%s %s\n", name, version);
        return 0;
    }
    if (line.showHelp || !line.error.empty()) {
        if (!line.error.empty()) {
            std::fprintf(stderr, "%s: %s\n\n", name, line.error.c_str());
        }
        std::fputs(usageText(name, summary, print ? printOptions : std::string()).c_str(),
                   line.error.empty() ? stdout : stderr);
        return line.error.empty() ? 0 : 2;
    }
    if (printOption(line)) {
        // Printing writes nothing into the program folder and takes no lock:
        // no settings written, no window.
        return print(line, argc, argv);
    }

    // The program folder is this copy's before anything in it is read,
    // written or removed (until the end of main, where the lock goes).
    const std::string dir = platform::withoutTrailingSlash(
        line.programDir ? *line.programDir : platform::executableDirectory());
    platform::FolderLock lock;
    lock.acquire(dir, name);

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(name);
    // The program ends through its own end only (the drill program saves its
    // player file on that path); no window closing, the last one included,
    // ends it behind its back.
    QApplication::setQuitOnLastWindowClosed(false);

    // The zoom before the first window: --zoom, else the kept one, else
    // what suits the screen.
    const std::string settingsDir = platform::windowsDirectory(false);
    const std::string stored = line.zoom ? std::string() : zoom::readStored(settingsDir);
    QSize available;
    qreal devicePixelRatio = 1.0;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        available = screen->availableGeometry().size();
        devicePixelRatio = screen->devicePixelRatio();
    }
    const int zoomPercent = zoom::choose(line.zoom, stored, available);
    // The first window's pictures are read while the fonts and the screens
    // are set up, once the folder is this copy's; not by a copy that is about
    // to end. The scope waits for the reading before the application goes.
    ReadAheadScope readingAhead;
    if (!picturesAhead.empty() && lock.state() != platform::FolderLock::State::HeldElsewhere) {
        // Named as the screens name them, so that the window finds them.
        std::vector<std::string> paths;
        for (const std::string &file : picturesAhead) {
            paths.push_back(platform::joinPath(dir, file));
        }
        readPicturesAhead(paths, zoomPercent, devicePixelRatio);
    }
    installFontSubstitutions();

    QtHost host;
    host.setZoom(zoomPercent);
    host.setZoomStore([settingsDir](int percent) {
        if (!zoom::store(settingsDir, percent)) {
            qWarning("the window size could not be kept in %s/%s", settingsDir.c_str(),
                     zoom::profileFile);
        }
    });
    forms::SystemClock clock;
    forms::MersenneRandom random(static_cast<std::uint64_t>(std::time(nullptr)));
    forms::Application app(host, clock, random);
    host.attach(app);

    SingleInstance single(name, QString::fromStdString(dir));
    Program program(name, line, host, app, single, lock);
    return start(program);
}

} // namespace qtforms
