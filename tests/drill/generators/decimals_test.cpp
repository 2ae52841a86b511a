/*
 * Tests the decimal generators for topics 28 (a length or volume in two units, rewritten as one
 * decimal), 29 (adding two decimals) and 30 (subtracting them). Fixed scripts of Rnd values pin
 * down exact texts, summaries and answers. Other scripts chain draws that must be rejected and
 * checked, ending in the one accepted draw. Seeded runs of 3000 problems check ranges, the rules
 * against repeating the previous problem, and that every kind of draw turns up. Amounts are held
 * as whole tenths throughout, so 43 stands for 4.3.
 */
#include "generator_test.h"

#include "drill/generators/decimals.h"

#include <set>

namespace {

using namespace gentest;

// Topics 29 and 30 append this after the story. The summary never carries it.
const std::string instruction = "\r\n式に書いて答えましょう。";

// Joins scripts so several draws, rejected ones included, run as one. The left side is taken by
// value, so the copy is what grows.
std::vector<double> operator+(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Rnd values of one draw of topic 29 (with the object) or 30 (object 0).
std::vector<double> formula(int x, int y, int kind, int object = 0)
{
    // The draw order is x, y, kind, then the object for topic 29 only. An object of 0 therefore
    // adds no draw, as topic 30 needs.
    std::vector<double> script = {at(x, 99, 1), at(y, 99, 1), at(kind, 3, 1)};
    if (object > 0) {
        script.push_back(at(object, 3, 1));
    }
    return script;
}

// Multiples of ten above zero drop the decimal: 40 gives "4" and 100 gives "10". Zero still prints
// "0.0".
TEST(Decimals, TenthsText)
{
    const std::vector<std::pair<int, const char *>> cases = {
        {7, "0.7"}, {40, "4"},   {43, "4.3"}, {1, "0.1"},
        {10, "1"},  {99, "9.9"}, {100, "10"}, {0, "0.0"},
    };
    for (const auto &[v, text] : cases) {
        EXPECT_EQ(drill::tenthsText(v), text) << v;
    }
}

TEST(Decimals, KnownDraws)
{
    // For topic 28 the first value is the unit and the second the amount. The lowest amount, 11,
    // gives 1.1 litres. For km the tenths digit becomes hundreds of metres, so 99 reads as 9 km
    // 900 m. Topic 28 shows the same text as its summary. For 29 and 30 the summary drops the
    // instruction and, except in the pot case, the line break.
    const std::vector<Known> cases = {
        {"centimetres and millimetres",
         28,
         {},
         {at(1, 3, 1), at(43, 89, 11)},
         {1, 43, 0, 0, 0},
         "4ｃｍ3ｍｍを、ｃｍであらわしなさい",
         "4ｃｍ3ｍｍを、ｃｍであらわしなさい",
         "4.3ｃｍ"},
        {"litres and decilitres",
         28,
         {},
         {at(2, 3, 1), 0.0},
         {2, 11, 0, 0, 0},
         "1リットル1デシリットルを、リットルであらわしなさい",
         "1リットル1デシリットルを、リットルであらわしなさい",
         "1.1リットル"},
        {"kilometres and metres",
         28,
         {},
         {top, top},
         {3, 99, 0, 0, 0},
         "9ｋｍ900ｍを、ｋｍであらわしなさい",
         "9ｋｍ900ｍを、ｋｍであらわしなさい",
         "9.9ｋｍ"},
        {"water in a pot",
         29,
         {},
         formula(7, 25, 1, 2),
         {7, 25, 1, 2, 0},
         "水が0.7リットル入っているポットに2."
         "5リットル入れると、\r\nあわせて何リットルになりますか？"
             + instruction,
         "水が0.7リットル入っているポットに2."
         "5リットル入れると、\r\nあわせて何リットルになりますか？",
         "0.7+2.5=3.2"},
        {"two strings, a whole operand",
         29,
         {},
         formula(40, 3, 2, 3),
         {40, 3, 2, 3, 0},
         "4ｍのひもと0.3ｍのひもをあわせた長さは、\r\n何ｍになりますか？" + instruction,
         "4ｍのひもと0.3ｍのひもをあわせた長さは、何ｍになりますか？",
         "4+0.3=4.3"},
        {"two books",
         29,
         {},
         formula(12, 34, 3, 1),
         {12, 34, 3, 1, 0},
         "1.2ｃｍのあつさの本と3.4ｃｍのあつさの本を重ねた高さは、\r\n何ｃｍになりますか？"
             + instruction,
         "1.2ｃｍのあつさの本と3.4ｃｍのあつさの本を重ねた高さは、何ｃｍになりますか？",
         "1.2+3.4=4.6"},
        {"a pot and a flask",
         30,
         {},
         formula(40, 25, 1),
         {40, 25, 1, 0, 0},
         "水がポットに4リットル、水とうに2."
         "5リットル入っています。\r\nちがいは何リットルになりますか？"
             + instruction,
         "水がポットに4リットル、水とうに2.5リットル入っています。ちがいは何リットルになりますか？",
         "4-2.5=1.5"},
        {"juice: a comma on the screen, none in the summary",
         30,
         {},
         formula(25, 22, 2),
         {25, 22, 2, 0, 0},
         "ジュースが2.5リットルありました。このうち、2.2リットル飲むと、\r\n"
         "のこりは、何リットルになりますか？"
             + instruction,
         "ジュースが2.5リットルありました。このうち、2."
         "2リットル飲むと、のこりは何リットルになりますか？",
         "2.5-2.2=0.3"},
        {"two ribbons",
         30,
         {},
         formula(99, 1, 3),
         {99, 1, 3, 0, 0},
         "9.9ｃｍの赤いリボンがあります。青いリボンはそれより0.1ｃｍ\r\n"
         "短いそうです。青いリボンは、何ｃｍですか？"
             + instruction,
         "9.9ｃｍの赤いリボンがあります。青いリボンはそれより0."
         "1ｃｍ短いそうです。青いリボンは、何ｃｍですか？",
         "9.9-0.1=9.8"},
    };
    // Each case runs its script and compares the values, text, summary and answer.
    for (const Known &c : cases) {
        expectKnown(c);
    }
}

TEST(Decimals, RejectedDrawsAreDrawnAgain)
{
    // The last field holds the previous problem's draw from index 1 onward; index 0 stays 0.
    struct Case
    {
        const char *why;
        int topic;
        Last last;
        std::vector<double> script;
        Values accepted;
    };
    // Trace for 28 with previous unit 2 and amount 55: 50 is whole and is rejected, then (2, 55)
    // repeats the pair, then (1, 55) passes, since a repeated amount alone is allowed. Trace for
    // 29 with previous 2.0 and 1.5, sum 35, kind 1: the sums 100 and 40 fail, then kind 1 repeats,
    // then the sum 35 repeats, and 3.6 passes. For 30 the differences 0 and -1 fail, then 10 is
    // whole, then kind 1 repeats, then the difference 5 repeats, and 30-26=4 passes.
    const std::vector<Case> cases = {
        {"a whole number, the previous unit and amount together",
         28,
         {0, 2, 55, 0, 0, 0},
         {at(1, 3, 1), at(50, 89, 11), at(2, 3, 1), at(55, 89, 11), at(1, 3, 1), at(55, 89, 11)},
         {1, 55, 0, 0, 0}},
        {"a sum of 10 or more, a whole sum, the previous kind, the previous sum",
         29,
         {0, 20, 15, 1, 0, 0},
         formula(50, 50, 2, 1) + formula(33, 7, 2, 1) + formula(30, 1, 1, 1) + formula(30, 5, 3, 1)
             + formula(30, 6, 3, 1),
         {30, 6, 3, 1, 0}},
        {"a difference of 0 or less, a whole one of 1 or more, the previous kind and difference",
         30,
         {0, 20, 15, 1, 0, 0},
         formula(20, 20, 2) + formula(20, 21, 2) + formula(35, 25, 2) + formula(30, 1, 1)
             + formula(30, 25, 3) + formula(30, 26, 3),
         {30, 26, 3, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.why);
        // Only the accepted draw's values are compared; the rejected draws show up solely as the
        // extra script they consume.
        EXPECT_EQ(values(generateScripted(c.topic, c.script, c.last)), c.accepted);
    }
}

TEST(Decimals, PropertiesOfTopicTwentyEightOverSeededDraws)
{
    std::set<int> units, wholes;
    // The final argument is 2 here, the number of values topic 28 fills: the unit and the amount.
    forSeededDraws(
        28, 3000, 28,
        [&](const drill::AppState &state, const Last &previous) {
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [u, v, u3, u4, u5] = values(state);
            SCOPED_TRACE(testing::Message() << u << ", " << v);
            ASSERT_GE(u, 1);
            ASSERT_LE(u, 3);
            ASSERT_GE(v, 11);
            ASSERT_LE(v, 99);
            // The amount is never whole, so the answer always has a tenths digit.
            EXPECT_NE(v % 10, 0);
            // Only the unit and the amount together must differ from the previous problem.
            EXPECT_FALSE(u == previous[1] && v == previous[2]);
            units.insert(u);
            // With the amount at 11 or more, every whole part from 1 to 9 must appear over the
            // run.
            wholes.insert(v / 10);
            // Index 0 is padding so that unit 1..3 indexes directly.
            const char *unit[] = {"", "ｃｍ", "リットル", "ｋｍ"};
            EXPECT_EQ(state.correctAnswer[1][n], drill::tenthsText(v) + unit[u]);
            const auto told = asciiNumbers(state.problemText[n]);
            ASSERT_EQ(told.size(), 2u);
            EXPECT_EQ(told[0], v / 10);
            // In km the tenths digit is written as metres: 4.3 km would read 4 and 300.
            EXPECT_EQ(told[1], u == 3 ? 100 * (v % 10) : v % 10);
            EXPECT_EQ(state.problemSummary[n], state.problemText[n]);
        },
        2);
    EXPECT_EQ(units, (std::set<int> {1, 2, 3}));
    EXPECT_EQ(wholes, (std::set<int> {1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Decimals, PropertiesOfTopicsTwentyNineAndThirtyOverSeededDraws)
{
    for (int t : {29, 30}) {
        SCOPED_TRACE(testing::Message() << "topic " << t);
        // Sums carry an object value (4 values); differences have none (3 values).
        const bool sum = t == 29;
        std::set<int> kinds, objects;
        bool smallDifference = false;
        bool wholeOperand = false;
        forSeededDraws(
            t, 3000, static_cast<std::uint64_t>(t),
            [&](const drill::AppState &state, const Last &previous) {
                const auto n = static_cast<std::size_t>(state.currentProblem);
                const auto [x, y, kind, object, unused] = values(state);
                SCOPED_TRACE(testing::Message() << x << ", " << y);
                ASSERT_GE(std::min(x, y), 1);
                ASSERT_LE(std::max(x, y), 99);
                ASSERT_GE(kind, 1);
                ASSERT_LE(kind, 3);
                // The result is in tenths, like x and y, so 25+7 is 32, which is 3.2.
                const int result = sum ? x + y : x - y;
                if (sum) {
                    ASSERT_GE(object, 1);
                    ASSERT_LE(object, 3);
                    objects.insert(object);
                    // A sum stays below 10.0 and never comes out whole.
                    EXPECT_LT(result, 100);
                    EXPECT_NE(result % 10, 0);
                } else {
                    EXPECT_GT(result, 0);
                    // A whole difference is barred only from 1.0 up; the positivity check above
                    // already covers 0.
                    EXPECT_FALSE(result > 9 && result % 10 == 0);
                    smallDifference = smallDifference || result < 10;
                }
                // A whole operand such as the 4 in 4+0.3 is allowed and must occur at least once.
                wholeOperand = wholeOperand || x % 10 == 0 || y % 10 == 0;
                EXPECT_NE(kind, previous[3]);
                // The result compared is the previous problem's sum or difference, rebuilt from
                // previous[1] and previous[2].
                EXPECT_NE(result, sum ? previous[1] + previous[2] : previous[1] - previous[2]);
                kinds.insert(kind);

                // x op y = result, each read back from the decimal written.
                const std::string &answer = state.correctAnswer[1][n];
                const std::string op = sum ? "+" : "-";
                const auto opAt = answer.find(op);
                const auto eqAt = answer.find('=');
                ASSERT_NE(opAt, std::string::npos);
                ASSERT_NE(eqAt, std::string::npos);
                EXPECT_EQ(tenths(answer.substr(0, opAt)), x) << answer;
                EXPECT_EQ(tenths(answer.substr(opAt + 1, eqAt - opAt - 1)), y) << answer;
                EXPECT_EQ(tenths(answer.substr(eqAt + 1)), result) << answer;

                const std::string &text = state.problemText[n];
                ASSERT_TRUE(endsWith(text, instruction));
                EXPECT_TRUE(contains(text, drill::tenthsText(x)));
                EXPECT_TRUE(contains(text, drill::tenthsText(y)));
                EXPECT_FALSE(contains(state.problemSummary[n], instruction));
            },
            sum ? 4 : 3);
        EXPECT_EQ(kinds, (std::set<int> {1, 2, 3}));
        EXPECT_TRUE(wholeOperand);
        if (sum) {
            EXPECT_EQ(objects, (std::set<int> {1, 2, 3}));
        } else {
            EXPECT_TRUE(smallDifference);
        }
    }
}

} // namespace
