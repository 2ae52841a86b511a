#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kiroku {

// The tool reports file errors by the error numbers of the platform the
// family was made for, since the makers know their meaning from the
// original messages.
inline constexpr int errorSubscriptOutOfRange = 9;
inline constexpr int errorFileNotFound = 53;
inline constexpr int errorDeviceIo = 57;
inline constexpr int errorDiskFull = 61;
inline constexpr int errorPathFileAccess = 75;

// A failed operation: its error number and the file worked on.
struct FileError
{
    int number = 0;
    std::string path;
    // The file as the readers' messages name it ("Player3.dat", "City1.dat").
    std::string title;
    // The system's error behind it (errno), 0 for an error that is not the
    // file's (a progress beyond the city table).
    int posixError = 0;
    // What was being done, for the line on standard error: "cannot open" …
    std::string operation;
};

// Readers and writers hand their errors to the screen that called them, which
// shows them; they then go on with their next step.
using ErrorSink = std::function<void(const FileError &)>;

// The error number of a POSIX error: a missing file or directory is "file
// not found" (53); a full disk, a full quota or the size limit of a file is
// "disk full" (61); refused permission, a read-only file system and a
// directory where a file should be are "path/file access error" (75);
// everything else is reported as a device I/O error (57), which is what it
// most likely is (a failing disk).
int errorNumberFor(int posixError);

// The error of operation on path with the POSIX error posixError.
FileError fileError(const std::string &operation, const std::string &path, int posixError,
                    const std::string &title = {});

// The whole records of a file the tool only reads (a player file, a city
// file, a study-record file), at most maxRecords of them; a partial last
// record is left out. A missing file has none and is not created (a
// missing folder is an error, ENOENT). On a
// failure posixError is set and operation says what failed ("cannot open",
// "cannot read"); the records read before it are kept.
struct RecordsRead
{
    std::vector<std::string> records;
    int posixError = 0;
    std::string operation;
};
RecordsRead readRecordsOnly(const std::string &path, std::size_t recordLength,
                            std::size_t maxRecords);

// The POSIX error of a write to path that has just failed: the system's own
// error, or, when the file was only open for reading, why it cannot be
// written.
int writeFailure(const std::string &path);

// Writes the system's own text of the error to standard error, for whoever
// looks after the machine (the boxes say it in a few Japanese words).
void logFileError(const FileError &error);

// "エラー " + number + " が発生しました."
std::string errorOccurredText(int number);
// The same for a file's error, followed on a line of its own by the file's
// name and what went wrong in a few Japanese words:
// "エラー 75 が発生しました.\rSouhu951.dat：書きこみ・読みこみが許可されていません。"
std::string errorOccurredText(const FileError &error);

} // namespace kiroku
