#include "drill/generators/answer_area.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using drill::AnswerAreaParts;
using drill::AnswerBox;
using drill::AnswerNotation;

// The area as words, in one notation: its caption, then each box used as
// "[what it takes]" with the caption before it and the unit after it.
std::string words(const AnswerAreaParts &area, AnswerNotation notation)
{
    static const char *const takes[] = {"",     "formula",  "long formula", "number",    "name",
                                        "sign", "fraction", "sum",          "difference"};
    std::string text = drill::answerCaptionText(area.caption);
    for (int k = 0; k < 2; ++k) {
        const AnswerBox &box = area.boxes[static_cast<std::size_t>(k)];
        if (box.takes == AnswerBox::Takes::Nothing) {
            EXPECT_EQ(box.unit, drill::AnswerUnit::None);
            continue;
        }
        const std::string caption = drill::answerCaptionText(box.caption, notation);
        text += (caption.empty() ? "" : " " + caption) + " [" + takes[static_cast<int>(box.takes)]
            + "]" + drill::answerUnitText(area, k, notation);
    }
    if (area.compared) {
        text += " " + std::to_string((*area.compared)[0]) + " "
            + std::to_string((*area.compared)[1]);
    }
    return text;
}

// One description, two notations: the screen keeps its capital Ｋｍ and Ｋｇ
// of the large units and its "..." before the remainder; paper writes the
// units as the problem texts do and captions the remainder あまり. Which
// boxes are used follows the problem's values.
TEST(AnswerArea, OneDescriptionInTheScreensNotationAndInPapers)
{
    struct Case
    {
        int topic;
        std::array<int, 5> values;
        const char *screen;
        const char *paper;
    };
    const Case cases[] = {
        {1, {}, "式 [formula]", "式 [formula]"},
        {26, {}, "式 [formula] ... [number]", "式 [formula] あまり [number]"},
        {15, {}, "式 [long formula]", "式 [long formula]"},
        {22, {}, "式 [formula] □ [number]", "式 [formula] □ [number]"},
        {6, {1}, "答え [number]分 [number]秒", "答え [number]分 [number]秒"},
        {6, {2}, "答え [number]秒", "答え [number]秒"},
        {7, {}, "答え [number]時 [number]分", "答え [number]時 [number]分"},
        {8, {}, "答え [number]分", "答え [number]分"},
        {9, {1}, "答え [number]Ｋｍ [number]ｍ", "答え [number]ｋｍ [number]ｍ"},
        {9, {2}, "答え [number]ｍ", "答え [number]ｍ"},
        {10, {0, 0, 0, 0, 1}, "答え [number]Ｋｍ [number]ｍ", "答え [number]ｋｍ [number]ｍ"},
        {10, {1, 0, 0, 0, 0}, "答え [number]ｍ", "答え [number]ｍ"},
        {23, {1}, "答え [number]Ｋｇ [number]ｇ", "答え [number]ｋｇ [number]ｇ"},
        {24, {0, 0, 0, 0, 2}, "答え [number]ｇ", "答え [number]ｇ"},
        {12, {}, "答え [number]ｃｍ", "答え [number]ｃｍ"},
        {28, {1}, "答え [number]ｃｍ", "答え [number]ｃｍ"},
        {28, {2}, "答え [number]リットル", "答え [number]リットル"},
        {28, {3}, "答え [number]ｋｍ", "答え [number]ｋｍ"},
        {28, {9}, "答え [number]", "答え [number]"},
        {14, {77894, 95437}, " [sign] 77894 95437", " [sign] 77894 95437"},
        {19, {}, "答え [fraction]", "答え [fraction]"},
        {20, {}, "式 [sum]", "式 [sum]"},
        {21, {}, "式 [difference]", "式 [difference]"},
        {31, {}, "答え [name]", "答え [name]"},
        {11, {}, "答え [number]", "答え [number]"},
        {0, {}, "答え [number]", "答え [number]"},
        {41, {}, "答え [number]", "答え [number]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.topic);
        const AnswerAreaParts area = drill::answerAreaParts(c.topic, c.values);
        EXPECT_EQ(words(area, AnswerNotation::Screen), c.screen);
        EXPECT_EQ(words(area, AnswerNotation::Paper), c.paper);
    }
}

// The values are read from problem n of the drill.
TEST(AnswerArea, ReadsTheValuesOfTheDrillsProblem)
{
    drill::AppState state;
    state.problemValue[5][3] = 1;
    EXPECT_EQ(words(drill::answerAreaParts(10, state, 3), AnswerNotation::Screen),
              "答え [number]Ｋｍ [number]ｍ");
    EXPECT_EQ(words(drill::answerAreaParts(10, state, 4), AnswerNotation::Screen),
              "答え [number]ｍ");
    // A problem outside the drill has no values.
    EXPECT_EQ(words(drill::answerAreaParts(10, state, 0), AnswerNotation::Screen),
              "答え [number]ｍ");
    EXPECT_EQ(
        drill::answerUnitText(drill::answerAreaParts(10, state, 3), 2, AnswerNotation::Screen), "");
}

} // namespace
