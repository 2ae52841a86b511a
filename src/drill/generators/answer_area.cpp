/*
 * Describes the answer area of a problem from its topic number and, for a few topics, the
 * problem's stored values. The area is a caption, two boxes (each with what it takes, a caption
 * before it and a unit after it) and, for topic 14, the two numbers compared. Small builders in
 * the anonymous namespace assemble the common shapes, and answerAreaParts picks one per topic; its
 * state overload first copies problem n's five values out of problemValue. The text functions then
 * turn units and captions into labels, with the notation choosing between the screen's and paper's
 * spelling.
 */
#include "drill/generators/answer_area.h"

namespace drill {

namespace {

using Takes = AnswerBox::Takes;
using Caption = AnswerAreaParts::Caption;

// A formula in box 0 under the 式 caption, with box 1 left as Nothing. Topics 15 and 16 and the
// fraction topics pass their own kind of formula.
AnswerAreaParts formula(Takes takes = Takes::Formula)
{
    AnswerAreaParts parts;
    parts.caption = Caption::Formula;
    parts.boxes[0].takes = takes;
    return parts;
}

// A formula, and a number in box 1 after its caption.
AnswerAreaParts formulaAnd(AnswerBox::Caption caption)
{
    AnswerAreaParts parts = formula();
    parts.boxes[1] = {Takes::Number, caption, AnswerUnit::None};
    return parts;
}

// A single answer in box 0 under 答え, with an optional unit after it.
AnswerAreaParts answer(Takes takes, AnswerUnit unit = AnswerUnit::None)
{
    AnswerAreaParts parts;
    parts.caption = Caption::Answer;
    parts.boxes[0] = {takes, AnswerBox::Caption::None, unit};
    return parts;
}

// A quantity in a large and a small unit: both boxes when the large unit is
// asked for, else the small unit's box alone.
AnswerAreaParts quantity(bool large, AnswerUnit largeUnit, AnswerUnit smallUnit)
{
    AnswerAreaParts parts;
    parts.caption = Caption::Answer;
    // When the large unit is not asked for, box 0 keeps its defaults (Takes::Nothing), so layouts
    // must skip it. Box 1 is filled in both cases.
    if (large) {
        parts.boxes[0] = {Takes::Number, AnswerBox::Caption::None, largeUnit};
    }
    parts.boxes[1] = {Takes::Number, AnswerBox::Caption::None, smallUnit};
    return parts;
}

} // namespace

AnswerAreaParts answerAreaParts(int t, const std::array<int, 5> &values)
{
    // values is zero-based while the topic rules count slots from 1, so value(1) reads values[0].
    const auto value = [&](int j) { return values[static_cast<std::size_t>(j - 1)]; };
    switch (t) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 17:
    case 18:
    case 29:
    case 30:
    case 32:
    case 33:
        return formula();
    case 3:
    case 25:
    case 26:
    case 27:
        return formulaAnd(AnswerBox::Caption::Remainder);
    case 15:
    case 16:
        return formula(Takes::LongFormula);
    case 20:
        return formula(Takes::SumOfFractions);
    case 21:
        return formula(Takes::DifferenceOfFractions);
    case 22:
        return formulaAnd(AnswerBox::Caption::Square);
    case 6:
        // When slot 1 holds 1, both boxes are used (minutes, then seconds); any other value leaves
        // only box 1, for seconds.
        return quantity(value(1) == 1, AnswerUnit::Minutes, AnswerUnit::Seconds);
    case 7:
        return quantity(true, AnswerUnit::Hours, AnswerUnit::Minutes);
    case 8:
        return answer(Takes::Number, AnswerUnit::Minutes);
    case 9:
        return quantity(value(1) == 1, AnswerUnit::Kilometres, AnswerUnit::Metres);
    case 10:
        // Topics 10 and 24 read the same choice from slot 5 instead of slot 1.
        return quantity(value(5) == 1, AnswerUnit::Kilometres, AnswerUnit::Metres);
    case 23:
        return quantity(value(1) == 1, AnswerUnit::Kilograms, AnswerUnit::Grams);
    case 24:
        return quantity(value(5) == 1, AnswerUnit::Kilograms, AnswerUnit::Grams);
    case 12:
        return answer(Takes::Number, AnswerUnit::Centimetres);
    case 14: {
        // Topic 14 has no caption. Box 0 takes the sign, and compared carries slots 1 and 2 so the
        // layout can place the sign between them.
        AnswerAreaParts parts;
        parts.boxes[0].takes = Takes::Sign;
        parts.compared = std::array<int, 2> {value(1), value(2)};
        return parts;
    }
    case 19:
        return answer(Takes::Fraction);
    case 28: {
        // The kind of length or volume: 1 ｃｍ, 2 リットル, 3 ｋｍ.
        static const AnswerUnit units[] = {AnswerUnit::None, AnswerUnit::Centimetres,
                                           AnswerUnit::Litres, AnswerUnit::Kilometres};
        // Entry 0 of the table is a placeholder so that kind indexes it directly; a kind outside 1
        // to 3 gets no unit.
        const int kind = value(1);
        return answer(Takes::Number, kind >= 1 && kind <= 3 ? units[kind] : AnswerUnit::None);
    }
    case 31:
        return answer(Takes::ShapeName);
    default:
        return answer(Takes::Number);
    }
}

AnswerAreaParts answerAreaParts(int t, const AppState &state, int n)
{
    std::array<int, 5> values {};
    // For n outside 1 to problemsPerDrill the values stay zero, so topics that read them take
    // their other branch; topic 9, for example, then asks for metres alone.
    if (n >= 1 && n <= problemsPerDrill) {
        for (std::size_t j = 1; j <= values.size(); ++j) {
            values[j - 1] = state.problemValue[j][static_cast<std::size_t>(n)];
        }
    }
    return answerAreaParts(t, values);
}

std::string answerUnitText(const AnswerAreaParts &area, int box, AnswerNotation notation)
{
    // Only boxes 0 and 1 exist; any other index gets no label.
    if (box < 0 || box > 1) {
        return "";
    }
    const AnswerUnit unit = area.boxes[static_cast<std::size_t>(box)].unit;
    // The large unit before the small one's box.
    const bool capital
        = notation == AnswerNotation::Screen && box == 0 && area.boxes[1].unit != AnswerUnit::None;
    switch (unit) {
    case AnswerUnit::None:
        return "";
    case AnswerUnit::Hours:
        return "時";
    case AnswerUnit::Minutes:
        return "分";
    case AnswerUnit::Seconds:
        return "秒";
    case AnswerUnit::Kilometres:
        return capital ? "Ｋｍ" : "ｋｍ";
    case AnswerUnit::Metres:
        return "ｍ";
    case AnswerUnit::Centimetres:
        return "ｃｍ";
    case AnswerUnit::Litres:
        return "リットル";
    case AnswerUnit::Kilograms:
        return capital ? "Ｋｇ" : "ｋｇ";
    case AnswerUnit::Grams:
        return "ｇ";
    }
    // Reached only if unit holds a value outside the listed enumerators.
    return "";
}

std::string answerCaptionText(AnswerAreaParts::Caption caption)
{
    switch (caption) {
    case Caption::None:
        return "";
    case Caption::Formula:
        return "式";
    case Caption::Answer:
        return "答え";
    }
    return "";
}

std::string answerCaptionText(AnswerBox::Caption caption, AnswerNotation notation)
{
    switch (caption) {
    case AnswerBox::Caption::None:
        return "";
    case AnswerBox::Caption::Remainder:
        // The screen shows the remainder after "...", while paper spells out あまり.
        return notation == AnswerNotation::Screen ? "..." : "あまり";
    case AnswerBox::Caption::Square:
        return "□";
    }
    return "";
}

} // namespace drill
