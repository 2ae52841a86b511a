// Every screen of the drill program closed by the close box or by the
// desktop (which can close a window that has no close box): the program
// goes on with a screen shown, or ends through the menu's end, which saves
// the player file. Nothing else may end it.

#include "paper_test.h"

#include "drill/prints/worksheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testsupport::PaperHarness;

namespace {

// The program is still there for the child, or it ended the one proper way.
::testing::AssertionResult runningOrEndedSaving(PaperHarness &h)
{
    if (h.app().hasEnded() || h.host().quitCalled()) {
        if (!h.app().hasEnded() || !h.host().quitCalled()) {
            return ::testing::AssertionFailure() << "the runtime and the window system disagree "
                                                    "on whether the program has ended";
        }
        if (!h.programDir().exists("Player3.dat")) {
            return ::testing::AssertionFailure() << "the program ended without saving the players";
        }
        return ::testing::AssertionSuccess();
    }
    if (h.activeForm().empty()) {
        return ::testing::AssertionFailure() << "the program runs on with no screen shown";
    }
    return ::testing::AssertionSuccess();
}

struct Case
{
    const char *name;
    int topic; // of the drill the screen belongs to
    std::function<void(PaperHarness &)> open;
    const char *screen; // the one closed
    const char *next; // shown after the close; "" when the program has ended
};

void exam(PaperHarness &h, int mapVisit, int progress)
{
    h.state.drillMode = drill::DrillMode::Exam;
    h.state.mapVisit = mapVisit;
    h.state.players[1].Progress = static_cast<std::int16_t>(progress);
}

const Case cases[] = {
    {"menu", 1, [](PaperHarness &h) { h.screens.showMenu(); }, "frmMenu", ""},
    {"player selection", 1, [](PaperHarness &h) { h.screens.showPlayerSelect(); }, "frmSelect",
     "frmMenu"},
    {"practice chooser", 1, [](PaperHarness &h) { h.screens.showChooser(); }, "frmChooser",
     "frmMenu"},
    {"map before an exam, walking", 1,
     [](PaperHarness &h) {
         exam(h, 1, 0);
         h.screens.showMap();
     },
     "frmMap", "frmMap"},
    {"map before an exam, its button starting it", 1,
     [](PaperHarness &h) {
         exam(h, 1, 0);
         h.screens.showMap();
         h.advanceBy(1500);
         ASSERT_TRUE(h.isUsable("frmMap", "\"スタート\""));
     },
     "frmMap", "frmMap"},
    {"map after a pass, walking", 1,
     [](PaperHarness &h) {
         exam(h, 2, 5);
         h.screens.showMap();
     },
     "frmMap", "frmMap"},
    {"map after a pass, its button leading back", 1,
     [](PaperHarness &h) {
         exam(h, 2, 5);
         h.screens.showMap();
         h.advanceBy(1500);
         ASSERT_TRUE(h.isUsable("frmMap", "\"もどる\""));
     },
     "frmMap", "frmMenu"},
    {"settings", 1, [](PaperHarness &h) { h.screens.showSettings(); }, "frmSettings", "frmMenu"},
    {"prints of the settings", 1,
     [](PaperHarness &h) {
         drill::PrintOffers offers;
         offers.saveWorksheet = [](const drill::WorksheetRequest &) { return std::string(); };
         h.screens.setPrintOffers(offers);
         h.screens.showSettings();
         h.click("frmSettings", "cmdPrints");
     },
     "frmPrint", "frmSettings"},
    {"problem screen", 1, [](PaperHarness &h) { h.start(); }, "frmMondai1", "frmMenu"},
    {"fraction screen", 19,
     [](PaperHarness &h) {
         h.open();
         h.click("frmMondai2", "cmdNextMondai");
     },
     "frmMondai2", "frmMenu"},
    {"addition paper", 15, [](PaperHarness &h) { h.openPaper("1234+567="); }, "frmCalc",
     "frmMondai1"},
    {"multiplication paper", 32, [](PaperHarness &h) { h.openPaper("12×34="); }, "frmMultiple",
     "frmMondai1"},
    {"division paper", 26, [](PaperHarness &h) { h.openPaper("156÷4="); }, "frmDivision",
     "frmMondai1"},
    {"grading", 1,
     [](PaperHarness &h) {
         h.state.answeredCount = 10;
         h.screens.showGrading();
     },
     "frmSaiten1", "frmSaiten1"},
    {"everyone's scores", 1, [](PaperHarness &h) { h.screens.showScores(); }, "frmSeiseki1",
     "frmMenu"},
    {"one player's history", 1, [](PaperHarness &h) { h.screens.showHistory(); }, "frmSeiseki2",
     "frmSeiseki1"},
    {"chart", 1, [](PaperHarness &h) { h.screens.showGraph(); }, "frmGraph", "frmSeiseki2"},
    {"finale", 1, [](PaperHarness &h) { h.screens.showFinale(); }, "frmFinale", "frmFinale"},
};

TEST(CloseRequests, EveryScreenGoesBackOrStaysAndOnlyTheMenuEndsSavingThePlayers)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaperHarness h(c.topic);
        for (int k = 1; k <= 40; ++k) {
            h.state.topicOrder[static_cast<std::size_t>(k)].Topic = static_cast<std::int16_t>(k);
        }
        // Questions are answered yes: the close goes through with them.
        h.host().setAnswerAll(true, forms::MsgAnswer::Yes);
        c.open(h);
        ASSERT_EQ(h.activeForm(), c.screen);
        ASSERT_FALSE(h.programDir().exists("Player3.dat"));

        h.closeBox(c.screen);
        ASSERT_TRUE(runningOrEndedSaving(h));
        EXPECT_EQ(h.activeForm(), c.next);
        EXPECT_EQ(h.app().hasEnded(), std::string(c.next).empty());
        if (std::string(c.next) == c.screen) {
            continue;
        }
        // Closing whatever comes next, again and again, leads to the menu
        // and out through its end.
        for (int closes = 0; closes < 5 && !h.app().hasEnded(); ++closes) {
            h.closeBox(h.activeForm());
            ASSERT_TRUE(runningOrEndedSaving(h)) << "after closing " << closes + 2 << " screens";
        }
        EXPECT_TRUE(h.app().hasEnded());
    }
}

TEST(CloseRequests, TheProblemScreenHiddenBehindAPaperCannotBeClosed)
{
    PaperHarness h(15);
    h.openPaper("1234+567=");
    h.closeBox("frmMondai1");
    EXPECT_TRUE(h.formLoaded("frmMondai1"));
    EXPECT_EQ(h.activeForm(), "frmCalc");
    h.click("frmCalc", "\"やめる\"");
    EXPECT_EQ(h.activeForm(), "frmMondai1");
}

} // namespace
