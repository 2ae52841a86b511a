/*
 * Runs the program as a child process whose standard input and output are pipes, sends it one-line
 * commands and reads its line replies, and reaps it when it ends. The constructor forks, sets up
 * the child's environment and execs the program. `send` writes a line and gathers the reply
 * through `readLine`, which keeps bytes read past a newline in `m_buffer` for the next call.
 * `running` reaps the child without blocking and keeps its exit code in `m_status`, which
 * `waitForExit` and the destructor both rely on.
 */
#include "program_driver.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace e2e {

// Uses the Windows folder as the temporary directory and keeps the current user (uid −1).
ProgramDriver::ProgramDriver(const std::string &executable, const std::string &programDir,
                             const std::string &windowsDir)
    : ProgramDriver(executable, programDir, windowsDir, windowsDir)
{ }

ProgramDriver::ProgramDriver(const std::string &executable, const std::string &programDir,
                             const std::string &windowsDir, const std::string &tmpDir, int uid)
{
    int toChild[2];
    int fromChild[2];
    // When a pipe cannot be made, m_pid, m_in and m_out stay −1, so send returns an empty reply
    // and running returns false.
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        return;
    }
    m_pid = fork();
    // In the child, all four pipe ends are closed once they are copied onto stdin and stdout.
    // Otherwise the child would keep the write end of its own input open and never see end of
    // input after closeInput.
    if (m_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        setenv("FORMS_AUTOMATION", "1", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("NUMARO_WINDOWS_DIR", windowsDir.c_str(), 1);
        // A temporary directory of the test's own: the single-instance socket
        // lies there, so tests running side by side never take each other
        // for a running copy.
        setenv("TMPDIR", tmpDir.c_str(), 1);
        if (uid != -1) {
            setenv("HOME", tmpDir.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", tmpDir.c_str(), 1);
            // Groups are dropped and the gid is set before setuid, because once the uid is changed
            // the process can no longer change its groups; the gid is taken to equal the uid. Exit
            // code 126 marks a failed switch.
            if (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(uid)) != 0
                || setuid(static_cast<uid_t>(uid)) != 0) {
                _exit(126);
            }
        }
        execl(executable.c_str(), executable.c_str(), "--program-dir", programDir.c_str(),
              static_cast<char *>(nullptr));
        // Reached only if execl fails; exit code 127.
        _exit(127);
    }
    // The parent closes the child's pipe ends so that reading m_out sees end of file once the
    // child exits.
    close(toChild[0]);
    close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
    // With SIGPIPE ignored, writing to a program that has exited fails with an error instead of
    // ending the test process, and send then returns empty.
    signal(SIGPIPE, SIG_IGN);
}

ProgramDriver::~ProgramDriver()
{
    closeInput();
    // running reaps a program that has already exited. One still running is killed and then waited
    // for, so no zombie is left.
    if (m_pid > 0 && running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) {
        close(m_out);
    }
}

void ProgramDriver::closeInput()
{
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
}

bool ProgramDriver::running()
{
    // Once m_status is set the child has been reaped, and waitpid would fail if called again for
    // it.
    if (m_pid <= 0 || m_status >= 0) {
        return false;
    }
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        // An end by a signal is recorded as 128.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return false;
    }
    return true;
}

int ProgramDriver::waitForExit(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running()) {
        if (std::chrono::steady_clock::now() > end) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
}

bool ProgramDriver::readLine(std::string &line, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // A line already in the buffer is returned before anything more is read, so several lines
        // from one read come out in order.
        const std::size_t newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd p {m_out, POLLIN, 0};
        // A poll that times out or is interrupted goes round again, and the loop then stops once
        // no time is left.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        // A read of 0 means the program closed its output.
        if (n <= 0) {
            return false;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::vector<std::string> ProgramDriver::send(const std::string &command, int timeoutMs)
{
    std::vector<std::string> reply;
    if (m_in < 0) {
        return reply;
    }
    const std::string line = command + "\n";
    if (write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return reply;
    }
    std::string first;
    if (!readLine(first, timeoutMs)) {
        return reply;
    }
    reply.push_back(first);
    // The verb is the text before the first space, or the whole command when there is no space.
    const std::string verb = command.substr(0, command.find(' '));
    // Only a listing answered "ok" has more lines. If "end" never comes, the timeout ends the loop
    // and the partial listing is returned.
    if (first == "ok" && (verb == "forms" || verb == "controls" || verb == "grid")) {
        std::string next;
        while (readLine(next, timeoutMs) && next != "end") {
            reply.push_back(next);
        }
    }
    return reply;
}

std::string ProgramDriver::waitFor(const std::string &command, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string reply;
    do {
        reply = ask(command);
        if (reply.rfind("ok", 0) == 0) {
            return reply;
        }
        // At least one attempt is made even with a zero timeout. On timeout the last reply, which
        // is often an error, is returned.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return reply;
}

std::string captionOf(const std::vector<std::string> &controls, const std::string &name)
{
    for (const std::string &line : controls) {
        // Matching the name plus a tab at the start of the line keeps "lblkotae(1)" from matching
        // "lblkotae(10)". The caption is the field after the last tab of the first matching line.
        if (line.rfind(name + "\t", 0) == 0) {
            const std::size_t last = line.rfind('\t');
            return line.substr(last + 1);
        }
    }
    return {};
}

} // namespace e2e
