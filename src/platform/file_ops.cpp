#include "file_ops.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string_view baseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string directoryOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isRegularFile(const std::string &path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The process umask, read without changing it (umask() itself would have to
// set it, which races with other threads creating files).
mode_t currentUmask()
{
    mode_t mask = 022;
    if (FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned int value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

void setError(std::string *error, int *errorNumberOut, const std::string &what, int errorNumber)
{
    if (error) {
        *error = what + ": " + std::strerror(errorNumber);
    }
    if (errorNumberOut) {
        *errorNumberOut = errorNumber;
    }
}

bool isAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool fileExists(const std::string &path)
{
    const std::string_view name = baseName(path);
    if (name.empty() || name.front() == '.') {
        return false;
    }
    return isRegularFile(path);
}

std::string findFileNoCase(const std::string &dir, std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return {};
    }
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        return {};
    }
    // Directory order is arbitrary; to give the same answer every time, an
    // exact match wins and otherwise the smallest matching name does.
    std::string best;
    while (const dirent *entry = ::readdir(d)) {
        const std::string_view candidate = entry->d_name;
        if (!equalNoCase(candidate, name) || !isRegularFile(joinPath(dir, candidate))) {
            continue;
        }
        if (candidate == name) {
            best = candidate;
            break;
        }
        if (best.empty() || candidate < best) {
            best = candidate;
        }
    }
    ::closedir(d);
    return best.empty() ? std::string() : joinPath(dir, best);
}

bool removeFile(const std::string &path)
{
    return ::unlink(path.c_str()) == 0;
}

bool renameFile(const std::string &from, const std::string &to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

namespace {

// What link() says on a file system that has no hard links, or will not
// make one to this file: FAT and exFAT give EPERM, network shares EOPNOTSUPP
// or ENOSYS, and EMLINK is a file that has all the links it may have. A
// rename moves the file all the same.
bool linkRefused(int errorNumber)
{
    return errorNumber == EPERM || errorNumber == EOPNOTSUPP || errorNumber == ENOSYS
        || errorNumber == EMLINK;
}

// Where renameat2 or its RENAME_NOREPLACE is not known (an older kernel, a
// file system that does not take the flag).
bool noReplaceUnknown(int errorNumber)
{
    return errorNumber == EINVAL || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP;
}

} // namespace

bool moveWithoutReplacing(const std::string &from, const std::string &to, int *errorNumber)
{
    const auto fail = [errorNumber](int why) {
        if (errorNumber) {
            *errorNumber = why;
        }
        return false;
    };
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) {
            const int why = errno;
            ::unlink(to.c_str());
            return fail(why);
        }
        return true;
    }
    if (!linkRefused(errno)) {
        return fail(errno);
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (!noReplaceUnknown(errno)) {
        return fail(errno);
    }
    // The folder is this program's own while it runs, so nobody makes the
    // name between this look and the rename.
    struct stat taken = {};
    if (::lstat(to.c_str(), &taken) == 0) {
        return fail(EEXIST);
    }
    if (errno != ENOENT) {
        return fail(errno);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return fail(errno);
    }
    return true;
}

bool replaceFileAt(int dirFd, const std::string &dir, std::string_view name, std::string_view bytes,
                   std::string *error, int *errorNumber)
{
    const std::string shown = joinPath(dir, name);
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
        setError(error, errorNumber, "cannot replace " + shown, EINVAL);
        return false;
    }

    // A name of the same kind as mkstemp's; created only when nothing of that
    // name is there (not even a dangling link), and never through a link.
    static constexpr std::string_view letters
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 pick(std::random_device {}() ^ static_cast<std::uint64_t>(::getpid()));
    static std::mutex picking;
    const std::string prefix = temporaryPrefix(name);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = prefix;
        {
            const std::lock_guard<std::mutex> lock(picking);
            for (int i = 0; i < 6; ++i) {
                temp.push_back(letters[pick() % letters.size()]);
            }
        }
        fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        setError(error, errorNumber, "cannot create a temporary file beside " + shown, errno);
        return false;
    }

    // The file is made private; give it the rights the old file had, or
    // those a newly created file would get.
    struct stat old = {};
    const bool hadFile = ::fstatat(dirFd, std::string(name).c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(old.st_mode);
    ::fchmod(fd, hadFile ? (old.st_mode & 07777) : (0666 & ~currentUmask()));

    int failure = 0;
    std::string what;
    if (!writeAll(fd, bytes)) {
        failure = errno;
        what = "cannot write " + joinPath(dir, temp);
    } else if (::fsync(fd) != 0) {
        failure = errno;
        what = "cannot flush " + joinPath(dir, temp);
    }
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
        what = "cannot write " + joinPath(dir, temp);
    }
    if (failure == 0 && ::renameat(dirFd, temp.c_str(), dirFd, std::string(name).c_str()) != 0) {
        failure = errno;
        what = "cannot replace " + shown;
    }
    if (failure != 0) {
        ::unlinkat(dirFd, temp.c_str(), 0);
        setError(error, errorNumber, what, failure);
        return false;
    }

    // The rename itself only lasts once the directory is on disk as well. A
    // failure here leaves the new file in place, so it is not reported.
    const int syncFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (syncFd >= 0) {
        ::fsync(syncFd);
        ::close(syncFd);
    }
    return true;
}

bool replaceFileAtomically(const std::string &path, std::string_view bytes, std::string *error,
                           int *errorNumber)
{
    // The name is replaced, never what a link there points at: a data file
    // is an ordinary file of its folder. A link, FIFO, device or directory
    // under the name is refused and left as it is.
    const std::string &target = path;
    struct stat old = {};
    const bool present = ::lstat(path.c_str(), &old) == 0;
    if (present && !S_ISREG(old.st_mode)) {
        setError(error, errorNumber, "cannot replace " + path + " (not an ordinary file)",
                 S_ISLNK(old.st_mode) ? ELOOP : EISDIR);
        return false;
    }

    const std::string dir = directoryOf(target);
    const int dirFd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        setError(error, errorNumber, "cannot create a temporary file beside " + target, errno);
        return false;
    }
    const bool replaced
        = replaceFileAt(dirFd, dir, std::string(baseName(target)), bytes, error, errorNumber);
    ::close(dirFd);
    return replaced;
}

std::string temporaryPrefix(std::string_view name)
{
    return "." + std::string(name) + ".tmp-";
}

int removeLeftovers(const std::string &dir, std::string_view prefix)
{
    constexpr std::size_t suffixLength = 6;
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent *entry = ::readdir(d)) {
        const std::string_view candidate = entry->d_name;
        if (candidate.size() != prefix.size() + suffixLength
            || candidate.substr(0, prefix.size()) != prefix) {
            continue;
        }
        bool own = true;
        for (char c : candidate.substr(prefix.size())) {
            own = own && isAsciiAlnum(c);
        }
        struct stat st = {};
        if (own && ::lstat(joinPath(dir, candidate).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            stale.emplace_back(candidate);
        }
    }
    ::closedir(d);
    int removed = 0;
    for (const std::string &file : stale) {
        if (::unlink(joinPath(dir, file).c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

int removeStaleTemporaries(const std::string &dir, std::string_view name)
{
    return removeLeftovers(dir, temporaryPrefix(name));
}

int removeStaleProbes(const std::string &dir)
{
    return removeLeftovers(dir, probePrefix);
}

void syncDirectory(const std::string &dir)
{
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

bool readWholeFile(const std::string &path, std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::string content;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        content.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (ok) {
        bytes = std::move(content);
    }
    return ok;
}

std::string joinPath(const std::string &dir, std::string_view name)
{
    if (dir.empty()) {
        return std::string(name);
    }
    while (!name.empty() && name.front() == '/') {
        name.remove_prefix(1);
    }
    std::string result = dir;
    if (result.back() != '/') {
        result.push_back('/');
    }
    result.append(name);
    return result;
}

bool isFileWritable(const std::string &path)
{
    return isRegularFile(path) && ::access(path.c_str(), W_OK) == 0;
}

bool isDirectoryWritable(const std::string &dir, int *errorNumber)
{
    std::string probe = joinPath(dir.empty() ? "." : dir, std::string(probePrefix) + "XXXXXX");
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        if (errorNumber) {
            *errorNumber = errno;
        }
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace platform
