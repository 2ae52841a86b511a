#include "file_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <unistd.h>

namespace testsupport {

namespace {

std::mutex guard;
std::vector<FileCall> *active = nullptr;

std::string pathOf(int fd)
{
    char buffer[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

void record(FileCall call)
{
    std::lock_guard lock(guard);
    if (active) {
        active->push_back(std::move(call));
    }
}

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size()
        && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

template<class Fn> Fn real(const char *name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

} // namespace

FileCallLog::FileCallLog()
{
    std::lock_guard lock(guard);
    active = new std::vector<FileCall>;
}

FileCallLog::~FileCallLog()
{
    std::lock_guard lock(guard);
    delete active;
    active = nullptr;
}

std::vector<FileCall> FileCallLog::calls() const
{
    std::lock_guard lock(guard);
    return active ? *active : std::vector<FileCall> {};
}

std::vector<FileCall> FileCallLog::about(const std::string &name) const
{
    std::vector<FileCall> found;
    for (const FileCall &call : calls()) {
        if (endsWith(call.path, name) || endsWith(call.to, name)) {
            found.push_back(call);
        }
    }
    return found;
}

} // namespace testsupport

using testsupport::FileCall;

extern "C" int fsync(int fd)
{
    static const auto next = testsupport::real<int (*)(int)>("fsync");
    testsupport::record(FileCall {"fsync", testsupport::pathOf(fd), {}});
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = testsupport::real<int (*)(int)>("fdatasync");
    testsupport::record(FileCall {"fdatasync", testsupport::pathOf(fd), {}});
    return next(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto next = testsupport::real<int (*)(const char *, const char *)>("rename");
    testsupport::record(FileCall {"rename", from, to});
    return next(from, to);
}

extern "C" int renameat(int fromDir, const char *from, int toDir, const char *to) noexcept
{
    static const auto next
        = testsupport::real<int (*)(int, const char *, int, const char *)>("renameat");
    // Named as rename names them: the folder's path before a relative name.
    const auto named = [](int dir, const char *name) {
        return name[0] == '/' || dir == AT_FDCWD ? std::string(name)
                                                 : testsupport::pathOf(dir) + "/" + name;
    };
    testsupport::record(FileCall {"rename", named(fromDir, from), named(toDir, to)});
    return next(fromDir, from, toDir, to);
}
