#include "screen_test.h"

#include "drill/generators/topics.h"
#include "drill/screens/frm_chooser.h"

#include <gtest/gtest.h>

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

TEST_F(ChooserTest, BackLeadsToTheMenu)
{
    h.screens.showChooser();
    h.click("frmChooser", "\"もどる\"");
    EXPECT_TRUE(h.formVisible("frmMenu"));
    EXPECT_FALSE(h.formLoaded("frmChooser"));
}

} // namespace
