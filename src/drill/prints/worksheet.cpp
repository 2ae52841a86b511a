#include "drill/prints/worksheet.h"

#include "drill/core/answer_cells.h"
#include "drill/core/app_state.h"
#include "drill/core/data_files.h"
#include "drill/generators/answer_area.h"
#include "drill/generators/figures.h"
#include "drill/generators/fractions.h"
#include "drill/generators/generators.h"
#include "drill/generators/topics.h"
#include "forms/random.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string>
#include <utility>

namespace drill {

namespace {

using Kind = AnswerPiece::Kind;

// Widths of the boxes, in characters of handwriting.
constexpr int formulaWidth = 12;
constexpr int longFormulaWidth = 17;
constexpr int numberWidth = 4;
constexpr int digitWidth = 1;
// A remainder has one digit, two at most on the screen.
constexpr int remainderWidth = 2;
constexpr int nameWidth = 7; // the longest triangle's name

AnswerPiece caption(std::string text)
{
    return {Kind::Caption, std::move(text), 0};
}

AnswerPiece box(int width)
{
    return {Kind::Box, {}, width};
}

AnswerPiece fractionBox()
{
    return {Kind::Fraction, {}, digitWidth};
}

// A number written in full, as the text reads it (digits and sign only).
std::optional<long long> wholeNumber(const std::string &text)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The answer area of the problem screen for problem n, piece by piece, in
// the notation of paper: the captions above its boxes ("式", "答え", "□")
// stand before them here, the unit labels after them as on the screen but
// written as the problem texts write them (ｋｍ, ｋｇ), the remainder's box
// captioned あまり, and a fraction formula with its sign and its equals sign
// printed between the fractions. The boxes are as wide as what is written
// in them.
std::vector<AnswerPiece> answerArea(const AppState &state, int n)
{
    using Takes = AnswerBox::Takes;
    const int t = state.problemTopic[static_cast<std::size_t>(n)];
    const AnswerAreaParts parts = answerAreaParts(t, state, n);
    std::vector<AnswerPiece> pieces;
    if (parts.caption != AnswerAreaParts::Caption::None) {
        pieces.push_back(caption(answerCaptionText(parts.caption)));
    }
    for (int k = 0; k < 2; ++k) {
        const AnswerBox &area = parts.boxes[static_cast<std::size_t>(k)];
        if (area.takes == Takes::Nothing) {
            continue;
        }
        if (area.caption != AnswerBox::Caption::None) {
            pieces.push_back(caption(answerCaptionText(area.caption, AnswerNotation::Paper)));
        }
        switch (area.takes) {
        case Takes::Nothing:
            break;
        case Takes::Formula:
            pieces.push_back(box(formulaWidth));
            break;
        case Takes::LongFormula:
            pieces.push_back(box(longFormulaWidth));
            break;
        case Takes::Number:
            pieces.push_back(box(area.caption == AnswerBox::Caption::Remainder    ? remainderWidth
                                     : area.caption == AnswerBox::Caption::Square ? numberWidth - 1
                                                                                  : numberWidth));
            break;
        case Takes::ShapeName:
            pieces.push_back(box(nameWidth));
            break;
        case Takes::Sign: {
            const std::array<int, 2> compared = parts.compared.value_or(std::array<int, 2> {});
            pieces.push_back({Kind::Number, std::to_string(compared[0]), 0});
            pieces.push_back(box(digitWidth));
            pieces.push_back({Kind::Number, std::to_string(compared[1]), 0});
            break;
        }
        case Takes::Fraction:
            pieces.push_back(fractionBox());
            break;
        case Takes::SumOfFractions:
        case Takes::DifferenceOfFractions:
            pieces.insert(pieces.end(),
                          {fractionBox(),
                           caption(area.takes == Takes::SumOfFractions ? "＋" : "－"),
                           fractionBox(), caption("＝"), fractionBox()});
            break;
        }
        if (area.unit != AnswerUnit::None) {
            pieces.push_back({Kind::Unit, answerUnitText(parts, k, AnswerNotation::Paper), 0});
        }
    }
    return pieces;
}

// The squares a problem of topic t needs to be worked on paper, after the
// scratch paper the problem screen opens for it; none for a topic without.
std::optional<WorkingArea> workingArea(int t)
{
    switch (t) {
    case 15:
    case 16:
    case 17:
    case 18:
        // The column paper: the sign and five places across; the two
        // numbers and the answer, and a row above them for carrying.
        return WorkingArea {6, 4};
    case 32:
    case 33:
        // The paper of two-digit multiplication: five places and the sign
        // across; the two numbers, the two partial products and the answer,
        // and a row for carrying.
        return WorkingArea {6, 6};
    case 25:
    case 26:
    case 27:
        // The long-division paper: the divisor, the bracket and the four
        // places of the dividend across; the quotient, the dividend and the
        // eight working rows down.
        return WorkingArea {6, 10};
    default:
        return std::nullopt;
    }
}

bool isBlankAt(const std::string &line, std::size_t at, std::size_t *length)
{
    if (line.compare(at, 1, " ") == 0) {
        *length = 1;
        return true;
    }
    if (line.compare(at, 3, "\u3000") == 0) {
        *length = 3;
        return true;
    }
    return false;
}

// The blanks of a fraction story's first line, left to right: the screen
// draws the problem's two fractions over them, the first over the first.
std::vector<InlineFraction> inlineFractions(const std::string &line, int d, int a, int b)
{
    std::vector<InlineFraction> fractions;
    const int numerators[] = {a, b};
    std::size_t at = 0;
    while (at < line.size() && fractions.size() < 2) {
        std::size_t step = 0;
        if (!isBlankAt(line, at, &step)) {
            ++at;
            continue;
        }
        InlineFraction f;
        f.line = 0;
        f.blankStart = at;
        while (at < line.size() && isBlankAt(line, at, &step)) {
            at += step;
        }
        f.blankLength = at - f.blankStart;
        f.numerator = numerators[fractions.size()];
        f.denominator = d;
        fractions.push_back(f);
    }
    return fractions;
}

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size()
        && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The answer as the answer page writes it: a division with its remainder in
// words ("23÷4=5 あまり 3") and without any when it has none, the long
// formulas of topics 15 and 16 unbroken, and every other one as the grading
// table writes it, with the unit of its answer area where the expected
// answer has none (a circle's "48" is 48ｃｍ).
std::string paperAnswer(const WorksheetProblem &p)
{
    switch (p.topic) {
    case 3:
    case 25:
    case 26:
    case 27:
        return p.answer2.empty() ? p.answer1 : p.answer1 + " あまり " + p.answer2;
    case 15:
    case 16:
        return p.answer1;
    default:
        break;
    }
    std::string answer = gradingRightAnswer(p.topic, p.answer1, p.answer2);
    const auto unit
        = std::find_if(p.answerArea.rbegin(), p.answerArea.rend(),
                       [](const AnswerPiece &piece) { return piece.kind == Kind::Unit; });
    if (unit != p.answerArea.rend() && !endsWith(answer, unit->text)) {
        answer += unit->text;
    }
    return answer;
}

WorksheetProblem sheetProblem(const AppState &state, int n, int number)
{
    const auto i = static_cast<std::size_t>(n);
    const auto value = [&](int j) { return state.problemValue[static_cast<std::size_t>(j)][i]; };
    WorksheetProblem p;
    p.number = number;
    p.topic = state.problemTopic[i];
    p.text = state.problemText[i];
    p.lines = splitLines(p.text);
    p.summary = state.problemSummary[i];
    p.answer1 = state.correctAnswer[1][i];
    p.answer2 = state.correctAnswer[2][i];
    p.answerArea = answerArea(state, n);
    p.answer = paperAnswer(p);
    p.workingArea = workingArea(p.topic);
    switch (p.topic) {
    case 11: {
        BarGraphFigure graph;
        const std::array<std::string, 3> scale = barGraphScale(value(1));
        graph.scale = {"0", scale[0], scale[1], scale[2]};
        graph.length = value(2);
        p.barGraph = graph;
        break;
    }
    case 20:
    case 21:
        if (!p.lines.empty()) {
            p.fractions = inlineFractions(p.lines.front(), value(1), value(2), value(3));
        }
        break;
    case 31:
        if (const auto edges = triangleEdges(value(1))) {
            p.triangle = TriangleFigure {*edges, value(2)};
        }
        p.choices.assign(triangleNames.begin(), triangleNames.end());
        break;
    default:
        break;
    }
    return p;
}

} // namespace

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", from);
        if (at == std::string::npos) {
            lines.push_back(text.substr(from));
            return lines;
        }
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
}

std::string sheetNumber(const WorksheetRequest &request)
{
    return std::to_string(request.topic) + "-" + std::to_string(request.count) + "-"
        + std::to_string(request.seed);
}

std::optional<WorksheetRequest> parseSheetNumber(const std::string &text)
{
    // Full-width digits and the dashes an input method may give, as ASCII.
    static const std::pair<const char *, char> wide[] = {
        {"\uFF10", '0'}, {"\uFF11", '1'}, {"\uFF12", '2'}, {"\uFF13", '3'}, {"\uFF14", '4'},
        {"\uFF15", '5'}, {"\uFF16", '6'}, {"\uFF17", '7'}, {"\uFF18", '8'}, {"\uFF19", '9'},
        {"\uFF0D", '-'}, {"\u30FC", '-'}, {"\u2010", '-'}, {"\u2212", '-'}, {"\u2015", '-'},
        {"\uFF0E", '.'}, {"\uFF2E", 'N'}, {"\uFF4F", 'o'}, {"\u3000", ' '},
    };
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto &[from, to] : wide) {
            const std::size_t length = std::char_traits<char>::length(from);
            if (text.compare(at, length, from) == 0) {
                plain += to;
                at += length;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            plain += text[at++];
        }
    }
    // "No." before the number, and spaces anywhere, are left out.
    std::string digits;
    for (char c : plain) {
        if (c != ' ' && c != '\t') {
            digits += c;
        }
    }
    for (const char *prefix : {"No.", "NO.", "no.", "No", "NO", "no"}) {
        if (digits.rfind(prefix, 0) == 0) {
            digits.erase(0, std::char_traits<char>::length(prefix));
            break;
        }
    }
    const std::size_t first = digits.find('-');
    const std::size_t second = first == std::string::npos ? first : digits.find('-', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<long long> topic = wholeNumber(digits.substr(0, first));
    const std::optional<long long> count
        = wholeNumber(digits.substr(first + 1, second - first - 1));
    const std::string seedText = digits.substr(second + 1);
    std::uint64_t seed = 0;
    const char *end = seedText.data() + seedText.size();
    const auto [ptr, ec] = std::from_chars(seedText.data(), end, seed);
    if (!topic || *topic < firstTopic || *topic > lastTopic || !count || !isWorksheetCount(*count)
        || seedText.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    WorksheetRequest request;
    request.topic = static_cast<int>(*topic);
    request.count = static_cast<int>(*count);
    request.seed = seed;
    return request;
}

ParsedWorksheetRequest parseWorksheetRequest(const std::string &topic, const std::string &count,
                                             const std::string &seed, bool answers,
                                             std::uint64_t seedWhenNone)
{
    ParsedWorksheetRequest parsed;
    parsed.request.answers = answers;
    const std::optional<long long> t = wholeNumber(topic);
    if (!t || *t < firstTopic || *t > lastTopic) {
        parsed.error = topic.empty()
            ? "--worksheet needs a topic number from 1 to 40"
            : "--worksheet takes a topic number from 1 to 40, not \"" + topic + "\"";
        return parsed;
    }
    parsed.request.topic = static_cast<int>(*t);
    if (!count.empty()) {
        const std::optional<long long> c = wholeNumber(count);
        if (!c || !isWorksheetCount(*c)) {
            parsed.error = "--count takes 10, 20 or 30, not \"" + count + "\"";
            return parsed;
        }
        parsed.request.count = static_cast<int>(*c);
    }
    parsed.request.seed = seedWhenNone;
    if (!seed.empty()) {
        std::uint64_t s = 0;
        const char *end = seed.data() + seed.size();
        const auto [ptr, ec] = std::from_chars(seed.data(), end, s);
        if (ec != std::errc() || ptr != end) {
            parsed.error = "--seed takes a whole number from 0 to "
                + std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not \"" + seed
                + "\"";
            return parsed;
        }
        parsed.request.seed = s;
    }
    return parsed;
}

Worksheet makeWorksheet(const WorksheetRequest &request)
{
    Worksheet sheet;
    sheet.request = request;
    sheet.title = topicTitle(request.topic);
    if (request.topic < firstTopic || request.topic > lastTopic || request.count <= 0) {
        return sheet;
    }
    forms::MersenneRandom random(request.seed);
    AppState state;
    state.currentTopic = request.topic;
    const bool fractions = problemScreenFor(request.topic) == ProblemScreen::Fraction;
    std::set<std::string> shown;
    for (int made = 0; made < request.count;) {
        // One drill: a fresh problem table, lastDraw kept.
        clearDrillState(state);
        for (int n = 1; n <= problemsPerDrill && made < request.count; ++n) {
            const auto i = static_cast<std::size_t>(n);
            state.currentProblem = n;
            const std::array<double, 6> lastDraw = state.lastDraw;
            for (int draw = 1;; ++draw) {
                const int served = drawServedTopic(request.topic, random);
                state.problemTopic[i] = served;
                if (fractions) {
                    generateFraction(served, state, random);
                } else {
                    generateProblem(served, state, random);
                }
                WorksheetProblem problem = sheetProblem(state, n, made + 1);
                if (shown.insert(shownOnPaper(problem)).second || draw >= worksheetDraws) {
                    sheet.problems.push_back(std::move(problem));
                    break;
                }
                // Drawn again as if the one already on the sheet had not been.
                state.lastDraw = lastDraw;
                for (int j = 1; j <= 5; ++j) {
                    state.problemValue[static_cast<std::size_t>(j)][i] = 0;
                }
            }
            ++made;
        }
    }
    return sheet;
}

std::string shownOnPaper(const WorksheetProblem &problem)
{
    std::string shown = problem.text + '\n' + problem.answer1 + '\n' + problem.answer2;
    if (problem.barGraph) {
        shown += '\n' + problem.barGraph->scale[1] + ' ' + std::to_string(problem.barGraph->length);
    }
    if (problem.triangle) {
        for (const auto &edge : problem.triangle->edges) {
            for (int v : edge) {
                shown += ' ' + std::to_string(v);
            }
        }
    }
    return shown;
}

} // namespace drill
