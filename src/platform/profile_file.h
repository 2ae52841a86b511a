#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The lock under which a profile file is read, changed and replaced, and its
// stale temporary files removed. Copies of the programs started from
// different program folders share one settings folder; without it, two
// copies could each read the old file and the second rename would lose the
// change of the first. The lock is an flock() on the file profileLockName
// beside the profile (made with the rights 0666 less the umask, used only
// when it is an ordinary file, never through a link); it goes when the
// object does.
class ProfileLock
{
public:
    enum class State {
        Held,
        HeldElsewhere, // another holder kept it for all of maxWait
        Unavailable, // no lock file can be had, or its file system has no locks
    };

    // Tries to take the lock of the profile file profilePath, retrying for up
    // to maxWait while another holds it.
    ProfileLock(const std::string &profilePath, std::chrono::milliseconds maxWait);
    ~ProfileLock();
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

// "." + name + ".lock": the lock file of the profile file name.
std::string profileLockName(std::string_view name);

// How long a write waits for another copy's write of the profile to end.
inline constexpr std::chrono::milliseconds profileLockWait {2000};

// removeStaleTemporaries for the profile file name in dir, under its lock:
// while another copy holds it, its temporary file is about to be renamed
// into place, so nothing is removed then (the next start does it). Where no
// lock can be had at all, the leftovers are removed all the same. Returns
// how many were removed.
int removeStaleProfileTemporaries(const std::string &dir, std::string_view name);

// A text profile file in the classic initialisation-file format:
//   [Section]
//   key=value
// Section and key are matched without regard to ASCII letter case. A read of
// a missing file, section or key gives the default. A write adds the section
// or key when absent, replaces the value when present, and keeps every other
// line of the file as it was; the file is created by the first write.
// Only an ordinary file is read or written (see openDataFile); one larger
// than maxFileBytes is taken as damaged. A file that is there but cannot be
// used reads as all defaults and is never written over.
class ProfileFile
{
public:
    // No real profile comes near this; a larger file is damaged.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;

    explicit ProfileFile(std::string path);

    // Why the file is there but cannot be used (its system error number:
    // EFBIG when larger than maxFileBytes, ELOOP for a symbolic link), or 0
    // when it can be read or is missing.
    int problem() const;

    // The value, at most bufferSize - 1 characters of it (the profile
    // functions fill a fixed buffer), or the default (also cut to that size).
    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue,
                     std::size_t bufferSize = 127) const;

    // Returns false when the file could not be written; errorNumber() then
    // tells why (0 for a section, key or value that cannot be written). The
    // file is read, changed and replaced under its ProfileLock, so that a
    // change another copy of the programs made meanwhile is kept.
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Several keys in one replacement of the file: all of them are written,
    // or none (a kill in between cannot keep half of them).
    bool write(std::string_view section,
               std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

    const std::string &path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }

private:
    std::string m_path;
    int m_errorNumber = 0;
};

} // namespace platform
