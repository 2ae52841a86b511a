// The real numaro3, driven through its automation channel as a person would
// use it, from a fresh program directory.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

using namespace e2e;

// Each test gets its own fresh program directory and windows directory, so no test sees another's
// players or records.
class DrillEndToEnd : public ::testing::Test
{
protected:
    // The directory gets only what ships and no Player3.dat, so the first start has no players,
    // and the settings screen is where they are made.
    DrillEndToEnd() { shipInto(programDir); }
    // EXPECT rather than ASSERT lets the driver be returned even when the menu never shows; the
    // caller's next asks then fail with their own messages.
    std::unique_ptr<e2e::ProgramDriver> start()
    {
        auto driver = std::make_unique<e2e::ProgramDriver>(NUMARO3_PATH, programDir.path(),
                                                           windowsDir.path());
        EXPECT_EQ(driver->waitFor("controls frmMenu"), "ok");
        return driver;
    }
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(DrillEndToEnd, PlayersRegisteredOnTheSettingsScreenAreThereAfterARestart)
{
    {
        auto app = start();
        EXPECT_EQ(app->ask("screenshot frmMenu " + screenshotPath("menu")), "ok");
        // The first tour of the run: the bus at the second station.
        std::this_thread::sleep_for(std::chrono::milliseconds(2700));
        EXPECT_EQ(app->ask("screenshot frmMenu " + screenshotPath("menu_tour")), "ok");
        EXPECT_EQ(app->ask("click frmMenu \"設定を変える\""), "ok");
        ASSERT_EQ(app->waitFor("controls frmSettings"), "ok");
        EXPECT_EQ(app->ask("screenshot frmSettings " + screenshotPath("settings_names")), "ok");
        EXPECT_EQ(app->ask("click frmSettings optAction(0)"), "ok");
        // The second name has a space on each side. After the restart its caption shows the
        // leading space dropped and the name padded to twelve characters.
        for (const char *name : {"はなこ", " taro "}) {
            EXPECT_EQ(app->ask(std::string("type frmSettings txtName ") + name), "ok");
            EXPECT_EQ(app->ask("click frmSettings cmdApply(0)"), "ok");
            // No message box comes after each apply; a box here would mean the name was refused.
            EXPECT_EQ(app->ask("msgbox"), "ok none");
        }
        EXPECT_EQ(app->ask("click frmSettings optPage(1)"), "ok");
        EXPECT_EQ(app->ask("screenshot frmSettings " + screenshotPath("settings_defaults")), "ok");
        EXPECT_EQ(app->ask("click frmSettings optPage(2)"), "ok");
        EXPECT_EQ(app->ask("screenshot frmSettings " + screenshotPath("settings_order")), "ok");
        // The prints lie over the settings and lead back to them.
        EXPECT_EQ(app->ask("click frmSettings \"プリント\""), "ok");
        ASSERT_EQ(app->waitFor("controls frmPrint"), "ok");
        EXPECT_EQ(app->ask("screenshot frmPrint " + screenshotPath("settings_prints")), "ok");
        // While the prints are open, the settings form is still listed, but hidden. After もどる,
        // only the settings form is listed, and it is visible.
        EXPECT_EQ(app->send("forms"),
                  (std::vector<std::string> {"ok", "frmSettings\thidden", "frmPrint\tvisible"}));
        EXPECT_EQ(app->ask("click frmPrint \"もどる\""), "ok");
        EXPECT_EQ(app->send("forms"), (std::vector<std::string> {"ok", "frmSettings\tvisible"}));
        EXPECT_EQ(app->ask("click frmSettings cmdCancel"), "ok");
        ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
        EXPECT_EQ(app->ask("click frmMenu \"終わり\""), "ok");
        EXPECT_EQ(app->waitForExit(), 0);
    }
    // Two players of 28 bytes each, their record files made at once.
    EXPECT_EQ(programDir.read("Player3.dat").size(), 56u);
    // Both record files exist before any drill is taken, so registering a player is enough to
    // create them.
    EXPECT_TRUE(programDir.exists("Kiroku30.dat"));
    EXPECT_TRUE(programDir.exists("Kiroku31.dat"));

    // A second start on the same directory shows that both players came back from disk.
    auto app = start();
    EXPECT_EQ(app->ask("click frmMenu cmdStudy"), "ok");
    ASSERT_EQ(app->waitFor("controls frmSelect"), "ok");
    const auto controls = app->send("controls frmSelect");
    // The captions keep the padded name field as stored, so they are compared with the trailing
    // spaces.
    EXPECT_EQ(e2e::captionOf(controls, "optPlayer(0)"), "はなこ      ");
    EXPECT_EQ(e2e::captionOf(controls, "optPlayer(1)"), "taro        ");
    EXPECT_EQ(app->ask("screenshot frmSelect " + screenshotPath("player_select")), "ok");
    // Closing the selection screen leads back to the menu rather than ending the program.
    EXPECT_EQ(app->ask("close frmSelect"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

} // namespace
