// The real numaro3 and the ways it can be left: windows closed by the
// desktop, and message boxes that come before the first window.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace e2e;

class CloseEndToEnd : public ::testing::Test
{
protected:
    CloseEndToEnd()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
    }
    std::unique_ptr<ProgramDriver> start(const std::string &dir)
    {
        return std::make_unique<ProgramDriver>(NUMARO3_PATH, dir, windowsDir.path());
    }
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(CloseEndToEnd, TheDesktopClosingTheChooserGoesBackToTheMenuAndTheEndSavesThePlayers)
{
    auto app = start(programDir.path());
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app->ask("click frmMenu cmdStudy"), "ok");
    ASSERT_EQ(app->waitFor("controls frmSelect"), "ok");
    ASSERT_EQ(app->ask("click frmSelect optPlayer(0)"), "ok");
    ASSERT_EQ(app->ask("click frmSelect \"れんしゅう\""), "ok");
    ASSERT_EQ(app->waitFor("controls frmChooser"), "ok");
    // The chooser has no close box; the desktop closes its window all the
    // same.
    std::filesystem::remove(programDir.file("Player3.dat"));
    ASSERT_EQ(app->ask("wmclose frmChooser"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
    EXPECT_TRUE(app->running());
    EXPECT_EQ(app->send("forms"), (std::vector<std::string> {"ok", "frmMenu\tvisible"}));

    ASSERT_EQ(app->ask("wmclose frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
    EXPECT_TRUE(programDir.exists("Player3.dat"));
}

TEST_F(CloseEndToEnd, AMessageBoxOfTheStartIsSeenAndAnsweredBeforeAnyWindow)
{
    // A program directory that cannot be written, not even by root (one
    // that is not there is refused before the start), where not even the
    // folder's lock can be made: the start says so before the menu.
    const std::string unwritable = "/proc";
    auto app = start(unwritable);
    // The channel answers while the box is open (until then the start
    // shows "ok none").
    std::string box = app->ask("msgbox");
    for (int tries = 0; tries < 200 && box == "ok none"; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        box = app->ask("msgbox");
    }
    ASSERT_FALSE(box.empty()) << "the channel does not answer while the start waits in its box";
    EXPECT_EQ(box.rfind("ok\tヌマロになれるかな!?\t.numaro3.lock：", 0), 0u) << box;
    EXPECT_NE(box.find("このフォルダをロックできないので"), std::string::npos) << box;
    EXPECT_NE(box.find(unwritable), std::string::npos) << box;
    // No window yet: the box comes first.
    EXPECT_EQ(app->send("forms"), std::vector<std::string> {"ok"});
    EXPECT_EQ(app->ask("answer ok"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");

    // The end cannot save the players there either, and says so.
    ASSERT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_NE(answerBox(*app).find("名前の記録を保存できませんでした"), std::string::npos);
    EXPECT_EQ(app->waitForExit(), 0);
}

} // namespace
