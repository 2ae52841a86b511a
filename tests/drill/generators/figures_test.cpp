/*
 * Tests four figure topics. Topic 11 is a bar's value on a scale, topic 12 is balls stacked in a
 * tube, topic 22 is a word problem written as an equation with a box, and topic 31 names a
 * triangle. Fixed Rnd scripts check exact texts and answers. Chained scripts show that draws
 * repeating the previous problem, or a division that does not come out even, are drawn again.
 * Seeded runs of 3000 problems check ranges, the no-repeat rules and full coverage. The local
 * holdsWith puts the boxed number back into the written formula and checks that the formula still
 * holds.
 */
#include "generator_test.h"

#include "drill/generators/figures.h"
#include "drill/generators/muldiv.h"

#include <optional>
#include <set>

namespace {

using namespace gentest;

// Topic 22 appends this to the story; its summary is exactly the text without it.
const std::string boxInstruction = "\r\n□を使った式にあらわし、□の数をもとめなさい。";

// Rnd values of one draw of topic 22: operation, item, place of the box, x, y.
std::vector<double> boxDraw(int op, int item, int p, int x, int y)
{
    // Draws come in the order op, item, p, x, y, while the stored values put p last. Division
    // draws its dividend from 10..99 and the other operations from 10..20, matching the checks
    // further down.
    return {at(op, 4, 1), at(item, 9, 0), at(p, 2, 1), op == 4 ? at(x, 90, 10) : at(x, 11, 10),
            at(y, 8, 2)};
}

TEST(Figures, KnownDraws)
{
    // Topic 11 multiplies the bar by the scale's step (5, 10, 50, 100): scale 3 and bar 13 give 13
    // × 50 = 650. Three zero values give the lowest draw, 2 × 5 = 10. In topic 12, kind 1 gives
    // the height N × D and asks for D (4 balls, 28 → 7). Kind 2 gives D and N and asks for the
    // height (10 × 6 = 60).
    std::vector<Known> cases = {
        {"scale 3 and bar 13 give 650",
         11,
         {},
         {at(3, 4, 1), top, at(2, 4, 1)},
         {3, 13, 2, 0, 0},
         "ぼうグラフの長さはどれだけですか？",
         "ぼうグラフの長さはどれだけですか？",
         "650"},
        {"the shortest bar on the finest scale",
         11,
         {},
         {0.0, 0.0, 0.0},
         {1, 2, 1, 0, 0},
         "ぼうグラフの長さはどれだけですか？",
         "ぼうグラフの長さはどれだけですか？",
         "10"},
        {"D = 7, N = 4: a tube 28ｃｍ high",
         12,
         {},
         {at(1, 2, 1), at(7, 6, 5), at(4, 4, 3)},
         {1, 7, 4, 0, 0},
         "同じ大きさのボールが4こ、高さ28ｃｍのつつに入っています。\r\n"
         "このボールの直径は何ｃｍですか？",
         "同じ大きさのボールが4こ、高さ28ｃｍのつつに入っています。"
         "このボールの直径は何ｃｍですか？",
         "7"},
        {"the height of a tube",
         12,
         {},
         {top, top, top},
         {2, 10, 6, 0, 0},
         "直径10ｃｍのボールが6こ、きちんと入っているつつがあります。\r\n"
         "このつつの高さは何ｃｍですか？",
         "直径10ｃｍのボールが6こ、きちんと入っているつつがあります。"
         "このつつの高さは何ｃｍですか？",
         "60"},
    };
    // Every operation with the box first and second.
    struct Box
    {
        int op;
        int p;
        int x;
        int y;
        const char *formula;
        const char *inBox;
        std::string story;
    };
    // p 1 puts the box first and p 2 second. inBox is then x or y: "□-9=11" holds 20 and "20-□=11"
    // holds 9.
    const Box boxes[] = {
        {1, 2, 12, 5, "12+□=17", "5",
         "りんごが12こありました。□こ買ったので\r\n全部で17こになりました。"},
        {1, 1, 12, 5, "□+5=17", "12",
         "りんごが□こありました。5こもらったので\r\n全部で17こになりました。"},
        {2, 2, 20, 9, "20-□=11", "9",
         "りんごが20こありました。□こあげたので\r\nのこりは11こになりました。"},
        {2, 1, 20, 9, "□-9=11", "20",
         "りんごが□こありました。そのあと9こ食べたので\r\nのこりは11こになりました。"},
        {3, 2, 15, 4, "15×□=60", "4", "１こ15円のりんごを□こ買って\r\n60円はらいました。"},
        {3, 1, 15, 4, "□×4=60", "15", "１こ□円のりんごを4こ買って\r\n60円はらいました。"},
        {4, 2, 56, 7, "56÷□=8", "7", "56円で１こ□円のりんごが8こ買えました。"},
        {4, 1, 56, 7, "□÷7=8", "56", "□このりんごを一人7こずつ配ったら\r\n8人に配れました。"},
    };
    for (const Box &b : boxes) {
        // The box's number goes in as the second part of the answer; every box case uses item 0.
        cases.push_back({b.formula,
                         22,
                         {},
                         boxDraw(b.op, 0, b.p, b.x, b.y),
                         {b.op, 0, b.x, b.y, b.p},
                         b.story + boxInstruction,
                         b.story,
                         b.formula,
                         b.inBox});
    }
    // Index 0 is padding. Shapes 1 and 2 share a name, as do 3 and 5, and 6 and 7.
    const char *names[] = {"",         "直角三角形",   "直角三角形",     "二等辺三角形",
                           "正三角形", "二等辺三角形", "その他の三角形", "その他の三角形"};
    for (int shape = 1; shape <= 7; ++shape) {
        cases.push_back({names[shape],
                         31,
                         {},
                         {at(shape, 7, 1), at(shape % 4 + 1, 4, 1)},
                         {shape, shape % 4 + 1, 0, 0, 0},
                         "この図形はなんですか？",
                         "この図形はなんですか？",
                         names[shape]});
    }
    for (const Known &c : cases) {
        expectKnown(c);
    }
    // Shape numbers outside 1..7 give an empty name.
    EXPECT_EQ(drill::triangleName(0), "");
    EXPECT_EQ(drill::triangleName(8), "");
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Figures, RejectedDrawsAreDrawnAgain)
{
    struct Case
    {
        const char *why;
        int topic;
        Last last;
        std::vector<double> script;
        Values accepted;
    };
    // Topic 11, previous scale 2, bar 7, third value 3: (2,5,1) repeats the scale, then (4,7,3)
    // repeats bar and third value together, and (4,7,4) passes. Each try draws all three values
    // first. Topic 12 works the same way with kind, D and N. Topic 22 redraws after only op, item
    // and p when op and item repeat, skipping x and y. A division such as 55 ÷ 7 redraws all five
    // values. Topic 31 rejects the previous shape 4, but the repeated colour 2 passes.
    const std::vector<Case> cases = {
        {"the previous scale, the previous bar and third number together",
         11,
         {0, 2, 7, 3, 0, 0},
         {at(2, 4, 1), at(5, 12, 2), at(1, 4, 1), at(4, 4, 1), at(7, 12, 2), at(3, 4, 1),
          at(4, 4, 1), at(7, 12, 2), at(4, 4, 1)},
         {4, 7, 4, 0, 0}},
        {"the previous kind, the previous diameter and number together",
         12,
         {0, 1, 8, 5, 0, 0},
         {at(1, 2, 1), at(6, 6, 5), at(3, 4, 3), at(2, 2, 1), at(8, 6, 5), at(5, 4, 3), at(2, 2, 1),
          at(8, 6, 5), at(6, 4, 3)},
         {2, 8, 6, 0, 0}},
        {"the previous operation and item: drawn again before x and y",
         22,
         {0, 3, 5, 0, 0, 0},
         std::vector<double> {at(3, 4, 1), at(5, 9, 0), at(1, 2, 1)} + boxDraw(3, 6, 1, 10, 2),
         {3, 6, 10, 2, 1}},
        {"a division that does not come out even is drawn again whole",
         22,
         {},
         boxDraw(4, 0, 2, 55, 7) + boxDraw(4, 1, 1, 99, 9),
         {4, 1, 99, 9, 1}},
        {"the previous shape",
         31,
         {0, 4, 2, 0, 0, 0},
         {at(4, 7, 1), at(1, 4, 1), at(5, 7, 1), at(2, 4, 1)},
         {5, 2, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.why);
        // The accepted values include whatever the script's final draw picks; no more script is
        // expected.
        EXPECT_EQ(values(generateScripted(c.topic, c.script, c.last)), c.accepted);
    }
}

TEST(Figures, PropertiesOfTheBarGraphAndTheTubeOverSeededDraws)
{
    std::set<int> scales, lengths, answers;
    forSeededDraws(
        11, 3000, 11,
        [&](const drill::AppState &state, const Last &previous) {
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [s, L, e, u4, u5] = values(state);
            ASSERT_GE(s, 1);
            ASSERT_LE(s, 4);
            ASSERT_GE(L, 2);
            ASSERT_LE(L, 13);
            ASSERT_GE(e, 1);
            ASSERT_LE(e, 4);
            EXPECT_NE(s, previous[1]);
            // A bar may repeat if the third value differs, and the reverse also holds.
            EXPECT_FALSE(L == previous[2] && e == previous[3]);
            const int step[] = {0, 5, 10, 50, 100};
            EXPECT_EQ(state.correctAnswer[1][n], std::to_string(L * step[s]));
            scales.insert(s);
            lengths.insert(L);
            answers.insert(L * step[s]);
        },
        3);
    EXPECT_EQ(scales.size(), 4u);
    EXPECT_EQ(lengths.size(), 12u);
    // The answer ranges from 2 × 5 = 10 to 13 × 100 = 1300.
    EXPECT_EQ(*answers.begin(), 10);
    EXPECT_EQ(*answers.rbegin(), 1300);

    std::set<int> diameters, counts;
    forSeededDraws(
        12, 3000, 12,
        [&](const drill::AppState &state, const Last &previous) {
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [kind, D, N, u4, u5] = values(state);
            ASSERT_TRUE(kind == 1 || kind == 2);
            ASSERT_GE(D, 5);
            ASSERT_LE(D, 10);
            ASSERT_GE(N, 3);
            ASSERT_LE(N, 6);
            // With only two kinds, this means the kind alternates from each problem to the next.
            EXPECT_NE(kind, previous[1]);
            EXPECT_FALSE(D == previous[2] && N == previous[3]);
            diameters.insert(D);
            counts.insert(N);
            const auto told = asciiNumbers(state.problemText[n]);
            // Kind 1 tells N and the height N × D; kind 2 tells D and N.
            const std::vector<long> expected
                = kind == 1 ? std::vector<long> {N, N * D} : std::vector<long> {D, N};
            EXPECT_EQ(told, expected);
            EXPECT_EQ(state.correctAnswer[1][n], std::to_string(kind == 1 ? D : N * D));
        },
        3);
    EXPECT_EQ(diameters.size(), 6u);
    EXPECT_EQ(counts.size(), 4u);
}

// "12+□=17" with n in the box, worked out; nullopt when not of that form.
std::optional<bool> holdsWith(const std::string &formula, int n)
{
    // If there is no box, the formula is not of this form.
    const std::string box = "□";
    std::string s = formula;
    const auto at = s.find(box);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    s.replace(at, box.size(), std::to_string(n));
    // The first operator found in list order is used. The numbers are never negative, so a "-" can
    // only be the operator.
    for (const char *op : {"+", "-", "×", "÷"}) {
        const auto opAt = s.find(op);
        const auto eqAt = s.find('=');
        if (opAt == std::string::npos || eqAt == std::string::npos) {
            continue;
        }
        const long a = std::stol(s.substr(0, opAt));
        // × and ÷ take several bytes in UTF-8, so the operator's byte size is used to skip it.
        const std::size_t opSize = std::string(op).size();
        const long b = std::stol(s.substr(opAt + opSize, eqAt - opAt - opSize));
        const long c = std::stol(s.substr(eqAt + 1));
        const std::string o = op;
        // Division is checked as a == b × c, which avoids integer division: 56 ÷ 7 = 8 holds
        // because 56 == 7 × 8.
        return o == "+" ? a + b == c : o == "-" ? a - b == c : o == "×" ? a * b == c : a == b * c;
    }
    return std::nullopt;
}

TEST(Figures, PropertiesOfTheBoxEquationsAndTrianglesOverSeededDraws)
{
    std::set<int> ops, items, places;
    forSeededDraws(
        22, 3000, 22,
        [&](const drill::AppState &state, const Last &previous) {
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [op, item, x, y, p] = values(state);
            SCOPED_TRACE(testing::Message() << op << ": " << x << ", " << y);
            ASSERT_GE(op, 1);
            ASSERT_LE(op, 4);
            ASSERT_GE(item, 0);
            ASSERT_LE(item, 8);
            ASSERT_TRUE(p == 1 || p == 2);
            ASSERT_GE(y, 2);
            ASSERT_LE(y, 9);
            if (op == 4) {
                ASSERT_GE(x, 10);
                ASSERT_LE(x, 99);
                // Every division comes out even, so the box always holds a whole number.
                EXPECT_EQ(x % y, 0);
            } else {
                ASSERT_GE(x, 10);
                ASSERT_LE(x, 20);
            }
            EXPECT_FALSE(op == previous[1] && item == previous[2]);
            ops.insert(op);
            items.insert(item);
            places.insert(p);

            const std::string &formula = state.correctAnswer[1][n];
            // The second part of the answer is the boxed number: y when p is 2, x when p is 1.
            EXPECT_EQ(state.correctAnswer[2][n], std::to_string(p == 2 ? y : x));
            EXPECT_EQ(holdsWith(formula, p == 2 ? y : x), true) << formula;
            // The box stands where p says.
            EXPECT_EQ(formula.rfind("□", 0) == 0, p == 1) << formula;
            const std::string &text = state.problemText[n];
            ASSERT_TRUE(endsWith(text, boxInstruction));
            EXPECT_EQ(text, state.problemSummary[n] + boxInstruction);
            EXPECT_TRUE(contains(text, drill::itemName(item)));
            EXPECT_TRUE(contains(text, "□"));
        },
        5);
    // Over the run, all four operations, all nine items and both box places must appear.
    EXPECT_EQ(ops.size(), 4u);
    EXPECT_EQ(items.size(), 9u);
    EXPECT_EQ(places.size(), 2u);

    std::set<int> shapes, colours;
    forSeededDraws(
        31, 3000, 31,
        [&](const drill::AppState &state, const Last &previous) {
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [shape, colour, u3, u4, u5] = values(state);
            ASSERT_GE(shape, 1);
            ASSERT_LE(shape, 7);
            ASSERT_GE(colour, 1);
            ASSERT_LE(colour, 4);
            EXPECT_NE(shape, previous[1]);
            EXPECT_EQ(state.correctAnswer[1][n], drill::triangleName(shape));
            shapes.insert(shape);
            colours.insert(colour);
        },
        2);
    EXPECT_EQ(shapes.size(), 7u);
    EXPECT_EQ(colours.size(), 4u);
}

} // namespace
