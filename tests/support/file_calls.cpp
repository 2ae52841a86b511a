/*
 * Replaces the system's fsync, fdatasync, rename, renameat, renameat2, link, linkat, flock, write
 * and pwrite with wrappers that find the next definition through dlsym(RTLD_NEXT) and call it.
 * Globals behind one mutex hold the living log, the failure rules and the hooks. FileCallLog,
 * FailingCalls and BeforeCall add and remove these entries by id in their constructors and
 * destructors. Each wrapper that takes part runs a matching hook first, then records the call (the
 * syncs and renames only), then either fails it with a rule's errno or passes it on.
 */
#include "file_calls.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The rule of one FailingCalls, found by its id; failed counts the calls it has made fail.
struct Failure
{
    int id = 0;
    std::vector<std::string> ops;
    int errorNumber = 0;
    int failed = 0;
};

// The hook of one BeforeCall; fired is set when its action is taken, so the action runs at most
// once.
struct Hook
{
    int id = 0;
    std::vector<std::string> ops;
    std::string name;
    std::function<void()> action;
    bool fired = false;
};

// Guards every global below except hookCount.
std::mutex guard;
// The log of the living FileCallLog, created and deleted by it; null while none lives.
std::vector<FileCall> *active = nullptr;
std::vector<Failure> failures;
std::vector<Hook> hooks;
// Shared by FailingCalls and BeforeCall, so ids are unique across both lists; the first id handed
// out is 1.
int lastId = 0;
// Lets the calls made all the time (write above all) go straight on while
// no hook lives.
std::atomic<int> hookCount {0};

// The descriptor's path is read from its /proc link. readlink writes no terminator, so the
// returned length builds the string. A failed or empty read gives an empty path.
std::string pathOf(int fd)
{
    char buffer[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Named as rename names them: the folder's path before a relative name.
std::string pathAt(int dir, const char *name)
{
    // With dir open on /tmp/a and name "b" the result is "/tmp/a/b". An absolute name, or
    // AT_FDCWD, gives the name unchanged.
    return name[0] == '/' || dir == AT_FDCWD ? std::string(name) : pathOf(dir) + "/" + name;
}

// Calls made while no log lives are dropped.
void record(FileCall call)
{
    std::lock_guard lock(guard);
    if (active) {
        active->push_back(std::move(call));
    }
}

bool endsWith(const std::string &text, const std::string &end)
{
    // The size test comes first so the subtraction cannot wrap; an empty end matches any text.
    return text.size() >= end.size()
        && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool names(const std::vector<std::string> &ops, const char *op)
{
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

// True (with errno set) when a living FailingCalls makes op fail.
bool failing(const char *op)
{
    std::lock_guard lock(guard);
    // The search runs from the newest rule back, so the youngest rule naming op decides. Only that
    // rule's counter grows, and errno comes from it.
    for (auto it = failures.rbegin(); it != failures.rend(); ++it) {
        if (names(it->ops, op)) {
            ++it->failed;
            errno = it->errorNumber;
            return true;
        }
    }
    return false;
}

// Runs the action of a hook waiting for op on path, outside the guard so
// that it may make calls of its own.
template<class PathFn> void beforeCall(const char *op, PathFn path)
{
    // Read without the lock: with no hook alive, frequent calls such as write skip the path lookup
    // (a readlink) and the mutex.
    if (hookCount.load() == 0) {
        return;
    }
    // The path is worked out before taking the lock.
    const std::string file = path();
    std::function<void()> action;
    {
        std::lock_guard lock(guard);
        // Takes the first unfired match in creation order and marks it under the lock, so two
        // threads cannot both run it.
        for (Hook &hook : hooks) {
            if (!hook.fired && names(hook.ops, op) && endsWith(file, hook.name)) {
                hook.fired = true;
                // The action is copied and run after the lock is released; guard is not recursive,
                // so an action making a wrapped call would otherwise deadlock.
                action = hook.action;
                break;
            }
        }
    }
    if (action) {
        action();
    }
}

template<class Fn> Fn real(const char *name)
{
    // RTLD_NEXT finds the next definition after this library in lookup order, the one these
    // wrappers hide.
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

} // namespace

FileCallLog::FileCallLog()
{
    std::lock_guard lock(guard);
    // Recording starts empty with each new log.
    active = new std::vector<FileCall>;
}

FileCallLog::~FileCallLog()
{
    std::lock_guard lock(guard);
    // The recorded calls go with the log, and later calls are no longer recorded.
    delete active;
    active = nullptr;
}

std::vector<FileCall> FileCallLog::calls() const
{
    std::lock_guard lock(guard);
    // Returns a copy so the caller holds nothing that the guard protects.
    return active ? *active : std::vector<FileCall> {};
}

std::vector<FileCall> FileCallLog::about(const std::string &name) const
{
    std::vector<FileCall> found;
    for (const FileCall &call : calls()) {
        // For a rename from "/x/a.tmp" to "/x/b.txt", the name "b.txt" matches through to. Syncs
        // have an empty to, so they match only on their path.
        if (endsWith(call.path, name) || endsWith(call.to, name)) {
            found.push_back(call);
        }
    }
    return found;
}

FailingCalls::FailingCalls(std::vector<std::string> ops, int errorNumber)
{
    std::lock_guard lock(guard);
    m_id = ++lastId;
    // Appended last, this rule is the newest and wins the reverse search in failing.
    failures.push_back(Failure {m_id, std::move(ops), errorNumber, 0});
}

FailingCalls::~FailingCalls()
{
    std::lock_guard lock(guard);
    // Removal by id leaves the other rules in place, whatever order they die in.
    std::erase_if(failures, [this](const Failure &f) { return f.id == m_id; });
}

int FailingCalls::failed() const
{
    std::lock_guard lock(guard);
    for (const Failure &f : failures) {
        if (f.id == m_id) {
            return f.failed;
        }
    }
    return 0;
}

BeforeCall::BeforeCall(std::vector<std::string> ops, std::string name, std::function<void()> action)
{
    std::lock_guard lock(guard);
    m_id = ++lastId;
    hooks.push_back(Hook {m_id, std::move(ops), std::move(name), std::move(action), false});
    // Counted after the hook is in the list, so the fast path in beforeCall never skips a living
    // hook.
    ++hookCount;
}

BeforeCall::~BeforeCall()
{
    std::lock_guard lock(guard);
    std::erase_if(hooks, [this](const Hook &h) { return h.id == m_id; });
    --hookCount;
}

bool BeforeCall::fired() const
{
    std::lock_guard lock(guard);
    for (const Hook &h : hooks) {
        if (h.id == m_id) {
            return h.fired;
        }
    }
    return false;
}

} // namespace testsupport

using testsupport::FileCall;
using testsupport::real;

extern "C" int fsync(int fd)
{
    // The static is initialised once, thread-safely, on the first call. The hook runs before
    // recording, so calls made by its action are logged ahead of this one.
    static const auto next = real<int (*)(int)>("fsync");
    testsupport::beforeCall("fsync", [fd] { return testsupport::pathOf(fd); });
    testsupport::record(FileCall {"fsync", testsupport::pathOf(fd), {}});
    // A call made to fail has still run its hook and been recorded.
    return testsupport::failing("fsync") ? -1 : next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    testsupport::beforeCall("fdatasync", [fd] { return testsupport::pathOf(fd); });
    testsupport::record(FileCall {"fdatasync", testsupport::pathOf(fd), {}});
    return testsupport::failing("fdatasync") ? -1 : next(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto next = real<int (*)(const char *, const char *)>("rename");
    testsupport::beforeCall("rename", [from] { return std::string(from); });
    testsupport::record(FileCall {"rename", from, to});
    return testsupport::failing("rename") ? -1 : next(from, to);
}

extern "C" int renameat(int fromDir, const char *from, int toDir, const char *to) noexcept
{
    static const auto next = real<int (*)(int, const char *, int, const char *)>("renameat");
    testsupport::beforeCall("renameat", [=] { return testsupport::pathAt(fromDir, from); });
    testsupport::record(
        FileCall {"rename", testsupport::pathAt(fromDir, from), testsupport::pathAt(toDir, to)});
    return testsupport::failing("renameat") ? -1 : next(fromDir, from, toDir, to);
}

// Recorded as a rename as well; a refused one (a name already taken) moves
// nothing but is recorded all the same.
extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to,
                         unsigned int flags) noexcept
{
    static const auto next
        = real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    testsupport::beforeCall("renameat2", [=] { return testsupport::pathAt(fromDir, from); });
    testsupport::record(
        FileCall {"rename", testsupport::pathAt(fromDir, from), testsupport::pathAt(toDir, to)});
    // The flags are passed through untouched; a rule must name "renameat2" to fail this variant
    // alone.
    return testsupport::failing("renameat2") ? -1 : next(fromDir, from, toDir, to, flags);
}

extern "C" int link(const char *from, const char *to) noexcept
{
    static const auto next = real<int (*)(const char *, const char *)>("link");
    // link and linkat are neither hooked nor recorded; they can only be made to fail.
    return testsupport::failing("link") ? -1 : next(from, to);
}

extern "C" int linkat(int fromDir, const char *from, int toDir, const char *to, int flags) noexcept
{
    static const auto next = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    return testsupport::failing("linkat") ? -1 : next(fromDir, from, toDir, to, flags);
}

extern "C" int flock(int fd, int operation) noexcept
{
    static const auto next = real<int (*)(int, int)>("flock");
    testsupport::beforeCall("flock", [fd] { return testsupport::pathOf(fd); });
    // Hooked and able to fail, but not recorded.
    return testsupport::failing("flock") ? -1 : next(fd, operation);
}

extern "C" ssize_t write(int fd, const void *bytes, size_t count)
{
    static const auto next = real<ssize_t (*)(int, const void *, size_t)>("write");
    testsupport::beforeCall("write", [fd] { return testsupport::pathOf(fd); });
    // write and pwrite only give hooks their moment; they always reach the system and are never
    // recorded.
    return next(fd, bytes, count);
}

extern "C" ssize_t pwrite(int fd, const void *bytes, size_t count, off_t offset)
{
    static const auto next = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    testsupport::beforeCall("pwrite", [fd] { return testsupport::pathOf(fd); });
    return next(fd, bytes, count, offset);
}
