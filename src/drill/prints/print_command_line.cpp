/*
 * Turns a list of command-line arguments into one print request, or into the reason it is refused.
 * PrintCommandLineReader::read is offered arguments one place at a time. It stores each recognised
 * option's value in a slot indexed by the Option enum, gathers the extra --class folders, and
 * keeps only the first error. finish runs after every argument has been read: it checks the
 * options against each other and fills a PrintCommandLine. parsePrintCommandLine drives read over
 * the whole list, refuses any argument read does not take, and then calls finish.
 */
#include "drill/prints/print_command_line.h"

#include "forms/text_utils.h"

#include <charconv>

namespace drill {

using forms::looksLikeOption;

namespace {

// An option's spelling, and whether a value must follow it.
struct OptionName
{
    const char *name;
    bool takesValue;
};

// Both read and finish index this table by Option value, so its order must match the Option enum,
// and its size of 10 must equal OptionCount.
constexpr std::array<OptionName, 10> optionNames = {{
    {"--worksheet", true},
    {"--count", true},
    {"--seed", true},
    {"--no-answers", false},
    {"--answers-only", false},
    {"--report", true},
    {"--certificate", true},
    {"--lap", true},
    {"--output", true},
    {"--class", true},
}};

// The ending of a file name in small letters: ".pdf".
std::string endingOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot that comes before the last slash belongs to a folder, so "out.d/sheet" has no ending.
    // "Sheet.PDF" gives ".pdf"; only ASCII letters are lowered.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string ending = path.substr(dot);
    for (char &c : ending) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ending;
}

// The lap asked for: a whole number from 1; none when the text is not one.
std::optional<int> lapNumber(const std::string &text)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be digits: "3x" stops early (ptr != end), and "0" or "-2" fail value >=
    // 1.
    return ec == std::errc() && ptr == end && value >= 1 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void PrintCommandLineReader::refuse(const std::string &error)
{
    // Only the first error is kept; later problems on the same command line never replace it.
    if (m_error.empty()) {
        m_error = error;
    }
}

std::size_t PrintCommandLineReader::read(const std::vector<std::string> &arguments, std::size_t at)
{
    if (at >= arguments.size()) {
        return 0;
    }
    const std::string &argument = arguments[at];
    const std::size_t equals
        = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    std::size_t option = 0;
    while (option < OptionCount && name != optionNames[option].name) {
        ++option;
    }
    // An unknown argument takes nothing, and the caller decides how to treat it.
    if (option == OptionCount) {
        return 0;
    }
    // A repeated option is refused, but its value is still consumed so reading stays aligned. Only
    // the first value is stored (see the check further down).
    if (m_values[option]) {
        refuse(name + " is given twice");
    }
    if (!optionNames[option].takesValue) {
        if (equals != std::string::npos) {
            refuse(name + " takes no value");
        }
        // An empty string marks a flag as given, since has_value is what finish tests.
        m_values[option] = "";
        return 1;
    }
    std::string value;
    std::size_t taken = 1;
    if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
    } else if (at + 1 < arguments.size() && !looksLikeOption(arguments[at + 1])) {
        value = arguments[at + 1];
        taken = 2;
    } else if (at + 1 < arguments.size()) {
        // The next option is read in its own right.
        refuse(name + " needs a value, not the option " + arguments[at + 1]);
    }
    // This also covers an option that is the last argument, and "--output=". When the next word is
    // an option, the earlier error is the one kept.
    if (value.empty()) {
        refuse(name + " needs a value");
    }
    if (!m_values[option]) {
        m_values[option] = value;
        // --class takes its first folder as its value and then every following argument that does
        // not look like an option.
        if (option == Class) {
            m_classFolders.push_back(value);
            // The folders that follow, up to the next option.
            while (at + taken < arguments.size() && !looksLikeOption(arguments[at + taken])) {
                m_classFolders.push_back(arguments[at + taken]);
                ++taken;
            }
        }
    }
    // taken counts the option together with everything it consumed, so the caller skips all of
    // them.
    return taken;
}

ParsedPrintCommandLine PrintCommandLineReader::finish() const
{
    ParsedPrintCommandLine parsed;
    // Returns a copy of parsed with only the error set; the line stays default.
    const auto refused = [&parsed](const std::string &error) {
        parsed.error = error;
        return parsed;
    };
    if (!m_error.empty()) {
        return refused(m_error);
    }
    const auto given = [this](Option option) { return m_values[option].has_value(); };
    const auto value = [this](Option option) { return m_values[option].value_or(""); };
    // The number of print options given, each of which selects a different print.
    const int prints = static_cast<int>(given(Worksheet)) + static_cast<int>(given(Report))
        + static_cast<int>(given(Certificate)) + static_cast<int>(given(Class));
    if (prints > 1) {
        return refused("--worksheet, --report, --certificate and --class print one at a time");
    }
    // Each option with the print it belongs to.
    const struct
    {
        Option option;
        bool owned;
        const char *owners;
    } belonging[] = {
        {Count, given(Worksheet), "--worksheet"},
        {Seed, given(Worksheet), "--worksheet"},
        {NoAnswers, given(Worksheet), "--worksheet"},
        {AnswersOnly, given(Worksheet), "--worksheet"},
        {Lap, given(Certificate), "--certificate"},
        {Output, prints > 0, "--worksheet, --report, --certificate or --class"},
    };
    for (const auto &b : belonging) {
        if (given(b.option) && !b.owned) {
            return refused(std::string(optionNames[b.option].name) + " belongs to " + b.owners);
        }
    }
    // With no print and no stray dependent options, the result is Print::None with no error.
    if (prints == 0) {
        return parsed;
    }
    PrintCommandLine &line = parsed.line;
    if (given(Class)) {
        if (!given(Output)) {
            return refused("--class needs --output FILE.pdf or FILE.csv");
        }
        // "Class.CSV" gives ".csv", so table becomes true; "class.txt" is refused.
        const std::string ending = endingOf(value(Output));
        if (ending != ".pdf" && ending != ".csv") {
            return refused("--class writes a sheet (FILE.pdf) or a table (FILE.csv), not \""
                           + value(Output) + "\"");
        }
        line.print = PrintCommandLine::Print::Class;
        line.folders = m_classFolders;
        line.table = ending == ".csv";
        line.output = value(Output);
        return parsed;
    }
    if (given(Worksheet)) {
        if (given(AnswersOnly) && given(NoAnswers)) {
            return refused("--answers-only and --no-answers do not go together");
        }
        if (given(AnswersOnly) && !given(Seed)) {
            return refused("--answers-only needs --seed S: the answers belong to the sheet "
                           "that seed made, and a new sheet's answers are of no use alone");
        }
        // A seedWhenNone of 0 stands in when --seed is absent; seedGiven records that it was
        // absent.
        const ParsedWorksheetRequest request = parseWorksheetRequest(
            value(Worksheet), value(Count), value(Seed), !given(NoAnswers), 0);
        if (!request.error.empty()) {
            return refused(request.error);
        }
        line.print = PrintCommandLine::Print::Worksheet;
        line.worksheet = request.request;
        line.worksheet.answersOnly = given(AnswersOnly);
        line.seedGiven = given(Seed);
    } else {
        // One print was given and it is neither --class nor --worksheet, so it is --report or
        // --certificate.
        line.print = given(Report) ? PrintCommandLine::Print::Report
                                   : PrintCommandLine::Print::Certificate;
        line.name = value(given(Report) ? Report : Certificate);
        if (given(Lap)) {
            // Without --lap, lap stays 0.
            const std::optional<int> lap = lapNumber(value(Lap));
            if (!lap) {
                return refused("--lap takes a lap number from 1 upward, not \"" + value(Lap)
                               + "\"");
            }
            line.lap = *lap;
        }
    }
    const char *print = given(Worksheet) ? "--worksheet"
        : given(Report)                  ? "--report"
                                         : "--certificate";
    // --output is checked last, so errors in the other values are reported before a missing
    // output.
    if (!given(Output)) {
        return refused(std::string(print) + " needs --output FILE.pdf");
    }
    line.output = value(Output);
    return parsed;
}

ParsedPrintCommandLine parsePrintCommandLine(const std::vector<std::string> &arguments)
{
    PrintCommandLineReader reader;
    for (std::size_t at = 0; at < arguments.size();) {
        const std::size_t taken = reader.read(arguments, at);
        if (taken == 0) {
            ParsedPrintCommandLine refused;
            // After a value, a word is most likely the rest of that value.
            const bool afterValue = at > 0 && !looksLikeOption(arguments[at - 1]);
            // An error already recorded by read outranks the unknown-argument message.
            refused.error = !reader.errorSoFar().empty() ? reader.errorSoFar()
                : looksLikeOption(arguments[at])         ? "unknown option " + arguments[at]
                                                 : "unexpected argument \"" + arguments[at] + "\""
                    + (afterValue ? " (a value with spaces goes in quotes)" : "");
            return refused;
        }
        at += taken;
    }
    // finish is reached only when every argument has been taken by read.
    return reader.finish();
}

} // namespace drill
