// The keyboard on the pad screens: every key press does exactly what a click
// on its on-screen key does, and nothing where that key is hidden or
// disabled. Two harnesses run the same drill (same seed, same clock): one is
// clicked, the other gets the keys, and after every step both must show the
// same screens, sounds and messages.

#include "problem_test.h"

#include "forms/automation.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using forms::Key;
using testsupport::ProblemHarness;

namespace {

// Keeps only the text after the last '/'. With no '/', find_last_of gives npos, npos + 1 wraps to
// 0, and the whole path is kept. Snapshots therefore compare picture file names only.
std::string fileName(const std::string &path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// All a child could see, over every loaded form, and where the focus is.
std::string snapshot(ProblemHarness &h)
{
    // Writes one bracketed line per loaded form: its name, shown or hidden, and its active control
    // ('-' when none). Then it writes one line per control: name, caption, visible and enabled as
    // 1/0 digits, left,top, picture file name, and 1 when the back style is opaque. Two harnesses
    // in the same state must give identical strings.
    std::ostringstream out;
    for (forms::Form *f : h.app().forms()) {
        out << "[" << f->name() << (f->visible() ? " shown" : " hidden") << " active "
            << (f->activeControl() ? f->activeControl()->displayName() : "-") << "]\n";
        for (const auto &c : f->controls()) {
            out << c->displayName() << " '" << c->caption() << "' " << c->visible() << c->enabled()
                << " " << c->left() << "," << c->top() << " " << fileName(c->picture().path) << " "
                << (c->backStyle() == forms::BackStyle::Opaque) << "\n";
        }
    }
    return out.str();
}

// Drains the harness's pending messages and keeps only their text. Because taking empties the
// queue, each call sees only messages raised since the previous one.
std::vector<std::string> messages(ProblemHarness &h)
{
    std::vector<std::string> texts;
    for (const auto &m : h.takeMessages()) {
        texts.push_back(m.text);
    }
    return texts;
}

// A key, the on-screen key a click on which it must equal (nullptr: none),
// and whether that key is there to be pressed (shown and enabled).
struct Press
{
    // The key sent to the keyed harness.
    Key key;
    // nullptr means the clicked harness does nothing for this step, so the key must leave the
    // keyed harness unchanged too.
    const char *onScreen;
    // Expected result of both isUsable and tryClick on the clicked harness. With false the click
    // is refused, so the key must have no effect either.
    bool there = true;
};

// One scenario: the trace label, the topic both harnesses are built with, the screen whose
// cmdNextMondai starts the drill when prepare is empty, and the presses, stepped in order.
struct Case
{
    const char *what;
    int topic;
    const char *screen;
    // Makes the drill ready on both harnesses (clicks only); default: start.
    std::function<void(ProblemHarness &)> prepare;
    std::vector<Press> presses;
};

// Starts the drill and goes on, answering "1", until the problem shown
// satisfies the condition.
std::function<void(ProblemHarness &)> startUntil(const char *screen,
                                                 std::function<bool(ProblemHarness &)> ready)
{
    // The readiness check runs before each extra answer. At most nine further problems are
    // answered "1" and skipped, so up to ten problems are looked at in all. Both harnesses get the
    // same clicks on the same seed, so they land on the same problem.
    return [screen, ready](ProblemHarness &h) {
        h.click(screen, "cmdNextMondai");
        for (int n = 1; n < 10 && !ready(h); ++n) {
            h.click(screen, "cmdNum(1)");
            h.click(screen, "cmdNextMondai");
        }
        ASSERT_TRUE(ready(h)) << "no such problem in the drill";
    };
}

bool shown(ProblemHarness &h, const char *screen, const char *control)
{
    return h.isShown(screen, control);
}

// Both harnesses are built with the same topic and brought to the same point before any
// comparison.
void runCase(const Case &c)
{
    SCOPED_TRACE(c.what);
    ProblemHarness clicked(c.topic);
    ProblemHarness keyed(c.topic);
    for (ProblemHarness *h : {&clicked, &keyed}) {
        // Every message box on both sides is answered No, so a prompt raised by a click and the
        // same prompt raised by a key take the same branch.
        h->host().setAnswerAll(true, forms::MsgAnswer::No);
        h->open();
        // A non-empty prepare replaces the start click. The first case passes a lambda that does
        // nothing, which keeps the drill unstarted.
        if (c.prepare) {
            c.prepare(*h);
        } else {
            h->click(c.screen, "cmdNextMondai");
        }
        // Sounds and messages from opening and preparing are dropped, so each step compares only
        // what that step produced.
        h->takeSounds();
        h->takeMessages();
    }
    // The steps are only meaningful if both sides start from identical screens, so a mismatch here
    // ends the case.
    ASSERT_EQ(snapshot(clicked), snapshot(keyed));
    for (const Press &p : c.presses) {
        SCOPED_TRACE(testing::Message() << "key " << forms::AutomationChannel::keyName(p.key)
                                        << " as " << (p.onScreen ? p.onScreen : "nothing"));
        // The form is read from the clicked side before either action. Both harnesses then act on
        // the same form even when the click closes or switches forms.
        const std::string form = clicked.activeForm();
        if (p.onScreen) {
            // Usability and the click's outcome must both agree with 'there'; a hidden or disabled
            // key is neither usable nor clickable.
            EXPECT_EQ(clicked.isUsable(form, p.onScreen), p.there);
            EXPECT_EQ(clicked.tryClick(form, p.onScreen), p.there);
        }
        // After the key, screens, sounds and messages of the two harnesses must match step by
        // step.
        keyed.key(form, p.key);
        EXPECT_EQ(snapshot(keyed), snapshot(clicked));
        EXPECT_EQ(keyed.takeSounds(), clicked.takeSounds());
        EXPECT_EQ(messages(keyed), messages(clicked));
    }
}

constexpr const char *mondai1 = "frmMondai1";
constexpr const char *mondai2 = "frmMondai2";

// d must be 0 to 9, the index into names; each digit key pairs with the cmdNum button of the same
// index.
Press digit(int d, bool there = true)
{
    static const char *const names[]
        = {"cmdNum(0)", "cmdNum(1)", "cmdNum(2)", "cmdNum(3)", "cmdNum(4)",
           "cmdNum(5)", "cmdNum(6)", "cmdNum(7)", "cmdNum(8)", "cmdNum(9)"};
    return {forms::digitKey(d), names[d], there};
}

TEST(Keyboard, KeysPressTheirOnScreenKeys)
{
    // false entries are keys whose on-screen button exists but is hidden or disabled at that step.
    // nullptr entries are keys with no button on that screen. The same key can map to different
    // buttons per topic, for example Multiply to cmdMinus in topic 1 and Divide to cmdMinus in
    // topic 3.
    const std::vector<Case> cases = {
        {"before the start only Enter, on はじめ",
         1,
         mondai1,
         [](ProblemHarness &) {},
         {digit(5, false), {Key::Backspace, "cmdClear", false}, {Key::Enter, "cmdNextMondai"}}},
        {"a formula topic: digits, * as ×, =, the clear and next buttons",
         1,
         mondai1,
         {},
         {digit(1),
          digit(2),
          {Key::Multiply, "cmdMinus"},
          digit(3),
          {Key::Equals, "cmdEqual"},
          {Key::Plus, "cmdPlus", false},
          {Key::Divide, nullptr},
          {Key::Minus, nullptr},
          {Key::Point, "cmdPoint", false},
          {Key::Tab, "cmdChg", false},
          {Key::Left, "cmdChg", false},
          {Key::Up, nullptr},
          {Key::Greater, "cmdKigou1", false},
          {Key::Backspace, "cmdClear"},
          {Key::Delete, "cmdClear", false},
          {Key::Enter, "cmdNextMondai", false},
          digit(7),
          {Key::Enter, "cmdNextMondai"}}},
        {"a division formula with its remainder box: / as ÷, Tab to the remainder",
         3,
         mondai1,
         {},
         {digit(8),
          digit(4),
          {Key::Divide, "cmdMinus"},
          {Key::Multiply, nullptr},
          digit(4),
          {Key::Equals, "cmdEqual"},
          digit(2),
          {Key::Tab, "cmdChg"},
          digit(1),
          {Key::BackTab, "cmdChg"},
          {Key::Right, "cmdChg"},
          {Key::Delete, "cmdClear"}}},
        {"a two-box unit topic: the arrows and Tab move between kg and g",
         23,
         mondai1,
         startUntil(mondai1, [](ProblemHarness &h) { return shown(h, mondai1, "cmdChg"); }),
         {digit(2),
          {Key::Right, "cmdChg"},
          digit(3),
          digit(0),
          {Key::Left, "cmdChg"},
          {Key::Backspace, "cmdClear"},
          digit(1),
          {Key::Tab, "cmdChg"},
          {Key::Equals, "cmdEqual", false},
          {Key::Enter, "cmdNextMondai"}}},
        {"topic 14: > and <, and no digits",
         14,
         mondai1,
         {},
         {{Key::Greater, "cmdKigou1"},
          {Key::Less, "cmdKigou2"},
          digit(3, false),
          {Key::Backspace, "cmdClear", false},
          {Key::Enter, "cmdNextMondai"},
          {Key::Less, "cmdKigou2"}}},
        {"topic 22 with + and -: the box sign on the point key",
         22,
         mondai1,
         startUntil(mondai1,
                    [](ProblemHarness &h) { return h.caption(mondai1, "cmdPlus") == "+"; }),
         {{Key::Point, "cmdPoint"},
          {Key::Plus, "cmdPlus"},
          {Key::Multiply, nullptr},
          {Key::Divide, nullptr},
          digit(7),
          {Key::Minus, "cmdMinus"},
          {Key::Equals, "cmdEqual"},
          {Key::Tab, "cmdChg"},
          digit(7)}},
        {"topic 22 with ÷ and ×: the relabelled keys follow their captions",
         22,
         mondai1,
         startUntil(mondai1,
                    [](ProblemHarness &h) { return h.caption(mondai1, "cmdPlus") == "÷"; }),
         {digit(5),
          {Key::Divide, "cmdPlus"},
          {Key::Multiply, "cmdMinus"},
          {Key::Plus, nullptr},
          {Key::Minus, nullptr},
          {Key::Point, "cmdPoint"},
          {Key::Equals, "cmdEqual"},
          {Key::Right, "cmdChg"},
          digit(4)}},
        {"topic 28: the decimal point",
         28,
         mondai1,
         {},
         {digit(3),
          {Key::Point, "cmdPoint"},
          digit(5),
          {Key::Plus, "cmdPlus", false},
          {Key::Tab, "cmdChg", false},
          {Key::Backspace, "cmdClear"},
          digit(0),
          {Key::Enter, "cmdNextMondai"}}},
        {"the fraction screen, a formula: cells filled left to right, the side arrows",
         20,
         mondai2,
         [](ProblemHarness &h) { h.click(mondai2, "cmdNextMondai"); },
         {digit(1),
          digit(5),
          {Key::Plus, "cmdPlus"},
          {Key::Left, "cmdLeft"},
          {Key::Minus, "cmdMinus"},
          {Key::Right, "cmdRight"},
          {Key::Tab, "cmdRight"},
          {Key::BackTab, "cmdLeft"},
          {Key::Up, "cmdChg", false},
          {Key::Point, nullptr},
          {Key::Equals, "cmdEqual"},
          {Key::Delete, "cmdClear"},
          digit(2),
          {Key::Enter, "cmdNextMondai"}}},
        {"the fraction screen, a fraction: any arrow switches the two cells",
         19,
         mondai2,
         [](ProblemHarness &h) { h.click(mondai2, "cmdNextMondai"); },
         {digit(3),
          {Key::Up, "cmdChg"},
          {Key::Down, "cmdChg"},
          {Key::Left, "cmdChg"},
          {Key::Tab, "cmdChg"},
          digit(4),
          {Key::Plus, "cmdPlus", false},
          {Key::Backspace, "cmdClear"}}},
        {"a scratch paper: digits, the hands by the arrows, 消す, Esc asks, Enter copies",
         15,
         mondai1,
         [](ProblemHarness &h) {
             // The formula is typed the same way on both harnesses, then cmdCalc opens the scratch
             // paper the presses act on.
             h.click(mondai1, "cmdNextMondai");
             h.press("1234+567=");
             h.click(mondai1, "cmdCalc");
         },
         {digit(1),
          {Key::Left, "cmdForward"},
          digit(8),
          {Key::Right, "cmdBack"},
          {Key::Up, nullptr},
          {Key::Tab, nullptr},
          {Key::Plus, nullptr},
          {Key::Backspace, "cmdClear"},
          digit(1),
          {Key::Escape, "cmdCancel"},
          {Key::Delete, "cmdClear"},
          digit(9),
          {Key::Enter, "cmdCopy"},
          {Key::Enter, "cmdNextMondai"}}},
    };
    // Each case builds fresh harnesses, so no state leaks from one case to the next.
    for (const Case &c : cases) {
        runCase(c);
    }
}

// The multiplication paper of topic 32 is opened from a typed formula. Up and Down must equal
// cmdUp and cmdDown there, while Left still equals cmdForward.
TEST(Keyboard, TheMultiplicationPaperMovesItsCursorByRowWithUpAndDown)
{
    runCase({"the multiplication paper",
             32,
             mondai1,
             [](ProblemHarness &h) {
                 h.click(mondai1, "cmdNextMondai");
                 h.press("12×34=");
                 h.click(mondai1, "cmdCalc");
             },
             {digit(8),
              {Key::Up, "cmdUp"},
              {Key::Down, "cmdDown"},
              {Key::Left, "cmdForward"},
              digit(4),
              {Key::Escape, "cmdCancel"}}});
}

TEST(Keyboard, InTheReviewEnterChecksTheAnswerAndEscapeAsksBeforeLeaving)
{
    // A passed exam with one wrong answer: its review, left early, loses
    // the record, and the cancel button asks first.
    ProblemHarness h(1, drill::DrillMode::Exam);
    // Message boxes get the harness's default answer while the exam is taken and the review is
    // entered.
    h.host().setAnswerAll(true);
    h.start();
    // Ten problems are answered by key. Problem 4 gets "1" instead of its stored correct answer,
    // which makes it the one wrong answer. The answers are read from correctAnswer[1][n].
    for (int n = 1; n <= 10; ++n) {
        const std::string right = h.state.correctAnswer[1][static_cast<std::size_t>(n)];
        h.press(n == 4 ? "1" : right);
        h.key("frmMondai1", Key::Enter);
    }
    ASSERT_TRUE(h.formVisible("frmSaiten1"));
    // Enter on the results form leads into the review, and the problem screen shows only after
    // 20000 of the harness clock.
    h.key("frmSaiten1", Key::Enter);
    h.advanceBy(20000);
    ASSERT_TRUE(h.formVisible("frmMondai1"));
    ASSERT_TRUE(h.state.reviewMode);
    // Earlier messages and sounds are drained so the checks below see only the review's own.
    h.takeMessages();
    h.takeSounds();

    // A further wrong answer to the review problem must bring the retry message, not end the
    // review.
    h.press("2");
    h.key("frmMondai1", Key::Enter);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "まちがいです。\r\nもう一度やりなおしてください。"));

    // Answering No to the warning that the record will be lost must keep the review screen open.
    h.host().setAnswerAll(true, forms::MsgAnswer::No);
    h.key("frmMondai1", Key::Escape);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "せいせきはきろくされません。\r\nいいですか？"));
    EXPECT_TRUE(h.formVisible("frmMondai1"));

    h.host().setAnswerAll(true);
    // The stored correct answer for problem 4 finishes the review. The last sound must be
    // maru.wav, and the problem form is unloaded.
    h.press(h.state.correctAnswer[1][4]);
    h.key("frmMondai1", Key::Enter);
    const auto sounds = h.takeSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "maru.wav");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "ふくしゅうは終わりです。"));
    EXPECT_FALSE(h.formLoaded("frmMondai1"));
}

} // namespace
