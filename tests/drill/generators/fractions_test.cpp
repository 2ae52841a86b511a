/*
 * Tests the fraction generator for topics 19 to 21 through generateFraction, along with
 * reduceFraction and the topic and item lookups. Topic 19 names the fraction eaten or one piece of
 * a whole. Topics 20 and 21 add or subtract two fractions with one denominator. generateScripted
 * feeds exact Rnd values to a TestRandom and fails if any are left over. The naming, item and
 * formula helpers build those values draw by draw, and operator+ chains rejected draws ahead of
 * the accepted one. Seeded runs then check ranges, the no-repeat rules and that both answer forms,
 * unreduced and reduced, agree.
 */
#include "support/harness.h"

#include "drill/core/app_state.h"
#include "drill/generators/fractions.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

// The Rnd value that makes Int(Rnd * count) + first give value.
double at(int value, int count, int first)
{
    // The +0.5 centres the value in its bucket: at(4, 5, 4) = 0.1 and Int(0.1 × 5) + 4 = 4.
    return (value - first + 0.5) / count;
}

const std::string crlf = "\r\n";
// Topics 20 and 21 end their text with CRLF followed by this.
const std::string instruction = "式に書いて答えましょう。";

// Runs topic t on scripted Rnd values, as problem 3, with lastDraw(1..3)
// given; the script must be used up exactly.
drill::AppState generateScripted(int t, std::vector<double> script,
                                 std::vector<double> last = {0, 0, 0})
{
    drill::AppState state;
    state.currentProblem = 3;
    // lastDraw is filled from index 1; index 0 is left alone.
    for (std::size_t k = 0; k < last.size(); ++k) {
        state.lastDraw[k + 1] = last[k];
    }
    testsupport::TestRandom random;
    for (double v : script) {
        random.script({v});
    }
    drill::generateFraction(t, state, random);
    // Leftover values mean the generator drew fewer times than the script assumes, counting
    // rejected draws.
    EXPECT_EQ(random.scripted(), 0u) << "draws left unused";
    return state;
}

// One draw of topic 19: kind, d, n (kind 1 only); the item is drawn once,
// after the draw that holds.
std::vector<double> naming(int kind, int d, int n)
{
    if (kind == 1) {
        // Kind 1 draws d from 4..8 and n from 1..7; n ≥ d is rejected later. Kind 2 draws d from
        // 2..8 and no n, as its fraction is 1/d.
        return {at(1, 2, 1), at(d, 5, 4), at(n, 7, 1)};
    }
    return {at(2, 2, 1), at(d, 7, 2)};
}
std::vector<double> item(int i)
{
    return {at(i, 3, 0)};
}

// Draws of topics 20 and 21: d, a, b, kind.
std::vector<double> formula(int d, int a, int b, int kind)
{
    // a and b are drawn out of d values from 1, so their range follows the d in the same draw.
    return {at(d, 6, 3), at(a, d, 1), at(b, d, 1), at(kind, 2, 1)};
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Fractions, ReduceFractionDividesOnceByFourThreeOrTwo)
{
    struct Case
    {
        int p;
        int q;
        const char *reduced;
    };
    // The first column is the numerator, the second the denominator, and the third the text
    // expected.
    const Case cases[] = {
        {2, 4, "1/2"},
        {4, 8, "1/2"},
        {2, 8, "1/4"},
        {6, 8, "3/4"},
        {3, 6, "1/2"},
        {4, 6, "2/3"},
        {2, 6, "1/3"},
        {3, 7, "3/7"},
        {1, 2, "1/2"},
        {5, 8, "5/8"},
        // One division at most, by the first of 4, 3, 2 that divides both.
        {8, 16, "2/4"},
        {12, 24, "3/6"},
        {6, 12, "2/4"},
        {18, 12, "6/4"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(drill::reduceFraction(c.p, c.q), c.reduced) << c.p << "/" << c.q;
    }
}

TEST(Fractions, ReduceFractionGivesTheLowestTermsForDenominatorsUpToEight)
{
    // For denominators up to 8 any common factor is 2, 3 or 4, and the one division tried first
    // reaches lowest terms: 4/8 → 1/2, 6/8 → 3/4.
    for (int q = 2; q <= 8; ++q) {
        for (int p = 1; p < q; ++p) {
            const int g = std::gcd(p, q);
            EXPECT_EQ(drill::reduceFraction(p, q),
                      std::to_string(p / g) + "/" + std::to_string(q / g))
                << p << "/" << q;
        }
    }
}

TEST(Fractions, TopicsAndItems)
{
    for (int t = 0; t <= 41; ++t) {
        EXPECT_EQ(drill::isFractionTopic(t), t >= 19 && t <= 21) << t;
    }
    // Items 0..2 have names; anything else gives an empty name.
    EXPECT_EQ(drill::fractionItemName(0), "りんご");
    EXPECT_EQ(drill::fractionItemName(1), "ケーキ");
    EXPECT_EQ(drill::fractionItemName(2), "メロン");
    EXPECT_EQ(drill::fractionItemName(3), "");
    EXPECT_EQ(drill::fractionItemName(-1), "");
}

TEST(Fractions, NamingAFractionOfSomePiecesEaten)
{
    // 2 of 4 pieces: the first answer is 2/4 and the second reduces it to 1/2. kind, d and n are
    // stored both for the problem and as the last draw.
    drill::AppState state = generateScripted(19, naming(1, 4, 2) + item(0));
    EXPECT_EQ(state.problemText[3],
              "１このりんごを同じ大きさに４こに切ります。\r\n"
              "それを２つ食べました。\r\n"
              "食べた分は、もとのりんごのどれだけにあたりますか？");
    EXPECT_EQ(state.problemSummary[3],
              "１このりんごを同じ大きさに４こに切り、それを２つ食べると"
              "食べた分は、もとのりんごのどれだけですか？");
    EXPECT_EQ(state.correctAnswer[1][3], "2/4");
    EXPECT_EQ(state.correctAnswer[2][3], "1/2");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(state.problemValue[k][3], (std::vector<int> {1, 4, 2})[k - 1]) << k;
        EXPECT_EQ(state.lastDraw[k], (std::vector<int> {1, 4, 2})[k - 1]) << k;
    }

    state = generateScripted(19, naming(1, 7, 3) + item(2));
    EXPECT_EQ(state.correctAnswer[1][3], "3/7");
    // 3/7 cannot be reduced, so both answers match.
    EXPECT_EQ(state.correctAnswer[2][3], "3/7");
    EXPECT_NE(state.problemText[3].find("メロンを同じ大きさに７こに切ります。"), std::string::npos);
}

TEST(Fractions, NamingTheFractionOfOnePiece)
{
    drill::AppState state = generateScripted(19, naming(2, 6, 1) + item(1));
    EXPECT_EQ(state.problemText[3],
              "１このケーキを同じ大きさに６こに切りました。\r\n"
              "切ったケーキの１つ分は、もとのケーキのどれだけに\r\n"
              "あたりますか？");
    EXPECT_EQ(state.problemSummary[3],
              "１このケーキを同じ大きさに６こに切ると、切ったケーキの１つ分は、"
              "もとのケーキのどれだけにあたりますか？");
    EXPECT_EQ(state.correctAnswer[1][3], "1/6");
    EXPECT_EQ(state.correctAnswer[2][3], "1/6");
    // Kind 2 stores 2 as the kind value and 1 as its numerator even though n is not drawn.
    EXPECT_EQ(state.problemValue[1][3], 2);
    EXPECT_EQ(state.problemValue[2][3], 6);
    EXPECT_EQ(state.problemValue[3][3], 1);
}

TEST(Fractions, NamingDrawsAgainForTheSameKindAnImproperOrTheSameFraction)
{
    // The kind of the previous problem: drawn again.
    drill::AppState state
        = generateScripted(19, naming(1, 5, 2) + naming(2, 3, 1) + item(0), {1, 0, 0});
    EXPECT_EQ(state.correctAnswer[1][3], "1/3");
    // n not below d.
    state = generateScripted(19, naming(1, 4, 6) + naming(1, 6, 5) + item(0));
    EXPECT_EQ(state.correctAnswer[1][3], "5/6");
    // The very fraction of the previous problem (of another kind).
    state = generateScripted(19, naming(2, 5, 1) + naming(2, 4, 1) + item(0), {1, 5, 1});
    EXPECT_EQ(state.correctAnswer[1][3], "1/4");
    // The same d alone, or the same n alone, is fine.
    state = generateScripted(19, naming(2, 5, 1) + item(0), {1, 5, 2});
    EXPECT_EQ(state.correctAnswer[1][3], "1/5");
}

TEST(Fractions, TextsAndAnswersOfTheFourKindsOfFormula)
{
    struct Case
    {
        int topic;
        int d;
        int a;
        int b;
        int kind;
        std::string text;
        std::string summary;
        std::string answer1;
        std::string answer2;
    };
    // Texts leave blanks where the fractions go, while summaries write them as p/q. answer1 keeps
    // the denominator and answer2 reduces the result: 1/8+3/8 gives 4/8 and then 1/2.
    const std::vector<Case> cases = {
        {20, 8, 1, 3, 1,
         "\u3000ｍと\u3000ｍのテープがあります。\r\n２本のテープをつなぐと何ｍになりますか？",
         "1/8ｍと3/8ｍのテープがあります。\r\n２本のテープをつなぐと何ｍになりますか？",
         "1/8+3/8=4/8", "1/8+3/8=1/2"},
        {20, 5, 2, 2, 2,
         "\u3000ﾘｯﾄﾙの水が入っているびんに   ﾘｯﾄﾙの水を足しました。\r\n"
         "びんの中の水は全部で何ﾘｯﾄﾙになりますか？",
         "2/5ﾘｯﾄﾙの水が入っているびんに2/5ﾘｯﾄﾙの水を足しました。"
         "びんの中の水は全部で何ﾘｯﾄﾙになりますか？",
         "2/5+2/5=4/5", "2/5+2/5=4/5"},
        {21, 6, 5, 2, 1, "  ｍのテープから   ｍ切りとると\r\nのこったテープは何ｍになりますか？",
         "5/6ｍのテープから2/6ｍ切りとると\r\nのこったテープは何ｍになりますか？", "5/6-2/6=3/6",
         "5/6-2/6=1/2"},
        {21, 7, 4, 1, 2,
         "ﾎﾟｯﾄに   ﾘｯﾄﾙ、びんに   ﾘｯﾄﾙ水が入ります。\r\n"
         "２つのいれものに入る水のちがいは何ﾘｯﾄﾙになりますか？",
         "ﾎﾟｯﾄに4/7ﾘｯﾄﾙ、びんに1/7ﾘｯﾄﾙ水が入ります。"
         "２つの入れものに入る水のちがいは何ﾘｯﾄﾙになりますか？",
         "4/7-1/7=3/7", "4/7-1/7=3/7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer1);
        drill::AppState state = generateScripted(c.topic, formula(c.d, c.a, c.b, c.kind));
        EXPECT_EQ(state.problemText[3], c.text + crlf + instruction);
        EXPECT_EQ(state.problemSummary[3], c.summary);
        EXPECT_EQ(state.correctAnswer[1][3], c.answer1);
        EXPECT_EQ(state.correctAnswer[2][3], c.answer2);
        // Stored values are d, a, b, kind, in draw order.
        const std::vector<int> values = {c.d, c.a, c.b, c.kind};
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(state.problemValue[k][3], values[k - 1]) << k;
            EXPECT_EQ(state.lastDraw[k], values[k - 1]) << k;
        }
    }
}

TEST(Fractions, FormulaDrawsAgainUnderItsConditions)
{
    // The denominator of the previous problem is drawn again at once, alone.
    drill::AppState state
        = generateScripted(20, std::vector<double> {at(5, 6, 3)} + formula(6, 1, 2, 1), {5, 0, 0});
    EXPECT_EQ(state.correctAnswer[1][3], "1/6+2/6=3/6");
    // A sum of 1 or more.
    state = generateScripted(20, formula(4, 2, 2, 1) + formula(4, 1, 2, 1));
    EXPECT_EQ(state.correctAnswer[1][3], "1/4+2/4=3/4");
    // 3/3-1/3: a numerator equal to the denominator.
    state = generateScripted(21, formula(3, 3, 1, 1) + formula(3, 2, 1, 1));
    EXPECT_EQ(state.correctAnswer[1][3], "2/3-1/3=1/3");
    // A difference of 0 or below.
    state = generateScripted(21, formula(5, 2, 2, 1) + formula(5, 2, 3, 1) + formula(5, 3, 2, 1));
    EXPECT_EQ(state.correctAnswer[1][3], "3/5-2/5=1/5");
    // The numerators of the previous problem.
    state = generateScripted(21, formula(6, 3, 1, 1) + formula(6, 4, 1, 2), {8, 3, 1});
    EXPECT_EQ(state.correctAnswer[1][3], "4/6-1/6=3/6");
}

// Many seeded drills of each topic, and of all three mixed as in a review,
// every problem made after the previous one as in a drill.
TEST(Fractions, PropertiesOverManySeededDraws)
{
    // 37 cycles 19, 20, 21 through one shared state, so lastDraw may come from another topic, as
    // in a review.
    for (int mix : {19, 20, 21, 37}) {
        SCOPED_TRACE(mix);
        testsupport::TestRandom random;
        random.seed(static_cast<std::uint64_t>(mix));
        drill::AppState state;
        std::set<int> kinds;
        std::set<std::string> items;
        std::set<int> denominators;
        for (int draw = 0; draw < 4000; ++draw) {
            const int t = mix == 37 ? 19 + draw % 3 : mix;
            state.currentProblem = 1 + draw % 10;
            const auto n = static_cast<std::size_t>(state.currentProblem);
            // Copied before generating, so the checks compare against the previous problem's draw.
            const auto last = state.lastDraw;
            drill::generateFraction(t, state, random);
            const auto value = [&](int k) { return state.problemValue[k][n]; };
            const std::string &c1 = state.correctAnswer[1][n];
            const std::string &c2 = state.correctAnswer[2][n];
            if (t == 19) {
                const int kind = value(1);
                const int d = value(2);
                const int num = value(3);
                ASSERT_TRUE(kind == 1 || kind == 2);
                ASSERT_NE(kind, last[1]);
                if (kind == 1) {
                    ASSERT_TRUE(d >= 4 && d <= 8 && num >= 1 && num < d) << d << " " << num;
                } else {
                    ASSERT_TRUE(d >= 2 && d <= 8 && num == 1) << d << " " << num;
                }
                // The same d and n as the previous problem never return, whatever the kind.
                ASSERT_FALSE(d == last[2] && num == last[3]);
                ASSERT_EQ(c1, std::to_string(num) + "/" + std::to_string(d));
                ASSERT_EQ(c2, drill::reduceFraction(num, d));
                kinds.insert(kind);
                for (const char *item : {"りんご", "ケーキ", "メロン"}) {
                    if (state.problemText[n].find(item) != std::string::npos) {
                        items.insert(item);
                    }
                }
                continue;
            }
            const int d = value(1);
            const int a = value(2);
            const int b = value(3);
            const int kind = value(4);
            ASSERT_TRUE(d >= 3 && d <= 8) << d;
            ASSERT_NE(d, last[1]);
            ASSERT_TRUE(a >= 1 && b >= 1) << a << " " << b;
            ASSERT_FALSE(a == last[2] && b == last[3]);
            if (t == 20) {
                ASSERT_LT(a + b, d);
            } else {
                // For differences b < a < d, so the result is positive and below 1.
                ASSERT_TRUE(b < a && a < d) << a << " " << b << " " << d;
            }
            const int s = t == 20 ? a + b : a - b;
            const std::string lhs = std::to_string(a) + "/" + std::to_string(d)
                + (t == 20 ? "+" : "-") + std::to_string(b) + "/" + std::to_string(d) + "=";
            ASSERT_EQ(c1, lhs + std::to_string(s) + "/" + std::to_string(d));
            ASSERT_EQ(c2, lhs + drill::reduceFraction(s, d));
            ASSERT_TRUE(kind == 1 || kind == 2);
            kinds.insert(kind);
            denominators.insert(d);
            const std::string &text = state.problemText[n];
            // The instruction is preceded by a CRLF at the very end of the text.
            ASSERT_EQ(text.substr(text.size() - instruction.size() - 2), crlf + instruction);
        }
        EXPECT_EQ(kinds.size(), 2u);
        if (mix == 19) {
            // Items are only tallied for topic 19; the other mixes must show all six denominators
            // 3..8 instead.
            EXPECT_EQ(items.size(), 3u);
        } else {
            EXPECT_EQ(denominators.size(), 6u);
        }
    }
}

TEST(Fractions, OtherTopicsAndProblemNumbersChangeNothing)
{
    testsupport::TestRandom random;
    // 0, 18, 22 and 37 are not fraction topics, so nothing is drawn or written.
    for (int t : {0, 18, 22, 37}) {
        drill::AppState state;
        state.currentProblem = 2;
        drill::generateFraction(t, state, random);
        EXPECT_EQ(state.correctAnswer[1][2], "") << t;
        EXPECT_EQ(state.lastDraw[1], 0) << t;
    }
    drill::AppState state;
    // Problem number 0 writes nothing even for a fraction topic.
    state.currentProblem = 0;
    drill::generateFraction(19, state, random);
    EXPECT_EQ(state.correctAnswer[1][0], "");
}

} // namespace
