#include "drill/generators/muldiv.h"

#include "drill/generators/generators.h"
#include "forms/random.h"

#include <array>

namespace drill {

namespace {

bool isMultiplication(int t)
{
    return t == 1 || t == 4 || t == 17 || t == 18 || t == 32 || t == 33;
}

// The written divisions and the one mental division whose numbers never
// divide evenly: the child gives the remainder in a second box.
bool asksForRemainder(int t)
{
    return t == 3 || t == 25 || t == 26 || t == 27;
}

struct Draw
{
    int a = 0;
    int b = 0;
    int item = 0;
    int kind = 0;
};

// One draw of topic t. Rnd is taken in a fixed order, a (topic 4 first picks
// tens or hundreds), b, the item, the story kind, so that a seeded source
// always makes the same problems.
Draw drawOnce(int t, forms::Random &random)
{
    Draw d;
    switch (t) {
    case 1:
        d.a = drawInt(random, 7, 2);
        d.b = drawInt(random, 8, 2);
        break;
    case 4: {
        const int s = drawInt(random, 2, 0);
        const int x = drawInt(random, 7, 2);
        d.a = s == 1 ? x * 10 : x * 100;
        d.b = drawInt(random, 8, 2);
        break;
    }
    case 5: {
        // Two-digit x counts hundreds, one-digit x thousands, so every
        // dividend has four digits.
        const int x = drawInt(random, 99, 1);
        d.a = x > 9 ? x * 100 : x * 1000;
        d.b = drawInt(random, 9, 2);
        break;
    }
    case 2:
    case 3:
    case 17:
    case 25:
        d.a = drawInt(random, 90, 10);
        d.b = drawInt(random, 8, 2);
        break;
    case 18:
    case 26:
        d.a = drawInt(random, 900, 100);
        d.b = drawInt(random, 8, 2);
        break;
    case 27:
        d.a = drawInt(random, 9000, 1000);
        d.b = drawInt(random, 8, 2);
        break;
    case 32:
        d.a = drawInt(random, 90, 10);
        d.b = drawInt(random, 90, 10);
        break;
    case 33:
        d.a = drawInt(random, 900, 100);
        d.b = drawInt(random, 90, 10);
        break;
    default:
        break;
    }
    d.item = drawInt(random, 10, 0);
    switch (t) {
    case 3:
    case 5:
        // The box and sharing stories (2, 3) only. No division with a
        // remainder asks the price of one item (1), which could not be whole.
        d.kind = drawInt(random, 2, 2);
        break;
    case 25:
    case 26:
    case 27:
        // The written divisions add the shopping story (4), still not the price.
        d.kind = drawInt(random, 3, 2);
        break;
    default:
        d.kind = drawInt(random, 3, 1);
        break;
    }
    return d;
}

// lastDraw holds whatever the previous generator drew (any topic, in a
// review), so it is compared as it is stored; an empty slot is 0.
bool accepted(int t, const Draw &d, const std::array<double, 6> &lastDraw)
{
    const double a = d.a;
    const double b = d.b;
    if (isMultiplication(t)) {
        return a != lastDraw[1] && b != lastDraw[2] && a * b != lastDraw[1] * lastDraw[2];
    }
    if (a == lastDraw[1] && b == lastDraw[2]) {
        return false;
    }
    switch (t) {
    case 2:
        return d.b < d.a && d.a % d.b == 0;
    case 5:
        return d.a % d.b == 0;
    case 3:
        return d.a % d.b != 0 && d.a >= d.b;
    default:
        return d.b < d.a;
    }
}

} // namespace

bool isMulDivTopic(int t)
{
    switch (t) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 17:
    case 18:
    case 25:
    case 26:
    case 27:
    case 32:
    case 33:
        return true;
    default:
        return false;
    }
}

std::string itemName(int item)
{
    static const std::array<const char *, 10> names = {
        "りんご",   "ケーキ", "レモン", "いちご", "みかん",
        "ドーナツ", "アイス", "プリン", "くり",   "あめ",
    };
    if (item < 0 || item >= static_cast<int>(names.size())) {
        return {};
    }
    return names[item];
}

Story buildProductStory(int kind, int a, int b, int item)
{
    const std::string A = toFullWidthNumber(a);
    const std::string B = toFullWidthNumber(b);
    const std::string name = itemName(item);
    switch (kind) {
    case 1:
        return {"１はこ" + A + "こ入りの" + name + "を" + B + "はこもらいました。",
                "もらった" + name + "は、ぜんぶでいくつですか？"};
    case 2:
        return {"１はこ" + A + "こ入りの" + name + "を" + B + "はこ買いました。",
                "買った" + name + "は、ぜんぶでいくつですか？"};
    case 3:
        return {name + "を１人" + A + "こづつ" + B + "人に配りました。",
                "配った" + name + "は、ぜんぶでいくつですか？"};
    default:
        return {};
    }
}

Story buildQuotientStory(int kind, int a, int b, int item)
{
    const std::string A = toFullWidthNumber(a);
    const std::string B = toFullWidthNumber(b);
    const std::string name = itemName(item);
    switch (kind) {
    case 1:
        return {name + "を" + B + "こ買って" + A + "円はらいました。",
                name + "１こは、何円ですか？"};
    case 2:
        return {A + "この" + name + "を" + B + "こずつはこにいれると、",
                B + "こ入りのはこは、ぜんぶでいくつできますか？"};
    case 3:
        return {A + "この" + name + "を一人" + B + "こづつ配ると、",
                name + "はぜんぶで何人に配れますか？"};
    case 4:
        return {A + "円で１こ" + B + "円の" + name + "が", "いくつ買えますか？"};
    default:
        return {};
    }
}

void generateMulDiv(int t, AppState &state, forms::Random &random)
{
    if (!isMulDivTopic(t)) {
        return;
    }
    Draw d;
    do {
        d = drawOnce(t, random);
    } while (!accepted(t, d, state.lastDraw));

    const int n = state.currentProblem;
    Story story;
    if (isMultiplication(t)) {
        state.correctAnswer[1][n]
            = std::to_string(d.a) + "×" + std::to_string(d.b) + "=" + std::to_string(d.a * d.b);
        state.correctAnswer[2][n].clear();
        story = buildProductStory(d.kind, d.a, d.b, d.item);
    } else {
        const int q = d.a / d.b;
        const int r = d.a - q * d.b;
        state.correctAnswer[1][n]
            = std::to_string(d.a) + "÷" + std::to_string(d.b) + "=" + std::to_string(q);
        // A remainder of 0 stays empty: the marking then takes an empty box or "0".
        state.correctAnswer[2][n] = asksForRemainder(t) && r != 0 ? std::to_string(r) : "";
        story = buildQuotientStory(d.kind, d.a, d.b, d.item);
    }

    const std::array<int, 4> values = {d.a, d.b, d.item, d.kind};
    for (int k = 1; k <= 4; ++k) {
        state.problemValue[k][n] = values[k - 1];
        state.lastDraw[k] = values[k - 1];
    }
    state.problemSummary[n] = story.line + story.question;
    state.problemText[n]
        = story.line + "\r\n" + story.question + "\r\n" + "式に書いて答えましょう。";
}

} // namespace drill
