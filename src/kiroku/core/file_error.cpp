#include "kiroku/core/file_error.h"

#include "platform/file_error_words.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiroku {

int errorNumberFor(int posixError)
{
    switch (posixError) {
    case ENOENT:
    case ENOTDIR:
        return errorFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return errorDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP: // a link where a data file should be
        return errorPathFileAccess;
    default:
        return errorDeviceIo;
    }
}

FileError fileError(const std::string &operation, const std::string &path, int posixError,
                    const std::string &title)
{
    return {errorNumberFor(posixError), path, title, posixError, operation};
}

namespace {

// The folder path lies in is there.
bool folderExists(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string folder
        = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    struct stat st = {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

RecordsRead readRecordsOnly(const std::string &path, std::size_t recordLength,
                            std::size_t maxRecords)
{
    RecordsRead result;
    if (recordLength == 0) {
        return result;
    }
    // Opened for reading only, so that a missing file stays missing; a data
    // file is an ordinary file of the folder, never read through a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        // A missing file has no records; a missing folder is an error.
        const int error = errno;
        if (error != ENOENT || !folderExists(path)) {
            result.posixError = error;
            result.operation = "cannot open";
        }
        return result;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A directory (or anything else) where the file should be.
        result.posixError = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        result.operation = "cannot open";
        ::close(fd);
        return result;
    }
    const std::size_t limit = maxRecords > SIZE_MAX / recordLength
        ? SIZE_MAX / recordLength * recordLength
        : maxRecords * recordLength;
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.posixError = errno;
            result.operation = "cannot read";
            break;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    for (std::size_t at = 0; at + recordLength <= std::min(bytes.size(), limit);
         at += recordLength) {
        result.records.push_back(bytes.substr(at, recordLength));
    }
    return result;
}

int writeFailure(const std::string &path)
{
    if (errno != 0) {
        return errno;
    }
    // A file opened for reading only refuses the write without asking the
    // system; the system says why it may not be written.
    if (::access(path.c_str(), W_OK) != 0 && errno != 0) {
        return errno;
    }
    return EIO;
}

void logFileError(const FileError &error)
{
    if (error.posixError != 0) {
        platform::logFileError("kiroku", error.operation, error.path, error.posixError);
    }
}

std::string errorOccurredText(int number)
{
    return "エラー " + platform::decimal(number) + " が発生しました.";
}

std::string errorOccurredText(const FileError &error)
{
    std::string text = errorOccurredText(error.number);
    if (error.posixError != 0 && !error.path.empty()) {
        // Readers name their files as their other messages do ("City1.dat").
        text += "\r"
            + platform::fileErrorLine(error.title.empty() ? error.path : error.title,
                                      error.posixError);
    }
    return text;
}

} // namespace kiroku
