#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The calls that make a file last on disk, as the code under test makes them:
// fsync and fdatasync (with the path of the descriptor) and rename (also
// renameat, recorded as a rename with its names joined to the paths of its
// folders). A test program that links the library file_calls has these
// functions replaced by recording ones that go on to the system's; calls are
// recorded while a FileCallLog lives.
struct FileCall
{
    std::string op; // "fsync", "fdatasync", "rename"
    std::string path; // the file synced, or renamed from
    std::string to; // rename only
    bool operator==(const FileCall &) const = default;
};

class FileCallLog
{
public:
    FileCallLog();
    ~FileCallLog();
    FileCallLog(const FileCallLog &) = delete;
    FileCallLog &operator=(const FileCallLog &) = delete;

    std::vector<FileCall> calls() const;
    // The calls whose path (or target) ends in name.
    std::vector<FileCall> about(const std::string &name) const;
};

} // namespace testsupport
