#include "kiroku/core/file_error.h"

#include "platform/numbers.h"
#include "platform/record_file.h"

#include <cerrno>
#include <sys/stat.h>

namespace kiroku {

int errorNumberFor(int posixError)
{
    switch (posixError) {
    case ENOENT:
        return errorFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return errorPathFileAccess;
    default:
        return errorDeviceIo;
    }
}

int openRecordFile(platform::RecordFile &file, const std::string &path, std::size_t recordLength)
{
    errno = 0;
    if (file.open(path, recordLength)) {
        return 0;
    }
    const int posixError = errno;
    if (posixError != 0) {
        return errorNumberFor(posixError);
    }
    // The open itself went through but what it found is no ordinary file.
    struct stat st = {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return errorPathFileAccess;
    }
    return errorDeviceIo;
}

std::string errorOccurredText(int number)
{
    return "エラー " + platform::decimal(number) + " が発生しました.";
}

} // namespace kiroku
