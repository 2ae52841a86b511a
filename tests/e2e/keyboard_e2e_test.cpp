// The keyboard on the real numaro3: a practice drill answered with key
// presses only, and every key name of the automation channel reaching the
// screen as a key press of the window system.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace e2e;

constexpr const char *mondai1 = "frmMondai1";

class KeyboardEndToEnd : public ::testing::Test
{
protected:
    KeyboardEndToEnd()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
    }

    // Up to the chooser by clicks, then topic 1 of the exam order's first
    // position, and はじめ by Enter.
    std::unique_ptr<ProgramDriver> openFirstTopic()
    {
        auto app
            = std::make_unique<ProgramDriver>(NUMARO3_PATH, programDir.path(), windowsDir.path());
        EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
        EXPECT_EQ(app->ask("click frmMenu cmdStudy"), "ok");
        EXPECT_EQ(app->waitFor("controls frmSelect"), "ok");
        EXPECT_EQ(app->ask("click frmSelect optPlayer(0)"), "ok");
        EXPECT_EQ(app->ask("click frmSelect \"れんしゅう\""), "ok");
        EXPECT_EQ(app->waitFor("controls frmChooser"), "ok");
        EXPECT_EQ(app->ask("click frmChooser cmdMondai(0)"), "ok");
        EXPECT_EQ(app->waitFor(std::string("controls ") + mondai1), "ok");
        EXPECT_EQ(key(*app, "ENTER"), "ok");
        return app;
    }

    static std::string key(ProgramDriver &app, const std::string &name)
    {
        return app.ask(std::string("key ") + mondai1 + " " + name);
    }
    static void type(ProgramDriver &app, const std::string &keys)
    {
        for (char c : keys) {
            ASSERT_EQ(key(app, std::string(1, c)), "ok") << c;
        }
    }
    static std::string box(ProgramDriver &app)
    {
        return captionOf(app.send(std::string("controls ") + mondai1), "lblkotae(0)");
    }

    // The profile file once the program has done what it was last asked:
    // a command's action runs after its reply, so one more command is
    // answered first.
    std::string profile(ProgramDriver &app)
    {
        EXPECT_EQ(app.ask("msgbox"), "ok none");
        return windowsDir.read("NUMARO.DAT");
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(KeyboardEndToEnd, APracticeDrillAnsweredWithKeysOnlyScoresFullMarks)
{
    auto app = openFirstTopic();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(captionOf(app->send(std::string("controls ") + mondai1), "lblmondaisu"),
                  std::to_string(n));
        // Product stories: "１はこ", then the count per box and the boxes.
        const auto numbers = fullWidthNumbers(problemText(*app));
        ASSERT_GE(numbers.size(), 3u);
        const long a = numbers[1];
        const long b = numbers[2];
        const std::string formula = std::to_string(a) + "*" + std::to_string(b) + "=";
        // A slip first, taken back with Backspace.
        type(*app, "9");
        ASSERT_EQ(key(*app, "BACKSPACE"), "ok");
        ASSERT_EQ(box(*app), "");
        type(*app, formula + std::to_string(a * b));
        ASSERT_EQ(box(*app),
                  std::to_string(a) + "×" + std::to_string(b) + "=" + std::to_string(a * b));
        if (n == 1) {
            EXPECT_EQ(app->ask("screenshot frmMondai1 " + screenshotPath("keyboard_problem")),
                      "ok");
        }
        ASSERT_EQ(key(*app, "ENTER"), "ok");
    }
    EXPECT_EQ(answerBox(*app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
    ASSERT_EQ(app->waitFor("controls frmSaiten1"), "ok");
    EXPECT_EQ(app->ask("key frmSaiten1 ENTER"), "ok");
    EXPECT_EQ(answerBox(*app), "やった！　ぜんもんせいかいだ！");
    EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
    // One practice record of topic 1: ten answered, ten right, passed.
    const std::string r = programDir.read("Kiroku30.dat");
    ASSERT_EQ(r.size(), 30u);
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[2], 1);
    EXPECT_EQ(r[22], 10);
    EXPECT_EQ(r[24], 10);
    EXPECT_EQ(static_cast<unsigned char>(r[28]), 0xFF);
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

// Waits until the help window is shown (or gone).
bool waitForHelp(ProgramDriver &app, bool shown)
{
    for (int tries = 0; tries < 250; ++tries) {
        if ((app.ask("help") != "ok none") == shown) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(KeyboardEndToEnd, EveryKeyNameReachesTheScreen)
{
    auto app = openFirstTopic();
    // The pad's keys; + / and . have no key on this topic's pad, the arrows
    // no second box: they do nothing.
    type(*app, "12+/.*3=-");
    EXPECT_EQ(box(*app), "12×3=");
    for (const char *name : {"TAB", "LEFT", "RIGHT", "BACKSPACE"}) {
        EXPECT_EQ(key(*app, name), "ok") << name;
    }
    EXPECT_EQ(box(*app), "");
    type(*app, "4560789");
    EXPECT_EQ(key(*app, "DELETE"), "ok");
    EXPECT_EQ(box(*app), "");
    // The zoom keys change the window's size and keep the choice; they type
    // nothing.
    const struct
    {
        const char *name;
        const char *kept;
    } zoomKeys[]
        = {{"CTRL+PLUS", "150"}, {"CTRL+MINUS", "100"}, {"CTRL+PLUS", "150"}, {"CTRL+0", "100"}};
    for (const auto &z : zoomKeys) {
        EXPECT_EQ(key(*app, z.name), "ok") << z.name;
        EXPECT_EQ(profile(*app), std::string("[Numaro3]\r\nWindowZoom=") + z.kept + "\r\n")
            << z.name;
    }
    EXPECT_EQ(key(*app, "F1"), "ok");
    EXPECT_EQ(box(*app), "");
    // While the help is open, Esc is the help's: it closes the help and
    // leaves the problem screen where it was.
    ASSERT_TRUE(waitForHelp(*app, true));
    EXPECT_EQ(key(*app, "ESC"), "ok");
    ASSERT_TRUE(waitForHelp(*app, false));
    EXPECT_EQ(captionOf(app->send(std::string("controls ") + mondai1), "lblmondaisu"), "1");
    // The quiet mode, on and off, kept in the profile file.
    EXPECT_EQ(key(*app, "CTRL+M"), "ok");
    EXPECT_EQ(profile(*app), "[Numaro3]\r\nWindowZoom=100\r\nQuietMode=1\r\n");
    EXPECT_EQ(key(*app, "CTRL+M"), "ok");
    EXPECT_EQ(profile(*app), "[Numaro3]\r\nWindowZoom=100\r\nQuietMode=0\r\n");
    EXPECT_EQ(key(*app, "F2"), "error unknown key F2");
    // Enter needs an answer first; Esc leaves for the menu.
    type(*app, "5");
    EXPECT_EQ(key(*app, "ENTER"), "ok");
    EXPECT_EQ(captionOf(app->send(std::string("controls ") + mondai1), "lblmondaisu"), "2");
    EXPECT_EQ(key(*app, "ESC"), "ok");
    EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
    // The menu's speaker shows the quiet mode and switches it with a click.
    EXPECT_EQ(app->ask("key frmMenu CTRL+M"), "ok");
    EXPECT_EQ(profile(*app), "[Numaro3]\r\nWindowZoom=100\r\nQuietMode=1\r\n");
    EXPECT_EQ(app->ask("screenshot frmMenu " + screenshotPath("keyboard_menu_quiet")), "ok");
    EXPECT_EQ(app->ask("click frmMenu imgSound"), "ok");
    EXPECT_EQ(profile(*app), "[Numaro3]\r\nWindowZoom=100\r\nQuietMode=0\r\n");
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

} // namespace
