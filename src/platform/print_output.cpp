/*
 * Decides whether a print may go to a given path, and later writes it there. Checker makes the
 * path absolute and follows a chain of symbolic links by hand with lstat and readlink. It then
 * resolves the final file's folder with realpath and compares that folder's device and inode with
 * those of the program folder and the shipped folder, taken once when the Checker is made. Every
 * refusal goes through refuse, which fills the single PrintOutput being built; a good verdict also
 * carries the folder's identity and the file's name. writePrintOutput reopens that folder,
 * requires the same identity, checks the name again and hands the write to replaceFileAt.
 */
#include "print_output.h"

#include "file_error_words.h"
#include "file_ops.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Links followed from the output before giving up, as the system itself
// does for a path.
constexpr int maxLinks = 40;

// Device and inode together identify a folder however its path is spelt and whatever links lead to
// it.
struct Identity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const Identity &) const = default;
};

Identity identityOf(const struct stat &st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The identity of a folder as the system reaches it (links followed); none
// when it is not there or no folder.
std::optional<Identity> folderIdentity(const std::string &dir)
{
    struct stat st = {};
    // An empty name, a missing path or something that is not a folder gives nothing; comparing a
    // found identity with nothing is always false.
    if (dir.empty() || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return std::nullopt;
    }
    return identityOf(st);
}

std::optional<std::string> realPath(const std::string &path, int &errorNumber)
{
    // With a null buffer realpath allocates the result, which is copied and then freed; on failure
    // its errno is passed back to the caller.
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
        errorNumber = errno;
        return std::nullopt;
    }
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// The folder part of an absolute path ("/" for a file of the root) and the
// name after the last "/".
std::pair<std::string, std::string> split(const std::string &path)
{
    // Callers pass absolute paths, so a slash is always found. "/a/b.txt" splits into "/a" and
    // "b.txt", "/b.txt" into "/" and "b.txt", and "/a/" into "/a" and "".
    const std::size_t slash = path.rfind('/');
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// Gives the English words used in refusal reasons; callers pass neither an ordinary file nor a
// link.
std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not an ordinary file";
}

class Checker
{
public:
    // The two folders' identities are taken once, here, and every later comparison in check uses
    // these values.
    Checker(const std::string &path, const std::string &programDir, const std::string &shippedDir)
        : m_programDir(programDir)
        , m_shippedDir(shippedDir)
        , m_program(folderIdentity(programDir))
        , m_shipped(folderIdentity(shippedDir))
    {
        m_result.path = path;
    }

    PrintOutput check()
    {
        const std::string &path = m_result.path;
        if (path.empty()) {
            return noFolder("", "names no file");
        }
        std::string current = path;
        // A relative path is joined to the resolved current folder, so "out.pdf" run from /home/u
        // becomes "/home/u/out.pdf"; the extra slash is left out when the current folder is "/".
        if (current.front() != '/') {
            int error = 0;
            const std::optional<std::string> here = realPath(".", error);
            if (!here) {
                return noFolder(".",
                                "lies in the current folder, which cannot be reached ("
                                    + errorDescription(error) + ")");
            }
            current = *here + (here->back() == '/' ? "" : "/") + current;
        }

        // The output itself, link after link, to the path of the file.
        struct stat st = {};
        bool exists = false;
        // lstat is used so that each link is seen rather than followed. A missing final name ends
        // the walk with exists false, and the path then stands for the file to be made; any other
        // lstat error refuses.
        for (int links = 0;; ++links) {
            if (::lstat(current.c_str(), &st) != 0) {
                if (errno != ENOENT) {
                    return unreachable(current, errno);
                }
                break;
            }
            if (!S_ISLNK(st.st_mode)) {
                exists = true;
                break;
            }
            // At most maxLinks links are followed; the next link found after them refuses the
            // output.
            if (links == maxLinks) {
                return noFolder(current, "leads through too many symbolic links");
            }
            // The buffer is one byte larger than PATH_MAX, so a completely filled buffer means the
            // target was cut short and is reported as ENAMETOOLONG.
            std::vector<char> target(PATH_MAX + 1);
            const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
            if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
                return unreachable(current, length < 0 ? errno : ENAMETOOLONG);
            }
            const std::string named(target.data(), static_cast<std::size_t>(length));
            // An empty link target is treated as a path that is not there.
            if (named.empty()) {
                return unreachable(current, ENOENT);
            }
            // A relative target counts from the link's own folder: the link /a/l pointing at "x"
            // gives "/a/x". Any ".." parts are left for realpath to resolve later.
            current = named.front() == '/' ? named : split(current).first + "/" + named;
        }

        auto [dir, name] = split(current);
        // A trailing slash leaves an empty name; an empty name, "." or ".." names a folder.
        if (name.empty() || name == "." || name == "..") {
            // A path that names a folder, never a file.
            return folderNamed(current);
        }
        int error = 0;
        const std::optional<std::string> folder = realPath(dir, error);
        if (!folder) {
            // A missing folder and a path through a non-folder get their own reasons; every other
            // error is reported as unreachable.
            return error == ENOENT
                ? noFolder(dir, "lies in the folder " + dir + ", which is not there")
                : error == ENOTDIR ? noFolder(dir, "lies under " + dir + ", which is not a folder")
                                   : unreachable(dir, error);
        }
        struct stat folderStat = {};
        if (::stat(folder->c_str(), &folderStat) != 0) {
            return unreachable(*folder, errno);
        }
        // realpath succeeds on a file too, so the resolved folder is checked to be a folder.
        if (!S_ISDIR(folderStat.st_mode)) {
            return noFolder(*folder, "lies under " + *folder + ", which is not a folder");
        }
        const Identity identity = identityOf(folderStat);
        // The program folders are checked before the kind of the name, so a FIFO inside the
        // program folder is still refused as InProgramFolder.
        if (identity == m_program) {
            return inProgramFolder(m_programDir, false);
        }
        if (identity == m_shipped) {
            return inShippedFolder(false);
        }
        // A name that is itself a folder is checked again in folderNamed, where the program folder
        // itself gets the "is the program folder" wording.
        if (exists && S_ISDIR(st.st_mode)) {
            return folderNamed(current);
        }
        if (exists && !S_ISREG(st.st_mode)) {
            return refuse(PrintOutput::Verdict::NotAFile, *folder,
                          "is " + kindOf(st.st_mode)
                              + ", not an ordinary file; a print replaces nothing else; choose "
                                "a file name");
        }
        // folder is the realpath result and name is the last name in the link chain, which is what
        // writePrintOutput opens and writes.
        m_result.verdict = PrintOutput::Verdict::Good;
        m_result.folder = *folder;
        m_result.name = name;
        m_result.device = identity.device;
        m_result.inode = identity.inode;
        return m_result;
    }

private:
    PrintOutput refuse(PrintOutput::Verdict verdict, const std::string &folder,
                       const std::string &reason)
    {
        // Each refusal fills the one m_result and returns a copy of it; path keeps the text as
        // given.
        m_result.verdict = verdict;
        m_result.folder = folder;
        m_result.reason = reason;
        return m_result;
    }
    PrintOutput noFolder(const std::string &folder, const std::string &reason)
    {
        return refuse(PrintOutput::Verdict::NoFolder, folder, reason);
    }
    PrintOutput unreachable(const std::string &where, int error)
    {
        return noFolder(where,
                        "cannot be reached at " + where + " (" + errorDescription(error) + ")");
    }
    PrintOutput inProgramFolder(const std::string &dir, bool itself)
    {
        return refuse(PrintOutput::Verdict::InProgramFolder, dir,
                      (itself ? "is the program folder " : "lies in the program folder ") + dir
                          + ", which holds the children's records; a print writes nothing "
                            "there; choose another folder");
    }
    PrintOutput inShippedFolder(bool itself)
    {
        // The shipped folder gets the same verdict as the program folder and differs only in its
        // reason text.
        return refuse(PrintOutput::Verdict::InProgramFolder, m_shippedDir,
                      (itself ? "is the folder " : "lies in the folder ") + m_shippedDir
                          + " of the program and its shipped files, beside the children's "
                            "records; a print writes nothing there; choose another folder");
    }
    // A path that is a folder: refused as one of the program's folders when
    // it is one.
    PrintOutput folderNamed(const std::string &path)
    {
        int error = 0;
        const std::optional<std::string> folder = realPath(path, error);
        if (!folder) {
            return unreachable(path, error);
        }
        const std::optional<Identity> identity = folderIdentity(*folder);
        // identity is checked first because two empty optionals compare equal: without the check,
        // a folder that cannot be examined would match a program folder that is missing.
        if (identity && identity == m_program) {
            return inProgramFolder(m_programDir, true);
        }
        if (identity && identity == m_shipped) {
            return inShippedFolder(true);
        }
        return refuse(PrintOutput::Verdict::NotAFile, *folder,
                      "is a folder, not a file; choose a file name in it");
    }

    PrintOutput m_result;
    std::string m_programDir;
    std::string m_shippedDir;
    std::optional<Identity> m_program;
    std::optional<Identity> m_shipped;
};

} // namespace

PrintOutput checkPrintOutput(const std::string &path, const std::string &programDir,
                             const std::string &shippedDir)
{
    // Each call makes its own Checker, so the folder identities are taken afresh on every check.
    return Checker(path, programDir, shippedDir).check();
}

bool writePrintOutput(const PrintOutput &output, std::string_view bytes, std::string *error)
{
    // Stores the reason when the caller asked for one and always gives false, so every refusal can
    // be returned in a single step.
    const auto fail = [error](const std::string &why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    // A refused output is never written; its path and reason become the error.
    if (!output.good()) {
        return fail(output.path + " " + output.reason);
    }
    // The folder checked, held open: no link on the way to it is followed
    // from here on, and it must still be the folder that was checked.
    const int dirFd = ::open(output.folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW refuses a link in the folder's own last name; since folder is a realpath, a link
    // there means the folder changed after the check.
    if (dirFd < 0) {
        return fail("cannot open the folder " + output.folder + ": " + errorDescription(errno));
    }
    struct stat st = {};
    bool written = false;
    // From here every branch falls through to the close, so the descriptor is released whether or
    // not the write is attempted, and written stays false on each failure.
    if (::fstat(dirFd, &st) != 0) {
        fail("cannot open the folder " + output.folder + ": " + errorDescription(errno));
    } else if (identityOf(st) != Identity {output.device, output.inode}) {
        fail("the folder " + output.folder + " is not the one checked any more");
    } else if (::fstatat(dirFd, output.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
               && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        fail(joinPath(output.folder, output.name) + " is " + kindOf(st.st_mode)
             + " now, not an ordinary file");
    } else {
        // The held descriptor is passed along, so the write happens in the very folder whose
        // identity was just compared; replaceFileAt fills error itself.
        written = replaceFileAt(dirFd, output.folder, output.name, bytes, error);
    }
    ::close(dirFd);
    return written;
}

} // namespace platform
