#include "record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string describe(const std::string &what, const std::string &path, int errorNumber)
{
    return what + " " + path + ": " + std::strerror(errorNumber);
}

} // namespace

int openDataFile(const std::string &path, bool create, int *errorNumber)
{
    // A data file is only ever an ordinary file of the folder: a symbolic
    // link would let a write land in a file elsewhere, and opening a FIFO or
    // a device would block the program (or do what the device does on open).
    // O_NONBLOCK keeps the open itself from waiting; fstat then tells.
    constexpr int common = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    int failure = 0;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = ::open(path.c_str(), O_RDWR | common);
        failure = errno;
        if (fd < 0 && failure == ENOENT && create) {
            // O_EXCL: a name that turned up meanwhile (a link among them) is
            // never opened through; the next round looks at it again. The
            // rights are those of any new file, 0666 less the umask, so that
            // in a folder shared by a group (umask 002) the next one of the
            // group can add to it.
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | common, 0666);
            failure = errno;
            if (fd < 0 && failure == EEXIST) {
                continue;
            }
        }
        if (fd < 0 && (failure == EACCES || failure == EPERM || failure == EROFS)) {
            // The programs may run from a directory they cannot write to (a
            // mounted medium, a system-wide install); what is there can still
            // be read, and writes then fail one by one.
            fd = ::open(path.c_str(), O_RDONLY | common);
        }
        break;
    }
    if (fd < 0) {
        if (errorNumber) {
            *errorNumber = failure == EEXIST ? ELOOP : failure;
        }
        return -1;
    }
    struct stat st = {};
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        const int why = known ? notOrdinaryFile : errno;
        ::close(fd);
        if (errorNumber) {
            *errorNumber = why;
        }
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

bool readDataFile(const std::string &path, std::string &bytes, std::size_t maxBytes,
                  int *errorNumber)
{
    int failure = 0;
    const int fd = openDataFile(path, false, &failure);
    struct stat st = {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        failure = EFBIG;
    }
    std::string content;
    if (fd >= 0 && failure == 0) {
        content.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[65536];
        // Never more than maxBytes, even when the file grows meanwhile.
        while (failure == 0) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                failure = errno;
            } else if (got == 0) {
                break;
            } else if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
                failure = EFBIG;
            } else {
                content.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    if (errorNumber) {
        *errorNumber = failure;
    }
    if (failure != 0) {
        return false;
    }
    bytes = std::move(content);
    return true;
}

RecordFile::~RecordFile()
{
    close();
}

bool RecordFile::open(const std::string &path, std::size_t recordLength)
{
    close();
    m_path = path;
    m_error.clear();
    m_errorNumber = 0;
    if (recordLength == 0) {
        m_error = "cannot open " + path + ": the record length is zero";
        return false;
    }
    m_recordLength = recordLength;

    int errorNumber = 0;
    const int fd = openDataFile(path, true, &errorNumber);
    if (fd < 0) {
        errno = errorNumber;
        m_errorNumber = errorNumber;
        m_error = errorNumber == notOrdinaryFile ? "cannot open " + path + ": not an ordinary file"
                                                 : describe("cannot open", path, errorNumber);
        return false;
    }
    m_fd = fd;
    return true;
}

void RecordFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::optional<std::string> RecordFile::read(std::int64_t n)
{
    if (m_fd < 0 || n < 1) {
        return std::nullopt;
    }
    const auto length = static_cast<std::int64_t>(m_recordLength);
    if (n - 1 > (std::numeric_limits<off_t>::max() - length) / length) {
        return std::nullopt;
    }
    off_t offset = static_cast<off_t>((n - 1) * length);
    std::string record(m_recordLength, '\0');
    std::size_t got = 0;
    while (got < record.size()) {
        const ssize_t result = ::pread(m_fd, record.data() + got, record.size() - got, offset);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_errorNumber = errno;
            m_error = describe("cannot read", m_path, m_errorNumber);
            return std::nullopt;
        }
        if (result == 0) {
            // End of file inside the record: a partial record is no record.
            return std::nullopt;
        }
        got += static_cast<std::size_t>(result);
        offset += result;
    }
    return record;
}

bool RecordFile::write(std::int64_t n, const std::string &record)
{
    m_errorNumber = 0;
    if (m_fd < 0) {
        m_error = "cannot write " + m_path + ": the file is not open";
        m_errorNumber = EBADF;
        return false;
    }
    const auto length = static_cast<std::int64_t>(m_recordLength);
    if (n < 1 || n - 1 > (std::numeric_limits<off_t>::max() - length) / length) {
        m_error = "cannot write " + m_path + ": there is no record " + std::to_string(n);
        return false;
    }
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
        m_error = describe("cannot write", m_path, EACCES);
        m_errorNumber = EACCES;
        return false;
    }
    std::string bytes = record;
    bytes.resize(m_recordLength, '\0');
    off_t offset = static_cast<off_t>((n - 1) * length);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t result = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, offset);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_errorNumber = errno;
            m_error = describe("cannot write", m_path, m_errorNumber);
            return false;
        }
        done += static_cast<std::size_t>(result);
        offset += result;
    }
    return true;
}

std::int64_t RecordFile::append(const std::string &record)
{
    m_errorNumber = 0;
    if (m_fd < 0) {
        m_error = "cannot write " + m_path + ": the file is not open";
        m_errorNumber = EBADF;
        return 0;
    }
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
        m_error = describe("cannot write", m_path, EACCES);
        m_errorNumber = EACCES;
        return 0;
    }
    struct stat st = {};
    if (flags < 0 || ::fstat(m_fd, &st) != 0) {
        m_errorNumber = errno;
        m_error = describe("cannot write", m_path, m_errorNumber);
        return 0;
    }
    const auto length = static_cast<off_t>(m_recordLength);
    const off_t whole = st.st_size - st.st_size % length;
    if (whole != st.st_size && ::ftruncate(m_fd, whole) != 0) {
        m_errorNumber = errno;
        m_error = describe("cannot write", m_path, m_errorNumber);
        return 0;
    }

    // The record goes to the end in one write on the descriptor in append
    // mode: the system finds the end and writes there in one step, so that
    // two writers (were the folder lock ever to fail) never put their
    // records on the same bytes. Append mode is only for this write: with
    // it, a pwrite of write() would go to the end as well.
    if (::fcntl(m_fd, F_SETFL, flags | O_APPEND) != 0) {
        m_errorNumber = errno;
        m_error = describe("cannot write", m_path, m_errorNumber);
        return 0;
    }
    std::string bytes = record;
    bytes.resize(m_recordLength, '\0');
    off_t start = -1;
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size() && failure == 0) {
        const ssize_t result = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            // Only a full disk or a size limit cuts a write short; the
            // write of the rest says which.
            failure = result < 0 ? errno : ENOSPC;
        } else {
            if (start < 0) {
                start = ::lseek(m_fd, 0, SEEK_CUR) - result;
            }
            done += static_cast<std::size_t>(result);
        }
    }
    const off_t end = failure == 0 ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
    if (failure == 0 && end < length) {
        failure = end < 0 ? errno : EIO;
    }
    ::fcntl(m_fd, F_SETFL, flags);
    const auto cutBack = [this, start] {
        // Whatever part of the record did reach the file goes again; the
        // error of the write is the one to report.
        while (start >= 0 && ::ftruncate(m_fd, start) != 0 && errno == EINTR) {
        }
    };
    if (failure != 0) {
        m_errorNumber = failure;
        m_error = describe("cannot write", m_path, failure);
        cutBack();
        return 0;
    }
    // A record that the screen has reported as kept must survive a power cut
    // that comes right after.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL) {
        m_errorNumber = errno;
        m_error = describe("cannot write", m_path, m_errorNumber);
        cutBack();
        return 0;
    }
    return static_cast<std::int64_t>((end - length) / length) + 1;
}

std::int64_t RecordFile::count() const
{
    struct stat st = {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(st.st_size) / static_cast<std::int64_t>(m_recordLength);
}

} // namespace platform
