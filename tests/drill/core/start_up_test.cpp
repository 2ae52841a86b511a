#include "support/harness.h"

#include "drill/core/data_files.h"
#include "drill/core/start_up.h"

#include <gtest/gtest.h>

#include <fstream>

using testsupport::Harness;

namespace {

class StartUpTest : public ::testing::Test
{
protected:
    drill::StartUpServices services()
    {
        drill::StartUpServices s;
        s.isOnlyCopy = [this] {
            steps.push_back("single");
            return onlyCopy;
        };
        s.executableDir = h.programDir().path();
        s.windowsDir = h.windowsDir().path();
        s.showMainMenu
            = [this] { steps.push_back("menu:players=" + std::to_string(state.playerCount)); };
        return s;
    }

    Harness h;
    drill::AppState state;
    std::vector<std::string> steps;
    bool onlyCopy = true;
};

TEST_F(StartUpTest, ASecondCopyEndsBeforeReadingOrWritingAnything)
{
    onlyCopy = false;
    h.windowsDir().write("NUMARO.DAT", "[Numaro3]\r\nLimitTime3=30\r\n");
    EXPECT_FALSE(drill::startUp(state, h.app(), services()));
    EXPECT_EQ(steps, std::vector<std::string> {"single"});
    EXPECT_FALSE(h.programDir().exists("Player3.dat"));
    EXPECT_EQ(state.settings.limitTime, 20);
    EXPECT_TRUE(h.host().messages().empty());
}

TEST_F(StartUpTest, ReadsSettingsAndDataFilesThenShowsTheMenu)
{
    h.windowsDir().write("NUMARO.DAT", "[numaro3]\r\nlimittime3=30\r\nPassMark3=80\r\n");
    drill::PlayerRecord hanako;
    hanako.Name = "hanako      ";
    h.programDir().write("Player3.dat", hanako.encode());

    auto s = services();
    s.executableDir += "/"; // a trailing separator is dropped
    ASSERT_TRUE(drill::startUp(state, h.app(), s));

    EXPECT_EQ(steps, (std::vector<std::string> {"single", "menu:players=1"}));
    EXPECT_EQ(state.programDir, h.programDir().path());
    EXPECT_EQ(state.profileFile, "NUMARO.DAT");
    EXPECT_EQ(state.helpFile, h.programDir().file("NUMARO3.HLP"));
    EXPECT_EQ(h.app().helpFile(), state.helpFile);
    EXPECT_EQ(h.app().messageTitle(), "ヌマロになれるかな!?");
    EXPECT_EQ(state.versionText, "1.0.3");
    EXPECT_EQ(state.settings.limitTime, 30);
    EXPECT_EQ(state.settings.passMark, 80);
    EXPECT_EQ(state.settings.alarmTime, 60);
    EXPECT_EQ(state.settings.debugMode, 0);
    // The data files that were missing now exist, empty.
    EXPECT_EQ(h.programDir().read("Order3.dat"), "");
    EXPECT_EQ(h.programDir().read("place3.dat"), "");
    EXPECT_TRUE(h.programDir().exists("Kiroku30.dat"));
    EXPECT_TRUE(h.host().messages().empty());
}

TEST(StartUpQuietMode, TheQuietModeOfTheProfileMutesTheSoundsFromTheStart)
{
    struct Case
    {
        const char *profile;
        bool quiet;
    };
    const Case cases[] = {
        {"[Numaro3]\r\nQuietMode=1\r\n", true},
        {"[Numaro3]\r\nquietmode=1\r\n", true},
        {"[Numaro3]\r\nQuietMode=0\r\n", false},
        {"[Numaro3]\r\nLimitTime3=30\r\n", false},
        // A hand-edited value other than 1 leaves the sounds on.
        {"[Numaro3]\r\nQuietMode=2\r\n", false},
        {"[Numaro3]\r\nQuietMode=yes\r\n", false},
        {"[Numaro3]\r\nQuietMode=\r\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile);
        Harness h;
        h.windowsDir().write("NUMARO.DAT", c.profile);
        drill::AppState state;
        drill::StartUpServices s;
        s.executableDir = h.programDir().path();
        s.windowsDir = h.windowsDir().path();
        ASSERT_TRUE(drill::startUp(state, h.app(), s));
        EXPECT_EQ(state.settings.quietMode, c.quiet);
        EXPECT_EQ(h.app().soundsMuted(), c.quiet);
        h.app().playSound("maru.wav", true);
        EXPECT_EQ(h.host().sounds().size(), c.quiet ? 0u : 1u);
    }
}

TEST_F(StartUpTest, AProgramDirectoryThatCannotBeWrittenIsReportedAndTheMenuStillOpens)
{
    // A directory below a plain file can be neither created nor written, for
    // root as well.
    h.programDir().write("plain", "x");
    auto s = services();
    s.executableDir = h.programDir().file("plain") + "/numaro3";
    h.host().expectMessage();
    ASSERT_TRUE(drill::startUp(state, h.app(), s));
    EXPECT_TRUE(testsupport::lastMessageIs(h, drill::readOnlyDirectoryMessage(state),
                                           "ヌマロになれるかな!?"));
    EXPECT_EQ(steps.back(), "menu:players=0");
    EXPECT_EQ(state.playerCount, 0);
}

} // namespace
