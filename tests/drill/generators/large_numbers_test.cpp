/*
 * Tests the generators of topics 13 to 16, which work with five-digit numbers: how many units make
 * a number, which of two numbers is larger, and sum and difference stories. Known scripted Rnd
 * values must give exact texts, summaries and answers. Scripts that begin with draws the generator
 * must refuse show that it draws again until one passes. Then 3000 seeded problems per topic check
 * the ranges, the rules against repeating the previous problem, and that every outcome turns up.
 */
#include "generator_test.h"

#include "drill/generators/large_numbers.h"
#include "drill/generators/length_weight.h"

#include <set>

namespace {

using namespace gentest;

// Every topic 15 and 16 text ends with this line after a CRLF; the summaries in the known draws
// leave it out.
const std::string instruction = "\r\n式に書いて答えましょう。";

// Joins the scripts of successive draws, so one script holds the refused attempts followed by the
// accepted one.
std::vector<double> operator+(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Rnd values of one draw of topics 15 and 16.
std::vector<double> formula(int d, int c, int kind, int person)
{
    // Draw order: d and c over 10000..99999, then the story kind over 1..3 and the person over
    // 1..7. A refused draw uses all four values, so a script repeats whole formula(...) calls.
    return {at(d, 90000, 10000), at(c, 90000, 10000), at(kind, 3, 1), at(person, 7, 1)};
}

TEST(LargeNumbers, KnownDraws)
{
    // Topic 13 draws the number, then the unit: at(1, 99, 1) gives 10000 and top gives 99000,
    // while 0.0 gives unit 10 and at(3, 3, 1) gives 1000. The answer is a / c, so 99000 / 10 is
    // 9900. Topic 14 maps both draws over 10000..99999, so top and 0.0 give 99999 and 10000. In
    // topics 15 and 16, kind 1 stories name nobody, so person 3 shows only in values.
    const std::vector<Known> cases = {
        {"ten thousand in thousands",
         13,
         {},
         {at(1, 99, 1), at(3, 3, 1)},
         {10000, 1000, 0, 0, 0},
         "10000 は1000をいくつあつめた数ですか？",
         "10000 は1000をいくつあつめた数ですか？",
         "10"},
        {"a = 99000, c = 10 gives 9900",
         13,
         {},
         {top, 0.0},
         {99000, 10, 0, 0, 0},
         "99000 は10をいくつあつめた数ですか？",
         "99000 は10をいくつあつめた数ですか？",
         "9900"},
        {"the smaller number first",
         14,
         {},
         {at(12345, 90000, 10000), at(54321, 90000, 10000)},
         {12345, 54321, 0, 0, 0},
         "どちらの数が大きいですか？",
         "12345と54321では、どちらの数が大きいですか？",
         "12345 < 54321"},
        {"the larger number first",
         14,
         {},
         {top, 0.0},
         {99999, 10000, 0, 0, 0},
         "どちらの数が大きいですか？",
         "99999と10000では、どちらの数が大きいですか？",
         "99999 > 10000"},
        {"visitors",
         15,
         {},
         formula(45678, 12345, 1, 3),
         {45678, 12345, 1, 3, 0},
         "ある日のゆう園地の入場者数は、大人45678人、\r\n子供12345人でした。\r\n"
         "入場者は、全部で何人でしたか？"
             + instruction,
         "ある日のゆう園地の入場者数は、大人45678人、子供12345人でした。"
         "入場者は、全部で何人でしたか？",
         "45678+12345=58023"},
        {"pupils of a city",
         15,
         {},
         formula(20000, 30000, 2, 1),
         {20000, 30000, 2, 1, 0},
         "ともよさんの市の小学生の人数は、男子が20000人、\r\n女子が30000人です。\r\n"
         "小学生の人数は、全部で何人ですか？"
             + instruction,
         "ともよさんの市の小学生の人数は、男子が20000人、女子が30000人です。"
         "小学生の人数は、全部で何人ですか？",
         "20000+30000=50000"},
        {"inhabitants of a town",
         15,
         {},
         formula(10000, 89999, 3, 7),
         {10000, 89999, 3, 7, 0},
         "さとるくんの町に住んでいる男の人は10000人、\r\n女の人は89999人でした。\r\n"
         "町全体の人数は何人ですか？"
             + instruction,
         "さとるくんの町に住んでいる男の人は10000人、女の人は89999人でした。"
         "町全体の人数は何人ですか？",
         "10000+89999=99999"},
        {"children among the visitors",
         16,
         {},
         formula(45678, 12345, 1, 3),
         {45678, 12345, 1, 3, 0},
         "ある日のゆう園地の入場者数は45678人で、大人は12345人でした。\r\n子供は何人でしたか？"
             + instruction,
         "ある日のゆう園地の入場者数は45678人で、大人は12345人でした。子供は何人でしたか？",
         "45678-12345=33333"},
        {"more boys than girls",
         16,
         {},
         formula(30000, 29999, 2, 2),
         {30000, 29999, 2, 2, 0},
         "さくらさんの市の小学生の人数は、男子が30000人、\r\n女子が29999人です。\r\n"
         "男子は女子より何人多いですか？"
             + instruction,
         "さくらさんの市の小学生の人数は、男子が30000人、女子が29999人です。"
         "男子は女子より何人多いですか？",
         "30000-29999=1"},
        {"the town next door: c told before d, the formula still d first",
         16,
         {},
         formula(98765, 43210, 3, 5),
         {98765, 43210, 3, 5, 0},
         "ひろしくんの町の人口は、となりの町より43210人少ないそうです。\r\n"
         "となりの町の人口は98765人です。\r\nひろしくんの町の人口は何人ですか？"
             + instruction,
         "ひろしくんの町の人口はとなりの町より43210人少なく、となりの町の人口は98765人です。"
         "ひろしくんの町の人口は？",
         "98765-43210=55555"},
    };
    for (const Known &c : cases) {
        expectKnown(c);
    }
}

TEST(LargeNumbers, RejectedDrawsAreDrawnAgain)
{
    struct Case
    {
        const char *why;
        int topic;
        Last last;
        std::vector<double> script;
        Values accepted;
    };
    // Topic 13: 45 maps to 45000, the previous number, and is refused twice before 4 gives 40000.
    // The unit is drawn only once, and 100 is kept even though it repeats. Topic 14 draws pairs:
    // 50000/50000 are equal, 20000 repeats the previous first number and 30000 the previous
    // second, so 40000/30001 is the first pair to pass.
    const std::vector<Case> cases = {
        {"the previous number; the unit is drawn once, after it",
         13,
         {0, 45000, 100, 0, 0, 0},
         {at(45, 99, 1), at(45, 99, 1), at(4, 99, 1), at(2, 3, 1)},
         {40000, 100, 0, 0, 0}},
        {"equal numbers, the previous first or second number",
         14,
         {0, 20000, 30000, 0, 0, 0},
         {at(50000, 90000, 10000), at(50000, 90000, 10000), at(20000, 90000, 10000),
          at(40000, 90000, 10000), at(40000, 90000, 10000), at(30000, 90000, 10000),
          at(40000, 90000, 10000), at(30001, 90000, 10000)},
         {40000, 30001, 0, 0, 0}},
        {"a sum above 99999, the previous story kind, the previous sum",
         15,
         {0, 30000, 20000, 2, 0, 0},
         formula(60000, 40000, 1, 1) + formula(10000, 10000, 2, 1) + formula(25000, 25000, 3, 1)
             + formula(25000, 25001, 3, 1),
         {25000, 25001, 3, 1, 0}},
        {"a difference of 0 or less, the previous story kind, the previous difference",
         16,
         {0, 30000, 20000, 2, 0, 0},
         formula(40000, 40000, 1, 1) + formula(40000, 40001, 1, 1) + formula(50000, 20000, 2, 1)
             + formula(50000, 40000, 3, 1) + formula(50000, 39999, 3, 1),
         {50000, 39999, 3, 1, 0}},
    };
    // Topic 15's previous sum is 30000 + 20000 = 50000 with kind 2. It refuses 60000 + 40000 (over
    // 99999), a second kind 2 and 25000 + 25000 before taking 25000 + 25001. Topic 16 refuses
    // differences of 0 and -1, kind 2 and a repeated 10000 before 50000 - 39999.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.why);
        // Leftover script values fail generateScripted, so the number of refused attempts is
        // checked as well.
        EXPECT_EQ(values(generateScripted(c.topic, c.script, c.last)), c.accepted);
    }
}

TEST(LargeNumbers, PropertiesOfTopicsThirteenAndFourteenOverSeededDraws)
{
    // Collected over the series to show that all 90 multiples of 1000 and all three units are
    // reached.
    std::set<int> numbers, units;
    forSeededDraws(
        13, 3000, 13,
        [&](const drill::AppState &state, const Last &previous) {
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [a, c, u3, u4, u5] = values(state);
            SCOPED_TRACE(testing::Message() << a << " in " << c);
            EXPECT_TRUE((a >= 10000 && a <= 99000 && a % 1000 == 0));
            // The first problem compares against the 0 that forSeededDraws puts in lastDraw[1].
            EXPECT_NE(a, previous[1]);
            ASSERT_TRUE(c == 10 || c == 100 || c == 1000);
            EXPECT_EQ(state.correctAnswer[1][n], std::to_string(a / c));
            EXPECT_EQ(a % c, 0);
            EXPECT_EQ(asciiNumbers(state.problemText[n]), std::vector<long>({a, c}));
            numbers.insert(a);
            units.insert(c);
        },
        2);
    // 10000 to 99000 by thousands: 90 numbers.
    EXPECT_EQ(numbers.size(), 90u);
    EXPECT_EQ(units, (std::set<int> {10, 100, 1000}));

    std::set<std::string> signs;
    forSeededDraws(
        14, 3000, 14,
        [&](const drill::AppState &state, const Last &previous) {
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [x, y, u3, u4, u5] = values(state);
            ASSERT_GE(std::min(x, y), 10000);
            ASSERT_LE(std::max(x, y), 99999);
            EXPECT_NE(x, y);
            EXPECT_NE(x, previous[1]);
            EXPECT_NE(y, previous[2]);
            // The answer keeps the drawn order with the sign between, e.g. 99999 > 10000; both
            // signs must occur.
            const std::string sign = x > y ? " > " : " < ";
            EXPECT_EQ(state.correctAnswer[1][n], std::to_string(x) + sign + std::to_string(y));
            // Topic 14 shows the numbers only in the summary; its text is the bare question.
            EXPECT_EQ(asciiNumbers(state.problemSummary[n]), std::vector<long>({x, y}));
            signs.insert(sign);
        },
        2);
    EXPECT_EQ(signs.size(), 2u);
}

TEST(LargeNumbers, PropertiesOfTopicsFifteenAndSixteenOverSeededDraws)
{
    for (int t : {15, 16}) {
        SCOPED_TRACE(testing::Message() << "topic " << t);
        const bool sum = t == 15;
        std::set<int> kinds, persons;
        forSeededDraws(
            t, 3000, static_cast<std::uint64_t>(t),
            [&](const drill::AppState &state, const Last &previous) {
                const auto n = static_cast<std::size_t>(state.currentProblem);
                // Slot 5 goes unused; slotsUsed 4 makes forSeededDraws check that it keeps the
                // previous value.
                const auto [d, c, kind, person, unused] = values(state);
                SCOPED_TRACE(testing::Message() << d << ", " << c);
                ASSERT_GE(std::min(d, c), 10000);
                ASSERT_LE(std::max(d, c), 99999);
                ASSERT_GE(kind, 1);
                ASSERT_LE(kind, 3);
                ASSERT_GE(person, 1);
                ASSERT_LE(person, 7);
                const int result = sum ? d + c : d - c;
                if (sum) {
                    EXPECT_LE(result, 99999);
                } else {
                    EXPECT_GT(result, 0);
                }
                EXPECT_NE(kind, previous[3]);
                // The no-repeat rule compares results, not numbers: the previous result is rebuilt
                // from previous[1] and previous[2] with the same operation.
                EXPECT_NE(result, sum ? previous[1] + previous[2] : previous[1] - previous[2]);
                kinds.insert(kind);
                persons.insert(person);

                EXPECT_EQ(state.correctAnswer[1][n],
                          std::to_string(d) + (sum ? "+" : "-") + std::to_string(c) + "="
                              + std::to_string(result));
                const std::string &text = state.problemText[n];
                ASSERT_TRUE(endsWith(text, instruction));
                // Both numbers in the story; kind 3 of topic 16 tells c first.
                const std::vector<long> told
                    = sum || kind != 3 ? std::vector<long> {d, c} : std::vector<long> {c, d};
                EXPECT_EQ(asciiNumbers(text), told);
                EXPECT_EQ(asciiNumbers(state.problemSummary[n]), told);
                EXPECT_FALSE(contains(state.problemSummary[n], "\r\n"));
                // Kinds 2 and 3 name the drawn person and kind 1 names nobody. Even so, all seven
                // persons must be drawn over the series.
                EXPECT_EQ(contains(text, drill::personName(person)), kind != 1);
            },
            4);
        EXPECT_EQ(kinds, (std::set<int> {1, 2, 3}));
        EXPECT_EQ(persons.size(), 7u);
    }
}

} // namespace
