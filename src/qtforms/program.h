#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class Application;
}

namespace platform {
class FolderLock;
}

namespace qtforms {

// The command line both programs share.
struct CommandLine
{
    bool showVersion = false;
    bool showHelp = false;
    bool quitWhenShown = false; // for measuring the start: end once the first window is up
    std::optional<std::string> programDir;
    std::optional<int> zoom; // --zoom: this run's zoom in per cent
    // --worksheet TOPIC [--count N] [--seed S] [--no-answers] --output FILE:
    // print instead of opening a window. The values as given; the program
    // that prints judges them.
    std::optional<std::string> worksheetTopic;
    std::optional<std::string> worksheetCount;
    std::optional<std::string> worksheetSeed;
    bool noAnswers = false;
    // --report NAME --output FILE and --certificate NAME [--lap K] --output
    // FILE: a player's progress report, a lap's certificate.
    std::optional<std::string> report;
    std::optional<std::string> certificate;
    std::optional<std::string> lap;
    std::optional<std::string> output;
    std::string error; // not empty: the command line could not be read
};

CommandLine parseCommandLine(int argc, char **argv);

// The option of the command line that asks for printing ("--worksheet",
// "--report", "--certificate"), or none.
const char *printOption(const CommandLine &line);

// The usage text of a program; printOptions lists its options for printing
// (empty when it has none).
std::string usageText(const std::string &program, const std::string &summary,
                      const std::string &printOptions = {});

// Before the Qt application is made: the offscreen platform when there is no
// display to draw on and none is asked for, for a run that opens no window.
void useOffscreenWithoutDisplay();

// A run that prints and opens no window: gets the command line and main's
// arguments, returns the exit code.
using PrintCommand = std::function<int(const CommandLine &, int &, char **)>;

class QtHost;
class SingleInstance;

// A program set up by runProgram(): the runtime on the Qt backend, with this
// copy not yet claimed as the only one.
class Program
{
public:
    Program(const char *name, const CommandLine &line, QtHost &host, forms::Application &app,
            SingleInstance &single, const platform::FolderLock &lock);

    forms::Application &app() const { return m_app; }
    // Claims the program folder for this run; false when this copy must end
    // at once. The folder's lock was taken before anything else: when another
    // copy of this program holds it and answers, that copy comes to the
    // front and this one ends without a word, as a second start always did;
    // when the holder cannot be reached (another user, another desktop,
    // another TMPDIR) or is the other program, a box with messageTitle says
    // who uses the folder. A folder that cannot be locked (read-only) is no
    // reason to refuse: the socket alone keeps a second copy away.
    bool claimOnlyCopy(const std::string &messageTitle) const;
    // Where the data files are: --program-dir, else beside the executable.
    std::string executableDir() const;
    std::string windowsDir() const;

    // Starts the program in the runtime and, when it has opened its first
    // screen, runs the event loop until it ends. Returns the exit code.
    int run(const std::function<bool()> &startUp);

private:
    const char *m_name;
    const CommandLine &m_line;
    QtHost &m_host;
    forms::Application &m_app;
    SingleInstance &m_single;
    const platform::FolderLock &m_lock;
};

// The box a copy shows when the folder it was started on is held by a copy
// it cannot bring to the front: self and holder are program names
// ("numaro3", "kiroku"); holder is empty when unknown.
std::string folderTakenMessage(const std::string &self, const std::string &holder,
                               const std::string &folder);

// The whole of a program's main(): reads the command line and answers
// --version and --help, or sets up Qt and the runtime and hands them to
// start, which makes the program's state and screens and calls
// Program::run(). Returns the exit code.
// picturesAhead names files of the program directory that the first window
// shows; they are read on a thread of their own while the program sets up,
// once the program folder is this copy's (its lock is taken first of all).
// A command line that asks for printing goes to print (described by
// printOptions in the usage) before the program folder is locked or anything
// in it is read, and no window opens; a program without print refuses it.
int runProgram(int argc, char **argv, const char *name, const char *version,
               const std::string &summary, const std::function<int(Program &)> &start,
               const std::vector<std::string> &picturesAhead = {}, const PrintCommand &print = {},
               const std::string &printOptions = {});

} // namespace qtforms
