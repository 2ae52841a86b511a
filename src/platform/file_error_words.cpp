/*
 * Turns POSIX error numbers into short Japanese phrases for the screen and into the system's own
 * description for standard error. fileErrorLine chains fileErrorKind and fileErrorWords behind the
 * file's bare name, and errorDescription catches the notOrdinaryFile value from record_file.h
 * before falling back to strerror.
 */
#include "file_error_words.h"

#include "record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

FileErrorKind fileErrorKind(int posixError)
{
    switch (posixError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileErrorKind::Full;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileErrorKind::NoPermission;
    case ENOENT:
    case ENOTDIR:
        return FileErrorKind::NotFound;
    default:
        return FileErrorKind::Other;
    }
}

std::string fileErrorWords(FileErrorKind kind)
{
    switch (kind) {
    case FileErrorKind::Full:
        return "ディスクがいっぱいです";
    case FileErrorKind::NoPermission:
        return "書きこみ・読みこみが許可されていません";
    case FileErrorKind::NotFound:
        return "見つかりません";
    case FileErrorKind::Other:
        break;
    }
    // Reached for Other and for any value outside the named kinds, since those leave the switch
    // without returning.
    return "読み書きできませんでした";
}

std::string fileErrorLine(const std::string &path, int posixError)
{
    const std::size_t slash = path.find_last_of('/');
    // A path without "/" is used whole; one ending in "/" gives an empty name.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name + "：" + fileErrorWords(fileErrorKind(posixError)) + "。";
}

std::string errorDescription(int posixError)
{
    // Checked before strerror so that this value gets its own words.
    if (posixError == notOrdinaryFile) {
        return "not an ordinary file";
    }
    return std::strerror(posixError);
}

void logFileError(const std::string &program, const std::string &what, const std::string &path,
                  int posixError)
{
    std::fprintf(stderr, "%s: %s %s: %s\n", program.c_str(), what.c_str(), path.c_str(),
                 errorDescription(posixError).c_str());
}

} // namespace platform
