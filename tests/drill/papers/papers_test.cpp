#include "paper_test.h"

#include <gtest/gtest.h>

using testsupport::PaperHarness;

namespace {

struct PaperCase
{
    int topic;
    const char *keys;
    const char *paper;
};

const PaperCase papers[] = {
    {15, "1234+567=", "frmCalc"},
    {32, "12×34=", "frmMultiple"},
    {26, "156÷4=", "frmDivision"},
};

TEST(ScratchPapers, HelpOpensTopic341)
{
    for (const PaperCase &p : papers) {
        SCOPED_TRACE(p.paper);
        PaperHarness h(p.topic);
        h.openPaper(p.keys);
        h.click(p.paper, "\"？\"");
        ASSERT_FALSE(h.host().helps().empty());
        EXPECT_EQ(h.host().helps().back().topic, 341);
        EXPECT_EQ(h.host().helps().back().file, h.programDir().file("NUMARO3.HLP"));
    }
}

TEST(ScratchPapers, EachDigitKeyPlaysItsOwnSound)
{
    for (const PaperCase &p : papers) {
        SCOPED_TRACE(p.paper);
        PaperHarness h(p.topic);
        h.openPaper(p.keys);
        h.write(p.paper, "0123456789");
        EXPECT_EQ(h.takeSounds(),
                  (std::vector<std::string> {"0.wav", "1.wav", "2.wav", "3.wav", "4.wav", "5.wav",
                                             "6.wav", "7.wav", "8.wav", "9.wav"}));
        const auto &last = h.host().sounds().back();
        EXPECT_EQ(last.path, h.programDir().file("9.wav"));
        EXPECT_FALSE(last.fallback);
    }
}

// A number with more places than its row on the paper has cells is not
// offered: the paper would drop its highest places.
TEST(ScratchPapers, NumbersLongerThanTheirRowsAreNotOffered)
{
    struct Case
    {
        int topic;
        const char *keys;
        bool offered;
    };
    const Case cases[] = {
        {15, "12345+67890=", true}, {15, "123456+1=", false}, {16, "1-123456=", false},
        {18, "12345×6=", true},     {18, "123456×6=", false}, {32, "1234×12=", true},
        {33, "12345×12=", false},   {32, "12×12345=", false}, {27, "1234÷5=", true},
        {26, "12345÷6=", false},    {26, "156÷12=", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " on topic " + std::to_string(c.topic));
        PaperHarness h(c.topic);
        h.start();
        h.press(c.keys);
        EXPECT_EQ(h.box(0), c.keys);
        EXPECT_EQ(h.isShown("frmMondai1", "cmdCalc"), c.offered);
        EXPECT_EQ(h.screen().paperExpression().first.empty(), !c.offered);
    }
}

TEST(ScratchPapers, TheProblemScreenComesBackAsItWasLeft)
{
    for (const PaperCase &p : papers) {
        SCOPED_TRACE(p.paper);
        PaperHarness h(p.topic);
        h.start();
        h.press(p.keys);
        const std::string problemText = h.caption("frmMondai1", "lbl_setsumei");
        h.click("frmMondai1", "cmdCalc");
        h.click(p.paper, "cmdNum(1)");
        h.host().expectMessage(forms::MsgAnswer::Yes);
        h.click(p.paper, "\"やめる\"");
        EXPECT_EQ(h.activeForm(), "frmMondai1");
        EXPECT_EQ(h.box(0), p.keys);
        EXPECT_EQ(h.caption("frmMondai1", "lbl_setsumei"), problemText);
        EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), "1");
        EXPECT_TRUE(h.isShown("frmMondai1", "cmdCalc"));
        // Offered again, the paper opens afresh.
        h.click("frmMondai1", "cmdCalc");
        EXPECT_EQ(h.caption(p.paper, "lblkotae(0)"), "");
    }
}

// The drill's clock runs on behind the paper; when the time is up the
// problem screen goes to grading, and the paper then only closes.
TEST(ScratchPapers, TimeRunningOutBehindThePaper)
{
    PaperHarness h(15);
    h.state.drillTimeLimit = 1;
    h.host().setAnswerAll(true);
    h.openPaper("12+3=");
    h.advanceBy(61000);
    EXPECT_FALSE(h.formLoaded("frmMondai1"));
    h.write("frmCalc", "5");
    h.click("frmCalc", "\"答えをコピー\"");
    EXPECT_FALSE(h.formLoaded("frmCalc"));
}

} // namespace
