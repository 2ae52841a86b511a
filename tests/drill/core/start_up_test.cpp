#include "support/harness.h"

#include "drill/core/data_files.h"
#include "drill/core/settings.h"
#include "drill/core/start_up.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A kill between writing a temporary file and renaming it into place leaves
// the temporary file; the next start removes exactly those, and the probe
// files of the writability check, nothing else: a parent's own copies such
// as "Player3.dat.backup" stay.
TEST_F(StartUpTest, LeftOverTemporaryFilesAreRemovedAtStart)
{
    const char *stale[] = {".Player3.dat.tmp-a1B2c3", ".Order3.dat.tmp-XyZ789",
                           ".Player3.dat.tmp-000000", ".numaro-probe-Ab12Cd"};
    const char *kept[]
        = {"Player3.dat.backup",       "Order3.dat.before",      "Player3.dat.a1B2c3",
           "Player3.dat.bak",          ".Player3.dat.tmp-abc",   ".Player3.dat.tmp-ab-cd1",
           ".Kiroku30.dat.tmp-abc123", ".place3.dat.tmp-abc123", ".player3.dat.tmp-abc123",
           ".Souhu951.dat.tmp-abc123", ".numaro-probe-abcdefg"};
    for (const char *name : stale) {
        h.programDir().write(name, "half");
    }
    for (const char *name : kept) {
        h.programDir().write(name, "mine");
    }
    h.windowsDir().write(".NUMARO.DAT.tmp-Q1w2E3", "[Numaro3]\r\n");
    h.windowsDir().write("NUMARO.DAT.backup", "keep");
    // A folder of that name is not a file the program left.
    std::filesystem::create_directory(h.programDir().file(".Order3.dat.tmp-dir123"));

    ASSERT_TRUE(drill::startUp(state, h.app(), services()));

    for (const char *name : stale) {
        EXPECT_FALSE(std::filesystem::exists(h.programDir().file(name))) << name;
    }
    for (const char *name : kept) {
        EXPECT_EQ(h.programDir().read(name), "mine") << name;
    }
    EXPECT_FALSE(std::filesystem::exists(h.windowsDir().file(".NUMARO.DAT.tmp-Q1w2E3")));
    EXPECT_TRUE(h.windowsDir().exists("NUMARO.DAT.backup"));
    EXPECT_TRUE(std::filesystem::is_directory(h.programDir().file(".Order3.dat.tmp-dir123")));
}

// Another copy of the programs, started from another program folder, shares
// the settings folder: the temporary file of its write in progress is not
// taken for one a kill left behind.
TEST_F(StartUpTest, AnotherCopysProfileWriteInProgressKeepsItsTemporaryFile)
{
    h.windowsDir().write(".NUMARO.DAT.tmp-Q1w2E3", "[Numaro3]\r\n");
    const int held
        = ::open(h.windowsDir().file(".NUMARO.DAT.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(drill::startUp(state, h.app(), services()));
    ::close(held);
    EXPECT_EQ(h.windowsDir().read(".NUMARO.DAT.tmp-Q1w2E3"), "[Numaro3]\r\n");
}

// A player file that is there but cannot be read: the start says which file
// and that nothing is kept in this run, instead of the read-only warning.
TEST_F(StartUpTest, AnUnreadablePlayerFileIsSaidAtTheStart)
{
    std::filesystem::create_directory(h.programDir().file("Player3.dat"));
    h.host().expectMessage();
    ASSERT_TRUE(drill::startUp(state, h.app(), services()));
    EXPECT_TRUE(testsupport::lastMessageIs(
        h,
        "Player3.dat：読み書きできませんでした。\r\n"
        "読みこめないファイルがあるので、今回は、名前もせいせきも出題順も保存しません。\r\n"
            + h.programDir().path(),
        "ヌマロになれるかな!?"));
    EXPECT_EQ(steps.back(), "menu:players=0");
    EXPECT_TRUE(std::filesystem::is_directory(h.programDir().file("Player3.dat")));
}

// A profile file far larger than any real one (or a FIFO, which would hang
// a read) is damaged: the start says so, the settings take their first
// values, the menu opens and the file is left as it is.
TEST_F(StartUpTest, AnUnusableProfileFileIsSaidAndTheSettingsTakeTheirFirstValues)
{
    std::string large = "[Numaro3]\r\nLimitTime3=30\r\n";
    large.resize(1024 * 1024 + 1, ';');
    const struct
    {
        const char *name;
        bool fifo;
    } cases[] = {{"over 1 MB", false}, {"FIFO", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Harness run;
        drill::AppState runState;
        drill::StartUpServices s;
        s.executableDir = run.programDir().path();
        s.windowsDir = run.windowsDir().path();
        bool menu = false;
        s.showMainMenu = [&] { menu = true; };
        if (c.fifo) {
            ASSERT_EQ(mkfifo(run.windowsDir().file("NUMARO.DAT").c_str(), 0644), 0);
        } else {
            run.windowsDir().write("NUMARO.DAT", large);
        }
        run.host().expectMessage();
        ASSERT_TRUE(drill::startUp(runState, run.app(), s));
        EXPECT_TRUE(testsupport::lastMessageIs(
            run,
            "NUMARO.DAT：読み書きできませんでした。\r\n"
            "設定ファイルが読みこめないので、今回は、はじめの設定で動きます。\r\n"
                + run.windowsDir().path(),
            "ヌマロになれるかな!?"));
        EXPECT_TRUE(menu);
        EXPECT_EQ(runState.settings.limitTime, drill::AppSettings {}.limitTime);
        EXPECT_FALSE(drill::writesRefused(runState));
        if (!c.fifo) {
            EXPECT_EQ(run.windowsDir().read("NUMARO.DAT"), large);
        }
    }
}

// A folder that cannot be written while the record files in it can: the
// records are kept, only the names and the order cannot be saved, and the
// message says so.
TEST_F(StartUpTest, ReadOnlyFolderWithWritableRecordFilesSaysTheRecordsAreKept)
{
    drill::PlayerRecord a, b;
    a.Name = "aki         ";
    b.Name = "ben         ";
    h.programDir().write("Player3.dat", a.encode() + b.encode());
    for (const char *name : {"Kiroku30.dat", "Kiroku31.dat", "Order3.dat", "place3.dat"}) {
        h.programDir().write(name, "");
    }
    namespace fs = std::filesystem;
    fs::permissions(h.programDir().path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (std::ofstream(h.programDir().file("probe")).is_open()) {
        GTEST_SKIP() << "directory permissions do not apply to this user (root?)";
    }

    h.host().expectMessage();
    ASSERT_TRUE(drill::startUp(state, h.app(), services()));
    const std::string shown = "このフォルダには書きこめないので、名前と出題順を保存できません。\r\n"
                              "せいせきは記録できます。\r\n"
        + h.programDir().path();
    EXPECT_TRUE(testsupport::lastMessageIs(h, shown, "ヌマロになれるかな!?"));

    // The records are in fact written; the player file stays as it was.
    state.currentPlayer = 2;
    state.drillMode = drill::DrillMode::Practice;
    state.currentTopic = 4;
    std::string error;
    EXPECT_TRUE(drill::appendStudyRecord(state, true, {}, &error)) << error;
    EXPECT_EQ(h.programDir().read("Kiroku31.dat").size(), drill::StudyRecord::length);
    EXPECT_EQ(h.programDir().read("Player3.dat"), a.encode() + b.encode());

    // One record file that cannot be written is named.
    fs::permissions(h.programDir().file("Kiroku30.dat"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(drill::readOnlyDirectoryMessage(state),
              "このフォルダには書きこめないので、名前と出題順を保存できません。\r\n"
              "せいせきを記録できない人：aki\r\n"
                  + h.programDir().path());
}

} // namespace

namespace {

// A folder whose lock could not be had: another copy may write there, so the
// start makes, removes and writes nothing, says why once, and every writer
// refuses for the rest of the run; drills can still be taken.
TEST_F(StartUpTest, AFolderWithoutItsLockIsNeitherWrittenNorCleanedAndTheAdultIsTold)
{
    drill::PlayerRecord aki;
    aki.Name = "aki";
    h.programDir().write("Player3.dat", aki.encode());
    h.programDir().write(".Player3.dat.tmp-a1B2c3", "another copy's");
    const std::string lockLine = ".numaro3.lock：ふつうのファイルではありません。";
    auto s = services();
    s.folderLockProblem = [&] {
        steps.push_back("lock");
        return lockLine;
    };
    h.host().expectMessage();
    ASSERT_TRUE(drill::startUp(state, h.app(), s));
    EXPECT_EQ(steps, (std::vector<std::string> {"single", "lock", "menu:players=1"}));
    EXPECT_TRUE(testsupport::lastMessageIs(
        h,
        lockLine
            + "\r\n"
              "このフォルダをロックできないので、今回は、名前もせいせきも出題順も保存しません。\r\n"
            + h.programDir().path(),
        "ヌマロになれるかな!?"));
    // Nothing made (no record file, no order), nothing removed.
    EXPECT_EQ(h.programDir().read(".Player3.dat.tmp-a1B2c3"), "another copy's");
    EXPECT_FALSE(h.programDir().exists("Kiroku30.dat"));
    EXPECT_FALSE(h.programDir().exists("Order3.dat"));

    std::string error;
    EXPECT_FALSE(drill::savePlayers(state, &error));
    EXPECT_EQ(error, drill::unlockedFolderMessage);
    state.currentPlayer = 1;
    state.drillMode = drill::DrillMode::Practice;
    state.currentTopic = 1;
    EXPECT_FALSE(drill::appendStudyRecord(state, true, forms::LocalDateTime {}, &error));
    EXPECT_FALSE(h.programDir().exists("Kiroku30.dat"));
    EXPECT_EQ(h.programDir().read("Player3.dat"), aki.encode());
}

// A player file cut off in its last record: the whole old file is kept
// aside under a new name (never over one that is there) before anything
// writes the player file, the start says so, and the run goes on saving
// with the whole records as the players.
TEST_F(StartUpTest, ATornPlayerFileIsKeptAsideAndSaid)
{
    drill::PlayerRecord a, b;
    a.Name = "aki         ";
    b.Name = "ben         ";
    const std::string torn = a.encode() + b.encode() + "cho  ";
    h.programDir().write("Player3.dat", torn);
    h.programDir().write("Player3.dat.こわれた部分-20260401", "older");
    h.clock().setWallStart({2026, 4, 1, 9, 0, 0});

    h.host().expectMessage();
    ASSERT_TRUE(drill::startUp(state, h.app(), services()));
    EXPECT_TRUE(testsupport::lastMessageIs(
        h,
        "Player3.dat：ファイルの終わりがこわれていました。こわれた部分は "
        "Player3.dat.こわれた部分-20260401-2 に取っておきました。\r\n"
            + h.programDir().path(),
        "ヌマロになれるかな!?"));
    EXPECT_EQ(h.programDir().read("Player3.dat.こわれた部分-20260401-2"), torn);
    EXPECT_EQ(h.programDir().read("Player3.dat.こわれた部分-20260401"), "older");
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_FALSE(drill::writesRefused(state));
    std::string error;
    EXPECT_TRUE(drill::savePlayers(state, &error)) << error;
    EXPECT_EQ(h.programDir().read("Player3.dat"), a.encode() + b.encode());
    EXPECT_EQ(h.programDir().read("Player3.dat.こわれた部分-20260401-2"), torn);
}

// An order file that is there but cannot be read: the start says which and
// why, the shipped order is used, and the order is not saved in this run
// while names and records still are.
TEST_F(StartUpTest, AnUnreadableOrderFileIsSaidAndNeverWrittenOver)
{
    std::filesystem::create_directory(h.programDir().file("Order3.dat"));
    h.host().expectMessage();
    ASSERT_TRUE(drill::startUp(state, h.app(), services()));
    EXPECT_TRUE(testsupport::lastMessageIs(
        h,
        "Order3.dat：読み書きできませんでした。\r\n"
        "出題順が読みこめないので、今回は、はじめの出題順で動き、出題順を保存しません。\r\n"
            + h.programDir().path(),
        "ヌマロになれるかな!?"));
    for (int n = 1; n <= drill::topicCount; ++n) {
        EXPECT_EQ(state.topicOrder[static_cast<std::size_t>(n)].Topic, n);
    }
    std::string error;
    EXPECT_FALSE(drill::saveTopicOrder(state, &error));
    EXPECT_EQ(error,
              "出題順が読みこめないので、今回は、はじめの出題順で動き、出題順を保存しません。");
    EXPECT_TRUE(std::filesystem::is_directory(h.programDir().file("Order3.dat")));
    EXPECT_TRUE(drill::addPlayer(state, "dan", &error)) << error;
    EXPECT_EQ(state.playerCount, 1);
}

// A file where the settings folder should be is said as not a folder; the
// settings take their first values.
TEST_F(StartUpTest, ASettingsFolderThatIsAFileIsSaidAsNotAFolder)
{
    h.windowsDir().write("settings", "x");
    auto s = services();
    s.windowsDir = h.windowsDir().file("settings");
    h.host().expectMessage();
    ASSERT_TRUE(drill::startUp(state, h.app(), s));
    EXPECT_TRUE(testsupport::lastMessageIs(
        h,
        "settings：フォルダではありません。\r\n"
        "設定ファイルが読みこめないので、今回は、はじめの設定で動きます。\r\n"
            + h.windowsDir().file("settings"),
        "ヌマロになれるかな!?"));
}

// No folder for the settings (no home folder): the start says once that the
// settings are not kept, reads nothing and writes nothing in the current
// folder, not even when the quiet mode is switched.
TEST_F(StartUpTest, WithoutASettingsFolderTheCurrentFolderIsNeverUsed)
{
    testsupport::TempDir current;
    current.write("NUMARO.DAT", "[Numaro3]\r\nLimitTime3=30\r\n");
    current.write(".NUMARO.DAT.tmp-Q1w2E3", "half");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    auto s = services();
    s.windowsDir.clear();
    h.host().expectMessage();
    const bool started = drill::startUp(state, h.app(), s);
    const bool kept = drill::writeQuietMode(state, true);
    std::filesystem::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_TRUE(testsupport::lastMessageIs(h,
                                           "設定を入れておくフォルダが見つからないので、今回は、"
                                           "はじめの設定で動き、設定を保存しません。",
                                           "ヌマロになれるかな!?"));
    EXPECT_EQ(h.host().messages().size(), 1u);
    EXPECT_EQ(state.settings.limitTime, 20);
    EXPECT_FALSE(kept);
    EXPECT_EQ(current.read("NUMARO.DAT"), "[Numaro3]\r\nLimitTime3=30\r\n");
    EXPECT_EQ(current.read(".NUMARO.DAT.tmp-Q1w2E3"), "half");
}

} // namespace
