#include "directories.h"

#include "file_ops.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Only an absolute home is one: a relative one would put the settings in
// whatever folder the program was started from.
std::string homeDirectory()
{
    std::string home = environment("HOME");
    if (!home.empty() && home.front() == '/') {
        return home;
    }
    // Started without HOME (from a service, say): ask the user database.
    if (const passwd *entry = ::getpwuid(::getuid())) {
        if (entry->pw_dir && entry->pw_dir[0] == '/') {
            return entry->pw_dir;
        }
    }
    return {};
}

} // namespace

std::string executableDirectory()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            // A replaced executable reads as "/dir/name (deleted)"; only the
            // name part carries the suffix, so the directory is still right.
            const std::string path(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos) {
                return {};
            }
            return slash == 0 ? "/" : path.substr(0, slash);
        }
        // The link may have been cut off; try again with room to spare.
        buffer.resize(buffer.size() * 2);
    }
}

std::string windowsDirectory(bool create)
{
    std::string dir = environment("NUMARO_WINDOWS_DIR");
    if (dir.empty()) {
        const std::string config = environment("XDG_CONFIG_HOME");
        // Relative values are invalid by the base directory rules and ignored.
        if (!config.empty() && config.front() == '/') {
            dir = joinPath(config, "numaro3");
        } else {
            const std::string home = homeDirectory();
            if (home.empty()) {
                return {};
            }
            dir = joinPath(home, ".config/numaro3");
        }
    }
    dir = withoutTrailingSlash(dir);
    if (create) {
        // A failure shows later, when a file there cannot be written.
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
    }
    return dir;
}

std::string notAFolderOnTheWay(const std::string &dir)
{
    std::string path = withoutTrailingSlash(dir);
    while (!path.empty()) {
        struct stat info = {};
        if (::stat(path.c_str(), &info) == 0) {
            return S_ISDIR(info.st_mode) ? std::string() : path;
        }
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0) {
            break;
        }
        path.resize(slash);
    }
    return {};
}

std::string withoutTrailingSlash(std::string path)
{
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace platform
