/*
 * Tests the player selection screen through DrillHarness. The fixture sets the identity topic
 * order 1..40, registers three players and sets a pass mark and a time limit. Each test then opens
 * the screen, clicks or presses keys, and checks the shared state and which forms are loaded or
 * visible. Option buttons count from 0, while state.currentPlayer counts slots from 1, so option 1
 * chooses player 2.
 */
#include "screen_test.h"

#include "drill/screens/frm_select.h"

#include <gtest/gtest.h>

using testsupport::DrillHarness;

namespace {

class SelectTest : public ::testing::Test
{
protected:
    SelectTest()
    {
        // topicOrder is indexed from 1. The identity order makes each position hold its own topic,
        // so the topic the exam takes can be predicted.
        for (int k = 1; k <= 40; ++k) {
            h.state.topicOrder[static_cast<std::size_t>(k)].Topic = static_cast<std::int16_t>(k);
        }
        h.addPlayer("hanako");
        h.addPlayer("taro");
        h.addPlayer("jiro");
        // The exam button copies these two values into drillPassMark and drillTimeLimit, as the
        // exam test checks.
        h.state.settings.passMark = 80;
        h.state.settings.limitTime = 15;
    }
    void open() { h.screens.showPlayerSelect(); }

    DrillHarness h;
};

TEST_F(SelectTest, ShowsOneOptionPerPlayerAndAsksWhenNoneIsChosen)
{
    open();
    // The screen has five option slots. With three players registered, only options 0 to 2 are
    // shown.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(h.isShown("frmSelect", "optPlayer(" + std::to_string(i) + ")"), i < 3) << i;
    }
    // Stored names are padded with spaces to twelve characters, and the caption shows the padding.
    EXPECT_EQ(h.caption("frmSelect", "optPlayer(1)"), "taro        ");
    // The message box is announced to the host before the click that raises it.
    h.host().expectMessage();
    h.click("frmSelect", "\"しけん\"");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "勉強する人をえらんでください。", "ヌマロ３"));
    EXPECT_TRUE(h.formVisible("frmSelect"));
    // With no option chosen, neither the player nor the drill mode changes.
    EXPECT_EQ(h.state.currentPlayer, 0);
    EXPECT_EQ(h.state.drillMode, drill::DrillMode::None);
}

// The names are one group of option buttons, as on every desktop: the
// arrows choose the next or the previous name (around the ends, past the
// empty slots) and keep the focus on it; Enter on a name chooses it, as a
// click does, and the screen stays.
TEST_F(SelectTest, TheArrowKeysChooseANameAndEnterOnANameChoosesIt)
{
    open();
    auto option = [&](int i) -> forms::OptionButton & {
        return static_cast<forms::OptionButton &>(
            h.control("frmSelect", "optPlayer(" + std::to_string(i) + ")"));
    };
    // Returns the index of the one option that is set, or -1 when none is set. It also requires
    // the form's active control to be that option, or no control when none is set.
    auto chosen = [&] {
        int which = -1;
        for (int i = 0; i < 5; ++i) {
            if (option(i).value()) {
                EXPECT_EQ(which, -1) << "two names chosen";
                which = i;
            }
        }
        EXPECT_EQ(h.form("frmSelect").activeControl(), which >= 0 ? &option(which) : nullptr);
        return which;
    };
    // Focus alone chooses nothing. Trace: Down 0→1, Right 1→2, Down wraps past the empty slots 3
    // and 4 back to 0, Up wraps to 2, Left 2→1, and Enter keeps 1.
    option(0).setFocus();
    const struct
    {
        forms::Key key;
        int chosen;
    } steps[] = {{forms::Key::Down, 1}, {forms::Key::Right, 2}, {forms::Key::Down, 0},
                 {forms::Key::Up, 2},   {forms::Key::Left, 1},  {forms::Key::Enter, 1}};
    for (const auto &step : steps) {
        h.key("frmSelect", step.key);
        EXPECT_EQ(chosen(), step.chosen);
    }
    EXPECT_TRUE(h.formVisible("frmSelect"));
    EXPECT_FALSE(h.formVisible("frmMenu"));
    EXPECT_EQ(h.state.drillMode, drill::DrillMode::None);
    // The chosen name is the one the exam takes.
    h.click("frmSelect", "cmdExam");
    // After the steps, option 1 is chosen, and option 1 is player slot 2.
    EXPECT_EQ(h.state.currentPlayer, 2);
}

TEST_F(SelectTest, TheExamTakesTheTopicAfterTheOnePassedLast)
{
    struct Case
    {
        const char *what;
        int progress;
        std::vector<std::pair<int, int>> order; // position -> topic changes
        int expected;
    };
    // progress is the topic passed last. The exam takes the topic at the position after it. For
    // example, topic 12 at position 12 leads to position 13, which holds topic 13. A topic missing
    // from the order, or one standing at position 40, leads back to position 1.
    const std::vector<Case> cases = {
        {"nothing passed yet", 0, {}, 1},
        {"topic 12 passed", 12, {}, 13},
        {"a lap just completed, position 1 holds topic 5", 0, {{1, 5}, {5, 1}}, 5},
        {"the passed topic missing from the order", 12, {{12, 0}}, 1},
        {"the topic at position 40 passed", 39, {{39, 40}, {40, 39}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh harness per case keeps one case's changed order from reaching the next.
        DrillHarness local;
        for (int k = 1; k <= 40; ++k) {
            local.state.topicOrder[static_cast<std::size_t>(k)].Topic
                = static_cast<std::int16_t>(k);
        }
        for (auto [position, topic] : c.order) {
            local.state.topicOrder[static_cast<std::size_t>(position)].Topic
                = static_cast<std::int16_t>(topic);
        }
        local.addPlayer("hanako");
        local.state.players[1].Progress = static_cast<std::int16_t>(c.progress);
        local.screens.showPlayerSelect();
        // Option 0 is the only player, who sits in slot 1.
        local.click("frmSelect", "optPlayer(0)");
        local.click("frmSelect", "cmdExam");
        EXPECT_EQ(local.state.currentTopic, c.expected);
    }
}

TEST_F(SelectTest, ExamAndPracticeSetTheDrillAndLeave)
{
    open();
    h.click("frmSelect", "optPlayer(1)");
    h.click("frmSelect", "cmdExam");
    // Option 1 is slot 2. The padded name is copied along with the slot number.
    EXPECT_EQ(h.state.currentPlayer, 2);
    EXPECT_EQ(h.state.currentPlayerName, "taro        ");
    EXPECT_EQ(h.state.currentTopic, 1);
    EXPECT_EQ(h.state.mapVisit, 1);
    EXPECT_EQ(h.state.drillMode, drill::DrillMode::Exam);
    EXPECT_EQ(h.state.drillPassMark, 80);
    EXPECT_EQ(h.state.drillTimeLimit, 15);
    EXPECT_FALSE(h.state.reviewMode);
    EXPECT_TRUE(h.formVisible("frmMap"));
    EXPECT_FALSE(h.formLoaded("frmSelect"));

    // The map leads on to the exam; come back to the selection by the menu.
    h.screens.showMenu();
    // The map is unloaded so that the menu's study button loads the selection screen anew.
    h.form("frmMap").unload();
    h.click("frmMenu", "cmdStudy");
    h.click("frmSelect", "optPlayer(2)");
    // Set beforehand so the test shows that practice clears it.
    h.state.reviewMode = true;
    h.key("frmSelect", forms::Key::Escape); // Esc presses "れんしゅう"
    EXPECT_EQ(h.state.currentPlayer, 3);
    EXPECT_EQ(h.state.drillMode, drill::DrillMode::None);
    EXPECT_FALSE(h.state.reviewMode);
    EXPECT_TRUE(h.formVisible("frmChooser"));
}

TEST_F(SelectTest, BackAndTheCloseBoxReturnToTheMenu)
{
    // Both ways of leaving must unload the screen and show the menu.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "back");
        DrillHarness local;
        local.screens.showPlayerSelect();
        if (closeBox) {
            local.closeBox("frmSelect");
        } else {
            local.click("frmSelect", "\"もどる\"");
        }
        EXPECT_FALSE(local.formLoaded("frmSelect"));
        EXPECT_TRUE(local.formVisible("frmMenu"));
    }
}

} // namespace
