// The chart of a player's records on the real numaro3: opened from the
// player's history and left again, by its button and by its close box.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

// One study record as the drill program writes it (30 bytes).
std::string record(int kind, int topic, int right, bool passed)
{
    std::string r;
    auto int16 = [&r](int v) {
        r += static_cast<char>(v & 0xff);
        r += static_cast<char>((v >> 8) & 0xff);
    };
    int16(kind);
    int16(topic);
    r += "20261201 160000 ";
    int16(10);
    int16(10);
    int16(right);
    int16(420);
    int16(passed ? -1 : 0);
    return r;
}

class GraphEndToEnd : public ::testing::Test
{
protected:
    GraphEndToEnd()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
        // Exams of the first twelve topics, most passed at the first try,
        // some practice before a hard one, and a few later practices.
        std::string records;
        for (int topic = 1; topic <= 12; ++topic) {
            if (topic == 5 || topic == 9) {
                records += record(1, topic, 4, false);
                records += record(2, topic, 6, true);
            }
            records += record(1, topic, 6 + topic % 5, true);
        }
        for (int right : {3, 5, 4}) {
            records += record(2, 25, right, false);
        }
        records += record(2, 31, 8, true);
        records += record(1, 13, 5, false);
        programDir.write("Kiroku30.dat", records);
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(GraphEndToEnd, TheChartOpensFromTheHistoryAndLeadsBackToIt)
{
    const std::string before = programDir.read("Kiroku30.dat");
    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("click frmMenu cmdScores"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki1"), "ok");
    ASSERT_EQ(app.ask("select frmSeiseki1 msgSeiseki 1"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki2"), "ok");
    EXPECT_EQ(app.ask("screenshot frmSeiseki2 " + screenshotPath("history_with_graph_button")),
              "ok");

    for (const char *leave : {"click frmGraph \"もどる\"", "close frmGraph"}) {
        SCOPED_TRACE(leave);
        ASSERT_EQ(app.ask("click frmSeiseki2 \"グラフ\""), "ok");
        ASSERT_EQ(app.waitFor("controls frmGraph"), "ok");
        const auto controls = app.send("controls frmGraph");
        EXPECT_EQ(captionOf(controls, "lblName"), "hanako の グラフ");
        // Topic 5: an exam failed, a practice and the exam passed.
        EXPECT_EQ(captionOf(controls, "lblTopic(5)"), "5");
        EXPECT_EQ(captionOf(controls, "lblCount(5)"), "3");
        EXPECT_EQ(captionOf(controls, "lblCount(25)"), "3");
        EXPECT_EQ(captionOf(controls, "lblCount(40)"), "");
        // Twenty-one drills: the last, an exam of topic 13, is the 21st point.
        EXPECT_EQ(captionOf(controls, "lblPointTopic(21)"), "13");
        EXPECT_EQ(captionOf(controls, "lblPointTopic(22)"), "");
        EXPECT_EQ(captionOf(controls, "lblPass"), "60");
        if (std::string(leave).rfind("click", 0) == 0) {
            EXPECT_EQ(app.ask("screenshot frmGraph " + screenshotPath("graph")), "ok");
        }
        ASSERT_EQ(app.ask(leave), "ok");
        ASSERT_EQ(app.waitFor("controls frmSeiseki2"), "ok");
        EXPECT_EQ(captionOf(app.send("controls frmSeiseki2"), "lblName"),
                  "hanako の せいせきひょう");
        EXPECT_EQ(app.ask("controls frmGraph").rfind("error", 0), 0u);
    }
    EXPECT_EQ(app.ask("msgbox"), "ok none");

    ASSERT_EQ(app.ask("close frmSeiseki2"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki1"), "ok");
    ASSERT_EQ(app.ask("close frmSeiseki1"), "ok");
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("close frmMenu"), "ok");
    EXPECT_EQ(app.waitForExit(), 0);
    EXPECT_EQ(programDir.read("Kiroku30.dat"), before);
}

} // namespace
