#pragma once

#include "platform/print_output.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The places a print may be sent to, good and bad, laid out in a folder of
// their own, for the test of the check and the same table run on the real
// program: a program folder with a player file, a record file and a link to
// a shipped file as the launcher makes it; a folder of shipped files; and a
// folder outside with links into both, links outside, a FIFO and a plain
// file.
struct PrintOutputCase
{
    std::string label;
    std::string output; // the path as given
    std::string workingDir; // where the path is given from; empty: anywhere
    platform::PrintOutput::Verdict verdict;
    std::string written; // good: the file that is written (a link's target)
};

class PrintOutputFixture
{
public:
    // root: an empty folder to lay the places out in. shippedDir: the folder
    // of the shipped files (the executable's); its NUMARO3.HLP is linked to,
    // and nothing is made there.
    PrintOutputFixture(const std::string &root, const std::string &shippedDir);

    const std::string &programDir() const { return m_programDir; }
    const std::string &shippedDir() const { return m_shippedDir; }
    const std::vector<PrintOutputCase> &cases() const { return m_cases; }

    // Every entry below root and of the shipped folder with what it holds
    // (a file's bytes, a link's target, a FIFO or a device as its kind):
    // equal before and after, nothing was written.
    std::map<std::string, std::string> snapshot() const;

private:
    std::string m_root;
    std::string m_programDir;
    std::string m_shippedDir;
    std::vector<PrintOutputCase> m_cases;
};

} // namespace testsupport
