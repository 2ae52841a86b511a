#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drill {

// A worksheet: problems of one topic made by the drill's own generators, set
// out for paper. Nothing here draws; a renderer turns it into pages.

// What a worksheet is asked for.
struct WorksheetRequest
{
    int topic = 0;
    int count = 10;
    std::uint64_t seed = 0;
    bool answers = true;
    // Only the answer pages (of the sheet that topic, count and seed make):
    // for a sheet printed earlier whose answers are wanted now.
    bool answersOnly = false;
};

// The sheet number printed on every page of a sheet: topic, count and seed,
// "23-20-48213". The same number makes the same sheet again.
std::string sheetNumber(const WorksheetRequest &request);

// Reads a sheet number as an adult types it ("23-20-48213", also with "No."
// before it, spaces around it, or full-width digits and dashes). None when
// it is not one: a topic outside 1 to 40, a count that is not a worksheet
// count, a seed that is not a whole number. Answers and answersOnly are
// left as they are by default.
std::optional<WorksheetRequest> parseSheetNumber(const std::string &text);

// The seeds the program chooses itself for a new sheet: short enough to be
// typed back from the paper.
inline constexpr std::uint64_t largestChosenSeed = 99999;

// The counts a worksheet comes in.
inline constexpr std::array<int, 3> worksheetCounts = {10, 20, 30};
inline bool isWorksheetCount(long long count)
{
    return std::find(worksheetCounts.begin(), worksheetCounts.end(), count)
        != worksheetCounts.end();
}

// Reads the texts of a request as given on a command line (the count and the
// seed may be empty: 10 problems, and then seedWhenNone). Returns the error
// text when one of them is not acceptable.
struct ParsedWorksheetRequest
{
    WorksheetRequest request;
    std::string error; // not empty: refused
};
ParsedWorksheetRequest parseWorksheetRequest(const std::string &topic, const std::string &count,
                                             const std::string &seed, bool answers,
                                             std::uint64_t seedWhenNone);

// One piece of a problem's answer area, read from left to right, as the
// problem screen shows it, in the notation of paper.
struct AnswerPiece
{
    enum class Kind {
        Caption, // words before or between boxes: "式", "答え", "あまり", "＋"
        Box, // a box to write in, `width` characters wide
        Unit, // a unit label after a box: "分", "ｃｍ", "ｋｍ"
        Number, // a number printed beside a box (the comparison of topic 14)
        Fraction, // a stacked fraction to fill in: two boxes and a bar
    };
    Kind kind = Kind::Box;
    std::string text;
    int width = 0;
};

// A fraction drawn into the problem text over the blank it leaves for it.
struct InlineFraction
{
    int line = 0; // the line of the text (from 0)
    std::size_t blankStart = 0; // byte offset of the blank in that line
    std::size_t blankLength = 0; // bytes of the blank
    int numerator = 0;
    int denominator = 0;
};

// The pictures of the problem screen.
struct BarGraphFigure
{
    // Scale labels at 0, 5, 10 and 15 grid steps.
    std::array<std::string, 4> scale;
    int length = 0; // the bar, in grid steps
};

struct TriangleFigure
{
    // The three edges, (x1, y1, x2, y2) each, in the screen's twips.
    std::array<std::array<int, 4>, 3> edges {};
    int color = 0; // 1 to 4: the screen's light green, cyan, yellow, white
};

// Squared paper to work a problem of column arithmetic or long division in,
// at least as many squares across and down as the problem screen's scratch
// paper of that calculation has.
struct WorkingArea
{
    int columns = 0;
    int rows = 0;
};

struct WorksheetProblem
{
    int number = 0; // 1 upward on the sheet
    int topic = 0; // the topic served (a member of a review topic)
    std::string text; // as the problem screen shows it, lines broken with CR LF
    std::vector<std::string> lines; // the same, line by line
    std::string summary; // the same sentences as the grading table lists them
    std::vector<InlineFraction> fractions;
    std::optional<BarGraphFigure> barGraph;
    std::optional<TriangleFigure> triangle;
    // Names offered to choose from (the triangle buttons).
    std::vector<std::string> choices;
    std::vector<AnswerPiece> answerArea;
    // For the topics whose problem screen offers scratch paper.
    std::optional<WorkingArea> workingArea;
    std::string answer1, answer2; // as expected by the drill
    // As the answer page writes it, lines broken with CR LF: as the grading
    // table writes it, but a remainder after あまり (none when there is
    // none), the long sums unbroken, and the answer area's unit after a
    // number without one.
    std::string answer;
};

struct Worksheet
{
    WorksheetRequest request;
    std::string title; // the topic's name, without its filling spaces
    std::vector<WorksheetProblem> problems;
};

// Makes the problems as drills in a row make them: ten at a time in a fresh
// problem table, with one random source seeded from the request's seed and
// one lastDraw for all of them, so no problem repeats the one before it as a
// drill would not. A review topic draws its member per problem. A problem
// the sheet already has (the same text, answer and figure) is drawn again,
// from the same lastDraw, up to worksheetDraws times in all; a topic with
// fewer problems than the sheet asks for repeats some after that. A topic
// outside 1 to 40 or a count of 0 or less gives a sheet without problems.
Worksheet makeWorksheet(const WorksheetRequest &request);
inline constexpr int worksheetDraws = 30;

// What a child sees of a problem on paper, for telling two apart: its text,
// its expected answer and its figure.
std::string shownOnPaper(const WorksheetProblem &problem);

// Text split at CR LF.
std::vector<std::string> splitLines(const std::string &text);

} // namespace drill
