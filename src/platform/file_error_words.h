#pragma once

#include <string>

namespace platform {

// What went wrong with a file, in the few words a child or a parent can read.
enum class FileErrorKind { Full, NoPermission, NotFound, Other };

// The kind of a POSIX error number: a full disk or quota is Full; refused
// permission and a read-only file system are NoPermission; a missing file or
// folder is NotFound; everything else is Other.
FileErrorKind fileErrorKind(int posixError);

// "ディスクがいっぱいです", "書きこみ・読みこみが許可されていません",
// "見つかりません" or "読み書きできませんでした" (UTF-8).
std::string fileErrorWords(FileErrorKind kind);

// A whole message line naming the file, e.g.
// "Kiroku30.dat：ディスクがいっぱいです。" — the file's name without its folder.
std::string fileErrorLine(const std::string &path, int posixError);

// The system's own words for an error number (strerror), but "not an
// ordinary file" for notOrdinaryFile (see record_file.h), which stands for
// a FIFO, device or folder where a data file should be.
std::string errorDescription(int posixError);

// Writes the system's own description of the error to standard error, for
// whoever looks after the machine: "numaro3: <what> <path>: <description>"
// (see errorDescription).
void logFileError(const std::string &program, const std::string &what, const std::string &path,
                  int posixError);

} // namespace platform
