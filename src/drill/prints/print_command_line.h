#pragma once

#include "drill/prints/worksheet.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace drill {

// What the drill program's command line asks it to print instead of opening
// a window:
//   --worksheet TOPIC [--count N] [--seed S] [--no-answers | --answers-only]
//   --report NAME
//   --certificate NAME [--lap K]
//   --class FOLDER [FOLDER ...]
// each with --output FILE (for --class, FILE.pdf or FILE.csv).
struct PrintCommandLine
{
    enum class Print {
        None,
        Worksheet,
        Report,
        Certificate,
        Class,
    };
    Print print = Print::None;
    // --worksheet: the request; its seed only when seedGiven (the program
    // chooses one otherwise).
    WorksheetRequest worksheet;
    bool seedGiven = false;
    // --report, --certificate: the player's name as given.
    std::string name;
    // --lap: the lap whose certificate; 0 for the last one completed.
    int lap = 0;
    // --class: the folders to read the class from, as given.
    std::vector<std::string> folders;
    // --class: the output is a table for a spreadsheet (FILE.csv), not a
    // sheet (FILE.pdf).
    bool table = false;
    std::string output;
};

struct ParsedPrintCommandLine
{
    PrintCommandLine line;
    std::string error; // not empty: refused (status 2)
};

// Reads the print options where they stand on a command line that holds
// other options too (those every program has): each is offered the place
// no other option takes. An option is given once; its value follows it as
// the next argument ("--output FILE", which must not look like an option:
// "--output --no-answers" is an option without its value) or after "="
// ("--output=FILE"), and is never empty.
class PrintCommandLineReader
{
public:
    // Reads arguments[at] when it is a print option, with its value: returns
    // how many arguments it took, 0 when it is none of them.
    std::size_t read(const std::vector<std::string> &arguments, std::size_t at);
    // The request read once the whole command line is, or why it is
    // refused: the first error found, else one print at a time, every option
    // with its print, the values accepted, --output given.
    ParsedPrintCommandLine finish() const;
    // The first error found while reading, before the whole is looked at.
    const std::string &errorSoFar() const { return m_error; }

private:
    enum Option : std::size_t {
        Worksheet,
        Count,
        Seed,
        NoAnswers,
        AnswersOnly,
        Report,
        Certificate,
        Lap,
        Output,
        Class,
        OptionCount,
    };
    void refuse(const std::string &error);

    std::array<std::optional<std::string>, OptionCount> m_values;
    // --class takes every word after it up to the next option.
    std::vector<std::string> m_classFolders;
    std::string m_error;
};

// A command line that holds nothing but print options, read as above;
// any other argument is refused.
ParsedPrintCommandLine parsePrintCommandLine(const std::vector<std::string> &arguments);

} // namespace drill
