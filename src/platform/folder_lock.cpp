#include "folder_lock.h"

#include "file_error_words.h"
#include "file_ops.h"
#include "record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) {
        text.pop_back();
    }
    return text;
}

// The name a running process has on this machine, or empty.
std::string processName(long pid)
{
    std::string comm;
    if (pid <= 0 || !readWholeFile("/proc/" + std::to_string(pid) + "/comm", comm)) {
        return {};
    }
    return trimmed(comm);
}

bool isOneOfOurs(const std::string &name)
{
    return name == "numaro3" || name == "kiroku";
}

// The process that holds an flock() on the file, as the kernel lists the
// locks of the machine; 0 when it cannot be told (no /proc, a holder in
// another namespace, a file system that names its files otherwise).
long lockingProcess(const struct stat &file)
{
    std::string locks;
    if (!readWholeFile("/proc/locks", locks)) {
        return 0;
    }
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    std::size_t at = 0;
    while (at < locks.size()) {
        std::size_t end = locks.find('\n', at);
        if (end == std::string::npos) {
            end = locks.size();
        }
        const std::string line = locks.substr(at, end - at);
        at = end + 1;
        // "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; a waiter's line
        // has "->" after the number and holds nothing.
        char kind[16] = {};
        char mode[16] = {};
        char access[16] = {};
        long pid = 0;
        char where[64] = {};
        int number = 0;
        if (std::sscanf(line.c_str(), "%d: %15s %15s %15s %ld %63s", &number, kind, mode, access,
                        &pid, where)
                == 6
            && std::string_view(kind) == "FLOCK" && std::string_view(where) == wanted) {
            return pid;
        }
    }
    return 0;
}

// "kiroku 4711" as the holder wrote it into the file: the name and number.
std::pair<std::string, long> writtenHolder(int fd)
{
    char buffer[64] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0) {
        return {};
    }
    const std::string_view text(buffer, static_cast<std::size_t>(got));
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos || space == 0) {
        return {};
    }
    const long pid = std::strtol(std::string(text.substr(space + 1)).c_str(), nullptr, 10);
    return {std::string(text.substr(0, space)), pid};
}

} // namespace

int openLockFile(const std::string &path, bool &writable, int &errorNumber)
{
    constexpr int common = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    errorNumber = 0;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | common, 0666);
    writable = fd >= 0;
    if (fd < 0) {
        errorNumber = errno;
        // A directory under the name also opens here, to be told apart below.
        if (errorNumber != ELOOP) {
            fd = ::open(path.c_str(), O_RDONLY | common);
            if (fd < 0 && errno != ENOENT) {
                errorNumber = errno;
            }
        }
    }
    struct stat info = {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        errorNumber = notOrdinaryFile;
        ::close(fd);
        fd = -1;
    }
    return fd;
}

FolderLock::~FolderLock()
{
    release();
}

FolderLock::State FolderLock::acquire(const std::string &dir, const std::string &holder)
{
    release();
    m_errorNumber = 0;
    m_otherHolder.clear();
    m_foreignHolder.clear();
    m_path = joinPath(dir.empty() ? "." : dir, fileName);
    m_fd = openLockFile(m_path, m_writable, m_errorNumber);
    if (m_fd < 0) {
        m_state = State::Unavailable;
        return m_state;
    }
    struct stat info = {};
    ::fstat(m_fd, &info);
    int locked = 0;
    while ((locked = ::flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            const auto [written, writtenPid] = writtenHolder(m_fd);
            long pid = lockingProcess(info);
            if (pid <= 0) {
                pid = writtenPid;
            }
            const std::string running = processName(pid);
            // The kernel keeps 15 characters of a process name.
            if (!written.empty() && pid == writtenPid && !running.empty()
                && written.compare(0, running.size(), running) == 0) {
                m_otherHolder = written;
            } else if (isOneOfOurs(running)) {
                m_otherHolder = running;
            } else if (!running.empty()) {
                m_foreignHolder = running + " (" + std::to_string(pid) + ")";
            }
            m_state = State::HeldElsewhere;
        } else {
            // A file system without locks.
            m_errorNumber = ENOLCK;
            m_state = State::Unavailable;
        }
        ::close(m_fd);
        m_fd = -1;
        return m_state;
    }
    if (m_writable) {
        const std::string text = holder + " " + std::to_string(::getpid()) + "\n";
        if (::ftruncate(m_fd, 0) == 0) {
            (void)!::pwrite(m_fd, text.data(), text.size(), 0);
        }
    }
    m_state = State::Held;
    return m_state;
}

std::string FolderLock::unavailableLine() const
{
    if (m_errorNumber == ELOOP || m_errorNumber == notOrdinaryFile) {
        return std::string(fileName) + "：ふつうのファイルではありません。";
    }
    if (m_errorNumber == ENOLCK) {
        return std::string(fileName) + "：このフォルダでは、ロックが使えません。";
    }
    return fileErrorLine(m_path, m_errorNumber);
}

void FolderLock::release()
{
    if (m_fd >= 0) {
        if (m_state == State::Held && m_writable) {
            // The name goes with the lock: nobody is named while nobody
            // holds it.
            (void)!::ftruncate(m_fd, 0);
        }
        ::close(m_fd);
        m_fd = -1;
    }
    m_state = State::NotTried;
}

} // namespace platform
