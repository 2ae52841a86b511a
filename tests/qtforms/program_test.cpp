// End to end: the real numaro3 (and a small probe program) started as a
// child process with the automation channel on, driven line by line.

#include "qt_test_support.h"

#include "qtforms/program.h"
#include "qtforms/single_instance.h"
#include "qtforms/zoom.h"
#include "support/temp_dir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <future>

namespace {

// Replies can take a while in a sanitizer build on a busy machine; nothing
// waits this long when all is well.
constexpr int replyTimeoutMs = 30000;

class Program
{
public:
    Program(const QString &executable, const QStringList &arguments,
            const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(executable, arguments);
        EXPECT_TRUE(m_process.waitForStarted(replyTimeoutMs)) << executable.toStdString();
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(replyTimeoutMs);
        }
    }

    // Sends one command and returns its reply: one line, or a listing from
    // "ok" to "end".
    QStringList command(const QString &line)
    {
        m_process.write((line + "\n").toUtf8());
        const bool listing
            = line == "forms" || line.startsWith("controls ") || line.startsWith("grid ");
        QStringList reply;
        for (;;) {
            const QString next = readLine();
            reply << next;
            if (next.isNull() || !listing || reply.front() != "ok" || next == "end") {
                return reply;
            }
        }
    }
    // True when the program ended by itself with exit code 0.
    bool exitsCleanly()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(replyTimeoutMs)
            && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    QProcess &process() { return m_process; }

private:
    // A null string when no line came in time.
    QString readLine()
    {
        QDeadlineTimer deadline(replyTimeoutMs);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
                return QString();
            }
            m_process.waitForReadyRead(
                static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        }
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    QProcess m_process;
};

bool isEmptyDirectory(const std::string &path)
{
    return std::filesystem::is_empty(path);
}

class ProgramTest : public testing::Test
{
protected:
    // Each test has its own temporary directory for the single-instance
    // socket, so that tests running side by side do not see each other.
    QProcessEnvironment environment(const testsupport::TempDir &settingsDir) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("FORMS_AUTOMATION", "1");
        env.insert("NUMARO_WINDOWS_DIR", QString::fromStdString(settingsDir.path()));
        env.insert("TMPDIR", QString::fromStdString(socketDir.path()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(socketDir.path()));
        return env;
    }
    std::unique_ptr<Program> startNumaro(const testsupport::TempDir &dir,
                                         const testsupport::TempDir &settingsDir)
    {
        return std::make_unique<Program>(
            NUMARO3_PATH, QStringList {"--program-dir", QString::fromStdString(dir.path())},
            environment(settingsDir));
    }
    // Where the copy on programDir listens: named after the program, the
    // user and the folder.
    std::string socketPath() const
    {
        qtforms::SingleInstance single("numaro3", QString::fromStdString(programDir.path()));
        return socketDir.file(single.serverName().toStdString());
    }

    testsupport::TempDir socketDir;
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(ProgramTest, AutomationDrivesTheRealProgramToItsEnd)
{
    auto numaro = startNumaro(programDir, windowsDir);
    EXPECT_EQ(numaro->command("forms"), QStringList({"ok", "frmMenu\tvisible", "end"}));

    const QStringList controls = numaro->command("controls frmMenu");
    ASSERT_GE(controls.size(), 2);
    EXPECT_EQ(controls.front(), "ok");
    EXPECT_EQ(controls.back(), "end");
    EXPECT_FALSE(controls.filter(QRegularExpression("^lblTitle\tlabel\t1\t1\t.+")).isEmpty())
        << controls.join('|').toStdString();

    EXPECT_EQ(numaro->command("msgbox"), QStringList {"ok none"});

    const std::string shot = qttest::screenshotPath("menu.png");
    std::filesystem::remove(shot);
    EXPECT_EQ(numaro->command(QString::fromStdString("screenshot frmMenu " + shot)),
              QStringList {"ok"});
    EXPECT_EQ(QImage(QString::fromStdString(shot)).size(), QSize(648, 488));

    const QStringList missing = numaro->command("click frmMenu cmdNope");
    ASSERT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing.front().startsWith("error ")) << missing.front().toStdString();

    // The player file is written when the program ends: take away the one
    // the start made, and the close box must write it anew.
    std::filesystem::remove(programDir.file("Player3.dat"));
    EXPECT_EQ(numaro->command("close frmMenu"), QStringList {"ok"});
    EXPECT_TRUE(numaro->exitsCleanly());
    EXPECT_TRUE(programDir.exists("Player3.dat"));
}

TEST_F(ProgramTest, EndOfInputChangesNothing)
{
    auto numaro = startNumaro(programDir, windowsDir);
    ASSERT_EQ(numaro->command("forms").value(0), "ok");
    numaro->process().closeWriteChannel();
    // Still running a good while after its input ended.
    EXPECT_FALSE(numaro->process().waitForFinished(1500));
    EXPECT_EQ(numaro->process().state(), QProcess::Running);
}

TEST_F(ProgramTest, SecondCopyEndsAtOnceAndWritesNothing)
{
    auto first = startNumaro(programDir, windowsDir);
    ASSERT_EQ(first->command("forms").value(0), "ok");
    // Every file of the folder with its bytes, in name order.
    const auto listing = [this] {
        std::vector<std::string> files;
        for (const auto &entry : std::filesystem::directory_iterator(programDir.path())) {
            const std::string name = entry.path().filename().string();
            files.push_back(name + "=" + programDir.read(name));
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> files = listing();

    // A second copy on the same folder asks the first to come to the front
    // and ends without a word.
    testsupport::TempDir secondWindowsDir;
    Program second(NUMARO3_PATH, {"--program-dir", QString::fromStdString(programDir.path())},
                   environment(secondWindowsDir));
    ASSERT_TRUE(second.process().waitForFinished(replyTimeoutMs));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_TRUE(second.process().readAllStandardOutput().isEmpty());
    EXPECT_TRUE(isEmptyDirectory(secondWindowsDir.path()));
    EXPECT_EQ(listing(), files);

    // The first copy was asked to come to the front and runs on.
    EXPECT_EQ(first->command("forms"), QStringList({"ok", "frmMenu\tvisible", "end"}));

    // A copy on a folder of its own is another installation: it runs beside.
    testsupport::TempDir otherDir;
    testsupport::TempDir otherWindowsDir;
    Program other(NUMARO3_PATH, {"--program-dir", QString::fromStdString(otherDir.path())},
                  environment(otherWindowsDir));
    EXPECT_EQ(other.command("forms"), QStringList({"ok", "frmMenu\tvisible", "end"}));
    EXPECT_EQ(other.command("close frmMenu"), QStringList {"ok"});
    EXPECT_TRUE(other.exitsCleanly());

    EXPECT_EQ(first->command("close frmMenu"), QStringList {"ok"});
    EXPECT_TRUE(first->exitsCleanly());
}

// A socket file nobody listens on, as a copy that crashed leaves behind.
void leaveStaleSocket(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

TEST_F(ProgramTest, StaleSocketDoesNotBlockTheStart)
{
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "first copy killed" : "socket file left behind");
        if (crash) {
            auto first = startNumaro(programDir, windowsDir);
            ASSERT_EQ(first->command("forms").value(0), "ok");
            first->process().kill();
            ASSERT_TRUE(first->process().waitForFinished(replyTimeoutMs));
        } else {
            leaveStaleSocket(socketPath());
        }
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(socketPath())));

        auto numaro = startNumaro(programDir, windowsDir);
        EXPECT_EQ(numaro->command("forms"), QStringList({"ok", "frmMenu\tvisible", "end"}));
        EXPECT_EQ(numaro->command("close frmMenu"), QStringList {"ok"});
        EXPECT_TRUE(numaro->exitsCleanly());
    }
}

TEST_F(ProgramTest, ClickWhoseHandlerOpensABoxRepliesAtOnceAndTheBoxIsAnswered)
{
    const struct
    {
        const char *answer;
        const char *shown;
    } cases[] = {{"yes", "はい"}, {"no", "いいえ"}};
    Program probe(PROBE_PATH, {}, environment(windowsDir));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The reply comes while the handler waits in its box.
        EXPECT_EQ(probe.command("click frmProbe cmdAsk"), QStringList {"ok"});
        EXPECT_EQ(probe.command("msgbox"),
                  QStringList {"ok\tヌマロ３\tつづけますか？\\nはい か いいえ"});
        EXPECT_TRUE(probe.command("click frmProbe cmdAsk").value(0).startsWith("error "));
        EXPECT_EQ(probe.command(QString("answer ") + c.answer), QStringList {"ok"});
        EXPECT_EQ(probe.command("msgbox"), QStringList {"ok none"});
        EXPECT_TRUE(probe.command("controls frmProbe")
                        .contains(QString("lblAnswer\tlabel\t1\t1\t") + c.shown));
    }
    EXPECT_EQ(probe.command("close frmProbe"), QStringList {"ok"});
    EXPECT_TRUE(probe.exitsCleanly());
}

TEST_F(ProgramTest, ZoomComesFromTheCommandLineElseTheSettingsFileElseTheScreen)
{
    QSize available;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        available = screen->availableGeometry().size();
    }
    const int automatic = qtforms::zoom::automatic(available);
    const struct
    {
        const char *name;
        QStringList arguments;
        const char *stored; // the line in NUMARO.DAT, or none
        int zoom;
    } cases[] = {
        {"kept", {}, "WindowZoom=150", 150},
        {"--zoom before the kept one", {"--zoom", "200"}, "WindowZoom=150", 200},
        {"--zoom=", {"--zoom=150"}, nullptr, 150},
        {"a hand-edited value that is no zoom", {}, "WindowZoom=big", automatic},
        {"none kept", {}, nullptr, automatic},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir settings;
        const std::string profile
            = std::string("[Numaro3]\r\nLimitTime3=20\r\n") + (c.stored ? c.stored : "") + "\r\n";
        settings.write("NUMARO.DAT", profile);
        Program numaro(NUMARO3_PATH,
                       QStringList {"--program-dir", QString::fromStdString(programDir.path())}
                           + c.arguments,
                       environment(settings));
        const std::string shot = settings.file("menu.png");
        EXPECT_EQ(numaro.command(QString::fromStdString("screenshot frmMenu " + shot)),
                  QStringList {"ok"});
        const int z = c.zoom;
        EXPECT_EQ(QImage(QString::fromStdString(shot)).size(), QSize(648 * z / 100, 488 * z / 100));
        EXPECT_EQ(numaro.command("close frmMenu"), QStringList {"ok"});
        EXPECT_TRUE(numaro.exitsCleanly());
        // Starting at a zoom is not choosing one: the file is as it was.
        EXPECT_EQ(settings.read("NUMARO.DAT"), profile);
    }
}

TEST_F(ProgramTest, ZoomOptionWithoutAZoomIsRefusedWithAClearMessage)
{
    for (const QStringList &arguments :
         {QStringList {"--zoom", "120"}, QStringList {"--zoom=big"}, QStringList {"--zoom"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        Program numaro(NUMARO3_PATH, arguments, environment(windowsDir));
        ASSERT_TRUE(numaro.process().waitForFinished(replyTimeoutMs));
        EXPECT_EQ(numaro.process().exitCode(), 2);
        const QString error = QString::fromUtf8(numaro.process().readAllStandardError());
        EXPECT_TRUE(error.startsWith("numaro3: --zoom ")) << error.toStdString();
        EXPECT_TRUE(error.contains("100, 150 or 200")) << error.toStdString();
        EXPECT_TRUE(error.contains("--zoom 100|150|200")) << error.toStdString();
    }
    EXPECT_TRUE(isEmptyDirectory(windowsDir.path()));
}

// What neither program takes is refused at once with a clear message and
// status 2: a word that is no option (a name with a space not in quotes),
// an option given twice, an option whose value is another option, an empty
// program folder, a program folder that is not there. Nothing is written:
// not in the program folder, the settings folder or the folder the program
// was started from (an empty --program-dir once took the lock there).
TEST_F(ProgramTest, WhatTheCommandLineDoesNotTakeIsRefused)
{
    testsupport::TempDir started;
    programDir.write("Player3.dat", "players");
    const QString dir = QString::fromStdString(programDir.path());
    const QString aFile = QString::fromStdString(programDir.file("Player3.dat"));
    const QString missing = QString::fromStdString(programDir.file("no-such-folder"));
    const QString out = QString::fromStdString(started.file("out.pdf"));
    const struct
    {
        const char *program;
        QStringList arguments;
        QString message;
    } cases[] = {
        {NUMARO3_PATH,
         {"--program-dir", dir, "--report", "山田", "太郎", "--output", out},
         "unexpected argument \"太郎\" (a value with spaces goes in quotes)"},
        {NUMARO3_PATH, {"--zoom", "150", "--zoom=200"}, "--zoom is given twice"},
        {NUMARO3_PATH,
         {"--program-dir", dir, "--worksheet", "5", "--output", out, "--output", out},
         "--output is given twice"},
        {NUMARO3_PATH,
         {"--program-dir", dir, "--worksheet", "5", "--output", "--no-answers"},
         "--output needs a value, not the option --no-answers"},
        {NUMARO3_PATH,
         {"--program-dir", "--zoom", "150"},
         "--program-dir needs a value, not the option --zoom"},
        {NUMARO3_PATH, {"--program-dir="}, "--program-dir needs a value"},
        {NUMARO3_PATH,
         {"--program-dir", missing},
         "the program folder " + missing + " does not exist"},
        {NUMARO3_PATH,
         {"--program-dir", missing, "--report", "A", "--output", out},
         "the program folder " + missing + " does not exist"},
        {NUMARO3_PATH,
         {"--program-dir", aFile},
         "the program folder " + aFile + " is not a folder"},
        {NUMARO3_PATH, {"--help=yes"}, "--help takes no value"},
        {KIROKU_PATH, {"--program-dir", dir, "山田"}, "unexpected argument \"山田\""},
        {KIROKU_PATH, {"--program-dir", dir, "--program-dir", dir}, "--program-dir is given twice"},
        {KIROKU_PATH, {"--program-dir="}, "--program-dir needs a value"},
        {KIROKU_PATH,
         {"--program-dir", missing},
         "the program folder " + missing + " does not exist"},
        {KIROKU_PATH,
         {"--program-dir", dir, "--report", "A", "--output", out},
         "unknown option --report"},
    };
    for (const auto &c : cases) {
        const QString name = QFileInfo(c.program).fileName();
        SCOPED_TRACE((name + " " + c.arguments.join(' ')).toStdString());
        QProcess process;
        process.setProcessEnvironment(environment(windowsDir));
        process.setWorkingDirectory(QString::fromStdString(started.path()));
        process.start(c.program, c.arguments);
        ASSERT_TRUE(process.waitForFinished(replyTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(error.startsWith(name + ": " + c.message)) << error.toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(isEmptyDirectory(started.path()));
        EXPECT_TRUE(isEmptyDirectory(windowsDir.path()));
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList {"Player3.dat"});
        EXPECT_EQ(programDir.read("Player3.dat"), "players");
    }
}

// The program's own options get the places the shared ones do not take; a
// value is the very next argument, and Qt's -platform and -style keep
// theirs.
// A launcher that could not make the user's folder hands the failure to the
// program, which says it in a window (a program started from a menu has
// nobody reading its standard error) and ends without touching anything.
TEST_F(ProgramTest, AFolderTheLauncherCouldNotMakeIsSaidInAWindow)
{
    for (const char *executable : {NUMARO3_PATH, KIROKU_PATH}) {
        SCOPED_TRACE(executable);
        QProcessEnvironment env = environment(windowsDir);
        env.insert("NUMARO_LAUNCHER_PROBLEM",
                   "mkdir: cannot create directory '/home/x/.local/share/numaro3': "
                   "Permission denied\n<b>");
        const std::string missing = programDir.file("not-made");
        Program program(executable, {"--program-dir", QString::fromStdString(missing)}, env);
        QStringList box = program.command("msgbox");
        for (int tries = 0; tries < 200 && box == QStringList {"ok none"}; ++tries) {
            QThread::msleep(50);
            box = program.command("msgbox");
        }
        const std::string shown = box.value(0).toStdString();
        EXPECT_NE(shown.find("記録を入れるフォルダを作れなかったので、"), std::string::npos)
            << shown;
        EXPECT_NE(shown.find(missing
                             + "\\nmkdir: cannot create directory "
                               "'/home/x/.local/share/numaro3': Permission denied <b>"),
                  std::string::npos)
            << shown;
        EXPECT_EQ(program.command("answer ok"), QStringList {"ok"});
        program.process().closeWriteChannel();
        ASSERT_TRUE(program.process().waitForFinished(replyTimeoutMs));
        EXPECT_EQ(program.process().exitCode(), 1);
        EXPECT_FALSE(std::filesystem::exists(missing));
        EXPECT_TRUE(isEmptyDirectory(windowsDir.path()));
    }
}

TEST(CommandLine, SharedOptionsAndTheProgramsOwnTakeTheirPlaces)
{
    // A program option --name VALUE, reading its value as the print options
    // do.
    struct Own final : qtforms::ProgramOptions
    {
        std::size_t read(const std::vector<std::string> &arguments, std::size_t at) override
        {
            if (arguments[at] != "--name") {
                return 0;
            }
            if (at + 1 < arguments.size() && arguments[at + 1].rfind("-", 0) != 0) {
                values.push_back(arguments[at + 1]);
                return 2;
            }
            wrong = "--name needs a value";
            return 1;
        }
        std::string error() const override { return wrong; }
        bool runsAlone() const override { return false; }
        int run(const qtforms::CommandLine &, int &, char **) override { return 0; }
        std::vector<std::string> values;
        std::string wrong;
    };
    const struct
    {
        std::vector<const char *> args;
        std::vector<std::string> values;
        std::string programDir;
        std::string error;
    } cases[] = {
        {{"--name", "a", "--program-dir", "/p", "--name", "b"}, {"a", "b"}, "/p", ""},
        {{"-platform", "offscreen", "-style=fusion", "--program-dir=/p"}, {}, "/p", ""},
        {{"--name", "--program-dir", "/p"}, {}, "/p", "--name needs a value"},
        {{"--program-dir", "--name", "x"},
         {"x"},
         "",
         "--program-dir needs a value, not the option --name"},
        {{"-platform"}, {}, "", "-platform needs a value"},
        {{"--name", "a", "b"},
         {"a"},
         "",
         "unexpected argument \"b\" (a value with spaces goes in quotes)"},
        {{"-v", "--version"}, {}, "", "--version is given twice"},
        {{"--other"}, {}, "", "unknown option --other"},
    };
    for (const auto &c : cases) {
        std::vector<char *> argv {const_cast<char *>("numaro3")};
        std::string joined;
        for (const char *arg : c.args) {
            argv.push_back(const_cast<char *>(arg));
            joined += std::string(arg) + " ";
        }
        SCOPED_TRACE(joined);
        Own own;
        const qtforms::CommandLine line
            = qtforms::parseCommandLine(static_cast<int>(argv.size()), argv.data(), &own);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(own.values, c.values);
        EXPECT_EQ(line.programDir.value_or(""), c.programDir);
    }
}

// The way to the running copy: only an answer counts, and a peer that gave
// up waiting never ends the copy that answers it.
class SingleInstanceTest : public testing::Test
{
protected:
    SingleInstanceTest()
        : m_hadTmp(qEnvironmentVariableIsSet("TMPDIR"))
        , m_oldTmp(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QByteArray::fromStdString(socketDir.path()));
    }
    ~SingleInstanceTest() override
    {
        if (m_hadTmp) {
            qputenv("TMPDIR", m_oldTmp);
        } else {
            qunsetenv("TMPDIR");
        }
    }

    // A connection to path that says "raise" and is closed at once.
    static void raiseAndHangUp(const std::string &path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ASSERT_EQ(::write(fd, "raise\n", 6), 6);
        ::close(fd);
    }

    testsupport::TempDir socketDir;
    testsupport::TempDir folder;

private:
    bool m_hadTmp;
    QByteArray m_oldTmp;
};

TEST_F(SingleInstanceTest, APeerThatHungUpDoesNotEndTheCopyThatAnswers)
{
    qtforms::SingleInstance single("numaro3", QString::fromStdString(folder.path()));
    ASSERT_TRUE(single.listen());
    int raised = 0;
    QObject::connect(&single, &qtforms::SingleInstance::raiseRequested, [&raised] { ++raised; });
    for (int round = 0; round < 3; ++round) {
        raiseAndHangUp(single.socketPath().toStdString());
        for (int n = 0; n < 50 && raised == round; ++n) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    // Still here, and each request was taken.
    EXPECT_EQ(raised, 3);
    // A later copy still gets its answer (asked from another thread, as this
    // one must answer).
    auto asked = std::async(std::launch::async, [&single] { return single.askRunningCopy(); });
    while (asked.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(asked.get());
}

TEST_F(SingleInstanceTest, ACopyThatDoesNotAnswerIsNotTakenForARunningOne)
{
    qtforms::SingleInstance probe("numaro3", QString::fromStdString(folder.path()));
    // A socket that takes connections and never answers: a copy that hangs,
    // or one being ended.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, probe.socketPath().toStdString().c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    EXPECT_FALSE(probe.askRunningCopy());
    ::close(fd);
}

} // namespace
