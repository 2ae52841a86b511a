#pragma once

#include <cstddef>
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

// The command line both programs share: the options every program has.
struct CommandLine
{
    bool showVersion = false;
    bool showHelp = false;
    bool quitWhenShown = false; // for measuring the start: end once the first window is up
    std::optional<std::string> programDir;
    std::optional<int> zoom; // --zoom: this run's zoom in per cent
    std::string error; // not empty: the command line could not be read
};

// The options a program has beyond the shared ones (the drill program's
// printing), read in the same pass over the command line: every place that
// no shared option takes is offered to them, in order.
class ProgramOptions
{
public:
    virtual ~ProgramOptions() = default;
    // Reads arguments[at] when it is one of the program's options, with its
    // value: returns how many arguments it took, 0 when it is none of them
    // (the command line is refused then).
    virtual std::size_t read(const std::vector<std::string> &arguments, std::size_t at) = 0;
    // Once the whole command line is read: why the options are refused, or
    // empty.
    virtual std::string error() const = 0;
    // Whether they ask for a run that opens no window (a print): run()
    // then takes the place of the program, before the program folder is
    // locked or anything in it is read, and returns the exit status.
    virtual bool runsAlone() const = 0;
    virtual int run(const CommandLine &line, int &argc, char **argv) = 0;
};

// Reads the command line: the shared options, each given once, a value as
// "--name VALUE" (a VALUE that looks like an option is none) or
// "--name=VALUE", never empty; Qt's own -platform and -style with their
// values; every other argument offered to own. An argument nobody takes
// (an unknown option, a word) is refused, as is an error of own.
CommandLine parseCommandLine(int argc, char **argv, ProgramOptions *own = nullptr);

// The program folder of a run: --program-dir, else the directory of the
// executable; without a trailing "/".
std::string programDirectory(const CommandLine &line);

// The usage text of a program; printOptions lists its options for printing
// (empty when it has none).
std::string usageText(const std::string &program, const std::string &summary,
                      const std::string &printOptions = {});

// Before the Qt application is made: the offscreen platform when there is no
// display to draw on and none is asked for, for a run that opens no window.
void useOffscreenWithoutDisplay();

class QtHost;
class SingleInstance;

// A program set up by runProgram(): the runtime on the Qt backend, with this
// copy not yet claimed as the only one.
class Program
{
public:
    Program(const char *name, const CommandLine &line, QtHost &host, forms::Application &app,
            SingleInstance &single, platform::FolderLock &lock);

    forms::Application &app() const { return m_app; }
    // Claims the program folder for this run; false when this copy must end
    // at once. The folder's lock was taken before anything else: when another
    // copy of this program holds it and answers, that copy comes to the
    // front and this one ends without a word, as a second start always did;
    // when the holder cannot be reached (another user, another desktop,
    // another TMPDIR) or is the other program, a box with messageTitle says
    // who uses the folder. A holder that is asked but does not answer (a copy
    // being ended, or one that is just starting) is waited for a few seconds:
    // the folder is this copy's once the lock comes free. A folder that
    // cannot be locked is no reason to refuse a start (see folderLockProblem);
    // the socket alone keeps a second copy of the user away.
    bool claimOnlyCopy(const std::string &messageTitle) const;
    // Empty when the folder is this copy's; else the line that says why the
    // folder has no lock, and the program must write nothing into it.
    std::string folderLockProblem() const;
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
    platform::FolderLock &m_lock;
};

// The box a copy shows when the folder it was started on is held by a copy
// it cannot bring to the front: self and holder are program names
// ("numaro3", "kiroku"); holder is empty when unknown. foreign names a
// process that is neither program and holds the folder's lock.
std::string folderTakenMessage(const std::string &self, const std::string &holder,
                               const std::string &folder, const std::string &foreign = {});

// The variable the launcher sets, with what failed, when it could not make
// the user's program folder; the program then says so in a box and ends.
inline constexpr const char *launcherProblemVariable = "NUMARO_LAUNCHER_PROBLEM";
std::string launcherProblemMessage(const std::string &program, const std::string &folder,
                                   const std::string &detail);

// The whole of a program's main(): reads the command line and answers
// --version and --help, or sets up Qt and the runtime and hands them to
// start, which makes the program's state and screens and calls
// Program::run(). Returns the exit code.
// picturesAhead names files of the program directory that the first window
// shows; they are read on a thread of their own while the program sets up,
// once the program folder is this copy's (its lock is taken first of all).
// The program's own options (own, described by ownUsage in the usage) are
// read with the shared ones; a command line that asks them for a run of
// their own (printing) gets it, and no window opens. A program without own
// options refuses every argument that is not a shared option. A program
// folder (--program-dir) that is not there is refused before anything.
int runProgram(int argc, char **argv, const char *name, const char *version,
               const std::string &summary, const std::function<int(Program &)> &start,
               const std::vector<std::string> &picturesAhead = {}, ProgramOptions *own = nullptr,
               const std::string &ownUsage = {});

} // namespace qtforms
