/*
 * Builds the length and weight problems: unit conversions for topics 9 and 23, and sums or
 * differences of two amounts for topics 10 and 24. generateLengthWeight dispatches by topic. Both
 * generators redraw until their conditions against state.lastDraw hold, then fill
 * correctAnswer[1], problemText and problemSummary and record their draws through storeDraws.
 * unitAmountText formats each amount and reports whether it needs the large unit, which chooses
 * the question's wording.
 */
#include "drill/generators/length_weight.h"

#include "drill/generators/generators.h"
#include "drill/generators/muldiv.h"
#include "drill/generators/time_problems.h"
#include "forms/random.h"

#include <array>

namespace drill {

namespace {

// Topics 9 and 23: b tens of metres or grams, never a whole number of
// kilometres or kilograms. Only topic 9 tells between two places of the town.
void generateConversion(int t, AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    const bool length = t == 9;
    int kind = 0;
    int b = 0;
    int from = 0;
    int to = 0;
    bool accepted = false;
    do {
        kind = drawInt(random, 2, 1);
        // b is 101 to 999 tens, so c runs from 1010 to 9990; b % 100 != 0 rejects whole thousands
        // such as b 300.
        b = drawInt(random, 899, 101);
        accepted = b % 100 != 0 && !(kind == last[1] && b == last[2]);
        if (length) {
            // from and to are drawn only for length, and they must be two different places.
            from = drawInt(random, 5, 1);
            to = drawInt(random, 5, 1);
            accepted = accepted && from != to;
        }
    } while (!accepted);

    // For b 347: c is 3470, k is 3 and r is 470, giving "3470ｍ" and "3ｋｍ470ｍ".
    const int c = 10 * b;
    const int k = b / 100;
    const int r = c % 1000;
    const std::string large = length ? "ｋｍ" : "ｋｇ";
    const std::string small = length ? "ｍ" : "ｇ";
    const std::string whole = std::to_string(c) + small;
    const std::string parts = std::to_string(k) + large + std::to_string(r) + small;
    const auto n = static_cast<std::size_t>(state.currentProblem);
    std::string text;
    if (length) {
        text = placeName(from) + "から" + placeName(to) + "までは" + (kind == 1 ? whole : parts)
            + "あります。\r\n"
            + (kind == 1 ? "このきょりをｋｍになおすと、何ｋｍ何ｍですか？"
                         : "このきょりをｍになおすと、何ｍですか？");
    } else {
        text = kind == 1 ? whole + "は、何ｋｇ何ｇですか？" : parts + "は、何ｇですか？";
    }
    // Kind 1 shows the whole amount and expects the split one; kind 2 does the reverse.
    state.correctAnswer[1][n] = kind == 1 ? parts : whole;
    state.problemText[n] = text;
    state.problemSummary[n] = text;
    storeDraws(state, {kind, b});
}

// Topics 10 and 24: two amounts of hundreds added or subtracted, the
// operation changing from one problem to the next.
void generateSum(int t, AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    const bool length = t == 10;
    int op = 0;
    int who = 0; // the person (topic 10) or the item (topic 24)
    int x = 0;
    int y = 0;
    bool accepted = false;
    do {
        op = drawInt(random, 2, 0);
        who = length ? drawInt(random, 7, 1) : drawInt(random, 9, 0);
        if (op == 1) {
            // Amounts count hundreds of metres or grams. A subtraction draws x 10 to 40 and y 1 to
            // 20 with x >= y, while an addition draws both from 1 to 20. The result must not be a
            // multiple of 10, so it is never a whole number of kilometres or kilograms.
            x = drawInt(random, 31, 10);
            y = drawInt(random, 20, 1);
            accepted = x >= y && (x - y) % 10 != 0;
        } else {
            x = drawInt(random, 20, 1);
            y = drawInt(random, 20, 1);
            accepted = (x + y) % 10 != 0;
        }
        // With an empty slot 1 (0), only op 1 passes; the pair x, y must also differ from slots 3
        // and 4.
        accepted = accepted && op != last[1] && !(x == last[3] && y == last[4]);
    } while (!accepted);

    const UnitKind kind = length ? UnitKind::Length : UnitKind::Weight;
    const UnitAmount z = unitAmountText(op == 1 ? x - y : x + y, kind);
    const std::string X = unitAmountText(x, kind).text;
    const std::string Y = unitAmountText(y, kind).text;
    const auto n = static_cast<std::size_t>(state.currentProblem);
    std::string text;
    std::string summary;
    if (length) {
        const std::string Q = z.largeUnit ? "何ｋｍ何ｍですか？" : "何ｍですか？";
        const std::string person = personName(who);
        // The place (2 to 5) is drawn after the loop and is not kept among the draws.
        const std::string place = placeName(drawInt(random, 4, 2));
        if (op == 1) {
            text = person + "の家から" + place + "までの道のりは" + X + "あります。\r\n" + person
                + "は" + place + "にむかって、" + Y + "歩きました。\r\nのこりの道のりは" + Q;
            summary = person + "の家から" + place + "までは" + X + "で、" + person + "は" + Y
                + "歩きました。のこりの道のりは" + Q;
        } else {
            text = "駅から" + person + "の家までは、" + X + "あります。\r\n" + person + "の家から"
                + place + "までは、" + Y + "あります。\r\n駅から" + place + "までは" + Q;
            summary = "駅から" + person + "の家は" + X + "、そこから" + place + "は" + Y
                + "です。駅から" + place + "までは" + Q;
        }
    } else {
        const std::string Q = z.largeUnit ? "何ｋｇ何ｇですか？" : "何ｇですか？";
        const std::string item = itemName(who);
        const std::string story = op == 1
            ? X + "あった" + item + "を" + Y + "食べました。"
            : "重さが" + X + "の入れ物に" + item + "を" + Y + "入れました。";
        const std::string question = (op == 1 ? "のこりの重さは" : "合わせた重さは") + Q;
        text = story + "\r\n" + question;
        summary = story + question;
    }
    state.correctAnswer[1][n] = z.text;
    state.problemText[n] = text;
    state.problemSummary[n] = summary;
    storeDraws(state, {op, who, x, y, z.largeUnit ? 1 : 0});
}

} // namespace

bool isLengthWeightTopic(int t)
{
    return t == 9 || t == 10 || t == 23 || t == 24;
}

// Entry 0 is empty so that k maps straight onto the names.
std::string personName(int k)
{
    static const std::array<const char *, 8> names = {
        "",           "ともよさん", "さくらさん", "みちるさん",
        "とおるくん", "ひろしくん", "まことくん", "さとるくん",
    };
    if (k < 1 || k >= static_cast<int>(names.size())) {
        return {};
    }
    return names[static_cast<std::size_t>(k)];
}

UnitAmount unitAmountText(int v, UnitKind kind)
{
    const std::string large = kind == UnitKind::Length ? "ｋｍ" : "ｋｇ";
    const std::string small = kind == UnitKind::Length ? "ｍ" : "ｇ";
    // v under 10 uses small units only: 7 gives "700ｍ" and 0 gives "0ｍ". Past that, 20 gives "2ｋｍ"
    // and 17 gives "1ｋｍ700ｍ".
    if (v < 10) {
        return {std::to_string(100 * v) + small, false};
    }
    if (v % 10 == 0) {
        return {std::to_string(v / 10) + large, true};
    }
    return {std::to_string(v / 10) + large + std::to_string(100 * (v % 10)) + small, true};
}

void generateLengthWeight(int t, AppState &state, forms::Random &random)
{
    if (t == 9 || t == 23) {
        generateConversion(t, state, random);
    } else if (t == 10 || t == 24) {
        generateSum(t, state, random);
    }
}

} // namespace drill
