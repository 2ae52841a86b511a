/*
 * Checks where the problem screen places and shows its controls for particular topics, mostly by
 * opening a review built straight from stored state. prepareMixedReview fills the harness state
 * with a topic and up to five values per problem and marks those problems wrong. Opening the
 * harness then shows them in turn, and checkRight clicks cmdAwase to move on. Since expected
 * answers are empty, an empty check counts as right. The tests read captions, positions, fonts,
 * colours and the dynamically made triangle buttons, and measure the drawn triangle lines.
 */
#include "problem_test.h"

#include "drill/generators/figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using testsupport::ProblemHarness;

namespace {

// A review of stored problems: topics[n - 1] for problem n, all wrong, with
// empty expected answers so that an empty check is right.
void prepareMixedReview(ProblemHarness &h, const std::vector<int> &topics,
                        const std::vector<std::pair<int, std::array<int, 5>>> &values = {})
{
    // Problem n gets topics[n - 1] and is marked wrong (0). Later problems get topic 0 and are
    // marked right (1). With {31, 12}, problems 1 and 2 are wrong and problems 3 to 10 are right.
    for (int n = 1; n <= 10; ++n) {
        const auto i = static_cast<std::size_t>(n);
        h.state.problemTopic[i] = n <= static_cast<int>(topics.size()) ? topics[i - 1] : 0;
        h.state.problemRight[i] = n <= static_cast<int>(topics.size()) ? 0 : 1;
    }
    // The array v[0..4] goes to problemValue[1..5][n]. For example {1, {2, 13, 0, 0, 0}} sets
    // problemValue[1][1] = 2 and problemValue[2][1] = 13.
    for (const auto &[n, v] : values) {
        for (int j = 1; j <= 5; ++j) {
            h.state.problemValue[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)]
                = v[static_cast<std::size_t>(j - 1)];
        }
    }
    h.state.reviewMode = true;
    // The right count equals the number of problems marked 1 above, 8 for two topics.
    h.state.rightCount = 10 - static_cast<int>(topics.size());
}

void checkRight(ProblemHarness &h)
{
    h.click("frmMondai1", "cmdAwase");
}

// With 13 as the second value of problem 1, the front bar spans 13 grid steps of 361 twips, 4693
// wide, and Line2(13) is shown.
TEST(AnswerLayouts, TheBarOfTopic11Is361TwipsAGridStep)
{
    ProblemHarness h(40);
    prepareMixedReview(h, {11}, {{1, {2, 13, 0, 0, 0}}});
    h.open();
    auto &s = h.screen();
    EXPECT_EQ(s.Shape_Front.width(), 13 * 361);
    EXPECT_TRUE(s.Shape_Front.visible());
    EXPECT_TRUE(s.Shape_Back.visible());
    EXPECT_TRUE(s.Line2(13).visible());
    EXPECT_EQ(s.lbl_scale(0).caption(), "0");
    EXPECT_EQ(s.lbl_scale(3).caption(), "150");
    EXPECT_EQ(s.lblkotae(0).left(), 5400);
    EXPECT_EQ(s.lblkotae(0).top(), 3680);
    EXPECT_EQ(s.lbl_Ans.top(), 3240);
    EXPECT_EQ(s.lbl_msg.left(), 3000);
    EXPECT_EQ(s.lbl_msg.top(), 5120);
}

// Shape 3 comes first, then a topic 12 problem. Opening makes four cmdZukei buttons with a
// 16-point answer font. Checking it right moves to topic 12, which destroys buttons 1 to 3, hides
// button 0, restores the 24-point font and shows the digit keys.
TEST(AnswerLayouts, Topic31MakesThreeTriangleButtonsAndTheTearDownDestroysThem)
{
    ProblemHarness h(40);
    prepareMixedReview(h, {31, 12}, {{1, {3, 2, 0, 0, 0}}});
    h.open();
    auto &s = h.screen();
    const char *names[] = {"正三角形", "二等辺三角形", "直角三角形", "その他の三角形"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(s.cmdZukei.exists(i));
        EXPECT_EQ(s.cmdZukei(i).caption(), names[i]);
        EXPECT_TRUE(s.cmdZukei(i).visible());
    }
    EXPECT_EQ(s.cmdZukei(3).left(), 2520);
    EXPECT_EQ(s.cmdZukei(3).top(), 4800);
    EXPECT_EQ(s.lblkotae(0).font().size, 16);
    // Shape 3, light cyan.
    EXPECT_EQ(s.Line1(0).x1(), 1780);
    EXPECT_EQ(s.Line1(2).y2(), 3800);
    EXPECT_EQ(s.Line1(1).borderColor(), forms::Color::rgb(0, 255, 255));
    EXPECT_FALSE(s.cmdNum(1).visible());

    checkRight(h);
    EXPECT_FALSE(s.cmdZukei.exists(1));
    EXPECT_FALSE(s.cmdZukei.exists(3));
    EXPECT_FALSE(s.cmdZukei(0).visible());
    EXPECT_EQ(s.lblkotae(0).font().size, 24);
    EXPECT_FALSE(s.Line1(0).visible());
    EXPECT_TRUE(s.cmdNum(1).visible());
}

// Every triangle is what its name says, measured on the lines the screen
// draws: a pixel (15 twips) is the tolerance, as a child's compass.
TEST(AnswerLayouts, EveryTriangleIsWhatItsNameSays)
{
    // The tolerance is one pixel, 15 twips, for side lengths.
    constexpr double pixel = 15;
    for (int shape = 1; shape <= 7; ++shape) {
        SCOPED_TRACE(shape);
        ProblemHarness h(40);
        prepareMixedReview(h, {31}, {{1, {shape, 2, 0, 0, 0}}});
        h.open();
        auto &s = h.screen();
        std::array<double, 3> side {};
        std::array<std::array<double, 2>, 3> along {};
        for (int k = 0; k < 3; ++k) {
            const forms::Line &l = s.Line1(k);
            ASSERT_TRUE(l.visible());
            // The three lines close the triangle.
            EXPECT_EQ(l.x2(), s.Line1((k + 1) % 3).x1());
            EXPECT_EQ(l.y2(), s.Line1((k + 1) % 3).y1());
            // Each side is kept both as its head-to-tail vector and its length.
            along[static_cast<std::size_t>(k)] = {double(l.x2() - l.x1()), double(l.y2() - l.y1())};
            side[static_cast<std::size_t>(k)] = std::hypot(along[static_cast<std::size_t>(k)][0],
                                                           along[static_cast<std::size_t>(k)][1]);
        }
        // Compares the three cyclic pairs of sides, so an equilateral triangle gives 3, an
        // isosceles one 1 and a scalene one 0.
        int equalPairs = 0;
        for (int a = 0; a < 3; ++a) {
            equalPairs += std::abs(side[static_cast<std::size_t>(a)]
                                   - side[static_cast<std::size_t>((a + 1) % 3)])
                <= pixel;
        }
        bool rightAngle = false;
        for (int a = 0; a < 3; ++a) {
            const auto &u = along[static_cast<std::size_t>(a)];
            const auto &v = along[static_cast<std::size_t>((a + 1) % 3)];
            // The cosine between consecutive side vectors is near 0 only at a right angle. |cos| <
            // 0.01 allows about 0.6 degrees either side of 90.
            const double cosine = (u[0] * v[0] + u[1] * v[1])
                / (side[static_cast<std::size_t>(a)] * side[static_cast<std::size_t>((a + 1) % 3)]);
            rightAngle = rightAngle || std::abs(cosine) < 0.01;
        }
        // The expected kind comes from triangleName for the shape number, and is then checked
        // against the measured geometry.
        const std::string name = drill::triangleName(shape);
        if (name == "正三角形") {
            EXPECT_EQ(equalPairs, 3);
        } else if (name == "二等辺三角形") {
            EXPECT_EQ(equalPairs, 1);
        } else if (name == "直角三角形") {
            EXPECT_TRUE(rightAngle);
        } else {
            EXPECT_EQ(name, "その他の三角形");
            EXPECT_EQ(equalPairs, 0);
            EXPECT_FALSE(rightAngle);
        }
    }
}

// What a review that mixes topics leaves from one problem's keys to the next.
TEST(AnswerLayouts, KeysCarryOverBetweenTopicsInAMixedReview)
{
    // review is the topic the harness is built with; topics gives the topic of each stored
    // problem; keysShownOnLast is the expected visibility of +, - and = on the last problem.
    struct Case
    {
        const char *what;
        int review;
        std::vector<int> topics;
        bool keysShownOnLast;
    };
    const std::vector<Case> cases = {
        {"topic 12 after topic 22 keeps +, - and =", 40, {22, 12}, true},
        {"topic 12 after topic 11 has them hidden", 40, {11, 12}, false},
        {"topic 12 after topic 31 has them hidden", 40, {31, 12}, false},
        {"topic 13 after topic 15 keeps them", 36, {15, 13}, true},
        {"topic 13 after topic 16 keeps them", 36, {16, 13}, true},
        {"topic 28 hides them itself", 38, {29, 28}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProblemHarness h(c.review);
        prepareMixedReview(h, c.topics);
        h.open();
        // topics.size() - 1 right checks walk to the last problem, whose 1-based number must equal
        // the count of topics.
        for (std::size_t k = 1; k < c.topics.size(); ++k) {
            checkRight(h);
        }
        auto &s = h.screen();
        ASSERT_EQ(h.state.currentProblem, static_cast<int>(c.topics.size()));
        EXPECT_EQ(s.cmdPlus.visible(), c.keysShownOnLast);
        EXPECT_EQ(s.cmdMinus.visible(), c.keysShownOnLast);
        EXPECT_EQ(s.cmdEqual.visible(), c.keysShownOnLast);
        // After topic 22, which can relabel its keys, + and - must show their own captions again.
        if (c.topics.front() == 22) {
            EXPECT_EQ(s.cmdPlus.caption(), "+");
            EXPECT_EQ(s.cmdMinus.caption(), "-");
        }
    }
}

// The sum of two five-digit numbers, typed whole, reaches past the place of
// the second box; that box is not used and must not cover the digits.
TEST(AnswerLayouts, NothingLiesOverTheLongFormulaOfTopics15And16)
{
    // Topics 15 and 16 are started as drills, not reviews. The whole typed formula must stay in
    // box 0, with box 1 hidden.
    for (int t : {15, 16}) {
        SCOPED_TRACE(t);
        ProblemHarness h(t);
        h.start();
        h.press(t == 15 ? "45678+12345=58023" : "45678-12345=33333");
        auto &s = h.screen();
        EXPECT_EQ(h.box(0), t == 15 ? "45678+12345=58023" : "45678-12345=33333");
        EXPECT_TRUE(s.lblkotae(0).visible());
        EXPECT_FALSE(s.lblkotae(1).visible());
    }
}

TEST(AnswerLayouts, TwoBoxUnitsAndTheirFlags)
{
    // twoBoxes also sets the expected active box (0 with two boxes, otherwise 1) and the
    // visibility of cmdChg and Imgkotae. large and small are the unit captions, and box1Left is
    // the expected left of box 1.
    struct Case
    {
        int topic;
        std::array<int, 5> values;
        bool twoBoxes;
        const char *large;
        const char *small;
        int box1Left;
    };
    const std::vector<Case> cases = {
        {6, {1, 0, 0, 0, 0}, true, "分", "秒", 6880},
        {6, {2, 0, 0, 0, 0}, false, "", "秒", 6640},
        {9, {1, 0, 0, 0, 0}, true, "Ｋｍ", "ｍ", 6880},
        {10, {0, 0, 0, 0, 1}, true, "Ｋｍ", "ｍ", 6880},
        {10, {1, 0, 0, 0, 0}, false, "", "ｍ", 6520},
        {23, {1, 0, 0, 0, 0}, true, "Ｋｇ", "ｇ", 6880},
        {24, {0, 0, 0, 0, 2}, false, "", "ｇ", 6640},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.topic);
        // Every case opens as a review under harness topic 35. The stored problem's topic and
        // values alone decide the units shown.
        ProblemHarness h(35);
        prepareMixedReview(h, {c.topic}, {{1, c.values}});
        h.open();
        auto &s = h.screen();
        EXPECT_EQ(s.activeBox(), c.twoBoxes ? 0 : 1);
        EXPECT_EQ(s.lbl_detail(0).caption(), c.large);
        EXPECT_EQ(s.lbl_detail(1).caption(), c.small);
        EXPECT_EQ(s.lblkotae(1).left(), c.box1Left);
        EXPECT_EQ(s.cmdChg.visible(), c.twoBoxes);
        EXPECT_EQ(s.Imgkotae.visible(), c.twoBoxes);
    }
}

TEST(AnswerLayouts, InstructionLines)
{
    struct Case
    {
        int topic;
        std::array<int, 5> values;
        const char *text;
        int left;
    };
    const std::vector<Case> cases = {
        {3, {}, "数字や÷、＝のボタンをおして、\r\n式を作りましょう", 4000},
        {9,
         {1, 0, 0, 0, 0},
         "矢印のボタンをおして、手のしるしの場所に、\r\n答えをじゅんばんに入れよう",
         3000},
        {9, {2, 0, 0, 0, 0}, "数字のボタンをえらんでおしてください", 4000},
        {14, {}, "＜　または　＞のボタンをえらんでおしてください", 2000},
        {16, {}, "数字や＋、－、＝のボタンをおして、\r\n式を作りましょう", 4000},
        {22, {}, "矢印のボタンをおして、\r\n手のしるしの場所に答えを入れよう", 4000},
        {31, {1, 1, 0, 0, 0}, "図形の名前のボタンを\r\nえらんでおしてください", 5280},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.topic);
        ProblemHarness h(1);
        // Topic 9 with first value 1 has two boxes and the arrow instruction at left 3000. With
        // value 2 it has the digit instruction at 4000, so the values pick the text as well as the
        // topic.
        prepareMixedReview(h, {c.topic}, {{1, c.values}});
        h.open();
        EXPECT_EQ(h.caption("frmMondai1", "lbl_msg"), c.text);
        EXPECT_EQ(h.control("frmMondai1", "lbl_msg").left(), c.left);
    }
}

} // namespace
