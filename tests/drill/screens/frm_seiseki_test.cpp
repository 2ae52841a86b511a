/*
 * Tests for the scores screen frmSeiseki1 and the history screen frmSeiseki2. The scores grid has
 * a heading row and five player rows. Selecting a player's row sets the current player and opens
 * that player's history, which lists study records ten to a page with Next and Prev buttons. The
 * fixture writes records straight into a slot's record file with platform::RecordFile. It opens a
 * history through the scores grid, as a user would, and counts a history row as filled when its
 * number column has text. The second group of tests checks the save buttons driven by PrintOffers
 * callbacks and the recommendation labels under the grid.
 */
#include "screen_test.h"

#include "drill/core/data_files.h"
#include "drill/core/records.h"
#include "drill/generators/topics.h"
#include "drill/screens/frm_seiseki1.h"
#include "drill/screens/frm_seiseki2.h"
#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using testsupport::DrillHarness;

namespace {

constexpr const char *scores = "frmSeiseki1";
constexpr const char *history = "frmSeiseki2";

class ScoresTest : public ::testing::Test
{
protected:
    forms::Grid &grid(const char *form)
    {
        // Both screens name their grid msgSeiseki, so one cast serves either form.
        return static_cast<forms::Grid &>(h.control(form, "msgSeiseki"));
    }
    std::string cell(const char *form, int r, int c) { return grid(form).textMatrix(r, c); }

    // Writes count records to the study-record file of a slot; record k has
    // topic k modulo 40 + 1, so each page shows its own topics.
    void writeRecords(int slot, int count)
    {
        platform::RecordFile file;
        // Records have a fixed length and are written at 1-based positions k.
        ASSERT_TRUE(file.open(drill::dataPath(h.state, drill::recordFileName(slot)),
                              drill::StudyRecord::length));
        for (int k = 1; k <= count; ++k) {
            drill::StudyRecord r;
            // Even k gives practice (kind 2) and odd k gives an exam (kind 1). Topic k % 40 + 1
            // puts topic 2 on record 1, 12 on record 11 and 26 on record 25, which the paging
            // tests check.
            r.Kind = k % 2 == 0 ? 2 : 1;
            r.Topic = static_cast<std::int16_t>(k % 40 + 1);
            r.Stamp = "20240102 030405 ";
            r.ProblemCount = 10;
            r.AnsweredCount = 10;
            r.RightCount = 10;
            r.ElapsedSeconds = 60;
            r.Passed = -1;
            ASSERT_TRUE(file.write(k, r.encode()));
        }
        file.close();
    }

    void openHistoryOf(int slot)
    {
        h.screens.showScores();
        // Row r of the scores grid is slot r, because row 0 holds the headings.
        h.select(scores, "msgSeiseki", slot);
        ASSERT_TRUE(h.formVisible(history));
    }

    int filledRows()
    {
        int n = 0;
        for (int r = 1; r <= 10; ++r) {
            // Only data rows 1 to 10 are looked at, and a row counts as filled when its number
            // cell has text.
            if (!cell(history, r, 0).empty()) {
                ++n;
            }
        }
        return n;
    }

    DrillHarness h;
};

TEST_F(ScoresTest, NoPlayersShowsTheHeadingsOnlyAndClicksDoNothing)
{
    h.screens.showScores();
    ASSERT_TRUE(h.formVisible(scores));
    const char *headings[] = {"名前",       "しゅう回数", "ﾚﾍﾞﾙ",           "げんざいち",
                              "しけん回数", "ごうかく",   "れんしゅう回数", "ごうかく"};
    forms::Grid &g = grid(scores);
    // Six rows are the heading and five player rows, all empty when there are no players.
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.cols(), 8);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_TRUE(g.redraw());
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(cell(scores, 0, c), headings[c]);
        for (int r = 1; r < 6; ++r) {
            EXPECT_EQ(cell(scores, r, c), "") << r << "," << c;
        }
    }
    // With no players, selecting any row, the heading included, leaves the screen open and sets no
    // current player.
    for (int r = 0; r < 6; ++r) {
        h.select(scores, "msgSeiseki", r);
        EXPECT_TRUE(h.formVisible(scores));
        EXPECT_FALSE(h.formLoaded(history));
    }
    EXPECT_EQ(h.state.currentPlayer, 0);
}

TEST_F(ScoresTest, GridColumnsAndRowsShareTheGridsSize)
{
    h.screens.showScores();
    forms::Grid &g = grid(scores);
    const int w = g.width();
    // Column widths are fractions of the grid width with integer division. Column 3 is w - w * 66
    // / 100, which can be one more than w * 34 / 100.
    EXPECT_EQ(g.colWidth(0), w * 16 / 100);
    EXPECT_EQ(g.colWidth(3), w - w * 66 / 100);
    EXPECT_EQ(g.colWidth(6), w * 12 / 100);
    // 4695 / 6 = 782.5, the half going to the even neighbour.
    EXPECT_EQ(g.rowHeight(0), 782);
    EXPECT_EQ(g.rowHeight(5), 782);
}

TEST_F(ScoresTest, PlayerRowsShowNameLapsPlaceAndCounts)
{
    h.addPlayer("taro");
    h.addPlayer("hanako");
    drill::PlayerRecord &taro = h.state.players[1];
    taro.Laps = 0;
    taro.Progress = 2;
    taro.ExamCount = 12;
    taro.ExamPassed = 3;
    taro.PracticeCount = 105;
    taro.PracticePassed = 0;
    drill::PlayerRecord &hanako = h.state.players[2];
    hanako.Laps = 1;
    hanako.Progress = 0;
    h.screens.showScores();

    // Names are shown padded to twelve characters as stored.
    EXPECT_EQ(cell(scores, 1, 0), "taro        ");
    // No completed laps shows an empty cell; one lap shows " 1しゅう" with a leading space.
    EXPECT_EQ(cell(scores, 1, 1), "");
    EXPECT_EQ(cell(scores, 1, 2), "2");
    EXPECT_EQ(cell(scores, 1, 3), "青いバスてい");
    EXPECT_EQ(cell(scores, 1, 4), "12");
    EXPECT_EQ(cell(scores, 1, 5), "3");
    EXPECT_EQ(cell(scores, 1, 6), "105");
    EXPECT_EQ(cell(scores, 1, 7), "0");

    EXPECT_EQ(cell(scores, 2, 0), "hanako      ");
    EXPECT_EQ(cell(scores, 2, 1), " 1しゅう");
    EXPECT_EQ(cell(scores, 2, 2), "0");
    EXPECT_EQ(cell(scores, 2, 3), "家(スタート)");
    // Rows past playerCount stay empty.
    EXPECT_EQ(cell(scores, 3, 0), "");
}

TEST_F(ScoresTest, PlaceNamesFollowProgress)
{
    // Progress 16 to 21 share one place name. Progress outside 0 to 39, such as 40 and -1, gives
    // an empty name.
    const std::pair<int, const char *> places[] = {
        {0, "家(スタート)"},
        {1, "青いバスていに行くとちゅう"},
        {2, "青いバスてい"},
        {15, "向こう岸についたところ"},
        {16, "はしをわたるために列にならんでいるところ"},
        {21, "はしをわたるために列にならんでいるところ"},
        {22, "ぽこぽこ島についたところ"},
        {27, "学校をめざしているところ"},
        {33, "かんらん車をめざしているところ"},
        {37, "かんらん車にのっているところ"},
        {39, "ロケット発しゃ台に行くとちゅう"},
        {40, ""},
        {-1, ""},
    };
    for (const auto &[progress, name] : places) {
        EXPECT_EQ(drill::FrmSeiseki1::placeName(progress), name) << progress;
    }
}

TEST_F(ScoresTest, ClickingAPlayersRowOpensThatPlayersHistory)
{
    h.addPlayer("taro");
    h.addPlayer("hanako");
    h.screens.showScores();
    // Selecting a row unloads the scores screen. The current name keeps its padding, while the
    // history label shows it trimmed.
    h.select(scores, "msgSeiseki", 2);
    EXPECT_FALSE(h.formLoaded(scores));
    ASSERT_TRUE(h.formVisible(history));
    EXPECT_EQ(h.state.currentPlayer, 2);
    EXPECT_EQ(h.state.currentPlayerName, "hanako      ");
    EXPECT_EQ(h.caption(history, "lblName"), "hanako の せいせきひょう");
}

TEST_F(ScoresTest, HeadingRowAndRowsAbovePlayerCountDoNothing)
{
    h.addPlayer("taro");
    h.addPlayer("hanako");
    h.screens.showScores();
    // Row 0 and rows 3 to 5 lie outside the two players, so they open nothing.
    for (int r : {0, 3, 4, 5}) {
        h.select(scores, "msgSeiseki", r);
        EXPECT_TRUE(h.formVisible(scores)) << r;
        EXPECT_FALSE(h.formLoaded(history)) << r;
    }
    EXPECT_EQ(h.state.currentPlayer, 0);
}

TEST_F(ScoresTest, SevenRecordsMakeOnePage)
{
    h.addPlayer("taro");
    writeRecords(1, 7);
    openHistoryOf(1);
    EXPECT_EQ(filledRows(), 7);
    // The record number is right-aligned in four characters.
    EXPECT_EQ(cell(history, 7, 0), "   7");
    EXPECT_EQ(cell(history, 8, 0), "");
    EXPECT_FALSE(h.isShown(history, "cmdNext"));
    EXPECT_FALSE(h.isShown(history, "cmdPrev"));
}

TEST_F(ScoresTest, TenRecordsLeaveAnEmptySecondPage)
{
    h.addPlayer("taro");
    writeRecords(1, 10);
    openHistoryOf(1);
    EXPECT_EQ(filledRows(), 10);
    EXPECT_EQ(cell(history, 10, 0), "  10");
    // A full page shows Next even when no record follows it; the page after it is empty.
    EXPECT_TRUE(h.isShown(history, "cmdNext"));
    EXPECT_FALSE(h.isShown(history, "cmdPrev"));

    h.click(history, "cmdNext");
    EXPECT_EQ(filledRows(), 0);
    EXPECT_EQ(cell(history, 1, 1), "");
    EXPECT_FALSE(h.isShown(history, "cmdNext"));
    EXPECT_TRUE(h.isShown(history, "cmdPrev"));

    h.click(history, "cmdPrev");
    EXPECT_EQ(filledRows(), 10);
    EXPECT_EQ(cell(history, 1, 0), "   1");
    EXPECT_TRUE(h.isShown(history, "cmdNext"));
    EXPECT_FALSE(h.isShown(history, "cmdPrev"));
}

TEST_F(ScoresTest, TwentyFiveRecordsMakePagesOfTenTenAndFive)
{
    h.addPlayer("taro");
    writeRecords(1, 25);
    openHistoryOf(1);
    EXPECT_EQ(filledRows(), 10);
    // Record 1 has topic 2, so the topic number in column 2 confirms which records are on the
    // page.
    EXPECT_EQ(cell(history, 1, 2), "2");

    h.click(history, "cmdNext");
    EXPECT_EQ(filledRows(), 10);
    EXPECT_EQ(cell(history, 1, 0), "  11");
    EXPECT_EQ(cell(history, 1, 2), "12");
    EXPECT_TRUE(h.isShown(history, "cmdNext"));
    EXPECT_TRUE(h.isShown(history, "cmdPrev"));

    h.click(history, "cmdNext");
    EXPECT_EQ(filledRows(), 5);
    EXPECT_EQ(cell(history, 5, 0), "  25");
    EXPECT_EQ(cell(history, 5, 2), "26");
    EXPECT_FALSE(h.isShown(history, "cmdNext"));
    EXPECT_TRUE(h.isShown(history, "cmdPrev"));

    h.click(history, "cmdPrev");
    EXPECT_EQ(filledRows(), 10);
    EXPECT_EQ(cell(history, 1, 0), "  11");
    EXPECT_TRUE(h.isShown(history, "cmdNext"));
    EXPECT_TRUE(h.isShown(history, "cmdPrev"));
    h.click(history, "cmdPrev");
    EXPECT_EQ(cell(history, 1, 0), "   1");
    EXPECT_FALSE(h.isShown(history, "cmdPrev"));
}

TEST_F(ScoresTest, HistoryRowShowsTheRecordsColumns)
{
    h.addPlayer("taro");
    platform::RecordFile file;
    ASSERT_TRUE(
        file.open(drill::dataPath(h.state, drill::recordFileName(1)), drill::StudyRecord::length));
    // Fields in order: kind, topic, stamp, problem count, answered, right, elapsed and passed.
    // Here 7 right of 10 shows "70", 600 seconds shows "10:00", and passed 0 shows ×.
    drill::StudyRecord exam {1, 12, "20240315 101112 ", 10, 10, 7, 600, 0};
    // The score follows the right count and not the answered count: 10 right with 9 answered shows
    // "100". 125 seconds shows "02:05", and -1 shows ○.
    drill::StudyRecord practice {2, 5, "20240316 080000 ", 10, 9, 10, 125, -1};
    ASSERT_TRUE(file.write(1, exam.encode()));
    ASSERT_TRUE(file.write(2, practice.encode()));
    file.close();
    openHistoryOf(1);

    EXPECT_EQ(cell(history, 1, 0), "   1");
    EXPECT_EQ(cell(history, 1, 1), drill::topicName(12));
    EXPECT_EQ(cell(history, 1, 2), "12");
    EXPECT_EQ(cell(history, 1, 3), "しけん");
    // The date column shows the first eight characters of the stamp.
    EXPECT_EQ(cell(history, 1, 4), "20240315");
    EXPECT_EQ(cell(history, 1, 5), "70");
    EXPECT_EQ(cell(history, 1, 6), "10:00");
    EXPECT_EQ(cell(history, 1, 7), "×");

    EXPECT_EQ(cell(history, 2, 0), "   2");
    EXPECT_EQ(cell(history, 2, 3), "れんしゅう");
    EXPECT_EQ(cell(history, 2, 5), "100");
    EXPECT_EQ(cell(history, 2, 6), "02:05");
    EXPECT_EQ(cell(history, 2, 7), "○");
    EXPECT_EQ(filledRows(), 2);
}

TEST_F(ScoresTest, APlayerWithoutARecordFileGetsAnEmptyHistory)
{
    h.addPlayer("taro");
    h.addPlayer("hanako");
    ASSERT_FALSE(h.programDir().exists(drill::recordFileName(2)));
    openHistoryOf(2);
    EXPECT_EQ(filledRows(), 0);
    EXPECT_EQ(cell(history, 0, 1), "もんだいのしゅるい");
    EXPECT_FALSE(h.isShown(history, "cmdNext"));
    EXPECT_FALSE(h.isShown(history, "cmdPrev"));
    // Opening a history when there is no record file creates an empty one.
    ASSERT_TRUE(h.programDir().exists(drill::recordFileName(2)));
    platform::RecordFile file;
    ASSERT_TRUE(
        file.open(drill::dataPath(h.state, drill::recordFileName(2)), drill::StudyRecord::length));
    EXPECT_EQ(file.count(), 0);
}

TEST_F(ScoresTest, BackLeadsFromTheHistoryToTheScoresAndOnToTheMenu)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "back");
        DrillHarness local;
        // A name with leading spaces is shown trimmed in the history label.
        local.state.players[1].Name = "  taro      ";
        local.state.playerCount = 1;
        local.screens.showScores();
        local.select(scores, "msgSeiseki", 1);
        ASSERT_TRUE(local.formVisible(history));
        EXPECT_EQ(local.caption(history, "lblName"), "taro の せいせきひょう");
        if (closeBox) {
            local.closeBox(history);
        } else {
            local.click(history, "\"もどる\"");
        }
        // Both the back button and the close box unload each screen and return one level up:
        // history to scores, then scores to the menu.
        EXPECT_FALSE(local.formLoaded(history));
        ASSERT_TRUE(local.formVisible(scores));
        if (closeBox) {
            local.closeBox(scores);
        } else {
            local.click(scores, "\"もどる\"");
        }
        EXPECT_FALSE(local.formLoaded(scores));
        EXPECT_TRUE(local.formVisible("frmMenu"));
    }
}

} // namespace

namespace {

// Saving the prints beside the history's own controls: offered only when the
// program offers it, the certificates only for a player with a completed
// lap; each button hands over the player's slot and name as the screen shows
// them and shows what went wrong.
TEST_F(ScoresTest, TheHistoryOffersToSaveThePlayersPrints)
{
    h.addPlayer("taro");
    h.addPlayer("hanako");
    // Only hanako has a completed lap, so only her history shows the certificates button.
    h.state.players[2].Laps = 1;

    // With no offers set, neither save button is shown.
    openHistoryOf(1);
    EXPECT_FALSE(h.isShown(history, "cmdSaveReport"));
    EXPECT_FALSE(h.isShown(history, "cmdSaveCertificates"));
    h.click(history, "cmdBack");

    std::vector<std::tuple<std::string, int, std::string>> asked;
    std::string answer;
    drill::PrintOffers offers;
    offers.report = [&](int slot, const std::string &name) {
        asked.emplace_back("report", slot, name);
        return answer;
    };
    offers.certificates = [&](int slot, const std::string &name) {
        asked.emplace_back("certificates", slot, name);
        return answer;
    };
    h.screens.setPrintOffers(offers);
    struct Case
    {
        int slot;
        bool certificates;
    };
    for (const Case c : {Case {1, false}, Case {2, true}}) {
        SCOPED_TRACE(c.slot);
        openHistoryOf(c.slot);
        EXPECT_EQ(h.caption(history, "cmdSaveReport"), "せいせきを ほぞん");
        EXPECT_TRUE(h.isShown(history, "cmdSaveReport"));
        EXPECT_EQ(h.isShown(history, "cmdSaveCertificates"), c.certificates);
        h.click(history, "cmdSaveReport");
        // An empty answer from the callback means no message is shown.
        EXPECT_TRUE(h.takeMessages().empty()); // saved, or given up
        h.click(history, "cmdBack");
    }
    // The box is queued before the click that raises it.
    h.host().expectMessage();
    answer = "ほぞんできませんでした。";
    openHistoryOf(2);
    h.click(history, "\"しょうじょうを ほぞん\"");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "ほぞんできませんでした。", "ヌマロになれるかな!?"));
    EXPECT_TRUE(h.formVisible(history));
    // The callbacks receive the slot and the trimmed name, not the padded stored one.
    const std::vector<std::tuple<std::string, int, std::string>> want
        = {{"report", 1, "taro"}, {"report", 2, "hanako"}, {"certificates", 2, "hanako"}};
    EXPECT_EQ(asked, want);
}

// Under the grid: おすすめ for today (the fake clock's 1 April 2026), each
// topic with the reason and the day it came from; nothing for a player whose
// records recommend nothing.
TEST_F(ScoresTest, TheHistoryListsTheRecommendationsWithTheirReasons)
{
    // With topics 1 to 40 in the order, every topic written below can be recommended.
    for (int k = 1; k <= 40; ++k) {
        h.state.topicOrder[static_cast<std::size_t>(k)].Topic = static_cast<std::int16_t>(k);
    }
    h.addPlayer("hanako");
    // The three entries give the three reasons below: a practice failed two practices back, a
    // topic not reviewed for 40 days, and a topic passed today, recommended before the next exam.
    h.writePractice(1, {{9, "20260220", true}, {7, "20260331", false}, {12, "20260401", true}});
    openHistoryOf(1);
    const std::vector<std::string> expected = {
        "おすすめの れんしゅう",
        "① 時こく：2回まえに まちがえた（3月31日）",
        "② 長さのたんい：40日 ふくしゅうしていない（2月20日）",
        "③ ２けたまでのかけ算(あん算)：つぎの しけんの まえに",
    };
    for (int i = 0; i < 4; ++i) {
        const std::string name = "lblOsusume(" + std::to_string(i) + ")";
        EXPECT_TRUE(h.isShown(history, name)) << i;
        EXPECT_EQ(h.caption(history, name), expected[static_cast<std::size_t>(i)]);
    }

    // An order that names nothing and no records: nothing listed.
    h.click(history, "\"もどる\"");
    for (int k = 1; k <= 40; ++k) {
        // Clearing the order and giving the new player no records leaves nothing to recommend, so
        // all four labels are hidden.
        h.state.topicOrder[static_cast<std::size_t>(k)].Topic = 0;
    }
    h.addPlayer("taro");
    openHistoryOf(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(h.isShown(history, "lblOsusume(" + std::to_string(i) + ")")) << i;
    }
}

} // namespace
