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

    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int readWriteError = errno;
        // The programs may run from a directory they cannot write to (a
        // mounted medium, a system-wide install); what is there can still be
        // read, and writes then fail one by one.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            m_error = describe("cannot open", path, readWriteError);
            m_errorNumber = readWriteError;
            return false;
        }
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        const int errorNumber = errno;
        ::close(fd);
        m_error = describe("cannot open", path, errorNumber);
        m_errorNumber = errorNumber;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        m_error = "cannot open " + path + ": not an ordinary file";
        m_errorNumber = EISDIR;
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
    if (::fstat(m_fd, &st) != 0) {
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
    const std::int64_t n = static_cast<std::int64_t>(whole / length) + 1;
    if (!write(n, record)) {
        // Whatever part of the record did reach the file goes again; the
        // error of the write is the one to report.
        while (::ftruncate(m_fd, whole) != 0 && errno == EINTR) {
        }
        return 0;
    }
    // A record that the screen has reported as kept must survive a power cut
    // that comes right after.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL) {
        m_errorNumber = errno;
        m_error = describe("cannot write", m_path, m_errorNumber);
        while (::ftruncate(m_fd, whole) != 0 && errno == EINTR) {
        }
        return 0;
    }
    return n;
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
