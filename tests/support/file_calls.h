#pragma once

#include <functional>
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

// While one lives, the calls named in ops fail with errorNumber without
// reaching the system, as they do on a file system that refuses them (link
// and linkat give EPERM on FAT; renameat2 gives EINVAL where RENAME_NOREPLACE
// is not supported). The calls that can be made to fail: link, linkat,
// rename, renameat, renameat2, fsync, fdatasync, flock. Several may live at
// once; the youngest that names a call decides.
class FailingCalls
{
public:
    FailingCalls(std::vector<std::string> ops, int errorNumber);
    ~FailingCalls();
    FailingCalls(const FailingCalls &) = delete;
    FailingCalls &operator=(const FailingCalls &) = delete;

    // How many calls this one made fail.
    int failed() const;

private:
    int m_id;
};

// While one lives, action runs once, on the thread making the call, just
// before the first call named in ops whose file ends in name (the path of
// the descriptor for write, pwrite, fsync, fdatasync and flock; the name
// renamed from for rename, renameat and renameat2). The action may make such
// calls itself; they run as usual. Lets a test put the work of another
// program copy right between two steps of the code under test.
class BeforeCall
{
public:
    BeforeCall(std::vector<std::string> ops, std::string name, std::function<void()> action);
    ~BeforeCall();
    BeforeCall(const BeforeCall &) = delete;
    BeforeCall &operator=(const BeforeCall &) = delete;

    bool fired() const;

private:
    int m_id;
};

} // namespace testsupport
