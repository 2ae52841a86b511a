#pragma once

#include "drill/core/app_state.h"

#include <array>
#include <optional>
#include <string>

namespace drill {

// What the answer area of a problem asks the child to write, told once for
// every topic: the problem screen lays it out with its controls and a
// worksheet with boxes on paper, each in its own notation and look.

// A unit an answer box is labelled with.
enum class AnswerUnit {
    None,
    Hours,
    Minutes,
    Seconds,
    Kilometres,
    Metres,
    Centimetres,
    Litres,
    Kilograms,
    Grams,
};

// Where the area is shown: the problem screen writes the large unit of a
// quantity in two units as it always has (Ｋｍ, Ｋｇ) and the remainder after
// "..."; paper writes units as the problem texts do (ｋｍ, ｋｇ) and the
// remainder after あまり.
enum class AnswerNotation { Screen, Paper };

struct AnswerBox
{
    // What is written in the box.
    enum class Takes {
        Nothing, // the box is not used
        Formula, // "7×9=63"
        LongFormula, // the formulas of large numbers, up to 18 characters
        Number,
        ShapeName, // one of the triangles' names, chosen
        Sign, // < or > between the two numbers compared
        Fraction,
        SumOfFractions, // two fractions, their sum and the equals sign
        DifferenceOfFractions,
    };
    // The words that stand before the box (the remainder's, the number in
    // □'s); the area's own caption stands before the first box.
    enum class Caption { None, Remainder, Square };

    Takes takes = Takes::Nothing;
    Caption caption = Caption::None;
    AnswerUnit unit = AnswerUnit::None; // after the box
};

struct AnswerAreaParts
{
    // The words over (on paper: before) the area: 式 or 答え.
    enum class Caption { None, Formula, Answer };

    Caption caption = Caption::None;
    // Box 0 and box 1 of the problem screen. A quantity asked in its small
    // unit alone goes into box 1, box 0 left unused.
    std::array<AnswerBox, 2> boxes {};
    // The two numbers compared around the sign (topic 14).
    std::optional<std::array<int, 2>> compared;
};

// The answer area of a problem of topic t, given the problem's values
// (values[0] is problemValue slot 1). A topic outside 1 to 40 or a review
// topic itself (its problems are of its members) gets a box for a number.
AnswerAreaParts answerAreaParts(int t, const std::array<int, 5> &values);

// The same for problem n of the drill in state, of its topic t.
AnswerAreaParts answerAreaParts(int t, const AppState &state, int n);

// The unit label after box `box` (0 or 1) of the area.
std::string answerUnitText(const AnswerAreaParts &area, int box, AnswerNotation notation);
std::string answerCaptionText(AnswerAreaParts::Caption caption);
std::string answerCaptionText(AnswerBox::Caption caption, AnswerNotation notation);

} // namespace drill
