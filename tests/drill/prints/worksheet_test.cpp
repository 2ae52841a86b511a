#include "drill/core/answer_cells.h"
#include "drill/core/app_state.h"
#include "drill/generators/figures.h"
#include "drill/generators/fractions.h"
#include "drill/generators/generators.h"
#include "drill/generators/topics.h"
#include "drill/papers/frm_calc.h"
#include "drill/papers/frm_division.h"
#include "drill/papers/frm_multiple.h"
#include "drill/prints/worksheet.h"
#include "forms/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using drill::AnswerPiece;
using drill::makeWorksheet;
using drill::Worksheet;
using drill::WorksheetProblem;
using drill::WorksheetRequest;

Worksheet sheetOf(int topic, int count, std::uint64_t seed)
{
    return makeWorksheet(WorksheetRequest {topic, count, seed, true});
}

// The pieces of an answer area as "kind:text" words, for comparing.
std::vector<std::string> pieces(const WorksheetProblem &p)
{
    std::vector<std::string> words;
    for (const AnswerPiece &piece : p.answerArea) {
        switch (piece.kind) {
        case AnswerPiece::Kind::Caption:
            words.push_back("caption:" + piece.text);
            break;
        case AnswerPiece::Kind::Box:
            words.push_back("box");
            break;
        case AnswerPiece::Kind::Unit:
            words.push_back("unit:" + piece.text);
            break;
        case AnswerPiece::Kind::Number:
            words.push_back("number:" + piece.text);
            break;
        case AnswerPiece::Kind::Fraction:
            words.push_back("fraction");
            break;
        }
    }
    return words;
}

// A sheet holds the problems that drills in a row make from the same random
// source: ten problems to a drill, each through the dispatch of its screen,
// lastDraw carried from drill to drill; a draw the sheet already has is left
// out and drawn again from the same lastDraw.
TEST(Worksheet, HoldsTheProblemsOfDrillsFromTheSameSeed)
{
    int leftOut = 0;
    for (int topic : {1, 7, 11, 12, 20, 31, 36, 37, 40}) {
        SCOPED_TRACE(topic);
        const Worksheet sheet = sheetOf(topic, 30, 1234);
        ASSERT_EQ(sheet.problems.size(), 30u);

        forms::MersenneRandom random(1234);
        drill::AppState state;
        for (std::size_t k = 0; k < 30; ++k) {
            const int n = static_cast<int>(k % 10) + 1;
            const auto value = [&](int j) {
                return state.problemValue[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)];
            };
            state.currentProblem = n;
            const auto lastDraw = state.lastDraw;
            int served = 0;
            // The draw is the sheet's problem p: its text, answers and figure.
            const auto drawn = [&](const WorksheetProblem &p) {
                bool same = p.topic == served && p.text == state.problemText[n]
                    && p.answer1 == state.correctAnswer[1][n]
                    && p.answer2 == state.correctAnswer[2][n];
                if (p.triangle) {
                    same = same && drill::triangleEdges(value(1)) == p.triangle->edges;
                }
                if (p.barGraph) {
                    same = same && p.barGraph->length == value(2)
                        && p.barGraph->scale[1] == drill::barGraphScale(value(1))[0];
                }
                return same;
            };
            for (int draw = 1;; ++draw) {
                served = drill::drawServedTopic(topic, random);
                if (drill::problemScreenFor(topic) == drill::ProblemScreen::Fraction) {
                    drill::generateFraction(served, state, random);
                } else {
                    drill::generateProblem(served, state, random);
                }
                if (drawn(sheet.problems[k])) {
                    break;
                }
                ASSERT_LT(draw, drill::worksheetDraws) << "problem " << k + 1;
                ASSERT_TRUE(std::any_of(sheet.problems.begin(),
                                        sheet.problems.begin() + static_cast<long>(k), drawn))
                    << "problem " << k + 1 << " left out a draw the sheet does not have";
                state.lastDraw = lastDraw;
                ++leftOut;
            }
            EXPECT_EQ(sheet.problems[k].number, static_cast<int>(k) + 1);
        }
    }
    // Some of these topics do draw a problem twice in 30.
    EXPECT_GT(leftOut, 0);
}

// A sheet has no problem twice while its topic has problems it has not
// shown: a 30-problem sheet of circles has 30 different ones. A topic with
// fewer (the seven triangles) still gives the count asked for, each of its
// problems before any twice.
TEST(Worksheet, NoProblemTwiceWhileTheTopicHasOthers)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        for (int topic : {12, 11, 13, 31}) {
            SCOPED_TRACE(std::to_string(topic) + " seed " + std::to_string(seed));
            const Worksheet sheet = sheetOf(topic, 30, seed);
            ASSERT_EQ(sheet.problems.size(), 30u);
            std::set<std::string> shown;
            for (const WorksheetProblem &p : sheet.problems) {
                shown.insert(drill::shownOnPaper(p));
            }
            EXPECT_EQ(shown.size(), topic == 31 ? 7u : 30u);
            if (topic == 31) {
                std::set<std::string> firstSeven;
                for (std::size_t k = 0; k < 7; ++k) {
                    firstSeven.insert(drill::shownOnPaper(sheet.problems[k]));
                }
                EXPECT_EQ(firstSeven.size(), 7u);
            }
        }
    }
}

TEST(Worksheet, TheSameSeedGivesTheSameSheetAndAnotherSeedAnother)
{
    const auto texts = [](const Worksheet &sheet) {
        std::vector<std::string> all;
        for (const WorksheetProblem &p : sheet.problems) {
            all.push_back(p.text + "|" + p.answer);
        }
        return all;
    };
    EXPECT_EQ(texts(sheetOf(35, 20, 77)), texts(sheetOf(35, 20, 77)));
    EXPECT_NE(texts(sheetOf(35, 20, 77)), texts(sheetOf(35, 20, 78)));
    // Answers alone, or no answers, are of the same problems.
    for (const bool answers : {true, false}) {
        EXPECT_EQ(texts(makeWorksheet(WorksheetRequest {35, 20, 77, answers, true})),
                  texts(sheetOf(35, 20, 77)));
    }
}

// The no-repeat rules hold over the whole sheet, across the end of one
// drill's ten problems too.
TEST(Worksheet, NoProblemRepeatsTheOneBefore)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Worksheet bars = sheetOf(11, 30, seed);
        const Worksheet triangles = sheetOf(31, 30, seed);
        const Worksheet fractions = sheetOf(19, 30, seed);
        for (std::size_t k = 1; k < 30; ++k) {
            EXPECT_NE(bars.problems[k].barGraph->scale[1], bars.problems[k - 1].barGraph->scale[1]);
            EXPECT_NE(triangles.problems[k].triangle->edges,
                      triangles.problems[k - 1].triangle->edges);
            // The two kinds of topic 19 take turns: "切ります" and "切りました".
            const bool cut = fractions.problems[k].text.find("切ります") != std::string::npos;
            const bool cutBefore
                = fractions.problems[k - 1].text.find("切ります") != std::string::npos;
            EXPECT_NE(cut, cutBefore) << "problem " << k + 1 << " seed " << seed;
        }
    }
}

TEST(Worksheet, ReviewTopicsMixTheirMembers)
{
    for (int review = 34; review <= 40; ++review) {
        SCOPED_TRACE(review);
        const Worksheet sheet = sheetOf(review, 30, 9);
        const auto members = drill::reviewMembers(review);
        const std::set<int> allowed(members.begin(), members.end());
        std::set<int> served;
        for (const WorksheetProblem &p : sheet.problems) {
            EXPECT_TRUE(allowed.count(p.topic)) << p.topic;
            served.insert(p.topic);
        }
        EXPECT_GT(served.size(), 1u);
    }
}

TEST(Worksheet, EveryTopicGivesTheCountAskedForWithTextAnswerAndAnswerArea)
{
    for (int topic = 1; topic <= 40; ++topic) {
        for (int count : drill::worksheetCounts) {
            const Worksheet sheet = sheetOf(topic, count, 5);
            ASSERT_EQ(static_cast<int>(sheet.problems.size()), count) << topic;
            for (const WorksheetProblem &p : sheet.problems) {
                EXPECT_FALSE(p.lines.empty());
                EXPECT_FALSE(p.answer.empty()) << topic;
                EXPECT_FALSE(p.answerArea.empty()) << topic;
            }
        }
        // The title is the name the chooser shows, without its filling.
        const std::string name = drill::topicName(topic);
        EXPECT_EQ(sheetOf(topic, 10, 1).title
                      + std::string(name.size() - sheetOf(topic, 10, 1).title.size(), ' '),
                  name);
    }
    EXPECT_TRUE(sheetOf(0, 10, 1).problems.empty());
    EXPECT_TRUE(sheetOf(41, 10, 1).problems.empty());
}

// The answers as the grading table's column 正しい答え writes them.
TEST(Worksheet, AnswersAreWrittenAsGradingWritesThem)
{
    struct Case
    {
        int topic;
        std::string first;
        std::string second;
        std::string written;
    };
    const Case cases[] = {
        {26, "452÷3=150", "2", "452÷3=150...2"},
        {27, "7002÷7=1000", "2", "7002÷7=1000\r\n...2"},
        {27, "7000÷7=1000", "", "7000÷7=1000\r\n..."},
        {15, "54321+12345=66666", "", "54321+12345=\r\n66666"},
        {22, "56÷□=8", "7", "式:56÷□=8\r\n□:7"},
        {20, "1/8+3/8=4/8", "1/8+3/8=1/2", "1/8+3/8=4/8"},
        {7, "11時5分", "", "11時5分"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(drill::gradingRightAnswer(c.topic, c.first, c.second), c.written);
    }
}

// The answer page writes them so in the notation of paper: a remainder after
// あまり and nothing where there is none, the long sums on one line, and the
// unit the answer area asks for where the expected answer has none.
TEST(Worksheet, AnswersAreWrittenForPaper)
{
    bool withRemainder = false;
    bool withoutRemainder = false;
    for (int topic = 1; topic <= 40; ++topic) {
        for (const WorksheetProblem &p : sheetOf(topic, 30, 3).problems) {
            SCOPED_TRACE(p.answer);
            EXPECT_EQ(p.answer.find("..."), std::string::npos);
            std::string want = drill::gradingRightAnswer(p.topic, p.answer1, p.answer2);
            switch (p.topic) {
            case 3:
            case 25:
            case 26:
            case 27:
                want = p.answer2.empty() ? p.answer1 : p.answer1 + " あまり " + p.answer2;
                (p.answer2.empty() ? withoutRemainder : withRemainder) = true;
                break;
            case 15:
            case 16:
                want = p.answer1;
                break;
            case 12:
                want = p.answer1 + "ｃｍ";
                break;
            default:
                break;
            }
            EXPECT_EQ(p.answer, want);
            // Every answer whose area has a unit ends with the last one.
            for (auto piece = p.answerArea.rbegin(); piece != p.answerArea.rend(); ++piece) {
                if (piece->kind == AnswerPiece::Kind::Unit) {
                    EXPECT_EQ(p.answer.substr(p.answer.size()
                                              - std::min(p.answer.size(), piece->text.size())),
                              piece->text);
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(withRemainder);
    EXPECT_TRUE(withoutRemainder);
}

// The answer area is the problem screen's in the notation of paper: the
// formula box, the remainder's box captioned あまり, the boxes with their
// unit labels as the problem texts write them, the comparison's numbers, the
// fractions of a formula with its signs between them.
TEST(Worksheet, AnswerAreasFollowTheProblemScreen)
{
    using Words = std::vector<std::string>;
    const auto first = [](int topic, const std::function<bool(const WorksheetProblem &)> &which) {
        for (std::uint64_t seed = 1; seed < 50; ++seed) {
            for (const WorksheetProblem &p : sheetOf(topic, 30, seed).problems) {
                if (which(p)) {
                    return p;
                }
            }
        }
        ADD_FAILURE() << "no such problem of topic " << topic;
        return WorksheetProblem {};
    };
    const auto any = [](const WorksheetProblem &) { return true; };
    const auto answerHas = [](const char *word) {
        return
            [word](const WorksheetProblem &p) { return p.answer1.find(word) != std::string::npos; };
    };
    const auto answerLacks = [](const char *word) {
        return
            [word](const WorksheetProblem &p) { return p.answer1.find(word) == std::string::npos; };
    };
    EXPECT_EQ(pieces(first(1, any)), (Words {"caption:式", "box"}));
    EXPECT_EQ(pieces(first(3, any)), (Words {"caption:式", "box", "caption:あまり", "box"}));
    EXPECT_EQ(pieces(first(27, any)), (Words {"caption:式", "box", "caption:あまり", "box"}));
    EXPECT_EQ(pieces(first(6, answerHas("分"))),
              (Words {"caption:答え", "box", "unit:分", "box", "unit:秒"}));
    EXPECT_EQ(pieces(first(6, answerLacks("分"))), (Words {"caption:答え", "box", "unit:秒"}));
    EXPECT_EQ(pieces(first(7, any)), (Words {"caption:答え", "box", "unit:時", "box", "unit:分"}));
    EXPECT_EQ(pieces(first(10, answerHas("ｋｍ"))),
              (Words {"caption:答え", "box", "unit:ｋｍ", "box", "unit:ｍ"}));
    EXPECT_EQ(pieces(first(23, answerHas("ｋｇ"))),
              (Words {"caption:答え", "box", "unit:ｋｇ", "box", "unit:ｇ"}));
    EXPECT_EQ(pieces(first(24, answerLacks("ｋｇ"))), (Words {"caption:答え", "box", "unit:ｇ"}));
    EXPECT_EQ(pieces(first(12, any)), (Words {"caption:答え", "box", "unit:ｃｍ"}));
    EXPECT_EQ(pieces(first(28, answerHas("リットル"))),
              (Words {"caption:答え", "box", "unit:リットル"}));
    EXPECT_EQ(pieces(first(19, any)), (Words {"caption:答え", "fraction"}));
    EXPECT_EQ(
        pieces(first(20, any)),
        (Words {"caption:式", "fraction", "caption:＋", "fraction", "caption:＝", "fraction"}));
    EXPECT_EQ(
        pieces(first(21, any)),
        (Words {"caption:式", "fraction", "caption:－", "fraction", "caption:＝", "fraction"}));
    EXPECT_EQ(pieces(first(22, any)), (Words {"caption:式", "box", "caption:□", "box"}));

    // The comparison shows its two numbers around the sign's box, the
    // numbers of the expected answer.
    const WorksheetProblem compare = first(14, any);
    const Words words = pieces(compare);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1], "box");
    const std::string x = words[0].substr(std::string("number:").size());
    const std::string y = words[2].substr(std::string("number:").size());
    EXPECT_TRUE(compare.answer1 == x + " > " + y || compare.answer1 == x + " < " + y)
        << compare.answer1;
}

// Every problem whose problem screen offers scratch paper gets squares to
// work in, at least as many across and down as that paper has; a review
// gives them to the problems of those topics it serves, and no other
// problem has any.
TEST(Worksheet, ColumnArithmeticAndLongDivisionHaveTheirWorkingArea)
{
    struct Paper
    {
        int columns;
        int rows;
    };
    // The column paper: its places and the sign; the two numbers and the
    // answer. Two-digit multiplication: the two numbers, then the partial
    // products and the answer. Long division: the divisor, the bracket and
    // the dividend's places; the quotient, the dividend and the working rows.
    const Paper column {drill::FrmCalc::cellCount + 1, 3};
    const Paper multiple {drill::FrmMultiple::rowCells + 1,
                          2 + drill::FrmMultiple::answerRow - drill::FrmMultiple::firstRow + 1};
    const Paper division {drill::FrmDivision::cellCount + 2, 2 + drill::FrmDivision::workRows};
    const auto paperOf = [&](int topic) -> std::optional<Paper> {
        if (topic >= 15 && topic <= 18) {
            return column;
        }
        if (topic == 32 || topic == 33) {
            return multiple;
        }
        if (topic >= 25 && topic <= 27) {
            return division;
        }
        return std::nullopt;
    };
    std::set<int> worked;
    for (int topic = 1; topic <= 40; ++topic) {
        for (const WorksheetProblem &p : sheetOf(topic, 30, 6).problems) {
            const std::optional<Paper> paper = paperOf(p.topic);
            ASSERT_EQ(p.workingArea.has_value(), paper.has_value()) << p.topic;
            if (paper) {
                EXPECT_GE(p.workingArea->columns, paper->columns) << p.topic;
                EXPECT_GE(p.workingArea->rows, paper->rows) << p.topic;
                worked.insert(topic);
            }
        }
    }
    EXPECT_EQ(worked, (std::set<int> {15, 16, 17, 18, 25, 26, 27, 32, 33, 36, 39}));
}

// The figures carry what the screen draws: the bar graph's scale and a bar
// as long as the answer says, the triangle of the expected name with the
// four names to choose from.
TEST(Worksheet, FiguresMatchTheirAnswers)
{
    for (const WorksheetProblem &p : sheetOf(11, 30, 21).problems) {
        ASSERT_TRUE(p.barGraph);
        const drill::BarGraphFigure &g = *p.barGraph;
        EXPECT_EQ(g.scale[0], "0");
        const int perStep = std::stoi(g.scale[1]) / 5;
        EXPECT_EQ(std::stoi(g.scale[2]), 10 * perStep);
        EXPECT_EQ(std::stoi(g.scale[3]), 15 * perStep);
        EXPECT_GE(g.length, 2);
        EXPECT_LE(g.length, 13);
        EXPECT_EQ(p.answer, std::to_string(g.length * perStep));
    }
    std::set<std::string> names;
    for (const WorksheetProblem &p : sheetOf(31, 30, 22).problems) {
        ASSERT_TRUE(p.triangle);
        bool found = false;
        for (int shape = 1; shape <= 7; ++shape) {
            if (drill::triangleEdges(shape) == p.triangle->edges) {
                EXPECT_EQ(drill::triangleName(shape), p.answer);
                found = true;
            }
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(p.choices,
                  (std::vector<std::string> {"正三角形", "二等辺三角形", "直角三角形",
                                             "その他の三角形"}));
        names.insert(p.answer);
    }
    EXPECT_EQ(names.size(), 4u);
    for (int topic : {1, 12, 22, 40}) {
        for (const WorksheetProblem &p : sheetOf(topic, 30, 4).problems) {
            EXPECT_EQ(p.barGraph.has_value(), p.topic == 11);
            EXPECT_EQ(p.triangle.has_value(), p.topic == 31);
        }
    }
}

// The fractions of a sum or difference story stand over the blanks of its
// first line: written into them, the line reads as the grading table's
// problem text begins.
TEST(Worksheet, FractionsStandOverTheBlanksOfTheirStory)
{
    std::set<std::string> stories;
    for (int topic : {20, 21, 37}) {
        for (const WorksheetProblem &p : sheetOf(topic, 30, 8).problems) {
            if (p.topic == 19) {
                EXPECT_TRUE(p.fractions.empty());
                continue;
            }
            ASSERT_EQ(p.fractions.size(), 2u) << p.text;
            std::string line = p.lines.front();
            std::string filled;
            std::size_t at = 0;
            for (const drill::InlineFraction &f : p.fractions) {
                EXPECT_EQ(f.line, 0);
                filled += line.substr(at, f.blankStart - at) + std::to_string(f.numerator) + "/"
                    + std::to_string(f.denominator);
                at = f.blankStart + f.blankLength;
            }
            filled += line.substr(at);
            EXPECT_EQ(p.summary.substr(0, filled.size()), filled) << p.text;
            // The formula to write begins with the same two fractions.
            const auto written = [](const drill::InlineFraction &f) {
                return std::to_string(f.numerator) + "/" + std::to_string(f.denominator);
            };
            const std::string formula = written(p.fractions[0]) + (p.topic == 20 ? "+" : "-")
                + written(p.fractions[1]) + "=";
            EXPECT_EQ(p.answer1.rfind(formula, 0), 0u) << p.answer1;
            stories.insert(line.substr(0, 9));
        }
    }
    EXPECT_EQ(stories.size(), 4u);
}

TEST(WorksheetRequest, ReadsTheCommandLinesValues)
{
    struct Case
    {
        const char *topic;
        const char *count;
        const char *seed;
        int wantTopic; // 0: refused
        int wantCount;
        std::uint64_t wantSeed;
        const char *error;
    };
    const Case cases[] = {
        {"1", "", "", 1, 10, 99, ""},
        {"40", "30", "18446744073709551615", 40, 30, 18446744073709551615ull, ""},
        {"17", "20", "0", 17, 20, 0, ""},
        {"0", "", "", 0, 0, 0, "--worksheet takes a topic number from 1 to 40, not \"0\""},
        {"41", "", "", 0, 0, 0, "--worksheet takes a topic number from 1 to 40, not \"41\""},
        {"abc", "", "", 0, 0, 0, "--worksheet takes a topic number from 1 to 40, not \"abc\""},
        {"3x", "", "", 0, 0, 0, "--worksheet takes a topic number from 1 to 40, not \"3x\""},
        {"", "", "", 0, 0, 0, "--worksheet needs a topic number from 1 to 40"},
        {"5", "15", "", 0, 0, 0, "--count takes 10, 20 or 30, not \"15\""},
        {"5", "-10", "", 0, 0, 0, "--count takes 10, 20 or 30, not \"-10\""},
        {"5", "10", "-1", 0, 0, 0,
         "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
        {"5", "10", "18446744073709551616", 0, 0, 0,
         "--seed takes a whole number from 0 to 18446744073709551615, not "
         "\"18446744073709551616\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.topic) + " " + c.count + " " + c.seed);
        const drill::ParsedWorksheetRequest parsed
            = drill::parseWorksheetRequest(c.topic, c.count, c.seed, false, 99);
        EXPECT_EQ(parsed.error, c.error);
        if (c.wantTopic != 0) {
            EXPECT_EQ(parsed.request.topic, c.wantTopic);
            EXPECT_EQ(parsed.request.count, c.wantCount);
            EXPECT_EQ(parsed.request.seed, c.wantSeed);
            EXPECT_FALSE(parsed.request.answers);
        }
    }
}

} // namespace

TEST(SheetNumber, IsReadBackAsTypedFromThePaper)
{
    WorksheetRequest request;
    request.topic = 23;
    request.count = 20;
    request.seed = 48213;
    EXPECT_EQ(drill::sheetNumber(request), "23-20-48213");

    struct Case
    {
        const char *typed;
        int topic, count;
        std::uint64_t seed;
    };
    const Case read[] = {
        {"23-20-48213", 23, 20, 48213},
        {"No. 23-20-48213", 23, 20, 48213},
        {"  1 - 10 - 0 ", 1, 10, 0},
        {"\uFF14\uFF10\uFF0D\uFF13\uFF10\uFF0D\uFF17", 40, 30, 7}, // full width
        {"40\u30FC30\u30FC7", 40, 30, 7}, // the long-vowel mark an input method gives
        {"5-10-18446744073709551615", 5, 10, 18446744073709551615ull},
    };
    for (const Case &c : read) {
        const auto parsed = drill::parseSheetNumber(c.typed);
        ASSERT_TRUE(parsed) << c.typed;
        EXPECT_EQ(parsed->topic, c.topic) << c.typed;
        EXPECT_EQ(parsed->count, c.count) << c.typed;
        EXPECT_EQ(parsed->seed, c.seed) << c.typed;
    }
    for (const char *refused : {"", "23-20", "0-10-5", "41-10-5", "5-15-5", "5-10-", "5-10-x",
                                "5-10-5-1", "5-10-18446744073709551616", "-5-10-5"}) {
        EXPECT_FALSE(drill::parseSheetNumber(refused)) << refused;
    }
}
