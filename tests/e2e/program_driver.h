#pragma once

#include <string>
#include <vector>

namespace e2e {

// Runs one of the real programs with its automation channel on (offscreen,
// FORMS_AUTOMATION=1) and talks to it over standard input and output.
class ProgramDriver
{
public:
    ProgramDriver(const std::string &executable, const std::string &programDir,
                  const std::string &windowsDir);
    // The same with a temporary directory of its own (TMPDIR, also HOME and
    // XDG_RUNTIME_DIR), and, when uid is not -1, as that user (the test
    // runs as root then): a copy started by somebody else.
    ProgramDriver(const std::string &executable, const std::string &programDir,
                  const std::string &windowsDir, const std::string &tmpDir, int uid = -1);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver &) = delete;
    ProgramDriver &operator=(const ProgramDriver &) = delete;

    // Sends one command and returns its reply: the first line, and for
    // listings every line up to "end" (without it). Empty on a timeout or
    // when the program has gone. A reply is waited for timeoutMs (a command
    // that comes while the program is busy is answered once it is not).
    std::vector<std::string> send(const std::string &command, int timeoutMs = 10000);
    // The reply's first line only.
    std::string ask(const std::string &command, int timeoutMs = 10000)
    {
        return first(send(command, timeoutMs));
    }

    // Sends the command until its reply starts with "ok" (a screen that is
    // still appearing answers "error no loaded form …" for a moment).
    std::string waitFor(const std::string &command, int timeoutMs = 5000);

    // Waits for the program to end; its exit code, or -1 on a timeout.
    int waitForExit(int timeoutMs = 5000);
    bool running();
    void closeInput();
    // The program's process id (for the kill tests); -1 when it never started.
    int pid() const { return m_pid; }

private:
    static std::string first(const std::vector<std::string> &reply)
    {
        return reply.empty() ? std::string() : reply[0];
    }
    bool readLine(std::string &line, int timeoutMs);

    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
    int m_status = -1;
};

// A caption field of "controls FORM" for one control, or "" when absent.
std::string captionOf(const std::vector<std::string> &controls, const std::string &name);

} // namespace e2e
