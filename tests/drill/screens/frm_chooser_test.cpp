#include "screen_test.h"

#include "drill/core/data_files.h"
#include "drill/generators/topics.h"
#include "drill/screens/frm_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

using testsupport::DrillHarness;

namespace {

class ChooserTest : public ::testing::Test
{
protected:
    ChooserTest()
    {
        for (int k = 1; k <= 40; ++k) {
            h.state.topicOrder[static_cast<std::size_t>(k)].Topic = static_cast<std::int16_t>(k);
        }
        h.addPlayer("hanako");
        h.state.currentPlayer = 1;
    }
    std::string cell(const char *array, int i)
    {
        return h.caption("frmChooser", std::string(array) + "(" + std::to_string(i) + ")");
    }
    bool shown(const char *array, int i)
    {
        return h.isShown("frmChooser", std::string(array) + "(" + std::to_string(i) + ")");
    }
    // The player's records: a practice each, of a topic on a day (the fake
    // clock's today is 1 April 2026), passed or failed.
    void writeRecords(std::initializer_list<std::tuple<int, const char *, bool>> drills)
    {
        h.writePractice(1, drills);
    }
    // Row by row of the page shown: the reason beside a marked topic, "" for
    // a topic without a mark (checked to have no star either).
    std::vector<std::string> marks()
    {
        std::vector<std::string> list;
        for (int i = 0; i < drill::FrmChooser::perPage; ++i) {
            EXPECT_EQ(shown("lblMark", i), shown("lblReason", i)) << i;
            list.push_back(shown("lblReason", i) ? cell("lblReason", i) : "");
        }
        return list;
    }

    DrillHarness h;
};

TEST_F(ChooserTest, FourPagesOfOrderPositions)
{
    // Swap two topics so that the numbers are visibly positions, not topics.
    h.state.topicOrder[1].Topic = 7;
    h.state.topicOrder[7].Topic = 1;
    h.screens.showChooser();
    EXPECT_FALSE(h.form("frmChooser").closeBox());
    struct Page
    {
        int first;
        int count;
        bool prev;
        bool next;
    };
    const Page pages[]
        = {{1, 12, false, true}, {13, 12, true, true}, {25, 12, true, true}, {37, 4, true, false}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p + 1);
        if (p > 0) {
            h.click("frmChooser", "cmdNext");
        }
        const Page &page = pages[p];
        for (int i = 0; i < 12; ++i) {
            ASSERT_EQ(shown("lblMondai", i), i < page.count) << i;
            ASSERT_EQ(shown("cmdMondai", i), i < page.count) << i;
            if (i < page.count) {
                const int k = page.first + i;
                EXPECT_EQ(cell("lblMondai", i), std::to_string(k));
                const int topic = k == 1 ? 7 : k == 7 ? 1 : k;
                EXPECT_EQ(cell("cmdMondai", i), drill::topicName(topic));
            }
        }
        EXPECT_EQ(h.isShown("frmChooser", "cmdPrev"), page.prev);
        EXPECT_EQ(h.isShown("frmChooser", "cmdNext"), page.next);
    }
    // Back from page 4 to page 3: all twelve again.
    h.click("frmChooser", "cmdPrev");
    EXPECT_TRUE(shown("cmdMondai", 11));
    EXPECT_EQ(cell("lblMondai", 11), "36");
    h.click("frmChooser", "cmdPrev");
    h.click("frmChooser", "cmdPrev");
    EXPECT_FALSE(h.isShown("frmChooser", "cmdPrev"));
    EXPECT_TRUE(h.isShown("frmChooser", "cmdNext"));
}

TEST_F(ChooserTest, ChoosingATopicStartsPracticeOnTheScreenOfTheRule)
{
    struct Case
    {
        int page;
        int button;
        int topic;
        const char *screen;
    };
    for (Case c : {Case {1, 0, 1, "frmMondai1"}, Case {2, 6, 19, "frmMondai2"},
                   Case {2, 8, 21, "frmMondai2"}, Case {2, 9, 22, "frmMondai1"},
                   Case {4, 0, 37, "frmMondai2"}, Case {4, 3, 40, "frmMondai1"}}) {
        SCOPED_TRACE(c.topic);
        DrillHarness local;
        for (int k = 1; k <= 40; ++k) {
            local.state.topicOrder[static_cast<std::size_t>(k)].Topic
                = static_cast<std::int16_t>(k);
        }
        local.state.reviewMode = true;
        local.screens.showChooser();
        for (int p = 1; p < c.page; ++p) {
            local.click("frmChooser", "cmdNext");
        }
        local.click("frmChooser", "cmdMondai(" + std::to_string(c.button) + ")");
        EXPECT_EQ(local.state.currentTopic, c.topic);
        EXPECT_EQ(local.state.drillMode, drill::DrillMode::Practice);
        EXPECT_FALSE(local.state.reviewMode);
        EXPECT_TRUE(local.formVisible(c.screen));
        EXPECT_FALSE(local.formLoaded("frmChooser"));
    }
}

// Topic 7 failed yesterday, topic 9 passed forty days ago, topic 12 passed
// today: 7 and 9 are marked with their reasons, 12 is not; the first exam
// fills the third place; おすすめ starts topic 7 as practice.
TEST_F(ChooserTest, TheRecommendedTopicsAreMarkedAndOsusumeStartsTheFirst)
{
    writeRecords({{9, "20260220", true}, {7, "20260331", false}, {12, "20260401", true}});
    h.screens.showChooser();
    std::vector<std::string> expected(12, "");
    expected[0] = "つぎのしけん";
    expected[6] = "もう一度";
    expected[8] = "ふくしゅう";
    EXPECT_EQ(marks(), expected);
    EXPECT_EQ(cell("lblMark", 6), "★");
    // The topics' own buttons read as ever.
    EXPECT_EQ(cell("cmdMondai", 6), drill::topicName(7));
    // Nothing on the other pages.
    h.click("frmChooser", "cmdNext");
    EXPECT_EQ(marks(), std::vector<std::string>(12, ""));
    ASSERT_TRUE(h.isShown("frmChooser", "cmdOsusume"));
    EXPECT_EQ(h.caption("frmChooser", "cmdOsusume"), "おすすめ");

    h.state.reviewMode = true;
    h.click("frmChooser", "cmdOsusume");
    EXPECT_EQ(h.state.currentTopic, 7);
    EXPECT_EQ(h.state.drillMode, drill::DrillMode::Practice);
    EXPECT_FALSE(h.state.reviewMode);
    EXPECT_TRUE(h.formVisible("frmMondai1"));
    EXPECT_FALSE(h.formLoaded("frmChooser"));
}

// A mark goes with its topic wherever the order puts it; a fraction topic
// recommended first opens the fraction screen.
TEST_F(ChooserTest, AMarkFollowsItsTopicsPlaceAndOsusumeTheScreenOfTheRule)
{
    h.state.topicOrder[3].Topic = 20;
    h.state.topicOrder[20].Topic = 3;
    writeRecords({{20, "20260330", false}});
    h.screens.showChooser();
    EXPECT_EQ(marks()[2], "もう一度");
    h.click("frmChooser", "cmdOsusume");
    EXPECT_EQ(h.state.currentTopic, 20);
    EXPECT_TRUE(h.formVisible("frmMondai2"));
}

// Without a recommendation (no records and an order that names nothing, or
// a record file that cannot be read) no mark and no button: the chooser as
// ever.
TEST_F(ChooserTest, NoRecommendationNoMarkAndNoButton)
{
    for (int k = 1; k <= 40; ++k) {
        h.state.topicOrder[static_cast<std::size_t>(k)].Topic = 0;
    }
    h.screens.showChooser();
    EXPECT_EQ(marks(), std::vector<std::string>(12, ""));
    EXPECT_FALSE(h.isShown("frmChooser", "cmdOsusume"));
    // Read only: no record file is made for the player.
    EXPECT_FALSE(h.programDir().exists(drill::recordFileName(1)));
    h.click("frmChooser", "\"もどる\"");

    DrillHarness unreadable;
    for (int k = 1; k <= 40; ++k) {
        unreadable.state.topicOrder[static_cast<std::size_t>(k)].Topic
            = static_cast<std::int16_t>(k);
    }
    unreadable.addPlayer("hanako");
    unreadable.state.currentPlayer = 1;
    std::filesystem::create_directory(unreadable.programDir().file(drill::recordFileName(1)));
    unreadable.screens.showChooser();
    EXPECT_FALSE(unreadable.isShown("frmChooser", "cmdOsusume"));
    EXPECT_FALSE(unreadable.isShown("frmChooser", "lblMark(0)"));
    EXPECT_EQ(unreadable.caption("frmChooser", "cmdMondai(0)"), drill::topicName(1));
}

TEST_F(ChooserTest, BackLeadsToTheMenu)
{
    h.screens.showChooser();
    h.click("frmChooser", "\"もどる\"");
    EXPECT_TRUE(h.formVisible("frmMenu"));
    EXPECT_FALSE(h.formLoaded("frmChooser"));
}

} // namespace
