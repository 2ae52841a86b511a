/*
 * Tests of the answer pad on the problem screen, each building a ProblemHarness for one topic,
 * starting it and pressing keys by caption. Each test then reads back the answer boxes, the
 * screen's scratch-paper expression, the sounds played, and which controls are shown, usable or
 * focused. The cases cover when a typed formula forms a paper expression, per-topic length limits
 * and leading zeros, and two-box topics with their arrow and clear keys. They also cover keys
 * pressed before the start, and sign and triangle keys that replace earlier input.
 */
#include "problem_test.h"

#include <gtest/gtest.h>

using testsupport::ProblemHarness;

namespace {

TEST(AnswerPad, FormulasAndTheScratchPaperExpression)
{
    struct Case
    {
        int topic;
        std::string keys;
        std::string box0;
        bool formed;
        std::string op, first, second;
    };
    // Each case expects the typed keys echoed into box 0. When formed is true, the expression
    // splits into op, first and second, and the cmdCalc button shows. Otherwise all three stay
    // empty and cmdCalc is hidden.
    const std::vector<Case> cases = {
        {1, "12×3=", "12×3=", false, "", "", ""}, // topic 1 has no paper
        {32, "12×34=", "12×34=", true, "×", "12", "34"},
        {17, "36×4=", "36×4=", true, "×", "36", "4"},
        {26, "156÷4=", "156÷4=", true, "÷", "156", "4"},
        {15, "12+3-4=", "12+3-4=", false, "", "", ""}, // both signs
        {15, "12+=", "12+=", false, "", "", ""}, // no second number
        {15, "=12+3=", "=12+3=", false, "", "", ""}, // the first "=" is not the last character
        {15, "12+3==", "12+3==", false, "", "", ""},
        {15, "1234+567=", "1234+567=", true, "+", "1234", "567"},
        {16, "900-45=", "900-45=", true, "-", "900", "45"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys + " on topic " + std::to_string(c.topic));
        ProblemHarness h(c.topic);
        h.start();
        h.press(c.keys);
        EXPECT_EQ(h.box(0), c.box0);
        const auto &e = h.screen().paperExpression();
        EXPECT_EQ(e.op, c.op);
        EXPECT_EQ(e.first, c.first);
        EXPECT_EQ(e.second, c.second);
        EXPECT_EQ(h.isShown("frmMondai1", "cmdCalc"), c.formed);
    }
}

TEST(AnswerPad, KeySoundsAndFocusRule)
{
    ProblemHarness h(26);
    h.start();
    h.takeSounds();
    h.press("156÷4=");
    // Digits play their own numbered file, while the division and equals keys play their own named
    // files, in key order.
    EXPECT_EQ(
        h.takeSounds(),
        (std::vector<std::string> {"1.wav", "5.wav", "6.wav", "waru.wav", "4.wav", "wa.wav"}));
    // After the "=", both keys are usable and focus has moved to the next-problem key.
    EXPECT_TRUE(h.isUsable("frmMondai1", "cmdNextMondai"));
    EXPECT_TRUE(h.isUsable("frmMondai1", "cmdClear"));
    EXPECT_EQ(h.form("frmMondai1").activeControl(), &h.control("frmMondai1", "cmdNextMondai"));
}

TEST(AnswerPad, LengthLimitsLeadingZeroAndBoxes)
{
    {
        SCOPED_TRACE("topic 26 stops at 11 characters, its remainder box at 2");
        ProblemHarness h(26);
        h.start();
        h.press("1234567890123");
        EXPECT_EQ(h.box(0), "12345678901");
        // cmdChg switches input to box 1, whose own limit keeps two of the three digits.
        h.click("frmMondai1", "cmdChg");
        h.press("123");
        EXPECT_EQ(h.box(1), "12");
    }
    {
        SCOPED_TRACE("a leading zero is replaced, a zero after a digit is kept");
        ProblemHarness h(1);
        h.start();
        // A zero typed into an empty box is replaced by the next digit, so "07" shows as "7",
        // while "107" keeps its zero.
        h.press("07");
        EXPECT_EQ(h.box(0), "7");
        h.click("frmMondai1", "cmdClear");
        h.press("107");
        EXPECT_EQ(h.box(0), "107");
    }
    {
        SCOPED_TRACE("the seconds-only problem of topic 6 writes into box 1, up to 4 digits");
        ProblemHarness h(6);
        h.start();
        // This layout starts in box 1 and hides both the arrow key and the hand image.
        EXPECT_EQ(h.screen().activeBox(), 1);
        EXPECT_FALSE(h.isShown("frmMondai1", "cmdChg"));
        EXPECT_FALSE(h.isShown("frmMondai1", "Imgkotae"));
        EXPECT_EQ(h.control("frmMondai1", "lblkotae(1)").left(), 6640);
        h.press("123456");
        EXPECT_EQ(h.box(1), "1234");
        EXPECT_EQ(h.box(0), "");
    }
}

TEST(AnswerPad, TheClearKeyOfATwoBoxTopicEmptiesOnlyTheActiveBox)
{
    ProblemHarness h(7);
    h.start();
    h.press("3");
    h.click("frmMondai1", "cmdChg");
    h.press("15");
    // Box 1 is active, so only it empties. With it empty, the clear and next-problem keys become
    // unusable.
    h.click("frmMondai1", "cmdClear");
    EXPECT_EQ(h.box(0), "3");
    EXPECT_EQ(h.box(1), "");
    EXPECT_FALSE(h.isUsable("frmMondai1", "cmdClear"));
    EXPECT_FALSE(h.isUsable("frmMondai1", "cmdNextMondai"));
    // Other topics empty both boxes.
    ProblemHarness d(26);
    d.start();
    // The "3" after "=" goes to box 0, and the "3" after the arrow goes to box 1. Both are emptied
    // by one clear on topic 26.
    d.press("15÷4=3");
    d.click("frmMondai1", "cmdChg");
    d.press("3");
    d.click("frmMondai1", "cmdClear");
    EXPECT_EQ(d.box(0), "");
    EXPECT_EQ(d.box(1), "");
}

TEST(AnswerPad, TheArrowKeyMovesTheHandAndTheInput)
{
    ProblemHarness h(7);
    h.start();
    auto &screen = h.screen();
    // The hand image sits at 5400 over box 0 and moves to 6880 over box 1. The arrow key's picture
    // flips from right to left and back.
    EXPECT_EQ(screen.Imgkotae.left(), 5400);
    EXPECT_EQ(screen.cmdChg.picture(), screen.ImgRight.picture());
    h.click("frmMondai1", "cmdChg");
    EXPECT_EQ(screen.activeBox(), 1);
    EXPECT_EQ(screen.Imgkotae.left(), 6880);
    EXPECT_EQ(screen.cmdChg.picture(), screen.ImgLeft.picture());
    EXPECT_FALSE(h.isUsable("frmMondai1", "cmdClear")); // the box now active is empty
    h.click("frmMondai1", "cmdChg");
    EXPECT_EQ(screen.activeBox(), 0);
}

TEST(AnswerPad, KeysDoNothingBeforeTheStart)
{
    ProblemHarness h(22);
    h.open();
    // Before the start nothing of the pad is laid out; show the keys to try.
    auto &screen = h.screen();
    // Each key is made visible by hand and its click is expected to be accepted, yet the box, the
    // sign label and the sounds stay untouched.
    for (forms::Control *key : {static_cast<forms::Control *>(&screen.cmdNum(5)),
                                static_cast<forms::Control *>(&screen.cmdEqual),
                                static_cast<forms::Control *>(&screen.cmdPoint),
                                static_cast<forms::Control *>(&screen.cmdKigou1)}) {
        key->setVisible(true);
        EXPECT_TRUE(h.app().click(*key));
    }
    EXPECT_EQ(h.box(0), "");
    EXPECT_EQ(screen.Lbl.caption(), "");
    EXPECT_TRUE(h.takeSounds().empty());
    EXPECT_TRUE(h.isUsable("frmMondai1", "cmdNextMondai"));
    EXPECT_FALSE(h.isUsable("frmMondai1", "cmdClear"));
}

TEST(AnswerPad, SignAndTriangleKeysReplaceWhatWasThere)
{
    ProblemHarness h(14);
    h.start();
    // Pressing the second sign key after the first leaves only "<" in the label, and the last
    // sound is the generic one.
    h.click("frmMondai1", "cmdKigou1");
    h.click("frmMondai1", "cmdKigou2");
    EXPECT_EQ(h.screen().Lbl.caption(), "<");
    EXPECT_EQ(h.takeSounds().back(), "other.wav");
    ProblemHarness t(31);
    t.start();
    // Triangle keys are clicked by their quoted caption; the second choice overwrites the first in
    // box 0.
    t.click("frmMondai1", "\"二等辺三角形\"");
    t.click("frmMondai1", "\"直角三角形\"");
    EXPECT_EQ(t.box(0), "直角三角形");
}

} // namespace
