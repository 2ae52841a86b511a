#pragma once

#include <string>

namespace platform {

// One program folder, one writer: an exclusive lock on a lock file inside
// the folder, held for a whole run by whichever of the two programs got it
// first, whatever the user, the desktop session or the temporary directory.
//
// The lock is an flock() on the file, so it holds between users too: a lock
// file that another user made and this one may not write is opened for
// reading and locked all the same. A folder where the lock file can be
// neither made nor opened (a read-only medium) cannot be locked; the caller
// decides what that means. The lock goes with the process: a program that is
// killed leaves the file, never the lock.
class FolderLock
{
public:
    enum class State {
        NotTried,
        Held, // this process holds the folder
        HeldElsewhere, // another process holds it
        Unavailable, // no lock file can be had here (errorNumber() says why)
    };

    // The lock file's name in the folder.
    static constexpr const char *fileName = ".numaro3.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Tries once, without waiting. holder names this program ("numaro3",
    // "kiroku"); it is written into the file, when the file can be written,
    // so that a program that finds the folder taken can say by whom.
    State acquire(const std::string &dir, const std::string &holder);
    void release();

    State state() const { return m_state; }
    int errorNumber() const { return m_errorNumber; }

    // When another process holds the folder: the program that wrote its name
    // into the lock file and is still running on this machine, else empty
    // (a holder on another machine, or one that could not write the file).
    const std::string &otherHolder() const { return m_otherHolder; }

private:
    int m_fd = -1;
    bool m_writable = false;
    State m_state = State::NotTried;
    int m_errorNumber = 0;
    std::string m_otherHolder;
};

} // namespace platform
