#pragma once

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platformtest {

inline std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(NUMARO_PLATFORM_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a directory, sorted, without "." and "..".
inline std::vector<std::string> directoryEntries(const std::string &dir)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (const dirent *entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs check where file permissions apply. Root ignores them, so as root the
// check runs in a child process that has become "nobody". check returns an
// empty text when all is well, otherwise what went wrong. Gives nothing when
// the rights cannot be dropped (the caller skips the test then).
inline std::optional<std::string> runWithoutPrivileges(const std::function<std::string()> &check)
{
    if (geteuid() != 0) {
        return check();
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        const uid_t nobody = 65534;
        std::string message;
        int status = 0;
        if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0
            || setresuid(nobody, nobody, nobody) != 0) {
            status = 2;
        } else {
            message = check();
        }
        const ssize_t ignored = write(fds[1], message.data(), message.size());
        static_cast<void>(ignored);
        _exit(status);
    }
    close(fds[1]);
    std::string message;
    char buffer[256];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        message.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the check ended abnormally: " + message;
    }
    return message;
}

} // namespace platformtest
