// The print options of the drill program's command line: what each asks
// for, and every way of giving them that is refused with a clear message.

#include "drill/prints/print_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drill::PrintCommandLine;
using Print = PrintCommandLine::Print;

// Renders the arguments as one line for SCOPED_TRACE, each in square brackets and separated by
// single spaces, so a value holding a space or an empty value stays visible: {"--output", "a
// b.pdf", ""} becomes "[--output] [a b.pdf] []".
std::string joined(const std::vector<std::string> &arguments)
{
    std::string text;
    for (const std::string &a : arguments) {
        // Testing text.empty() puts no space before the first bracket; every bracketed part is at
        // least two characters, so text is empty only before the first argument.
        text += (text.empty() ? "" : " ") + ("[" + a + "]");
    }
    return text;
}

// Each case lists arguments and every field the parse should yield; the first row, with no
// arguments, fixes the defaults: no print, count 10, answers on, no seed, lap 0, empty name and
// output.
TEST(PrintCommandLine, ReadsWhatEachPrintAsksFor)
{
    struct Case
    {
        std::vector<std::string> arguments;
        Print print;
        int topic, count;
        std::uint64_t seed;
        // seedGiven is kept apart from seed because 0 is itself an accepted seed, as the "--seed
        // 0" row shows, so a seed of 0 alone cannot mean that none was given.
        bool seedGiven, answers, answersOnly;
        std::string name;
        int lap;
        std::string output;
    };
    // Options are read in any order and in both the "--opt value" and "--opt=value" forms;
    // "--certificate -5" shows a value starting with a dash taken as the name, while the refusals
    // below reject "-h" after --count as an option.
    const Case cases[] = {
        {{}, Print::None, 0, 10, 0, false, true, false, "", 0, ""},
        {{"--worksheet", "5", "--output", "a.pdf"},
         Print::Worksheet,
         5,
         10,
         0,
         false,
         true,
         false,
         "",
         0,
         "a.pdf"},
        {{"--output=a b.pdf", "--seed=77", "--count", "30", "--worksheet=40", "--no-answers"},
         Print::Worksheet,
         40,
         30,
         77,
         true,
         false,
         false,
         "",
         0,
         "a b.pdf"},
        {{"--worksheet", "12", "--seed", "0", "--answers-only", "--output", "-"},
         Print::Worksheet,
         12,
         10,
         0,
         true,
         true,
         true,
         "",
         0,
         "-"},
        {{"--report", "山田 太郎", "--output", "r.pdf"},
         Print::Report,
         0,
         10,
         0,
         false,
         true,
         false,
         "山田 太郎",
         0,
         "r.pdf"},
        {{"--certificate=ゆうと", "--lap=2", "--output=c.pdf"},
         Print::Certificate,
         0,
         10,
         0,
         false,
         true,
         false,
         "ゆうと",
         2,
         "c.pdf"},
        {{"--certificate", "-5", "--output", "c.pdf"},
         Print::Certificate,
         0,
         10,
         0,
         false,
         true,
         false,
         "-5",
         0,
         "c.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const drill::ParsedPrintCommandLine parsed = drill::parsePrintCommandLine(c.arguments);
        // ASSERT_EQ returns from the whole test body, so a parse error stops at the first failing
        // case instead of reporting each of its default fields as a mismatch.
        ASSERT_EQ(parsed.error, "");
        const PrintCommandLine &line = parsed.line;
        EXPECT_EQ(line.print, c.print);
        EXPECT_EQ(line.output, c.output);
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.lap, c.lap);
        // Worksheet fields are compared only for worksheet rows, so the report and certificate
        // rows make no claim about what those fields hold.
        if (c.print == Print::Worksheet) {
            EXPECT_EQ(line.worksheet.topic, c.topic);
            EXPECT_EQ(line.worksheet.count, c.count);
            EXPECT_EQ(line.worksheet.seed, c.seed);
            EXPECT_EQ(line.seedGiven, c.seedGiven);
            EXPECT_EQ(line.worksheet.answers, c.answers);
            EXPECT_EQ(line.worksheet.answersOnly, c.answersOnly);
        }
    }
}

TEST(PrintCommandLine, RefusesWhatItDoesNotTakeWithAClearMessage)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Messages are compared whole, so any change of wording fails here; an empty value, as in
    // "--output=" or "--output ''", gets the same message as a missing one.
    const Case cases[] = {
        // Words that are no option: a name with a space not in quotes.
        {{"--report", "山田", "太郎", "--output", "r.pdf"},
         "unexpected argument \"太郎\" (a value with spaces goes in quotes)"},
        {{"sheet.pdf"}, "unexpected argument \"sheet.pdf\""},
        {{"--worksheet", "5", "--outptu", "a.pdf"}, "unknown option --outptu"},
        // Twice: the last would win unseen.
        {{"--worksheet", "5", "--output", "a.pdf", "--output", "b.pdf"}, "--output is given twice"},
        {{"--worksheet", "5", "--worksheet=6", "--output", "a.pdf"}, "--worksheet is given twice"},
        {{"--worksheet", "5", "--no-answers", "--no-answers", "--output", "a.pdf"},
         "--no-answers is given twice"},
        // A value that is another option.
        {{"--worksheet", "5", "--output", "--no-answers"},
         "--output needs a value, not the option --no-answers"},
        {{"--report", "--output", "r.pdf"}, "--report needs a value, not the option --output"},
        {{"--worksheet", "5", "--count", "-h", "--output", "a.pdf"},
         "--count needs a value, not the option -h"},
        {{"--worksheet", "5", "--output"}, "--output needs a value"},
        {{"--worksheet", "5", "--output="}, "--output needs a value"},
        {{"--worksheet", "5", "--output", ""}, "--output needs a value"},
        {{"--worksheet", "5", "--no-answers=yes", "--output", "a.pdf"},
         "--no-answers takes no value"},
        // Options without their print, prints together, no output.
        {{"--count", "10", "--output", "a.pdf"}, "--count belongs to --worksheet"},
        {{"--answers-only", "--output", "a.pdf"}, "--answers-only belongs to --worksheet"},
        {{"--report", "A", "--lap", "1", "--output", "a.pdf"}, "--lap belongs to --certificate"},
        {{"--output", "a.pdf"},
         "--output belongs to --worksheet, --report, --certificate or --class"},
        {{"--report", "A", "--certificate", "A", "--output", "a.pdf"},
         "--worksheet, --report, --certificate and --class print one at a time"},
        {{"--certificate", "A"}, "--certificate needs --output FILE.pdf"},
        // The answers alone belong to a sheet that was printed: its seed.
        {{"--worksheet", "5", "--answers-only", "--output", "a.pdf"},
         "--answers-only needs --seed S: the answers belong to the sheet that seed made, and a "
         "new sheet's answers are of no use alone"},
        {{"--worksheet", "5", "--seed", "3", "--answers-only", "--no-answers", "--output", "a.pdf"},
         "--answers-only and --no-answers do not go together"},
        // Values.
        {{"--worksheet", "41", "--output", "a.pdf"},
         "--worksheet takes a topic number from 1 to 40, not \"41\""},
        {{"--worksheet", "5", "--count", "25", "--output", "a.pdf"},
         "--count takes 10, 20 or 30, not \"25\""},
        {{"--certificate", "A", "--lap", "0", "--output", "a.pdf"},
         "--lap takes a lap number from 1 upward, not \"0\""},
        {{"--certificate", "A", "--lap", "first", "--output", "a.pdf"},
         "--lap takes a lap number from 1 upward, not \"first\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        // Only the message is checked; what the parse leaves in its line on a refusal is not
        // tested.
        EXPECT_EQ(drill::parsePrintCommandLine(c.arguments).error, c.error);
    }
}

// The class: every folder up to the next option, and the kind of output by
// its ending.
TEST(PrintCommandLine, TheClassTakesItsFoldersAndASheetOrATable)
{
    // The kind of output is chosen by the file's ending, with letter case ignored as "c.CSV"
    // shows; a bare "csv" is refused, so the ending must come after a dot. Folders run until the
    // next option and may hold spaces or slashes.
    const struct
    {
        std::vector<std::string> arguments;
        std::vector<std::string> folders;
        bool table;
        // An empty error means the line is accepted; the folders and table of a refused row are
        // never compared.
        std::string error;
    } cases[] = {
        {{"--class", "1kumi", "--output", "c.pdf"}, {"1kumi"}, false, ""},
        {{"--class", "1kumi", "/mnt/usb", "2 kumi", "--output", "c.CSV"},
         {"1kumi", "/mnt/usb", "2 kumi"},
         true,
         ""},
        {{"--output=c.csv", "--class=1kumi", "2kumi"}, {"1kumi", "2kumi"}, true, ""},
        {{"--class", "1kumi"}, {}, false, "--class needs --output FILE.pdf or FILE.csv"},
        {{"--class", "1kumi", "--output", "c.txt"},
         {},
         false,
         "--class writes a sheet (FILE.pdf) or a table (FILE.csv), not \"c.txt\""},
        {{"--class", "1kumi", "--output", "csv"},
         {},
         false,
         "--class writes a sheet (FILE.pdf) or a table (FILE.csv), not \"csv\""},
        {{"--class", "--output", "c.pdf"},
         {},
         false,
         "--class needs a value, not the option --output"},
        {{"--class", "a", "--report", "A", "--output", "c.pdf"},
         {},
         false,
         "--worksheet, --report, --certificate and --class print one at a time"},
        {{"--class", "a", "--lap", "2", "--output", "c.pdf"},
         {},
         false,
         "--lap belongs to --certificate"},
    };
    // The third row gives --output before --class, so the class print does not depend on option
    // order.
    for (const auto &c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const drill::ParsedPrintCommandLine parsed = drill::parsePrintCommandLine(c.arguments);
        EXPECT_EQ(parsed.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(parsed.line.print, drill::PrintCommandLine::Print::Class);
            EXPECT_EQ(parsed.line.folders, c.folders);
            EXPECT_EQ(parsed.line.table, c.table);
        }
    }
}

// Among the options every program has, the print options take only their
// own places: a value is the very next argument, whatever stands there.
TEST(PrintCommandLine, ReadsItsOwnPlacesAmongOtherOptions)
{
    // "--program-dir" and "--zoom" stand for options that other code reads; the reader must
    // decline them so its caller can take them.
    const std::vector<std::string> arguments
        = {"--program-dir", "/x", "--output", "--zoom", "150", "--worksheet", "5"};
    drill::PrintCommandLineReader reader;
    // read(arguments, i) returns how many arguments from index i it takes as its own: 0 for a
    // foreign option, 2 for "--worksheet 5"; index 7 equals the list's size and also yields 0.
    EXPECT_EQ(reader.read(arguments, 0), 0u);
    EXPECT_EQ(reader.read(arguments, 2), 1u); // --output, without its value
    // After --output took only itself, the caller offers "--zoom" next, and the reader declines
    // it, leaving it to the program's other options.
    EXPECT_EQ(reader.read(arguments, 3), 0u);
    EXPECT_EQ(reader.read(arguments, 5), 2u);
    EXPECT_EQ(reader.read(arguments, 7), 0u);
    // A missing value is reported only by finish(), once every argument has been offered; the
    // message still names "--zoom", the argument that stood where the value of --output belonged.
    EXPECT_EQ(reader.finish().error, "--output needs a value, not the option --zoom");
}

} // namespace
