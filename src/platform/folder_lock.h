#pragma once

#include <string>

namespace platform {

// Opens a lock file of the programs (the program folder's, the settings
// file's): made when missing, with the rights 0666 less the umask; never
// through a link and never waiting (a FIFO planted under its name would
// hold the open for ever); for reading where it cannot be written (a file
// another user made, a read-only folder), which is enough for flock(). Only
// an ordinary file is used. Gives the descriptor, with writable telling
// whether it was opened for writing, or -1 with the reason in errorNumber:
// ELOOP for a link, notOrdinaryFile (record_file.h) for a directory, FIFO
// or device, else what opening it gave.
int openLockFile(const std::string &path, bool &writable, int &errorNumber);

// One program folder, one writer: an exclusive lock on a lock file inside
// the folder, held for a whole run by whichever of the two programs got it
// first, whatever the user, the desktop session or the temporary directory.
//
// The lock is an flock() on the file, so it holds between users too: a lock
// file that another user made and this one may not write is opened for
// reading and locked all the same. The lock file is only ever an ordinary
// file of the folder: it is opened without following a link and without
// waiting (a FIFO planted under its name would hold the start for ever), and
// a directory, link, FIFO or device there, a file that can be neither made
// nor opened, or a file system without locks leaves the folder without its
// lock. A program without the lock must write nothing into the folder: it
// cannot know that no other copy writes there. The lock goes with the
// process: a program that is killed leaves the file, never the lock.
class FolderLock
{
public:
    enum class State {
        NotTried,
        Held, // this process holds the folder
        HeldElsewhere, // another process holds it
        Unavailable, // no lock can be had here (errorNumber() says why)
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
    // Why the lock is unavailable: ELOOP for a link, notOrdinaryFile (see
    // record_file.h) for a directory, FIFO or device, ENOLCK for a file
    // system without locks, else what opening the file gave.
    int errorNumber() const { return m_errorNumber; }
    // The lock file's path (after acquire).
    const std::string &path() const { return m_path; }

    // When another process holds the folder and it is one of the two
    // programs ("numaro3", "kiroku"), running on this machine: its name;
    // else empty.
    const std::string &otherHolder() const { return m_otherHolder; }
    // When the process holding the folder is known and is neither of the
    // programs (a folder shared on purpose, where anyone may lock the file):
    // its name and number, "flock (4711)"; else empty.
    const std::string &foreignHolder() const { return m_foreignHolder; }

    // The line that tells an adult why the folder has no lock (when
    // Unavailable): the file and the reason, in Japanese.
    std::string unavailableLine() const;

private:
    int m_fd = -1;
    bool m_writable = false;
    State m_state = State::NotTried;
    int m_errorNumber = 0;
    std::string m_path;
    std::string m_otherHolder;
    std::string m_foreignHolder;
};

} // namespace platform
