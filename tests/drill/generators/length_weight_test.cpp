/*
 * Tests the topic 9 and 23 generators, which convert an amount of length or weight between a large
 * and a small unit, and the topic 10 and 24 generators, which add or subtract two such amounts. It
 * also tests the personName and unitAmountText helpers they use. Amounts are counted in hundreds
 * of the small unit, so 17 stands for 1ｋｍ700ｍ. Known scripts give exact texts, scripts with
 * leading bad draws show that the generator draws again, and 3000 seeded problems per topic check
 * ranges, no-repeat rules and coverage of kinds, persons, places and items.
 */
#include "generator_test.h"

#include "drill/generators/length_weight.h"
#include "drill/generators/muldiv.h"
#include "drill/generators/time_problems.h"

#include <set>

namespace {

using namespace gentest;
using drill::UnitKind;

// Appends b to a so that the refused and accepted attempts run on as one script.
std::vector<double> operator+(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Rnd values of one draw of topic 9 (kind, b, two places) or 23 (kind, b).
std::vector<double> conversion(int kind, int b, int from = 0, int to = 0)
{
    // kind is 1 or 2 and b is over 101..999. The problem uses 10 * b of the small unit, so b = 345
    // means 3450ｍ or 3ｋｍ450ｍ.
    std::vector<double> script = {at(kind, 2, 1), at(b, 899, 101)};
    // Only topic 9 draws a starting and an ending place, each over 1..5. A refused attempt still
    // uses all of its values.
    if (from > 0) {
        script.insert(script.end(), {at(from, 5, 1), at(to, 5, 1)});
    }
    return script;
}

// Rnd values of one draw of topic 10 (who is the person) or 24 (the item).
std::vector<double> sum(int topic, int op, int who, int x, int y)
{
    // The range of x depends on op: 10..40 for a subtraction (op 1) and 1..20 for an addition (op
    // 0). who is a person over 1..7 for topic 10 or an item over 0..8 for topic 24. Topic 10's
    // place draw is left out because it comes only after a draw is accepted.
    return {at(op, 2, 0), topic == 10 ? at(who, 7, 1) : at(who, 9, 0),
            op == 1 ? at(x, 31, 10) : at(x, 20, 1), at(y, 20, 1)};
}

TEST(LengthWeight, PersonsAndAmounts)
{
    const std::vector<std::string> persons
        = {"ともよさん", "さくらさん", "みちるさん", "とおるくん",
           "ひろしくん", "まことくん", "さとるくん"};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(drill::personName(k), persons[static_cast<std::size_t>(k - 1)]);
    }
    EXPECT_EQ(drill::personName(0), "");
    EXPECT_EQ(drill::personName(8), "");

    struct Case
    {
        int v;
        UnitKind kind;
        const char *text;
        bool large;
    };
    // Amounts of 10 and above carry the large unit. A zero remainder drops the small part, so 10
    // is 1ｋｍ and 40 is 4ｋｇ, while 39 is 3ｋｇ900ｇ.
    const Case cases[] = {
        {1, UnitKind::Length, "100ｍ", false}, {9, UnitKind::Length, "900ｍ", false},
        {10, UnitKind::Length, "1ｋｍ", true}, {17, UnitKind::Length, "1ｋｍ700ｍ", true},
        {40, UnitKind::Weight, "4ｋｇ", true}, {39, UnitKind::Weight, "3ｋｇ900ｇ", true},
        {3, UnitKind::Weight, "300ｇ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        const drill::UnitAmount amount = drill::unitAmountText(c.v, c.kind);
        EXPECT_EQ(amount.text, c.text);
        EXPECT_EQ(amount.largeUnit, c.large);
    }
}

TEST(LengthWeight, KnownDraws)
{
    // Topic 9 kind 1 with b = 101 shows 10 * 101 = 1010ｍ between places 1 and 2 and asks for
    // 1ｋｍ10ｍ; kind 2 shows the split form and asks for the whole. Topic 23 draws no places. For
    // topic 10, a fifth value, at(2, 4, 2) or at(5, 4, 2), picks the place on the way.
    const std::vector<Known> cases = {
        {"b = 101 shows 1010ｍ and asks 1ｋｍ10ｍ",
         9,
         {},
         conversion(1, 101, 1, 2),
         {1, 101, 0, 0, 0},
         "家から病院までは1010ｍあります。\r\nこのきょりをｋｍになおすと、何ｋｍ何ｍですか？",
         "家から病院までは1010ｍあります。\r\nこのきょりをｋｍになおすと、何ｋｍ何ｍですか？",
         "1ｋｍ10ｍ"},
        {"b = 101 shows 1ｋｍ10ｍ and asks 1010ｍ",
         9,
         {},
         conversion(2, 101, 5, 4),
         {2, 101, 0, 0, 0},
         "公園から学校までは1ｋｍ10ｍあります。\r\nこのきょりをｍになおすと、何ｍですか？",
         "公園から学校までは1ｋｍ10ｍあります。\r\nこのきょりをｍになおすと、何ｍですか？",
         "1010ｍ"},
        {"grams into kilograms and grams",
         23,
         {},
         conversion(1, 999),
         {1, 999, 0, 0, 0},
         "9990ｇは、何ｋｇ何ｇですか？",
         "9990ｇは、何ｋｇ何ｇですか？",
         "9ｋｇ990ｇ"},
        {"kilograms and grams into grams",
         23,
         {},
         conversion(2, 450),
         {2, 450, 0, 0, 0},
         "4ｋｇ500ｇは、何ｇですか？",
         "4ｋｇ500ｇは、何ｇですか？",
         "4500ｇ"},
        {"x = 20, y = 3 subtracting gives 1ｋｍ700ｍ in two boxes",
         10,
         {},
         sum(10, 1, 1, 20, 3) + std::vector<double> {at(2, 4, 2)},
         {1, 1, 20, 3, 1},
         "ともよさんの家から病院までの道のりは2ｋｍあります。\r\n"
         "ともよさんは病院にむかって、300ｍ歩きました。\r\n"
         "のこりの道のりは何ｋｍ何ｍですか？",
         "ともよさんの家から病院までは2ｋｍで、ともよさんは300ｍ歩きました。"
         "のこりの道のりは何ｋｍ何ｍですか？",
         "1ｋｍ700ｍ"},
        {"x = 4, y = 3 adding gives 700ｍ in one box",
         10,
         {0, 1, 0, 0, 0, 0},
         sum(10, 0, 7, 4, 3) + std::vector<double> {at(5, 4, 2)},
         {0, 7, 4, 3, 0},
         "駅からさとるくんの家までは、400ｍあります。\r\n"
         "さとるくんの家から公園までは、300ｍあります。\r\n"
         "駅から公園までは何ｍですか？",
         "駅からさとるくんの家は400ｍ、そこから公園は300ｍです。駅から公園までは何ｍですか？",
         "700ｍ"},
        {"weights subtracted",
         24,
         {},
         sum(24, 1, 8, 40, 1),
         {1, 8, 40, 1, 1},
         "4ｋｇあったくりを100ｇ食べました。\r\nのこりの重さは何ｋｇ何ｇですか？",
         "4ｋｇあったくりを100ｇ食べました。のこりの重さは何ｋｇ何ｇですか？",
         "3ｋｇ900ｇ"},
        {"weights added",
         24,
         {0, 1, 0, 0, 0, 0},
         sum(24, 0, 0, 13, 5),
         {0, 0, 13, 5, 1},
         "重さが1ｋｇ300ｇの入れ物にりんごを500ｇ入れました。\r\n合わせた重さは何ｋｇ何ｇですか？",
         "重さが1ｋｇ300ｇの入れ物にりんごを500ｇ入れました。合わせた重さは何ｋｇ何ｇですか？",
         "1ｋｇ800ｇ"},
        {"a small sum of weights in grams only",
         24,
         {0, 1, 0, 0, 0, 0},
         sum(24, 0, 3, 2, 1),
         {0, 3, 2, 1, 0},
         "重さが200ｇの入れ物にいちごを100ｇ入れました。\r\n合わせた重さは何ｇですか？",
         "重さが200ｇの入れ物にいちごを100ｇ入れました。合わせた重さは何ｇですか？",
         "300ｇ"},
    };
    // In topics 10 and 24, the fifth slot is 1 when the answer needs the large unit. For example,
    // 20 - 3 is 17 hundreds, written 1ｋｍ700ｍ, while 4 + 3 is 7, written 700ｍ. The cases starting
    // from lastDraw[1] = 1 follow a subtraction, so their scripted addition is allowed.
    for (const Known &c : cases) {
        expectKnown(c);
    }
}

TEST(LengthWeight, RejectedDrawsAreDrawnAgain)
{
    struct Case
    {
        const char *why;
        int topic;
        Last last;
        std::vector<double> script;
        Values accepted;
    };
    // Topic 9 after kind 2 and b 345: b = 300 gives a whole 3000ｍ, kind 2 with 345 repeats the
    // previous draw, and places 3 and 3 coincide. Kind 1 with 345 from 3 to 4 then passes, since
    // only the kind has to differ. Topic 23 likewise keeps kind 2 with 101 after kind 1 with 101.
    const std::vector<Case> cases = {
        {"whole kilometres, the previous kind and b, the same place twice",
         9,
         {0, 2, 345, 0, 0, 0},
         conversion(1, 300, 1, 2) + conversion(2, 345, 1, 2) + conversion(1, 345, 3, 3)
             + conversion(1, 345, 3, 4),
         {1, 345, 0, 0, 0}},
        {"whole kilograms, the previous kind and b",
         23,
         {0, 1, 101, 0, 0, 0},
         conversion(2, 900) + conversion(1, 101) + conversion(2, 101),
         {2, 101, 0, 0, 0}},
        {"the empty lastDraw at the start makes the first problem a subtraction",
         10,
         {},
         sum(10, 0, 1, 4, 3) + sum(10, 1, 2, 30, 5) + std::vector<double> {0.0},
         {1, 2, 30, 5, 1}},
        {"a subtraction below zero or to whole kilometres",
         24,
         {},
         sum(24, 1, 0, 10, 11) + sum(24, 1, 0, 30, 10) + sum(24, 1, 0, 10, 10)
             + sum(24, 1, 0, 10, 9),
         {1, 0, 10, 9, 0}},
        {"a sum to whole kilograms, the previous x and y",
         24,
         {0, 1, 0, 6, 7, 0},
         sum(24, 0, 0, 12, 8) + sum(24, 0, 0, 6, 7) + sum(24, 0, 0, 7, 6),
         {0, 0, 7, 6, 1}},
    };
    // Topic 10: the refused addition uses four values, and the accepted subtraction uses four plus
    // 0.0, which gives place 2. Topic 24 refuses 10 - 11, 30 - 10 (a whole 2ｋｇ) and 10 - 10 before
    // 10 - 9. After x 6 and y 7, it refuses the whole 12 + 8 and the repeat 6, 7, then takes 7 +
    // 6.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.why);
        // Leftover values fail generateScripted, so the count of refused attempts is checked too.
        EXPECT_EQ(values(generateScripted(c.topic, c.script, c.last)), c.accepted);
    }
}

// "1ｋｍ700ｍ", "2ｋｍ", "700ｍ" as hundreds of the small unit; -1 otherwise.
int hundreds(const std::string &text, const std::string &large, const std::string &small)
{
    const auto numbers = asciiNumbers(text);
    // For the split form, the text must rebuild exactly and the small part must be 100 to 900 in
    // steps of 100, so "1ｋｍ700ｍ" gives 1 * 10 + 7 = 17.
    if (numbers.size() == 2
        && text == std::to_string(numbers[0]) + large + std::to_string(numbers[1]) + small
        && numbers[1] % 100 == 0 && numbers[1] > 0 && numbers[1] < 1000) {
        return static_cast<int>(numbers[0] * 10 + numbers[1] / 100);
    }
    if (numbers.size() == 1 && text == std::to_string(numbers[0]) + large) {
        return static_cast<int>(numbers[0] * 10);
    }
    if (numbers.size() == 1 && text == std::to_string(numbers[0]) + small && numbers[0] % 100 == 0
        && numbers[0] < 1000) {
        return static_cast<int>(numbers[0] / 100);
    }
    return -1;
}

TEST(LengthWeight, PropertiesOfTheConversionsOverSeededDraws)
{
    for (int t : {9, 23}) {
        SCOPED_TRACE(testing::Message() << "topic " << t);
        const std::string large = t == 9 ? "ｋｍ" : "ｋｇ";
        const std::string small = t == 9 ? "ｍ" : "ｇ";
        // ks collects the hundreds digit b / 100, which must reach 1 to 9. places collects topic
        // 9's starting and ending places.
        std::set<int> kinds, ks, places;
        forSeededDraws(
            t, 3000, static_cast<std::uint64_t>(t),
            [&](const drill::AppState &state, const Last &previous) {
                const auto n = static_cast<std::size_t>(state.currentProblem);
                const auto [kind, b, unused3, unused4, unused5] = values(state);
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", b " << b);
                ASSERT_TRUE(kind == 1 || kind == 2);
                ASSERT_GE(b, 101);
                ASSERT_LE(b, 999);
                // b is never a multiple of 100, so neither form is a whole number of the large
                // unit.
                EXPECT_NE(b % 100, 0);
                // One of the kind and b must differ from the problem before.
                EXPECT_FALSE(kind == previous[1] && b == previous[2]);
                kinds.insert(kind);
                ks.insert(b / 100);

                const std::string &text = state.problemText[n];
                const std::string &answer = state.correctAnswer[1][n];
                EXPECT_EQ(state.problemSummary[n], text);
                const std::string whole = std::to_string(10 * b) + small;
                // 10 * b % 1000 is the small part: b = 101 gives 1ｋｍ10ｍ.
                const std::string parts
                    = std::to_string(b / 100) + large + std::to_string(10 * b % 1000) + small;
                EXPECT_EQ(answer, kind == 1 ? parts : whole);
                EXPECT_TRUE(contains(text, kind == 1 ? whole : parts));
                if (t == 9) {
                    int from = 0;
                    int to = 0;
                    for (int k = 1; k <= 6; ++k) {
                        // The starting place begins the text, and the ending place sits between
                        // "から" and "までは". Names 1 to 6 are tried, so a sixth place would fail the
                        // set check below.
                        if (text.rfind(drill::placeName(k) + "から", 0) == 0) {
                            from = k;
                        }
                        if (contains(text, "から" + drill::placeName(k) + "までは")) {
                            to = k;
                        }
                    }
                    EXPECT_NE(from, to);
                    places.insert(from);
                    places.insert(to);
                }
            },
            2);
        EXPECT_EQ(kinds, (std::set<int> {1, 2}));
        EXPECT_EQ(ks, (std::set<int> {1, 2, 3, 4, 5, 6, 7, 8, 9}));
        if (t == 9) {
            // Topic 9 tells between the first five places only.
            EXPECT_EQ(places, (std::set<int> {1, 2, 3, 4, 5}));
        }
    }
}

TEST(LengthWeight, PropertiesOfTheSumsOverSeededDraws)
{
    for (int t : {10, 24}) {
        SCOPED_TRACE(testing::Message() << "topic " << t);
        const std::string large = t == 10 ? "ｋｍ" : "ｋｇ";
        const std::string small = t == 10 ? "ｍ" : "ｇ";
        const UnitKind kind = t == 10 ? UnitKind::Length : UnitKind::Weight;
        std::set<int> whos, places, flags;
        int first = -1;
        forSeededDraws(
            t, 3000, static_cast<std::uint64_t>(t),
            [&](const drill::AppState &state, const Last &previous) {
                const auto n = static_cast<std::size_t>(state.currentProblem);
                const auto [op, who, x, y, flag] = values(state);
                SCOPED_TRACE(testing::Message() << "op " << op << ", " << x << ", " << y);
                if (first < 0) {
                    first = op;
                }
                // op must differ from the previous op, so additions and subtractions alternate
                // through the series.
                EXPECT_NE(op, previous[1]);
                EXPECT_FALSE(x == previous[3] && y == previous[4]);
                ASSERT_GE(y, 1);
                ASSERT_LE(y, 20);
                int z = 0;
                if (op == 1) {
                    ASSERT_GE(x, 10);
                    ASSERT_LE(x, 40);
                    z = x - y;
                } else {
                    ASSERT_EQ(op, 0);
                    ASSERT_GE(x, 1);
                    ASSERT_LE(x, 20);
                    z = x + y;
                }
                EXPECT_GT(z, 0);
                // z is in hundreds; a multiple of 10 would be a whole number of the large unit.
                EXPECT_NE(z % 10, 0);
                whos.insert(who);
                flags.insert(flag);

                const std::string &text = state.problemText[n];
                const std::string &answer = state.correctAnswer[1][n];
                // hundreds() gives -1 for any answer not in one of its three exact forms, so this
                // also checks the spelling.
                EXPECT_EQ(hundreds(answer, large, small), z) << answer;
                EXPECT_EQ(flag, contains(answer, large) ? 1 : 0);
                const std::string question = flag == 1 ? "何" + large + "何" + small + "ですか？"
                                                       : "何" + small + "ですか？";
                EXPECT_TRUE(endsWith(text, question));
                EXPECT_TRUE(endsWith(state.problemSummary[n], question));
                // Both amounts appear in the text as unitAmountText writes them, e.g. 20 as 2ｋｍ.
                EXPECT_TRUE(contains(text, drill::unitAmountText(x, kind).text));
                EXPECT_TRUE(contains(text, drill::unitAmountText(y, kind).text));
                if (t == 10) {
                    EXPECT_TRUE(contains(text, drill::personName(who)));
                    for (int k = 2; k <= 6; ++k) {
                        // The place lies on the way: hospital, library, school or park.
                        if (contains(text, drill::placeName(k) + "まで")) {
                            places.insert(k);
                        }
                    }
                } else {
                    EXPECT_TRUE(contains(text, drill::itemName(who)));
                }
            },
            5);
        // At program start lastDraw is empty, which counts as an addition.
        EXPECT_EQ(first, 1);
        EXPECT_EQ(flags, (std::set<int> {0, 1}));
        if (t == 10) {
            EXPECT_EQ(whos, (std::set<int> {1, 2, 3, 4, 5, 6, 7}));
            EXPECT_EQ(places, (std::set<int> {2, 3, 4, 5}));
        } else {
            // Never "あめ".
            EXPECT_EQ(whos, (std::set<int> {0, 1, 2, 3, 4, 5, 6, 7, 8}));
        }
    }
}

} // namespace
