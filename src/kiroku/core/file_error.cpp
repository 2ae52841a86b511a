#include "kiroku/core/file_error.h"

#include "platform/file_error_words.h"
#include "platform/numbers.h"
#include "platform/record_file.h"

#include <cerrno>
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

int openRecordFile(platform::RecordFile &file, const std::string &path, std::size_t recordLength)
{
    errno = 0;
    if (file.open(path, recordLength)) {
        return 0;
    }
    // The record file falls back to reading only; when that fails too, errno
    // tells why the fallback failed (in a folder without write permission:
    // the file is not there), not why the file could not be opened or made.
    // Asking once more for writing gives the first reason.
    const int fallbackError = errno;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    // It opens now: what stood in the way was no file error of the opening.
    struct stat st = {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return EISDIR;
    }
    return fallbackError != 0 ? fallbackError : EIO;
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
