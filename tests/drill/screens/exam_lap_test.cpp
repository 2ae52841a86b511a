// A whole lap of the island in the harness: one player takes the forty
// exams in the order that ships, each on the screen of its topic with the
// Debug button, through grading and the map, to the finale; the player file
// and the record file then hold the lap.

#include "screen_test.h"

#include "drill/core/data_files.h"
#include "drill/generators/topics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int int16At(const std::string &bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset])
                                     | (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// Clicks as soon as the control can be clicked, advancing the clock in
// small steps meanwhile; false when that has not happened within limitMs.
bool clickWhenReady(testsupport::Harness &h, const char *form, const char *target,
                    std::int64_t limitMs = 60000)
{
    for (std::int64_t waited = 0; waited <= limitMs; waited += 100) {
        if (h.formVisible(form) && h.tryClick(form, target)) {
            return true;
        }
        h.advanceBy(100);
    }
    return false;
}

TEST(ExamLap, OnePlayerTakesAllFortyExamsInTheShippedOrderToTheFinale)
{
    testsupport::DrillHarness h;
    for (const char *shipped : {"Order3.dat", "place3.dat"}) {
        const std::string path = std::string(NUMARO_PROGRAM_DIR) + "/" + shipped;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        h.programDir().write(shipped, readFile(path));
    }
    // A new player: nothing passed, nothing recorded.
    std::string player(28, '\0');
    player[6] = 12;
    player.replace(8, 12, "hanako      ");
    h.programDir().write("Player3.dat", player);
    h.state.settings.debugMode = 1;
    // A lap takes some time even with Debug; no warning to stop in between.
    h.state.settings.alarmTime = 999;
    drill::loadDataFiles(h.state);
    ASSERT_EQ(h.state.playerCount, 1);
    ASSERT_EQ(h.state.topicOrder[40].Topic, 40);

    h.screens.showMenu();
    bool finaleSeen = false;
    for (int k = 1; k <= 40; ++k) {
        const int topic = h.state.topicOrder[static_cast<std::size_t>(k)].Topic;
        SCOPED_TRACE("exam " + std::to_string(k) + ", topic " + std::to_string(topic));
        ASSERT_TRUE(h.formVisible("frmMenu"));
        h.click("frmMenu", "cmdStudy");
        h.click("frmSelect", "optPlayer(0)");
        h.click("frmSelect", "\"しけん\"");
        ASSERT_EQ(h.state.currentTopic, topic);
        ASSERT_TRUE(clickWhenReady(h, "frmMap", "cmdReturn"));

        const bool fractions = drill::problemScreenFor(topic) == drill::ProblemScreen::Fraction;
        const char *problemScreen = fractions ? "frmMondai2" : "frmMondai1";
        ASSERT_TRUE(h.formVisible(problemScreen));
        EXPECT_FALSE(h.formLoaded(fractions ? "frmMondai1" : "frmMondai2"));
        h.host().expectMessage();
        h.click(problemScreen, "cmdDebug");
        ASSERT_TRUE(h.formVisible("frmSaiten1"));
        if (fractions) {
            // The fraction screen's Debug goes through real problems.
            const auto &grid = static_cast<forms::Grid &>(h.control("frmSaiten1", "msgSaiten"));
            EXPECT_GT(grid.textMatrix(1, 1).size(), 1u);
        }
        h.click("frmSaiten1", "cmdSaiten");
        h.host().expectMessage();
        h.advanceBy(11000);
        ASSERT_TRUE(testsupport::lastMessageIs(h, "やった！　ぜんもんせいかいだ！"));
        ASSERT_EQ(h.state.rightCount, 10);
        ASSERT_TRUE(h.formVisible("frmMap"));

        const drill::PlayerRecord &p = h.state.players[1];
        if (k < 40) {
            EXPECT_EQ(p.Progress, topic);
            EXPECT_EQ(p.Laps, 0);
            ASSERT_TRUE(clickWhenReady(h, "frmMap", "cmdReturn"));
            continue;
        }
        EXPECT_EQ(p.Progress, 0);
        EXPECT_EQ(p.Laps, 1);
        for (int waited = 0; waited < 120000 && !h.formVisible("frmMenu"); waited += 100) {
            finaleSeen = finaleSeen || h.formVisible("frmFinale");
            h.advanceBy(100);
        }
    }
    EXPECT_TRUE(finaleSeen);
    ASSERT_TRUE(h.formVisible("frmMenu"));
    h.click("frmMenu", "cmdEnd");

    // Reserved, Laps 1, Progress 0, the name, no practice, 40 exams passed.
    const std::string saved = h.programDir().read("Player3.dat");
    ASSERT_EQ(saved.size(), 28u);
    EXPECT_EQ(int16At(saved, 2), 1);
    EXPECT_EQ(int16At(saved, 4), 0);
    EXPECT_EQ(saved.substr(8, 12), "hanako      ");
    EXPECT_EQ(int16At(saved, 20), 0);
    EXPECT_EQ(int16At(saved, 22), 0);
    EXPECT_EQ(int16At(saved, 24), 40);
    EXPECT_EQ(int16At(saved, 26), 40);

    // One passed exam record of ten right answers per topic, in order.
    const std::string records = h.programDir().read("Kiroku30.dat");
    ASSERT_EQ(records.size(), 40u * 30);
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE(k);
        const auto at = static_cast<std::size_t>(30 * (k - 1));
        EXPECT_EQ(int16At(records, at), 1);
        EXPECT_EQ(int16At(records, at + 2), h.state.topicOrder[static_cast<std::size_t>(k)].Topic);
        EXPECT_EQ(int16At(records, at + 20), 10);
        EXPECT_EQ(int16At(records, at + 22), 10);
        EXPECT_EQ(int16At(records, at + 24), 10);
        EXPECT_EQ(int16At(records, at + 28), -1);
    }
}

} // namespace
