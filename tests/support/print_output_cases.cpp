/*
 * Lays out, under an empty root, a program folder, an output folder and an outside folder. These
 * hold files, symlinks (relative, chained, dangling, looping) and a FIFO. Each path a print could
 * be sent to is then listed with the verdict and written file expected for it. The constructor
 * builds the tree and the case table. snapshot turns the tree and the shipped folder into a
 * path-to-content map, so a test can compare it before and after and see that nothing was written.
 * Any setup step that fails throws, so a half-built tree never reaches a test.
 */
#include "print_output_cases.h"

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Turns a failed setup step into an exception naming the path, so a fixture that cannot be built
// stops the test at once instead of running cases on a partial tree.
void make(bool done, const std::string &what)
{
    if (!done) {
        throw std::runtime_error("cannot make " + what);
    }
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The stream is checked only after writing, so a failed open and a failed write both end in
    // the throw.
    make(static_cast<bool>(out), path);
}

void link(const std::string &target, const std::string &path)
{
    // symlink does not look at the target, so dangling, relative and looping links are made
    // exactly as given; a relative target is resolved later from the link's own folder.
    make(::symlink(target.c_str(), path.c_str()) == 0, path);
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads as binary with no error check; a file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One entry as the snapshot keeps it, links not followed, FIFOs not opened.
std::string content(const std::string &path)
{
    // lstat, not stat, so a link is described by its own target text and a FIFO is only
    // classified, never opened; taking a snapshot therefore cannot block or follow a loop. A path
    // that is gone reads "(none)".
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0) {
        return "(none)";
    }
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        // readlink adds no terminating zero, so the returned length bounds the string; a failure
        // (n of -1) gives an empty target.
        return "link to " + std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    if (S_ISREG(st.st_mode)) {
        return "file " + readFile(path);
    }
    if (S_ISDIR(st.st_mode)) {
        return "folder";
    }
    // Any other kind is kept by mode and device number, so a FIFO or device node replaced by
    // another kind or another device shows up as a change.
    return "other " + std::to_string(st.st_mode) + " " + std::to_string(st.st_rdev);
}

void walk(const std::string &dir, std::map<std::string, std::string> &entries, bool deep)
{
    entries[dir] = content(dir);
    // Names are gathered and the directory closed before recursing, so open directory handles
    // never pile up with the depth of the tree.
    std::vector<std::string> names;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (const dirent *entry = ::readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(d);
    }
    for (const std::string &name : names) {
        const std::string path = dir + "/" + name;
        struct stat st = {};
        // lstat reports a link to a folder as a link, so program-link and the loop links are
        // recorded as entries rather than walked into twice or forever.
        if (deep && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            walk(path, entries, deep);
        } else {
            // The shipped folder (the build's program folder, with the
            // executables) by names only, but for the file linked to.
            entries[path] = deep || name == "NUMARO3.HLP" ? content(path) : "entry";
        }
    }
}

} // namespace

PrintOutputFixture::PrintOutputFixture(const std::string &root, const std::string &shippedDir)
    : m_root(root)
    , m_programDir(root + "/program")
    , m_shippedDir(shippedDir)
{
    using Verdict = platform::PrintOutput::Verdict;
    const std::string &program = m_programDir;
    const std::string out = root + "/out";
    const std::string other = root + "/other";
    for (const std::string &dir : {program, out, other}) {
        // mkdir fails on an existing folder, so root must be empty; building a second fixture on
        // the same root throws here.
        make(::mkdir(dir.c_str(), 0755) == 0, dir);
    }
    writeFile(program + "/Player3.dat", "the players");
    writeFile(program + "/Kiroku30.dat", "the first player's records");
    const std::string help = shippedDir + "/NUMARO3.HLP";
    link(help, program + "/NUMARO3.HLP");
    link(program, root + "/program-link");
    link(program + "/Player3.dat", out + "/data-link");
    // Resolved from out, this names root/program/Kiroku30.dat, which only a check that resolves
    // relative targets against the link's folder recognises as in the program folder.
    link("../program/Kiroku30.dat", out + "/relative-link");
    link("data-link", out + "/chain");
    // sheet.pdf is never created, so this link dangles into the program folder.
    link(program + "/sheet.pdf", out + "/dangling");
    link(help, out + "/help-link");
    // The two links point at each other, so resolving either never reaches a file; the table
    // expects NoFolder for it.
    link("loop-b", out + "/loop-a");
    link("loop-a", out + "/loop-b");
    link(other + "/target.pdf", out + "/outside-link");
    link(other + "/new.pdf", out + "/outside-dangling");
    writeFile(other + "/target.pdf", "an old sheet");
    writeFile(out + "/plain", "a file");
    make(::mkfifo((out + "/fifo").c_str(), 0644) == 0, out + "/fifo");

    // For Good cases, written is where the bytes would land: the final target for links outside,
    // and the working directory joined with a relative name.
    m_cases = {
        {"a relative name in the program folder", "Player3.dat", program, Verdict::InProgramFolder,
         ""},
        {"a new name in the program folder", program + "/sheet.pdf", "", Verdict::InProgramFolder,
         ""},
        {"a .. path", program + "/../program/Player3.dat", "", Verdict::InProgramFolder, ""},
        {"the program folder through a link", root + "/program-link/Player3.dat", "",
         Verdict::InProgramFolder, ""},
        {"a link to a data file", out + "/data-link", "", Verdict::InProgramFolder, ""},
        {"a relative link to a data file", out + "/relative-link", "", Verdict::InProgramFolder,
         ""},
        {"a chain of links to a data file", out + "/chain", "", Verdict::InProgramFolder, ""},
        {"a dangling link into the program folder", out + "/dangling", "", Verdict::InProgramFolder,
         ""},
        {"a link to a shipped file", out + "/help-link", "", Verdict::InProgramFolder, ""},
        {"the launcher's link to a shipped file", program + "/NUMARO3.HLP", "",
         Verdict::InProgramFolder, ""},
        {"a new name in the shipped folder", shippedDir + "/sheet.pdf", "",
         Verdict::InProgramFolder, ""},
        {"the program folder itself", program, "", Verdict::InProgramFolder, ""},
        {"the program folder with a slash", program + "/", "", Verdict::InProgramFolder, ""},
        {"a FIFO", out + "/fifo", "", Verdict::NotAFile, ""},
        {"a device", "/dev/null", "", Verdict::NotAFile, ""},
        {"a folder", out, "", Verdict::NotAFile, ""},
        {"a missing folder", out + "/no/such/sheet.pdf", "", Verdict::NoFolder, ""},
        {"a file for a folder", out + "/plain/sheet.pdf", "", Verdict::NoFolder, ""},
        {"a loop of links", out + "/loop-a", "", Verdict::NoFolder, ""},
        {"a good output outside", out + "/sheet.pdf", "", Verdict::Good, out + "/sheet.pdf"},
        {"a relative good output", "sheet.pdf", out, Verdict::Good, out + "/sheet.pdf"},
        {"a link outside pointing outside", out + "/outside-link", "", Verdict::Good,
         other + "/target.pdf"},
        {"a dangling link outside", out + "/outside-dangling", "", Verdict::Good,
         other + "/new.pdf"},
    };
    // A device node of its own where one can be made (as root).
    if (::mknod((out + "/device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        // mknod succeeds only with enough privileges; without them this case is left out and the
        // /dev/null case still covers devices.
        m_cases.push_back({"a device node", out + "/device", "", Verdict::NotAFile, ""});
    }
}

std::map<std::string, std::string> PrintOutputFixture::snapshot() const
{
    std::map<std::string, std::string> entries;
    // The root is walked deep with file bytes; the shipped folder only at its top level and by
    // names, apart from the linked help file.
    walk(m_root, entries, true);
    walk(m_shippedDir, entries, false);
    return entries;
}

} // namespace testsupport
