#pragma once

#include <optional>
#include <string>

namespace qtforms {

// The command line both programs share.
struct CommandLine
{
    bool showVersion = false;
    bool showHelp = false;
    bool quitWhenShown = false; // for measuring the start: end once the first window is up
    std::optional<std::string> programDir;
    std::string error; // not empty: the command line could not be read
};

CommandLine parseCommandLine(int argc, char **argv);

// The usage text of a program.
std::string usageText(const std::string &program, const std::string &summary);

} // namespace qtforms
