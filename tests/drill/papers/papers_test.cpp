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

// The ways a drill can end while a paper lies over the problem screen: the
// clock, which runs on behind the paper, and the screen's own buttons, run
// as their handlers since a person cannot reach the hidden screen.
enum class Door { TimeUp, Cancel, Debug };

struct DoorCase
{
    Door door;
    const char *name;
    const char *message;
    const char *next;
};

const DoorCase doors[] = {
    {Door::TimeUp, "time up", "時間です。\r\nさあ、点をつけましょう。", "frmSaiten1"},
    {Door::Cancel, "やめる", nullptr, "frmMenu"},
    {Door::Debug, "Debug", "もんだいは終わりました。\r\nさあ、さい点をしましょう。", "frmSaiten1"},
};

// A paper goes with its drill, however the drill ends: it closes before the
// next screen, asks nothing and copies nothing into the answer boxes.
TEST(ScratchPapers, ThePaperGoesWithTheDrill)
{
    for (const DoorCase &d : doors) {
        for (const PaperCase &p : papers) {
            SCOPED_TRACE(std::string(d.name) + " over " + p.paper);
            PaperHarness h(p.topic);
            h.state.drillTimeLimit = 1;
            h.state.settings.debugMode = 1;
            h.host().setAnswerAll(true);
            h.openPaper(p.keys);
            h.write(p.paper, "1");
            h.takeMessages();
            drill::FrmMondai1 &problem = h.screen();
            // The runtime keeps an unloaded screen until the outermost handler
            // returns; holding one open lets the test read the answer boxes
            // of the screen that has gone.
            h.app().dispatch([&] {
                switch (d.door) {
                case Door::TimeUp:
                    h.advanceBy(61000);
                    break;
                case Door::Cancel:
                    problem.cmdCancel.onClick();
                    break;
                case Door::Debug:
                    problem.cmdDebug.onClick();
                    break;
                }
                EXPECT_FALSE(problem.isLoaded());
                EXPECT_FALSE(h.formLoaded(p.paper));
                EXPECT_TRUE(h.formLoaded(d.next));
                EXPECT_EQ(problem.lblkotae(0).caption(), p.keys);
                EXPECT_EQ(problem.lblkotae(1).caption(), "");
            });
            EXPECT_FALSE(h.formLoaded(p.paper));
            EXPECT_FALSE(h.formLoaded("frmMondai1"));
            EXPECT_EQ(h.activeForm(), d.next);
            // Only the drill's own message: the paper asked nothing.
            const auto messages = h.takeMessages();
            if (d.message) {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text, d.message);
            } else {
                EXPECT_TRUE(messages.empty());
            }
            EXPECT_EQ(h.state.givenAnswer[1][1], "");
            EXPECT_EQ(h.state.givenAnswer[2][1], "");
        }
    }
}

// The paper is gone by the time grading shows, not only once the problem
// screen has unloaded after it.
TEST(ScratchPapers, GradingNeverShowsUnderAPaper)
{
    PaperHarness h(15);
    h.state.drillTimeLimit = 1;
    h.host().setAnswerAll(true);
    h.openPaper("12+3=");
    bool gradingSeen = false;
    bool paperWithGrading = false;
    h.host().onChanged = [&] {
        if (h.formVisible("frmSaiten1")) {
            gradingSeen = true;
            paperWithGrading = paperWithGrading || h.formVisible("frmCalc");
        }
    };
    h.advanceBy(61000);
    h.host().onChanged = nullptr;
    EXPECT_TRUE(gradingSeen);
    EXPECT_FALSE(paperWithGrading);
}

// While the drill runs, the paper copies as before, also with the clock
// close to the limit.
TEST(ScratchPapers, CopyingStillWorksWhileTheDrillRuns)
{
    for (const PaperCase &p : papers) {
        SCOPED_TRACE(p.paper);
        PaperHarness h(p.topic);
        h.state.drillTimeLimit = 1;
        h.openPaper(p.keys);
        h.advanceBy(50000);
        // Into the answer row: the multiplication paper starts on the first
        // partial product.
        if (std::string(p.paper) == "frmMultiple") {
            h.click(p.paper, "lblkotae(0)");
        }
        h.write(p.paper, "5");
        h.click(p.paper, "\"答えをコピー\"");
        EXPECT_FALSE(h.formLoaded(p.paper));
        EXPECT_EQ(h.activeForm(), "frmMondai1");
        EXPECT_EQ(h.box(0), std::string(p.keys) + "5");
        EXPECT_FALSE(h.isShown("frmMondai1", "cmdCalc"));
    }
}

} // namespace
