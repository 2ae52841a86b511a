/*
 * Generates problems with one decimal place: converting an amount given in two units into one
 * decimal (topic 28), and sum or difference word problems answered with a formula (topics 29 and
 * 30). Each generator redraws until its conditions hold and the problem differs from the previous
 * one recorded in lastDraw. It then writes the correct answer, the screen text and the summary for
 * state.currentProblem, and records its draws with storeDraws. Amounts are kept as integers in
 * tenths and written out by tenthsText, so every answer string is built from integers.
 */
#include "drill/generators/decimals.h"

#include "drill/generators/generators.h"
#include "forms/random.h"

namespace drill {

namespace {

// Topic 28: w and t tenths of a unit given in two units, never a whole one.
void generateNotation(AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    int u = 0;
    int v = 0;
    do {
        u = drawInt(random, 3, 1);
        v = drawInt(random, 89, 11);
    } while (v % 10 == 0 || (u == last[1] && v == last[2]));

    // v splits into whole units w and the tenths digit t. For example, v = 43 with u = 3 gives the
    // text 4ｋｍ300ｍ and the answer 4.3ｋｍ.
    const std::string w = std::to_string(v / 10);
    const int t = v % 10;
    std::string unit;
    std::string text;
    switch (u) {
    case 1:
        unit = "ｃｍ";
        text = w + "ｃｍ" + std::to_string(t) + "ｍｍを、ｃｍであらわしなさい";
        break;
    case 2:
        unit = "リットル";
        text = w + "リットル" + std::to_string(t) + "デシリットルを、リットルであらわしなさい";
        break;
    default:
        unit = "ｋｍ";
        // A tenth of a kilometre is 100 m, so the metre part is 100 × t. For centimetres and
        // litres, the tenth is written directly as millimetres or decilitres.
        text = w + "ｋｍ" + std::to_string(100 * t) + "ｍを、ｋｍであらわしなさい";
        break;
    }
    const auto n = static_cast<std::size_t>(state.currentProblem);
    state.correctAnswer[1][n] = tenthsText(v) + unit;
    state.problemText[n] = text;
    state.problemSummary[n] = text;
    storeDraws(state, {u, v});
}

struct Story
{
    std::string text; // without the instruction line
    std::string summary;
};

std::string objectName(int k)
{
    switch (k) {
    case 1:
        return "リボン";
    case 2:
        return "テープ";
    case 3:
        return "ひも";
    default:
        return {};
    }
}

// Returns the screen text, broken onto two lines, and the summary on one line. object names what
// is measured and is used only by kind 2.
Story sumStory(int kind, const std::string &X, const std::string &Y, int object)
{
    switch (kind) {
    case 1: {
        const std::string text = "水が" + X + "リットル入っているポットに" + Y
            + "リットル入れると、\r\nあわせて何リットルになりますか？";
        return {text, text};
    }
    case 2: {
        const std::string name = objectName(object);
        const std::string line
            = X + "ｍの" + name + "と" + Y + "ｍの" + name + "をあわせた長さは、";
        return {line + "\r\n何ｍになりますか？", line + "何ｍになりますか？"};
    }
    default: {
        const std::string line = X + "ｃｍのあつさの本と" + Y + "ｃｍのあつさの本を重ねた高さは、";
        return {line + "\r\n何ｃｍになりますか？", line + "何ｃｍになりますか？"};
    }
    }
}

Story differenceStory(int kind, const std::string &X, const std::string &Y)
{
    switch (kind) {
    case 1: {
        const std::string line
            = "水がポットに" + X + "リットル、水とうに" + Y + "リットル入っています。";
        return {line + "\r\nちがいは何リットルになりますか？",
                line + "ちがいは何リットルになりますか？"};
    }
    case 2: {
        // The screen's text has a comma after "のこりは", the summary none.
        const std::string line
            = "ジュースが" + X + "リットルありました。このうち、" + Y + "リットル飲むと、";
        return {line + "\r\nのこりは、何リットルになりますか？",
                line + "のこりは何リットルになりますか？"};
    }
    default: {
        const std::string line
            = X + "ｃｍの赤いリボンがあります。青いリボンはそれより" + Y + "ｃｍ";
        return {line + "\r\n短いそうです。青いリボンは、何ｃｍですか？",
                line + "短いそうです。青いリボンは、何ｃｍですか？"};
    }
    }
}

// Topics 29 and 30: the story kind changes from one problem to the next; a
// sum stays below 10 and is never whole, a difference is positive and never
// whole from 1 upwards.
void generateFormula(int t, AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    const bool sum = t == 29;
    int x = 0;
    int y = 0;
    int kind = 0;
    int object = 0;
    bool accepted = false;
    do {
        x = drawInt(random, 99, 1);
        y = drawInt(random, 99, 1);
        kind = drawInt(random, 3, 1);
        if (sum) {
            object = drawInt(random, 3, 1);
        }
        const int result = sum ? x + y : x - y;
        // Rebuilds the previous problem's result from lastDraw slots 1 and 2, so the same result
        // never comes up twice in a row.
        const double previous = sum ? last[1] + last[2] : last[1] - last[2];
        // Sums must stay below 100 tenths and must not be whole. Differences must be positive and,
        // from 10 tenths up, not whole. For example, x = 25 and y = 15 is rejected both ways: the
        // sum 40 is whole, and so is the difference 10.
        const bool fits = sum ? result < 100 && result % 10 != 0
                              : result > 0 && !(result > 9 && result % 10 == 0);
        // The story kind must also differ from the previous problem's, kept in slot 3.
        accepted = fits && kind != last[3] && result != previous;
    } while (!accepted);

    const std::string X = tenthsText(x);
    const std::string Y = tenthsText(y);
    const Story story = sum ? sumStory(kind, X, Y, object) : differenceStory(kind, X, Y);
    const auto n = static_cast<std::size_t>(state.currentProblem);
    // For example, x = 12 and y = 7 in topic 30 give 1.2-0.7=0.5.
    state.correctAnswer[1][n] = X + (sum ? "+" : "-") + Y + "=" + tenthsText(sum ? x + y : x - y);
    state.problemText[n] = story.text + "\r\n" + formulaInstruction;
    state.problemSummary[n] = story.summary;
    if (sum) {
        storeDraws(state, {x, y, kind, object});
    } else {
        storeDraws(state, {x, y, kind});
    }
}

} // namespace

bool isDecimalTopic(int t)
{
    return t >= 28 && t <= 30;
}

// Negative values recurse on their magnitude, so -7 gives -0.7.
std::string tenthsText(int v)
{
    if (v < 0) {
        return "-" + tenthsText(-v);
    }
    if (v <= 9) {
        return "0." + std::to_string(v);
    }
    if (v % 10 == 0) {
        return std::to_string(v / 10);
    }
    return std::to_string(v / 10) + "." + std::to_string(v % 10);
}

void generateDecimal(int t, AppState &state, forms::Random &random)
{
    // Any other topic leaves the state untouched.
    if (t == 28) {
        generateNotation(state, random);
    } else if (t == 29 || t == 30) {
        generateFormula(t, state, random);
    }
}

} // namespace drill
