#include "qtforms/program.h"

#include "forms/application.h"
#include "forms/clock.h"
#include "forms/random.h"
#include "forms/text_utils.h"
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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace qtforms {

namespace {

using forms::looksLikeOption;

// Reads the shared options out of the arguments, offering the other places
// to the program's own options.
class SharedOptions
{
public:
    SharedOptions(std::vector<std::string> arguments, ProgramOptions *own)
        : m_arguments(std::move(arguments))
        , m_own(own)
    { }

    CommandLine read()
    {
        for (std::size_t at = 0; at < m_arguments.size();) {
            const std::size_t taken = readShared(at);
            if (taken > 0) {
                at += taken;
                continue;
            }
            const std::size_t own = m_own ? m_own->read(m_arguments, at) : 0;
            if (own > 0) {
                at += own;
                continue;
            }
            const std::string &argument = m_arguments[at];
            // After a value, a word is most likely the rest of that value.
            const bool afterValue = at > 0 && !looksLikeOption(m_arguments[at - 1]);
            refuse(looksLikeOption(argument) ? "unknown option " + argument
                                             : "unexpected argument \"" + argument + "\""
                           + (afterValue ? " (a value with spaces goes in quotes)" : ""));
            ++at;
        }
        if (m_line.error.empty() && m_own) {
            m_line.error = m_own->error();
        }
        return m_line;
    }

private:
    void refuse(const std::string &error)
    {
        if (m_line.error.empty()) {
            m_line.error = error;
        }
    }

    // Marks a shared option as given; refused the second time.
    void given(const std::string &name)
    {
        if (!m_given.insert(name).second) {
            refuse(name + " is given twice");
        }
    }

    // The value of the option at `at` ("--name VALUE" or "--name=VALUE"):
    // how many arguments it took; value is empty when it has none.
    std::size_t valueOf(const std::string &name, std::size_t at, std::string &value)
    {
        const std::string &argument = m_arguments[at];
        if (argument.size() > name.size()) {
            value = argument.substr(name.size() + 1);
            return 1;
        }
        if (at + 1 < m_arguments.size() && !looksLikeOption(m_arguments[at + 1])) {
            value = m_arguments[at + 1];
            return 2;
        }
        if (at + 1 < m_arguments.size()) {
            // The next option is read in its own right.
            refuse(name + " needs a value, not the option " + m_arguments[at + 1]);
        }
        value.clear();
        return 1;
    }

    // Reads a shared option at `at`: how many arguments it took, 0 when it
    // is none.
    std::size_t readShared(std::size_t at)
    {
        const std::string &argument = m_arguments[at];
        const auto is = [&argument](const char *name) {
            const std::string option = name;
            return argument == option || argument.rfind(option + "=", 0) == 0;
        };
        const auto flag = [&](const char *name) {
            given(name);
            if (argument.find('=') != std::string::npos) {
                refuse(std::string(name) + " takes no value");
            }
            return std::size_t {1};
        };
        if (is("--version") || argument == "-v") {
            m_line.showVersion = true;
            return flag("--version");
        }
        if (is("--help") || argument == "-h") {
            m_line.showHelp = true;
            return flag("--help");
        }
        if (is("--quit-when-shown")) {
            m_line.quitWhenShown = true;
            return flag("--quit-when-shown");
        }
        std::string value;
        if (is("--program-dir")) {
            given("--program-dir");
            const std::size_t taken = valueOf("--program-dir", at, value);
            if (value.empty()) {
                refuse("--program-dir needs a value: the program folder");
            }
            m_line.programDir = value;
            return taken;
        }
        if (is("--zoom")) {
            given("--zoom");
            const std::size_t taken = valueOf("--zoom", at, value);
            m_line.zoom = zoom::parse(value);
            if (!m_line.zoom) {
                refuse(value.empty() ? "--zoom needs a value: 100, 150 or 200"
                                     : "--zoom takes 100, 150 or 200, not \"" + value + "\"");
            }
            return taken;
        }
        // Qt's own options of the platform and the style, with their values,
        // are the application's.
        if (argument.rfind("-platform", 0) == 0 || argument.rfind("-style", 0) == 0) {
            if (argument.find('=') != std::string::npos) {
                return 1;
            }
            if (at + 1 < m_arguments.size() && !looksLikeOption(m_arguments[at + 1])) {
                return 2;
            }
            refuse(argument + " needs a value");
            return 1;
        }
        return 0;
    }

    std::vector<std::string> m_arguments;
    ProgramOptions *m_own;
    CommandLine m_line;
    std::set<std::string> m_given;
};

} // namespace

CommandLine parseCommandLine(int argc, char **argv, ProgramOptions *own)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return SharedOptions(std::move(arguments), own).read();
}

std::string programDirectory(const CommandLine &line)
{
    return platform::withoutTrailingSlash(line.programDir ? *line.programDir
                                                          : platform::executableDirectory());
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
                 SingleInstance &single, platform::FolderLock &lock)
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
                               const std::string &folder, const std::string &foreign)
{
    std::string text;
    if (!foreign.empty()) {
        text = "このフォルダは、ヌマロ３でも記録送付でもないプログラム（" + foreign
            + "）がロックしています。\r\n"
              "そのプログラムを終わってから、もう一度始めてください。";
    } else if (holder == self) {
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
    using State = platform::FolderLock::State;
    if (m_lock.state() == State::HeldElsewhere && m_lock.foreignHolder().empty()
        && (m_lock.otherHolder().empty() || m_lock.otherHolder() == m_name)) {
        // A copy of this program, or one that cannot be told: when it
        // answers, it comes to the front and this copy ends without a word.
        // One that does not answer may be ending (killed, its lock going
        // with it) or starting (its socket not made yet): wait for either.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        Clock::time_point nextAsk = Clock::now();
        while (m_lock.state() == State::HeldElsewhere && Clock::now() < deadline) {
            if (Clock::now() >= nextAsk) {
                if (m_single.askRunningCopy()) {
                    return false;
                }
                nextAsk = Clock::now() + std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            m_lock.acquire(executableDir(), m_name);
        }
    }
    switch (m_lock.state()) {
    case State::Held:
        m_single.listen();
        return true;
    case State::HeldElsewhere:
        std::fprintf(stderr, "%s: the folder %s is in use by %s\n", m_name, executableDir().c_str(),
                     !m_lock.foreignHolder().empty()    ? m_lock.foreignHolder().c_str()
                         : m_lock.otherHolder().empty() ? "another copy"
                                                        : m_lock.otherHolder().c_str());
        m_app.messageBox(folderTakenMessage(m_name, m_lock.otherHolder(), executableDir(),
                                            m_lock.foreignHolder()),
                         forms::MsgButtons::Ok, messageTitle);
        return false;
    case State::NotTried:
    case State::Unavailable:
        break;
    }
    return m_single.claim();
}

std::string Program::folderLockProblem() const
{
    if (m_lock.state() != platform::FolderLock::State::Unavailable) {
        return {};
    }
    std::fprintf(stderr, "%s: the folder %s cannot be locked (%s): nothing is written there\n",
                 m_name, executableDir().c_str(), m_lock.path().c_str());
    return m_lock.unavailableLine();
}

std::string Program::executableDir() const
{
    return programDirectory(m_line);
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

std::string launcherProblemMessage(const std::string &program, const std::string &folder,
                                   const std::string &detail)
{
    // The launcher's words are the system's, in one line and of a sensible
    // length.
    std::string words = detail.substr(0, 500);
    for (char &c : words) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return "記録を入れるフォルダを作れなかったので、" + displayName(program)
        + "を始められません。\r\n" + folder + "\r\n" + words;
}

namespace {

int showLauncherProblem(int argc, char **argv, const char *name, const std::string &folder,
                        const std::string &detail)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(name);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    QtHost host;
    forms::SystemClock clock;
    forms::MersenneRandom random(1);
    forms::Application app(host, clock, random);
    host.attach(app);
    if (AutomationReader::enabledByEnvironment()) {
        new AutomationReader(host);
    }
    app.dispatch([&] {
        app.messageBox(launcherProblemMessage(name, folder, detail), forms::MsgButtons::Ok,
                       displayName(name));
    });
    return 1;
}

} // namespace

int runProgram(int argc, char **argv, const char *name, const char *version,
               const std::string &summary, const std::function<int(Program &)> &start,
               const std::vector<std::string> &picturesAhead, ProgramOptions *own,
               const std::string &ownUsage)
{
    const CommandLine line = parseCommandLine(argc, argv, own);
    if (line.showVersion && line.error.empty()) {
        std::printf("%s %s\n", name, version);
        return 0;
    }
    if (line.showHelp || !line.error.empty()) {
        if (!line.error.empty()) {
            std::fprintf(stderr, "%s: %s\n\n", name, line.error.c_str());
        }
        std::fputs(usageText(name, summary, own ? ownUsage : std::string()).c_str(),
                   line.error.empty() ? stdout : stderr);
        return line.error.empty() ? 0 : 2;
    }
    const std::string dir = programDirectory(line);
    // The launcher could not make the user's program folder: said in a
    // window (a program started from a menu has nobody reading its standard
    // error), and the program ends.
    const char *launcherProblem = std::getenv(launcherProblemVariable);
    if (launcherProblem && *launcherProblem) {
        std::fprintf(stderr, "%s: the program folder %s could not be made: %s\n", name, dir.c_str(),
                     launcherProblem);
        if (own && own->runsAlone()) {
            return 2;
        }
        return showLauncherProblem(argc, argv, name, dir, launcherProblem);
    }
    // A program folder that is not there holds nothing to read and no place
    // for the lock: nothing would be what the adult meant.
    if (line.programDir) {
        struct stat st = {};
        const bool there = ::stat(dir.c_str(), &st) == 0;
        if (!there || !S_ISDIR(st.st_mode)) {
            std::fprintf(stderr, "%s: the program folder %s %s (--program-dir)\n", name,
                         dir.c_str(), there ? "is not a folder" : "does not exist");
            return 2;
        }
    }
    if (own && own->runsAlone()) {
        // Printing writes nothing into the program folder and takes no lock:
        // no settings written, no window.
        return own->run(line, argc, argv);
    }

    // The program folder is this copy's before anything in it is read,
    // written or removed (until the end of main, where the lock goes).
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
