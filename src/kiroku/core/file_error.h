#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {
class RecordFile;
}

namespace kiroku {

// The tool reports file errors by the error numbers of the platform the
// family was made for, since the makers know their meaning from the
// original messages.
inline constexpr int errorSubscriptOutOfRange = 9;
inline constexpr int errorFileNotFound = 53;
inline constexpr int errorDeviceIo = 57;
inline constexpr int errorPathFileAccess = 75;

// A failed file operation: its error number and the file worked on.
struct FileError
{
    int number = 0;
    std::string path;
    // The file as the readers' messages name it ("Player3.dat", "City1.dat").
    std::string title;
};

// Readers and writers hand their errors to the screen that called them, which
// shows them; they then go on with their next step.
using ErrorSink = std::function<void(const FileError &)>;

// The error number of a POSIX error: a missing file or directory is "file
// not found" (53); refused permission, a read-only file system and a
// directory where a file should be are "path/file access error" (75);
// everything else is reported as a device I/O error (57), which is what it
// most likely is (a full or failing disk).
int errorNumberFor(int posixError);

// Opens a record file as RecordFile::open does; returns 0, or the error
// number of the failure.
int openRecordFile(platform::RecordFile &file, const std::string &path, std::size_t recordLength);

// "エラー " + number + " が発生しました."
std::string errorOccurredText(int number);

} // namespace kiroku
