/*
 * Tests the multiplication and division problem generator by feeding it exact random values and
 * checking what it stores, writes and answers. It then runs seeded draws for every topic and
 * checks ranges, rejection rules and answer formats. `at` turns a wanted value into the Rnd value
 * that draws it, so each script reads as the numbers it produces. `generateScripted` writes into
 * problem slot 3 with chosen previous values and checks that the generator used every scripted
 * value. The `rules` table holds each topic's allowed values, story kinds and quotient property,
 * and `parseFormula` reads the answer string back into numbers for comparison.
 */
#include "support/harness.h"

#include "drill/core/app_state.h"
#include "drill/generators/generators.h"
#include "drill/generators/muldiv.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The largest double below 1: the top of Rnd.
constexpr double top = 0x1.fffffffffffffp-1;

// The Rnd value that makes Int(Rnd * count) + first give value.
double at(int value, int count, int first)
{
    // Aims at the middle of the value's bucket so rounding cannot land in a neighbour, e.g. at(36,
    // 90, 10) = 26.5 / 90; times 90 that is 26.5, Int gives 26, plus 10 gives 36.
    return (value - first + 0.5) / count;
}
double oneDigit(int v)
{
    // A one-digit factor or divisor from 2 to 9: eight values starting at 2.
    return at(v, 8, 2);
}
double twoDigits(int v)
{
    // A two-digit number from 10 to 99: ninety values starting at 10.
    return at(v, 90, 10);
}

// The last line of every problem text; the summary leaves it out.
const std::string instruction = "式に書いて答えましょう。";

// The four stored numbers of one problem, read from problemValue rows 1 to 4.
struct Values
{
    int a;
    int b;
    int item;
    int kind;
    bool operator==(const Values &) const = default;
};

// Reads the current problem's column, so a test sees only the slot the generator wrote to.
Values stored(const drill::AppState &state)
{
    const int n = state.currentProblem;
    return {state.problemValue[1][n], state.problemValue[2][n], state.problemValue[3][n],
            state.problemValue[4][n]};
}

// Found by gtest through argument-dependent lookup, so failed comparisons print the four fields
// instead of raw bytes.
void PrintTo(const Values &v, std::ostream *os)
{
    *os << "a=" << v.a << " b=" << v.b << " item=" << v.item << " kind=" << v.kind;
}

// Runs topic t on scripted Rnd values; the script must be used up exactly.
drill::AppState generateScripted(int t, std::vector<double> script, double lastA = 0,
                                 double lastB = 0)
{
    drill::AppState state;
    // Slot 3 rather than 0, so the checks also prove the generator writes into the current
    // problem's column.
    state.currentProblem = 3;
    // lastDraw[1] and [2] are the previous a and b that the rejection rules compare against.
    state.lastDraw[1] = lastA;
    state.lastDraw[2] = lastB;
    testsupport::TestRandom random;
    for (double v : script) {
        random.script({v});
    }
    drill::generateMulDiv(t, state, random);
    // Leftover values mean the generator drew fewer values than the script expects, e.g. it
    // accepted a draw the test meant to be rejected.
    EXPECT_EQ(random.scripted(), 0u) << "draws left unused";
    return state;
}

// Rnd 0 must give first, and the largest Rnd must give first + count - 1, e.g. count 90 and first
// 10 give 10 and 99; no rounding may push Int(top * count) up to count.
TEST(MulDiv, DrawIntCoversItsRangeExactlyAtTheBoundsOfRnd)
{
    const std::vector<std::pair<int, int>> cases = {
        {2, 0},  {3, 1},   {7, 2},  {8, 2},     {9, 2},
        {10, 0}, {90, 10}, {99, 1}, {900, 100}, {9000, 1000},
    };
    for (const auto &[count, first] : cases) {
        SCOPED_TRACE(testing::Message() << count << ", " << first);
        testsupport::TestRandom random;
        random.script({0.0, top});
        EXPECT_EQ(drill::drawInt(random, count, first), first);
        EXPECT_EQ(drill::drawInt(random, count, first), first + count - 1);
    }
}

TEST(MulDiv, TopicsAndItems)
{
    // Runs one past each end so the topic check is also tested on -1, 0 and 41.
    for (int t = -1; t <= 41; ++t) {
        const std::set<int> ours = {1, 2, 3, 4, 5, 17, 18, 25, 26, 27, 32, 33};
        EXPECT_EQ(drill::isMulDivTopic(t), ours.count(t) == 1) << t;
    }
    const std::vector<std::string> names = {"りんご",   "ケーキ", "レモン", "いちご", "みかん",
                                            "ドーナツ", "アイス", "プリン", "くり",   "あめ"};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(drill::itemName(k), names[k]);
    }
    // Indexes outside 0 to 9 give an empty name rather than failing.
    EXPECT_EQ(drill::itemName(-1), "");
    EXPECT_EQ(drill::itemName(10), "");
}

TEST(MulDiv, KnownDrawOfTopicSeventeen)
{
    // Draws a = 36 and b = 4, item 0 (りんご), and Rnd 0 for the lowest story kind 1. The default
    // lastDraw is all zeros, so nothing is rejected.
    drill::AppState state = generateScripted(17, {twoDigits(36), oneDigit(4), at(0, 10, 0), 0.0});
    EXPECT_EQ(state.problemText[3],
              "１はこ３６こ入りのりんごを４はこもらいました。\r\n"
              "もらったりんごは、ぜんぶでいくつですか？\r\n"
              "式に書いて答えましょう。");
    EXPECT_EQ(state.problemSummary[3],
              "１はこ３６こ入りのりんごを４はこもらいました。"
              "もらったりんごは、ぜんぶでいくつですか？");
    // Row 2 of correctAnswer is the remainder box, which multiplication leaves empty.
    EXPECT_EQ(state.correctAnswer[1][3], "36×4=144");
    EXPECT_EQ(state.correctAnswer[2][3], "");
    EXPECT_EQ(stored(state), (Values {36, 4, 0, 1}));
    // The accepted numbers are kept in lastDraw so the next problem can be compared against them.
    EXPECT_EQ(state.lastDraw[1], 36);
    EXPECT_EQ(state.lastDraw[2], 4);
    EXPECT_EQ(state.lastDraw[3], 0);
    EXPECT_EQ(state.lastDraw[4], 1);
    // Through the dispatcher, too.
    drill::AppState dispatched;
    testsupport::TestRandom random;
    random.script({twoDigits(36), oneDigit(4), 0.0, 0.0});
    // A fresh state has currentProblem 0, so the dispatched answer lands in column 0.
    EXPECT_TRUE(drill::generateProblem(17, dispatched, random));
    EXPECT_EQ(dispatched.correctAnswer[1][0], "36×4=144");
}

// Every story kind once, and the remainder rules of the written divisions.
TEST(MulDiv, StoriesAndAnswersOfKnownDraws)
{
    struct Case
    {
        int topic;
        std::vector<double> script;
        Values values;
        std::string line;
        std::string question;
        std::string answer;
        std::string remainder;
    };
    // The topic 4 row uses five values: the first picks tens over hundreds and the second picks
    // the digit, so 1 and 6 give 60. In the topic 5 row, 42 gives 4200 and the divisor range runs
    // to 10. The two topic 25 rows show one topic giving an exact box story and a story with a
    // remainder.
    const std::vector<Case> cases = {
        {1,
         {at(7, 7, 2), oneDigit(8), at(5, 10, 0), at(2, 3, 1)},
         {7, 8, 5, 2},
         "１はこ７こ入りのドーナツを８はこ買いました。",
         "買ったドーナツは、ぜんぶでいくつですか？",
         "7×8=56",
         ""},
        {33,
         {at(125, 900, 100), twoDigits(48), at(9, 10, 0), at(3, 3, 1)},
         {125, 48, 9, 3},
         "あめを１人１２５こづつ４８人に配りました。",
         "配ったあめは、ぜんぶでいくつですか？",
         "125×48=6000",
         ""},
        {4,
         {at(1, 2, 0), at(6, 7, 2), oneDigit(3), at(7, 10, 0), at(1, 3, 1)},
         {60, 3, 7, 1},
         "１はこ６０こ入りのプリンを３はこもらいました。",
         "もらったプリンは、ぜんぶでいくつですか？",
         "60×3=180",
         ""},
        {2,
         {twoDigits(72), oneDigit(8), at(1, 10, 0), at(1, 3, 1)},
         {72, 8, 1, 1},
         "ケーキを８こ買って７２円はらいました。",
         "ケーキ１こは、何円ですか？",
         "72÷8=9",
         ""},
        {5,
         {at(42, 99, 1), at(7, 9, 2), at(4, 10, 0), at(2, 2, 2)},
         {4200, 7, 4, 2},
         "４２００このみかんを７こずつはこにいれると、",
         "７こ入りのはこは、ぜんぶでいくつできますか？",
         "4200÷7=600",
         ""},
        {3,
         {twoDigits(14), oneDigit(3), at(3, 10, 0), at(3, 2, 2)},
         {14, 3, 3, 3},
         "１４このいちごを一人３こづつ配ると、",
         "いちごはぜんぶで何人に配れますか？",
         "14÷3=4",
         "2"},
        {27,
         {at(1000, 9000, 1000), oneDigit(7), at(6, 10, 0), at(4, 3, 2)},
         {1000, 7, 6, 4},
         "１０００円で１こ７円のアイスが",
         "いくつ買えますか？",
         "1000÷7=142",
         "6"},
        {25,
         {twoDigits(12), oneDigit(3), at(2, 10, 0), at(2, 3, 2)},
         {12, 3, 2, 2},
         "１２このレモンを３こずつはこにいれると、",
         "３こ入りのはこは、ぜんぶでいくつできますか？",
         "12÷3=4",
         ""},
        {25,
         {twoDigits(14), oneDigit(3), at(8, 10, 0), at(3, 3, 2)},
         {14, 3, 8, 3},
         "１４このくりを一人３こづつ配ると、",
         "くりはぜんぶで何人に配れますか？",
         "14÷3=4",
         "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.answer);
        const drill::AppState state = generateScripted(c.topic, c.script);
        EXPECT_EQ(stored(state), c.values);
        // The text is story line, question and instruction joined by CRLF; the summary is the
        // first two pieces with no breaks.
        EXPECT_EQ(state.problemText[3], c.line + "\r\n" + c.question + "\r\n" + instruction);
        EXPECT_EQ(state.problemSummary[3], c.line + c.question);
        EXPECT_EQ(state.correctAnswer[1][3], c.answer);
        // Only the remainder topics fill the box, e.g. 14 ÷ 3 = 4 leaves 2 and 1000 ÷ 7 = 142
        // leaves 6.
        EXPECT_EQ(state.correctAnswer[2][3], c.remainder);
    }
}

// Rnd at 0 and at its top gives each topic's smallest and largest numbers,
// item and story kind (with the divisor moved where the pair would be
// rejected).
TEST(MulDiv, ExtremesOfEveryTopic)
{
    struct Case
    {
        int topic;
        std::vector<double> script;
        Values values;
    };
    // Topic 3 uses divisors 3 and 8 because 10 ÷ 2 and 99 ÷ 9 divide exactly, which that topic
    // rejects. Topic 5's rows show a draw of 9 giving 9000 while the top gives 9900 over 10.
    const std::vector<Case> cases = {
        {1, {0, 0, 0, 0}, {2, 2, 0, 1}},
        {1, {top, top, top, top}, {8, 9, 9, 3}},
        {4, {top, 0, 0, 0, 0}, {20, 2, 0, 1}},
        {4, {0, top, top, top, top}, {800, 9, 9, 3}},
        {17, {0, 0, 0, 0}, {10, 2, 0, 1}},
        {17, {top, top, top, top}, {99, 9, 9, 3}},
        {18, {0, 0, 0, 0}, {100, 2, 0, 1}},
        {18, {top, top, top, top}, {999, 9, 9, 3}},
        {32, {0, 0, 0, 0}, {10, 10, 0, 1}},
        {32, {top, top, top, top}, {99, 99, 9, 3}},
        {33, {0, 0, 0, 0}, {100, 10, 0, 1}},
        {33, {top, top, top, top}, {999, 99, 9, 3}},
        {2, {0, 0, 0, 0}, {10, 2, 0, 1}},
        {2, {top, top, top, top}, {99, 9, 9, 3}},
        {3, {0, oneDigit(3), 0, 0}, {10, 3, 0, 2}},
        {3, {top, oneDigit(8), top, top}, {99, 8, 9, 3}},
        {5, {0, 0, 0, 0}, {1000, 2, 0, 2}},
        {5, {at(9, 99, 1), 0, 0, 0}, {9000, 2, 0, 2}},
        {5, {top, top, top, top}, {9900, 10, 9, 3}},
        {25, {0, 0, 0, 0}, {10, 2, 0, 2}},
        {25, {top, top, top, top}, {99, 9, 9, 4}},
        {26, {0, 0, 0, 0}, {100, 2, 0, 2}},
        {26, {top, top, top, top}, {999, 9, 9, 4}},
        {27, {0, 0, 0, 0}, {1000, 2, 0, 2}},
        {27, {top, top, top, top}, {9999, 9, 9, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic);
        EXPECT_EQ(stored(generateScripted(c.topic, c.script)), c.values);
    }
}

// A rejected draw is thrown away whole and drawn again; each row ends with
// the one accepted draw (item 0, lowest kind).
TEST(MulDiv, RejectedDrawsAreDrawnAgain)
{
    struct Case
    {
        const char *why;
        int topic;
        double lastA;
        double lastB;
        std::vector<std::pair<double, double>> draws;
        Values accepted;
    };
    // For topic 1 after 6 × 4: (6,5) repeats a, (5,4) repeats b and (3,8) repeats the product 24,
    // so only (5,7) is kept. The topic 32 row does the same around 25 × 40 = 1000.
    const std::vector<Case> cases = {
        {"same factor or same product",
         1,
         6,
         4,
         {{at(6, 7, 2), oneDigit(5)},
          {at(5, 7, 2), oneDigit(4)},
          {at(3, 7, 2), oneDigit(8)},
          {at(5, 7, 2), oneDigit(7)}},
         {5, 7, 0, 1}},
        {"same factor or same product",
         32,
         25,
         40,
         {{twoDigits(25), twoDigits(41)},
          {twoDigits(26), twoDigits(40)},
          {twoDigits(50), twoDigits(20)},
          {twoDigits(26), twoDigits(41)}},
         {26, 41, 0, 1}},
        {"a previous empty slot counts as 0",
         18,
         0,
         0,
         {{at(500, 900, 100), oneDigit(2)}},
         {500, 2, 0, 1}},
        {"same dividend and divisor; the dividend alone may stay",
         2,
         12,
         3,
         {{twoDigits(12), oneDigit(3)}, {twoDigits(12), oneDigit(4)}},
         {12, 4, 0, 1}},
        {"the divisor alone may stay",
         26,
         500,
         7,
         {{at(500, 900, 100), oneDigit(7)}, {at(501, 900, 100), oneDigit(7)}},
         {501, 7, 0, 2}},
        {"topic 2 divides exactly",
         2,
         0,
         0,
         {{twoDigits(13), oneDigit(2)}, {twoDigits(14), oneDigit(2)}},
         {14, 2, 0, 1}},
        {"topic 3 never divides exactly",
         3,
         0,
         0,
         {{twoDigits(12), oneDigit(3)}, {twoDigits(13), oneDigit(3)}},
         {13, 3, 0, 2}},
        {"topic 5 divides exactly",
         5,
         0,
         0,
         {{at(13, 99, 1), at(7, 9, 2)}, {at(14, 99, 1), at(7, 9, 2)}},
         {1400, 7, 0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.why);
        std::vector<double> script;
        for (const auto &[a, b] : c.draws) {
            // Each draw takes four Rnd values (a, b, item, kind), so a rejected draw consumes its
            // whole group before the next one starts.
            script.insert(script.end(), {a, b, 0.0, 0.0});
        }
        EXPECT_EQ(stored(generateScripted(c.topic, script, c.lastA, c.lastB)), c.accepted);
    }
}

// --- properties over many seeded draws --------------------------------------------

std::set<int> steps(int first, int last, int step)
{
    std::set<int> values;
    for (int v = first; v <= last; v += step) {
        values.insert(v);
    }
    return values;
}

// Set union, taken by value so the first set can be extended and returned.
std::set<int> joined(std::set<int> x, const std::set<int> &y)
{
    x.insert(y.begin(), y.end());
    return x;
}

// Exact: no remainder and b < a. Inexact: a remainder from 1 to b - 1. Any: only b < a. None:
// multiplication.
enum class Quotient { None, Exact, Inexact, Any };

struct Rule
{
    int topic;
    std::set<int> aValues;
    bool everyASeen; // small enough a range to expect all of it in one run
    int bFirst;
    int bLast;
    std::set<int> kinds;
    Quotient quotient; // None for multiplication
    // Whether correctAnswer row 2 must carry the remainder when it is not zero.
    bool remainderBox;
};

const std::vector<Rule> &rules()
{
    // Topic 4 draws only whole tens or hundreds. Topic 5 draws hundreds from 1000 to 9900 and is
    // the only topic whose divisor reaches 10.
    static const std::vector<Rule> table = {
        {1, steps(2, 8, 1), true, 2, 9, {1, 2, 3}, Quotient::None, false},
        {4,
         joined(steps(20, 80, 10), steps(200, 800, 100)),
         true,
         2,
         9,
         {1, 2, 3},
         Quotient::None,
         false},
        {17, steps(10, 99, 1), true, 2, 9, {1, 2, 3}, Quotient::None, false},
        {18, steps(100, 999, 1), false, 2, 9, {1, 2, 3}, Quotient::None, false},
        {32, steps(10, 99, 1), true, 10, 99, {1, 2, 3}, Quotient::None, false},
        {33, steps(100, 999, 1), false, 10, 99, {1, 2, 3}, Quotient::None, false},
        {2, steps(10, 99, 1), false, 2, 9, {1, 2, 3}, Quotient::Exact, false},
        {3, steps(10, 99, 1), true, 2, 9, {2, 3}, Quotient::Inexact, true},
        {5, steps(1000, 9900, 100), true, 2, 10, {2, 3}, Quotient::Exact, false},
        {25, steps(10, 99, 1), true, 2, 9, {2, 3, 4}, Quotient::Any, true},
        {26, steps(100, 999, 1), false, 2, 9, {2, 3, 4}, Quotient::Any, true},
        {27, steps(1000, 9999, 1), false, 2, 9, {2, 3, 4}, Quotient::Any, true},
    };
    return table;
}

// "a×b=c" or "a÷b=c" read back into its three numbers.
struct Formula
{
    int a = -1;
    int b = -1;
    int c = -1;
};

// Gives all -1 when the operator or '=' is missing, or when '=' comes first. Each part is -1
// unless it is plain ASCII digits with no leading zero. For example, "36×4=144" with "×" gives 36,
// 4, 144; op.size() lets a multi-byte sign be skipped whole.
Formula parseFormula(const std::string &text, const std::string &op)
{
    const auto opAt = text.find(op);
    const auto eqAt = text.find('=');
    if (opAt == std::string::npos || eqAt == std::string::npos || eqAt < opAt) {
        return {};
    }
    const auto number = [](const std::string &digits) {
        const bool ok = !digits.empty()
            && digits.find_first_not_of("0123456789") == std::string::npos
            && (digits.size() == 1 || digits[0] != '0');
        return ok ? std::stoi(digits) : -1;
    };
    return {number(text.substr(0, opAt)),
            number(text.substr(opAt + op.size(), eqAt - opAt - op.size())),
            number(text.substr(eqAt + 1))};
}

TEST(MulDiv, PropertiesOfEveryTopicOverSeededDraws)
{
    constexpr int problems = 2000;
    for (const Rule &rule : rules()) {
        SCOPED_TRACE(testing::Message() << "topic " << rule.topic);
        const bool division = rule.quotient != Quotient::None;
        // A fixed seed per topic keeps each run reproducible and gives every topic its own stream.
        forms::MersenneRandom random(1000 + rule.topic);
        drill::AppState state;
        state.lastDraw[5] = 77; // not ours: stays
        std::set<int> as, bs, items, kinds;
        int keptOne = 0;
        for (int i = 0; i < problems; ++i) {
            // Cycles slots 1 to 10, so columns are overwritten and the previous values come from
            // lastDraw, not from the column.
            state.currentProblem = i % 10 + 1;
            const int n = state.currentProblem;
            // Copied before the call, because the generator overwrites lastDraw with the new draw.
            const auto previous = state.lastDraw;
            drill::generateMulDiv(rule.topic, state, random);
            const auto [a, b, item, kind] = stored(state);
            SCOPED_TRACE(testing::Message() << "a=" << a << " b=" << b);
            as.insert(a);
            bs.insert(b);
            items.insert(item);
            kinds.insert(kind);

            ASSERT_EQ(rule.aValues.count(a), 1u);
            ASSERT_GE(b, rule.bFirst);
            ASSERT_LE(b, rule.bLast);
            ASSERT_GE(item, 0);
            ASSERT_LE(item, 9);
            ASSERT_EQ(rule.kinds.count(kind), 1u);
            EXPECT_EQ(state.lastDraw[1], a);
            EXPECT_EQ(state.lastDraw[2], b);
            EXPECT_EQ(state.lastDraw[3], item);
            EXPECT_EQ(state.lastDraw[4], kind);
            EXPECT_EQ(state.lastDraw[5], 77);

            if (division) {
                // Division only forbids repeating the whole pair; keptOne counts draws that keep
                // one of the two.
                EXPECT_FALSE(a == previous[1] && b == previous[2]);
                keptOne += a == previous[1] || b == previous[2];
            } else {
                EXPECT_NE(a, previous[1]);
                EXPECT_NE(b, previous[2]);
                // Compared in double because lastDraw holds doubles, e.g. 25 × 40 against a
                // previous 1000.0.
                EXPECT_NE(double(a) * b, previous[1] * previous[2]);
            }

            const Formula f = parseFormula(state.correctAnswer[1][n], division ? "÷" : "×");
            EXPECT_EQ(f.a, a);
            EXPECT_EQ(f.b, b);
            // The division answer is the truncated integer quotient; the remainder goes to row 2.
            EXPECT_EQ(f.c, division ? a / b : a * b) << state.correctAnswer[1][n];
            const int r = a % b;
            switch (rule.quotient) {
            case Quotient::Exact:
                EXPECT_EQ(r, 0);
                EXPECT_LT(b, a);
                break;
            case Quotient::Inexact:
                EXPECT_GE(r, 1);
                EXPECT_LE(r, b - 1);
                break;
            case Quotient::Any:
                EXPECT_LT(b, a);
                break;
            case Quotient::None:
                break;
            }
            // The box is empty both for topics without a box and when the remainder is 0.
            EXPECT_EQ(state.correctAnswer[2][n],
                      rule.remainderBox && r != 0 ? std::to_string(r) : std::string());

            // The story names both numbers in full-width digits and the item;
            // the summary is the text without its line breaks and instruction.
            const std::string &text = state.problemText[n];
            // The text is split at the first CRLF and before the tail; whatever lies between must
            // be the one-line question.
            const auto firstBreak = text.find("\r\n");
            ASSERT_NE(firstBreak, std::string::npos);
            const std::string line = text.substr(0, firstBreak);
            EXPECT_NE(line.find(drill::toFullWidthNumber(a)), std::string::npos);
            EXPECT_NE(line.find(drill::toFullWidthNumber(b)), std::string::npos);
            EXPECT_NE(line.find(drill::itemName(item)), std::string::npos);
            const std::string tail = "\r\n" + instruction;
            ASSERT_GT(text.size(), tail.size());
            EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
            const std::string question
                = text.substr(firstBreak + 2, text.size() - tail.size() - firstBreak - 2);
            EXPECT_EQ(question.find("\r\n"), std::string::npos);
            EXPECT_EQ(state.problemSummary[n], line + question);
        }
        // Ranges of 900 or 9000 values are not all expected to appear in 2000 draws, so only small
        // ranges are checked for full cover.
        if (rule.everyASeen) {
            EXPECT_EQ(as, rule.aValues);
        }
        // Every b in its range must appear, even when the a range is too large to check.
        EXPECT_EQ(bs, steps(rule.bFirst, rule.bLast, 1));
        EXPECT_EQ(items, steps(0, 9, 1));
        EXPECT_EQ(kinds, rule.kinds);
        if (division) {
            // Keeping the dividend or the divisor alone is allowed and happens.
            EXPECT_GT(keptOne, 0);
        }
    }
}

} // namespace
