// The keyboard on the screens with buttons, and the quiet mode: Ctrl+M on
// any screen or the speaker on the main menu.

#include "screen_test.h"

#include "drill/screens/frm_menu.h"

#include <gtest/gtest.h>

#include <functional>

using forms::Key;
using testsupport::DrillHarness;

namespace {

// One player with a record file, the current one.
void onePlayer(DrillHarness &h)
{
    h.addPlayer("taro");
    h.state.currentPlayer = 1;
}

TEST(ScreenKeys, EscapeGoesBackWhereAScreenHasABackButton)
{
    // Each row opens one screen from the menu and names the screen that Escape must lead back to.
    struct Case
    {
        const char *screen;
        std::function<void(drill::Screens &)> open;
        const char *backTo;
    };
    const Case cases[] = {
        {"frmChooser", [](drill::Screens &s) { s.showChooser(); }, "frmMenu"},
        {"frmSeiseki1", [](drill::Screens &s) { s.showScores(); }, "frmMenu"},
        {"frmSeiseki2", [](drill::Screens &s) { s.showHistory(); }, "frmSeiseki1"},
        {"frmGraph", [](drill::Screens &s) { s.showGraph(); }, "frmSeiseki2"},
    };
    // A fresh harness for every row keeps one screen's state from leaking into the next case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        DrillHarness h;
        onePlayer(h);
        c.open(h.screens);
        ASSERT_TRUE(h.formVisible(c.screen));
        h.key(c.screen, Key::Escape);
        // Escape must unload the screen, not merely hide it, show the previous one and raise no
        // message box.
        EXPECT_FALSE(h.formLoaded(c.screen));
        EXPECT_TRUE(h.formVisible(c.backTo));
        EXPECT_TRUE(h.takeMessages().empty());
    }
}

TEST(ScreenKeys, TheMenuHasNeitherDefaultNorBackButtonAndLeavesTabToTheWindow)
{
    DrillHarness h;
    onePlayer(h);
    h.screens.showMenu();
    forms::Form &menu = h.form("frmMenu");
    // Escape and Enter find no back or default button on the menu, so the menu must stay shown and
    // active.
    for (Key key : {Key::Escape, Key::Enter}) {
        h.key("frmMenu", key);
        EXPECT_TRUE(h.formVisible("frmMenu"));
    }
    EXPECT_EQ(h.activeForm(), "frmMenu");
    // Keys nobody uses go back to the window: Tab moves the focus there.
    for (Key key : {Key::Tab, Key::Left, Key::Digit1, Key::Plus, Key::ZoomIn}) {
        // A false return means the application did not take the key, leaving it to the window.
        EXPECT_FALSE(h.app().key(menu, key));
    }
    // F1 is taken even on the menu; the harness constructor has set a help file.
    EXPECT_TRUE(h.app().key(menu, Key::F1));
}

class QuietModeTest : public ::testing::Test
{
protected:
    // Every quiet-mode test starts on the menu with one current player and sounds on.
    QuietModeTest()
    {
        onePlayer(h);
        h.screens.showMenu();
    }
    drill::FrmMenu &menu() { return static_cast<drill::FrmMenu &>(h.form("frmMenu")); }
    // The picture path of the speaker image shows which mode the menu currently displays.
    std::string speaker() { return menu().imgSound.picture().path; }
    std::string profile() { return h.windowsDir().read("NUMARO.DAT"); }
    // Whether a sound played now would be heard.
    bool heard()
    {
        // Drain earlier sounds so only the one played below is counted.
        h.takeSounds();
        // Playing on the active form checks muting on whichever screen is in front, not only on
        // the menu.
        h.form(h.activeForm()).playSound("maru.wav");
        return !h.takeSounds().empty();
    }

    DrillHarness h;
};

TEST_F(QuietModeTest, CtrlMOnAnyScreenSwitchesTheSoundsAndIsKept)
{
    EXPECT_EQ(speaker(), h.programDir().file("sound_on.png"));
    EXPECT_TRUE(heard());

    h.key("frmMenu", Key::QuietMode);
    EXPECT_TRUE(h.state.settings.quietMode);
    EXPECT_TRUE(h.app().soundsMuted());
    // Going quiet stops playing sounds once; the later count of 2 comes from the second switch
    // into quiet on frmSeiseki1.
    EXPECT_EQ(h.host().soundStops(), 1);
    EXPECT_FALSE(heard());
    EXPECT_EQ(speaker(), h.programDir().file("sound_off.png"));
    // The profile keeps the mode under the [Numaro3] section with CRLF line ends.
    EXPECT_EQ(profile(), "[Numaro3]\r\nQuietMode=1\r\n");

    // On another screen, and back on the menu, which shows it.
    h.click("frmMenu", "cmdScores");
    ASSERT_TRUE(h.formVisible("frmSeiseki1"));
    h.key("frmSeiseki1", Key::QuietMode);
    EXPECT_FALSE(h.app().soundsMuted());
    EXPECT_TRUE(heard());
    EXPECT_EQ(profile(), "[Numaro3]\r\nQuietMode=0\r\n");
    // Back to quiet before returning, so the menu must redraw its speaker as off when shown again.
    h.key("frmSeiseki1", Key::QuietMode);
    h.click("frmSeiseki1", "cmdBack");
    EXPECT_EQ(speaker(), h.programDir().file("sound_off.png"));
    EXPECT_FALSE(heard());
    EXPECT_EQ(h.host().soundStops(), 2);
    EXPECT_TRUE(h.takeMessages().empty());
}

TEST_F(QuietModeTest, TheSpeakerOnTheMenuSwitchesItWithAClick)
{
    // A key already in the profile must survive; QuietMode is appended after it.
    h.windowsDir().write("NUMARO.DAT", "[Numaro3]\r\nLimitTime3=30\r\n");
    h.click("frmMenu", "imgSound");
    EXPECT_FALSE(heard());
    EXPECT_EQ(speaker(), h.programDir().file("sound_off.png"));
    EXPECT_EQ(profile(), "[Numaro3]\r\nLimitTime3=30\r\nQuietMode=1\r\n");
    h.click("frmMenu", "imgSound");
    EXPECT_TRUE(heard());
    EXPECT_EQ(speaker(), h.programDir().file("sound_on.png"));
    EXPECT_EQ(profile(), "[Numaro3]\r\nLimitTime3=30\r\nQuietMode=0\r\n");
}

TEST_F(QuietModeTest, AProfileThatCannotBeWrittenStillSwitchesForThisRun)
{
    // The settings directory lies below a plain file: it cannot be made.
    h.windowsDir().write("plain", "");
    // Pointing the settings directory below a plain file makes the profile write fail.
    h.state.windowsDir = h.windowsDir().file("plain/below");
    h.key("frmMenu", Key::QuietMode);
    EXPECT_TRUE(h.app().soundsMuted());
    EXPECT_FALSE(heard());
    EXPECT_EQ(speaker(), h.programDir().file("sound_off.png"));
    // A failed write must not raise a message; the mode still changes in memory.
    EXPECT_TRUE(h.takeMessages().empty());
}

TEST_F(QuietModeTest, TheSpeakerHidesNothingOfTheMenu)
{
    const forms::Control &s = menu().imgSound;
    for (const auto &c : menu().controls()) {
        // The speaker itself, imgIsland, hidden controls and timers are not checked for overlap.
        if (c.get() == &s || c.get() == &menu().imgIsland || !c->visible()
            || c->kind() == forms::ControlKind::Timer) {
            continue;
        }
        SCOPED_TRACE(c->displayName());
        // Rectangles are apart when one ends at or before the other starts on either axis, so
        // touching edges count as apart: a speaker at left 100, width 50 ends at 150 and clears a
        // control at left 150.
        const bool apart = s.left() + s.width() <= c->left() || c->left() + c->width() <= s.left()
            || s.top() + s.height() <= c->top() || c->top() + c->height() <= s.top();
        EXPECT_TRUE(apart);
    }
    // The speaker must also lie wholly inside the screen's twip bounds.
    EXPECT_LE(s.left() + s.width(), forms::screenWidthTwips);
    EXPECT_LE(s.top() + s.height(), forms::screenHeightTwips);
}

} // namespace
