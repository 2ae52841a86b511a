#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class Application;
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
    std::string error; // not empty: the command line could not be read
};

CommandLine parseCommandLine(int argc, char **argv);

// The usage text of a program.
std::string usageText(const std::string &program, const std::string &summary);

class QtHost;
class SingleInstance;

// A program set up by runProgram(): the runtime on the Qt backend, with this
// copy not yet claimed as the only one.
class Program
{
public:
    Program(const CommandLine &line, QtHost &host, forms::Application &app, SingleInstance &single);

    forms::Application &app() const { return m_app; }
    // Claims the single instance; false when another copy already runs.
    bool claimOnlyCopy() const;
    // Where the data files are: --program-dir, else beside the executable.
    std::string executableDir() const;
    std::string windowsDir() const;

    // Starts the program in the runtime and, when it has opened its first
    // screen, runs the event loop until it ends. Returns the exit code.
    int run(const std::function<bool()> &startUp);

private:
    const CommandLine &m_line;
    QtHost &m_host;
    forms::Application &m_app;
    SingleInstance &m_single;
};

// The whole of a program's main(): reads the command line and answers
// --version and --help, or sets up Qt and the runtime and hands them to
// start, which makes the program's state and screens and calls
// Program::run(). Returns the exit code.
// picturesAhead names files of the program directory that the first window
// shows; they are read on a thread of their own while the program sets up.
int runProgram(int argc, char **argv, const char *name, const char *version,
               const std::string &summary, const std::function<int(Program &)> &start,
               const std::vector<std::string> &picturesAhead = {});

} // namespace qtforms
