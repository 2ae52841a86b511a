// Review drills of the topics that mix the time, length, weight, large-number,
// decimal and figure problems: a whole drill made by the generators, some
// problems answered wrongly, grading, and the review that brings each of them
// back as it was.

#include "problem_test.h"

#include "drill/generators/topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

using testsupport::ProblemHarness;

namespace {

std::vector<long> asciiNumbers(const std::string &text)
{
    std::vector<long> numbers;
    std::string digits;
    for (char c : text + " ") {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (!digits.empty()) {
            numbers.push_back(std::stol(digits));
            digits.clear();
        }
    }
    return numbers;
}

int value(ProblemHarness &h, int j, int n)
{
    return h.state.problemValue[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)];
}

bool twoBoxUnits(int t)
{
    return t == 6 || t == 9 || t == 10 || t == 23 || t == 24;
}

// Types the answer to problem n on the pad as a child would: its expected
// answer when right, otherwise a wrong one.
void answer(ProblemHarness &h, int n, bool right)
{
    const auto i = static_cast<std::size_t>(n);
    const int t = h.state.problemTopic[i];
    const std::string c1 = h.state.correctAnswer[1][i];
    const std::string c2 = h.state.correctAnswer[2][i];
    auto &s = h.screen();
    if (t == 14) {
        const bool greater = c1.find(" > ") != std::string::npos;
        h.click("frmMondai1", greater == right ? "cmdKigou1" : "cmdKigou2");
        return;
    }
    if (t == 31) {
        for (int k = 0; k < 4; ++k) {
            if ((s.cmdZukei(k).caption() == c1) == right) {
                h.click("frmMondai1", "cmdZukei(" + std::to_string(k) + ")");
                return;
            }
        }
        ADD_FAILURE() << "no triangle button for " << c1;
        return;
    }
    if (!right) {
        h.press("0");
        return;
    }
    if (twoBoxUnits(t) || t == 7) {
        const auto numbers = asciiNumbers(c1);
        if (numbers.size() == 2) {
            ASSERT_EQ(s.activeBox(), 0);
            h.press(std::to_string(numbers[0]));
            h.click("frmMondai1", "cmdChg");
            h.press(std::to_string(numbers[1]));
        } else {
            ASSERT_EQ(numbers.size(), 1u) << c1;
            ASSERT_EQ(s.activeBox(), 1);
            h.press(std::to_string(numbers[0]));
        }
        return;
    }
    if (t == 8 || t == 28) {
        // The number; its unit stands beside the box.
        h.press(c1.substr(0, c1.find_first_not_of("0123456789.")));
        return;
    }
    if (t == 22) {
        // The formula with the box key, then the number in the box.
        const std::string box = "□";
        for (std::size_t k = 0; k < c1.size();) {
            if (c1.compare(k, box.size(), box) == 0) {
                h.click("frmMondai1", "cmdPoint");
                k += box.size();
                continue;
            }
            const std::size_t len = static_cast<unsigned char>(c1[k]) < 0x80 ? 1 : 2;
            h.press(c1.substr(k, len));
            k += len;
        }
        h.click("frmMondai1", "cmdChg");
        h.press(c2);
        return;
    }
    h.press(c1);
}

// The answer area of problem n is that of its own topic, completed with its
// own stored numbers.
void expectOwnLayout(ProblemHarness &h, int n)
{
    auto &s = h.screen();
    const int t = h.state.problemTopic[static_cast<std::size_t>(n)];
    SCOPED_TRACE(testing::Message() << "problem " << n << ", topic " << t);
    EXPECT_EQ(s.cmdNum(0).visible(), t != 14 && t != 31);
    if (twoBoxUnits(t)) {
        const int flag = value(h, t == 10 || t == 24 ? 5 : 1, n);
        EXPECT_EQ(s.activeBox(), flag == 1 ? 0 : 1);
        EXPECT_EQ(s.cmdChg.visible(), flag == 1);
        const char *large = t == 6 ? "分" : t == 9 || t == 10 ? "Ｋｍ" : "Ｋｇ";
        EXPECT_EQ(s.lbl_detail(0).caption(), flag == 1 ? large : "");
        return;
    }
    switch (t) {
    case 7:
        EXPECT_EQ(s.lbl_detail(0).caption(), "時");
        EXPECT_EQ(s.lbl_detail(1).caption(), "分");
        EXPECT_TRUE(s.cmdChg.visible());
        break;
    case 8:
        EXPECT_EQ(s.lbl_detail(0).caption(), "分");
        EXPECT_FALSE(s.cmdChg.visible());
        break;
    case 11: {
        const int step[] = {0, 5, 10, 50, 100};
        EXPECT_EQ(s.lbl_scale(3).caption(), std::to_string(15 * step[value(h, 1, n)]));
        EXPECT_EQ(s.Shape_Front.width(), value(h, 2, n) * 361);
        EXPECT_TRUE(s.Shape_Front.visible());
        break;
    }
    case 12:
        EXPECT_EQ(s.lbl_detail(0).caption(), "ｃｍ");
        break;
    case 13:
        EXPECT_EQ(s.lblkotae(0).left(), 5240);
        break;
    case 14:
        EXPECT_EQ(s.lbl_detail(0).caption(), std::to_string(value(h, 1, n)));
        EXPECT_EQ(s.lbl_detail(1).caption(), std::to_string(value(h, 2, n)));
        EXPECT_TRUE(s.Lbl.visible());
        break;
    case 15:
    case 16:
    case 29:
    case 30:
        EXPECT_TRUE(s.lbl_Shiki.visible());
        EXPECT_TRUE(s.cmdPlus.visible());
        EXPECT_EQ(s.cmdPoint.visible(), t >= 29);
        break;
    case 22:
        EXPECT_EQ(s.cmdPoint.caption(), "□");
        EXPECT_EQ(s.cmdPlus.caption(), value(h, 1, n) >= 3 ? "÷" : "+");
        EXPECT_EQ(s.cmdMinus.caption(), value(h, 1, n) >= 3 ? "×" : "-");
        EXPECT_TRUE(s.lbl_Shikaku.visible());
        break;
    case 28: {
        const char *units[] = {"", "ｃｍ", "リットル", "ｋｍ"};
        EXPECT_EQ(s.lbl_detail(0).caption(), units[value(h, 1, n)]);
        break;
    }
    case 31: {
        const forms::Color colours[]
            = {forms::colors::black, forms::Color::rgb(0, 255, 0), forms::Color::rgb(0, 255, 255),
               forms::Color::rgb(255, 255, 0), forms::Color::rgb(255, 255, 255)};
        EXPECT_EQ(s.Line1(0).borderColor(), colours[value(h, 2, n)]);
        EXPECT_TRUE(s.Line1(2).visible());
        EXPECT_TRUE(s.cmdZukei.exists(3));
        break;
    }
    default:
        ADD_FAILURE() << "not a member of these reviews";
    }
}

// Whether the "+", "-" and "=" keys are shown after a problem of topic t has
// been laid out, following the one before: the layouts of topics 12 and 13
// leave them as the previous problem left them.
bool keysAfter(int t, bool before)
{
    switch (t) {
    case 12:
    case 13:
        return before;
    case 15:
    case 16:
    case 22:
    case 29:
    case 30:
        return true;
    default:
        return false;
    }
}

struct Problem
{
    int topic;
    std::string text;
    std::string summary;
    std::string answer1;
    std::string answer2;
    std::array<int, 5> values;
};

Problem stored(ProblemHarness &h, int n)
{
    const auto i = static_cast<std::size_t>(n);
    Problem p {h.state.problemTopic[i],     h.state.problemText[i],      h.state.problemSummary[i],
               h.state.correctAnswer[1][i], h.state.correctAnswer[2][i], {}};
    for (int j = 1; j <= 5; ++j) {
        p.values[static_cast<std::size_t>(j - 1)] = value(h, j, n);
    }
    return p;
}

bool operator==(const Problem &a, const Problem &b)
{
    return a.topic == b.topic && a.text == b.text && a.summary == b.summary
        && a.answer1 == b.answer1 && a.answer2 == b.answer2 && a.values == b.values;
}

// Pairs of consecutive review problems whose carried-over keys matter.
struct Carry
{
    int before;
    int after;
    bool operator<(const Carry &o) const
    {
        return std::tie(before, after) < std::tie(o.before, o.after);
    }
};

// One drill of a review topic, started `session` seconds into the day (the
// random source is seeded from the clock), in which problems 2 and 7 are
// answered right and the rest wrongly; then grading, and the review of the
// eight wrong problems, each first answered wrongly once more and then right.
// Returns the pairs of consecutive review problems' topics.
std::set<Carry> reviewDrill(int review, int session)
{
    std::set<Carry> pairs;
    ProblemHarness h(review);
    h.host().setAnswerAll(true);
    h.advanceBy(session * 1000);
    h.start();
    std::array<Problem, 11> made {};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << "problem " << n);
        const int t = h.state.problemTopic[static_cast<std::size_t>(n)];
        const auto members = drill::reviewMembers(review);
        EXPECT_NE(std::find(members.begin(), members.end(), t), members.end());
        EXPECT_EQ(h.caption("frmMondai1", "lbl_setsumei"),
                  h.state.problemText[static_cast<std::size_t>(n)]);
        expectOwnLayout(h, n);
        made[static_cast<std::size_t>(n)] = stored(h, n);
        answer(h, n, n == 2 || n == 7);
        h.click("frmMondai1", "cmdNextMondai");
    }
    EXPECT_TRUE(h.formVisible("frmSaiten1"));
    h.click("frmSaiten1", "cmdSaiten");
    h.advanceBy(12000);
    EXPECT_EQ(h.state.rightCount, 2);
    EXPECT_TRUE(h.state.reviewMode);
    if (!h.formVisible("frmMondai1")) {
        ADD_FAILURE() << "the review did not open";
        return pairs;
    }
    const auto lastDraw = h.state.lastDraw;
    bool keys = false; // the screen starts from its design
    int previousTopic = 0;
    for (int n : {1, 3, 4, 5, 6, 8, 9, 10}) {
        SCOPED_TRACE(testing::Message() << "review of problem " << n);
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), std::to_string(n));
        EXPECT_TRUE(stored(h, n) == made[i]) << "the problem was made again";
        EXPECT_EQ(h.caption("frmMondai1", "lbl_setsumei"), made[i].text);
        expectOwnLayout(h, n);
        const int t = made[i].topic;
        keys = keysAfter(t, keys);
        auto &s = h.screen();
        EXPECT_EQ(s.cmdPlus.visible(), keys);
        EXPECT_EQ(s.cmdMinus.visible(), keys);
        EXPECT_EQ(s.cmdEqual.visible(), keys);
        if (keys && t != 22) {
            EXPECT_EQ(s.cmdPlus.caption(), "+");
            EXPECT_EQ(s.cmdMinus.caption(), "-");
        }
        if (previousTopic != 0) {
            pairs.insert({previousTopic, t});
        }
        previousTopic = t;

        answer(h, n, false);
        h.takeMessages();
        h.click("frmMondai1", "cmdAwase");
        const auto messages = h.takeMessages();
        EXPECT_EQ(messages.size(), 1u);
        if (messages.empty()) {
            return pairs;
        }
        EXPECT_EQ(messages[0].text, "まちがいです。\r\nもう一度やりなおしてください。");
        EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), std::to_string(n));
        expectOwnLayout(h, n);
        answer(h, n, true);
        h.click("frmMondai1", "cmdAwase");
    }
    EXPECT_TRUE(h.formVisible("frmMenu"));
    EXPECT_EQ(h.state.lastDraw, lastDraw) << "the review drew numbers";
    return pairs;
}

TEST(Review, MixedTopicsComeBackAsTheyWereWithTheKeysCarriedOver)
{
    struct Case
    {
        int review;
        // Consecutive review problems to meet in the sessions: a layout that
        // keeps the keys right after one that shows them, and one that hides
        // them.
        std::vector<Carry> wanted;
    };
    const std::vector<Case> cases = {
        {35, {}},
        {36, {{15, 13}, {16, 13}, {14, 13}}},
        {38, {{29, 28}, {30, 28}}},
        {40, {{22, 12}, {11, 12}, {31, 12}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "review topic " << c.review);
        std::set<Carry> met;
        for (int session = 0; session < 12; ++session) {
            SCOPED_TRACE(testing::Message() << "session " << session);
            const auto pairs = reviewDrill(c.review, session);
            met.insert(pairs.begin(), pairs.end());
            if (testing::Test::HasFailure()) {
                return;
            }
            if (session >= 1 && std::all_of(c.wanted.begin(), c.wanted.end(), [&](const Carry &w) {
                    return met.count(w) == 1;
                })) {
                break;
            }
        }
        for (const Carry &w : c.wanted) {
            EXPECT_EQ(met.count(w), 1u) << "never met topic " << w.after << " after " << w.before;
        }
    }
}

} // namespace
