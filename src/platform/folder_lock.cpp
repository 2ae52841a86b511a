#include "folder_lock.h"

#include "file_ops.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// "kiroku 4711" as the holder wrote it, when process 4711 still runs here
// under that name; otherwise empty.
std::string runningHolder(int fd)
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
    const std::string name(text.substr(0, space));
    const long pid = std::strtol(std::string(text.substr(space + 1)).c_str(), nullptr, 10);
    if (pid <= 0) {
        return {};
    }
    std::string comm;
    if (!readWholeFile("/proc/" + std::to_string(pid) + "/comm", comm)) {
        return {};
    }
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) {
        comm.pop_back();
    }
    // The kernel keeps 15 characters of a process name.
    return !comm.empty() && name.compare(0, comm.size(), comm) == 0 ? name : std::string();
}

} // namespace

FolderLock::~FolderLock()
{
    release();
}

FolderLock::State FolderLock::acquire(const std::string &dir, const std::string &holder)
{
    release();
    m_errorNumber = 0;
    m_otherHolder.clear();
    const std::string path = joinPath(dir.empty() ? "." : dir, fileName);
    // Never through a link: the lock file is ours and lies in the folder.
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    m_writable = m_fd >= 0;
    if (m_fd < 0) {
        m_errorNumber = errno;
        // Made by another user, or the folder is read-only but the file is
        // there: reading is enough for flock().
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    struct stat info = {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        m_errorNumber = EISDIR;
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0) {
        m_state = State::Unavailable;
        return m_state;
    }
    int locked = 0;
    while ((locked = ::flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            m_otherHolder = runningHolder(m_fd);
            m_state = State::HeldElsewhere;
        } else {
            // A file system without locks.
            m_errorNumber = why;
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
