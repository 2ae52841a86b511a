#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Where a print (a worksheet, a report, a certificate, any paper the
// programs write as a file) goes. Every print output is checked here before
// anything is drawn or written, and written only through writePrintOutput:
// the program folder holds the children's records, and no path, however it
// is spelt and whatever links it passes, may lead a print into it.

struct PrintOutput
{
    enum class Verdict {
        Good,
        // The file would lie in the program folder or in the folder of the
        // shipped files (the executable's), or is one of these folders.
        InProgramFolder,
        // Something other than an ordinary file has that name: a folder, a
        // device, a FIFO, a socket.
        NotAFile,
        // The folder it would lie in is missing, is no folder or cannot be
        // reached; or the links lead nowhere (a loop, too long a chain).
        NoFolder,
    };
    Verdict verdict = Verdict::NoFolder;
    std::string path; // as given
    // Good: the folder the file is written in, absolute and without links,
    // its identity, and the file's name there (that of the file a link
    // points at, when the output is a link). Refused: folder is the folder
    // the refusal is about.
    std::string folder;
    std::string name;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // Why it is refused, in English, to follow the path on a command line:
    // "lies in the program folder DIR, which holds the children's records;
    // ...". Empty when good.
    std::string reason;

    bool good() const { return verdict == Verdict::Good; }
};

// Checks a print output: the path made absolute (from the current folder);
// a symbolic link it is resolved, link after link (a bounded chain; a link
// that points at nothing stands for the path it names); the folder of the
// final file resolved. Refused when the file would lie in programDir or in
// shippedDir (folders compared by identity, not by their names; an empty or
// missing one is no folder to compare with), when its folder cannot be
// resolved, and when something that is not an ordinary file has its name.
PrintOutput checkPrintOutput(const std::string &path, const std::string &programDir,
                             const std::string &shippedDir);

// Writes bytes as the checked output, whole or not at all: in its folder,
// held open and found to be the folder checked (else nothing is written), a
// hidden temporary file is made (never through a link), written, flushed
// and renamed onto the name. A link that was the output keeps pointing at
// the file, which is now new. On failure nothing is left behind and error
// tells why.
bool writePrintOutput(const PrintOutput &output, std::string_view bytes,
                      std::string *error = nullptr);

} // namespace platform
