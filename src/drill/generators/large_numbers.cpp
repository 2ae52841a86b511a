/*
 * generateLargeNumber dispatches by topic. Each generator redraws until its draw differs from
 * state.lastDraw, then writes correctAnswer[1], problemText and problemSummary. It records its
 * draws with storeDraws, so the next problem of any topic compares against them.
 */
#include "drill/generators/large_numbers.h"

#include "drill/generators/generators.h"
#include "drill/generators/length_weight.h"
#include "forms/random.h"

#include <string>

namespace drill {

namespace {

// Topic 13: ten to ninety-nine thousands, or one to nine ten-thousands.
void generateCount(AppState &state, forms::Random &random)
{
    int a = 0;
    do {
        // x is 1 to 99: 47 gives 47000 and 3 gives 30000, so a runs from 10000 to 99000 and is
        // always a multiple of 1000.
        const int x = drawInt(random, 99, 1);
        a = x > 9 ? x * 1000 : x * 10000;
    } while (a == state.lastDraw[1]);
    const int u = drawInt(random, 3, 1);
    // Because a is a multiple of 1000, a / c is exact for every unit: 47000 counted in hundreds is
    // 470.
    const int c = u == 1 ? 10 : u == 2 ? 100 : 1000;

    const auto n = static_cast<std::size_t>(state.currentProblem);
    state.correctAnswer[1][n] = std::to_string(a / c);
    state.problemText[n]
        = std::to_string(a) + " は" + std::to_string(c) + "をいくつあつめた数ですか？";
    state.problemSummary[n] = state.problemText[n];
    storeDraws(state, {a, c});
}

void generateComparison(AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    int x = 0;
    int y = 0;
    do {
        x = drawInt(random, 90000, 10000);
        y = drawInt(random, 90000, 10000);
    } while (x == y || x == last[1] || y == last[2]);

    const auto n = static_cast<std::size_t>(state.currentProblem);
    // The answer is the whole comparison, for instance "52310 > 18004".
    state.correctAnswer[1][n] = std::to_string(x) + (x > y ? " > " : " < ") + std::to_string(y);
    state.problemText[n] = "どちらの数が大きいですか？";
    state.problemSummary[n]
        = std::to_string(x) + "と" + std::to_string(y) + "では、どちらの数が大きいですか？";
    storeDraws(state, {x, y});
}

// One story in two forms: text carries "\r\n" breaks for the problem screen, while summary is a
// single line.
struct Story
{
    std::string text; // without the instruction line
    std::string summary;
};

// Kind 1 does not use person; any kind other than 1 or 2 gives the town story.
Story sumStory(int kind, const std::string &d, const std::string &c, const std::string &person)
{
    switch (kind) {
    case 1:
        return {"ある日のゆう園地の入場者数は、大人" + d + "人、\r\n子供" + c
                    + "人でした。\r\n入場者は、全部で何人でしたか？",
                "ある日のゆう園地の入場者数は、大人" + d + "人、子供" + c
                    + "人でした。入場者は、全部で何人でしたか？"};
    case 2:
        return {person + "の市の小学生の人数は、男子が" + d + "人、\r\n女子が" + c
                    + "人です。\r\n小学生の人数は、全部で何人ですか？",
                person + "の市の小学生の人数は、男子が" + d + "人、女子が" + c
                    + "人です。小学生の人数は、全部で何人ですか？"};
    default:
        return {person + "の町に住んでいる男の人は" + d + "人、\r\n女の人は" + c
                    + "人でした。\r\n町全体の人数は何人ですか？",
                person + "の町に住んでいる男の人は" + d + "人、女の人は" + c
                    + "人でした。町全体の人数は何人ですか？"};
    }
}

// Kind 3 names c before d; the formula still begins with d.
Story differenceStory(int kind, const std::string &d, const std::string &c,
                      const std::string &person)
{
    // In every kind the answer is d - c; kind 3 gives the neighbour's population d and the amount
    // c by which the person's town is smaller.
    switch (kind) {
    case 1:
        return {"ある日のゆう園地の入場者数は" + d + "人で、大人は" + c
                    + "人でした。\r\n子供は何人でしたか？",
                "ある日のゆう園地の入場者数は" + d + "人で、大人は" + c
                    + "人でした。子供は何人でしたか？"};
    case 2:
        return {person + "の市の小学生の人数は、男子が" + d + "人、\r\n女子が" + c
                    + "人です。\r\n男子は女子より何人多いですか？",
                person + "の市の小学生の人数は、男子が" + d + "人、女子が" + c
                    + "人です。男子は女子より何人多いですか？"};
    default:
        return {person + "の町の人口は、となりの町より" + c
                    + "人少ないそうです。\r\nとなりの町の人口は" + d + "人です。\r\n" + person
                    + "の町の人口は何人ですか？",
                person + "の町の人口はとなりの町より" + c + "人少なく、となりの町の人口は" + d
                    + "人です。" + person + "の町の人口は？"};
    }
}

// Topics 15 and 16: the story kind changes from one problem to the next.
void generateFormula(int t, AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    const bool sum = t == 15;
    int d = 0;
    int c = 0;
    int kind = 0;
    int person = 0;
    bool accepted = false;
    do {
        d = drawInt(random, 90000, 10000);
        c = drawInt(random, 90000, 10000);
        kind = drawInt(random, 3, 1);
        person = drawInt(random, 7, 1);
        // Topic 15 keeps the sum at five digits (d 45000 and c 62000 give 107000, which is
        // rejected); topic 16 needs d > c.
        const int result = sum ? d + c : d - c;
        // The previous result is rebuilt from slots 1 and 2, so the same answer twice in a row is
        // rejected, and kind != last[3] forces a new story kind.
        const double previous = sum ? last[1] + last[2] : last[1] - last[2];
        accepted = (sum ? result <= 99999 : result > 0) && kind != last[3] && result != previous;
    } while (!accepted);

    const std::string D = std::to_string(d);
    const std::string C = std::to_string(c);
    const Story story = sum ? sumStory(kind, D, C, personName(person))
                            : differenceStory(kind, D, C, personName(person));
    const auto n = static_cast<std::size_t>(state.currentProblem);
    // The answer is the formula with its result, for instance "45000+32000=77000".
    state.correctAnswer[1][n]
        = D + (sum ? "+" : "-") + C + "=" + std::to_string(sum ? d + c : d - c);
    state.problemText[n] = story.text + "\r\n" + formulaInstruction;
    state.problemSummary[n] = story.summary;
    storeDraws(state, {d, c, kind, person});
}

} // namespace

bool isLargeNumberTopic(int t)
{
    return t >= 13 && t <= 16;
}

void generateLargeNumber(int t, AppState &state, forms::Random &random)
{
    // Any other topic changes nothing.
    switch (t) {
    case 13:
        generateCount(state, random);
        break;
    case 14:
        generateComparison(state, random);
        break;
    case 15:
    case 16:
        generateFormula(t, state, random);
        break;
    default:
        break;
    }
}

} // namespace drill
