// The tool's start: single copy, help file, discovery of the installed
// products, the archiver test.

#include "kiroku_test.h"

#include "kiroku/core/tool_start_up.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::KirokuHarness;

namespace {

const std::string player = testsupport::numaroPlayer(0, 1, "たろう", 1, 1);

// Each case uses a fresh harness and its own ToolState. A product counts only when
// Player<year>.dat and that year's program are both there. The program name matches in any case,
// with or without .EXE. Codes are the Kazrin year itself and the Numaro year plus 10. So
// Player2.dat with Kazrin2.EXE and Numaro2.EXE gives {2, 12}. In "every year", Kazrin1 pairs only
// with Player1.dat (1) and Numaro6 only with Player6.dat (16).
TEST(KirokuStartUp, FindsTheProductsWhosePlayerAndProgramFilesAreBothThere)
{
    struct Case
    {
        const char *what;
        std::vector<const char *> files;
        std::vector<int> expected; // product codes offered
    };
    const std::vector<Case> cases = {
        {"Player3.dat without the program", {"Player3.dat"}, {}},
        {"the program without Player3.dat", {"Numaro3.EXE"}, {}},
        {"both", {"Player3.dat", "Numaro3.EXE"}, {13}},
        {"the program built here, lower case and without .EXE", {"Player3.dat", "numaro3"}, {13}},
        {"the program's name in capitals", {"Player3.dat", "NUMARO3.exe"}, {13}},
        {"year 2 of both series", {"Player2.dat", "Kazrin2.EXE", "Numaro2.EXE"}, {2, 12}},
        {"another year's player file", {"Player4.dat", "Numaro3.EXE"}, {}},
        {"every year", {"Player1.dat", "Player6.dat", "Kazrin1.EXE", "Numaro6.EXE"}, {1, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KirokuHarness h;
        for (const char *file : c.files) {
            // The files are empty, yet the expected codes still count them, so discovery does not
            // depend on what the files hold.
            h.programDir().write(file, "");
        }
        // Only programDir is set, so discoverProducts runs on its own without the rest of the
        // start.
        kiroku::ToolState state;
        state.programDir = h.programDir().path();
        kiroku::discoverProducts(state);
        std::vector<int> offered;
        // The two per-year flag arrays are read at indices 1 through 6 and flattened into the case
        // table's codes. Kazrin comes first, so the expected lists stay in ascending order.
        for (int year = 1; year <= 6; ++year) {
            if (state.installedKazrin[static_cast<std::size_t>(year)]) {
                offered.push_back(year);
            }
        }
        for (int year = 1; year <= 6; ++year) {
            if (state.installedNumaro[static_cast<std::size_t>(year)]) {
                offered.push_back(year + 10);
            }
        }
        EXPECT_EQ(offered, c.expected);
    }
}

// Player3.dat exists here, but as a directory. The program is there too, yet no product may be
// found, so the pairing needs a regular player file and not just a name that exists.
TEST(KirokuStartUp, APlayerFileThatIsADirectoryDoesNotCount)
{
    KirokuHarness h;
    std::filesystem::create_directory(h.programDir().file("Player3.dat"));
    h.programDir().write("Numaro3.EXE", "");
    kiroku::ToolState state;
    state.programDir = h.programDir().path();
    kiroku::discoverProducts(state);
    EXPECT_FALSE(kiroku::anyProductInstalled(state));
}

// Any Numaro help beats any Kazrin help: KAZRIN6 with NUMARO1 gives NUMARO1. Within one series the
// highest year wins. The name comes back spelt as it is on disk. Years 0 and 7 are not taken, and
// an empty directory gives an empty string.
TEST(KirokuStartUp, TheHelpFileIsTheNumaroHelpOfTheHighestYearElseTheKazrinHelp)
{
    struct Case
    {
        std::vector<const char *> files;
        const char *expected; // "" for none
    };
    const std::vector<Case> cases = {
        {{"KAZRIN6.HLP", "NUMARO1.HLP"}, "NUMARO1.HLP"},
        {{"KAZRIN2.HLP", "KAZRIN5.HLP"}, "KAZRIN5.HLP"},
        {{"NUMARO3.HLP", "NUMARO2.HLP"}, "NUMARO3.HLP"},
        {{"numaro3.hlp"}, "numaro3.hlp"},
        {{"Kazrin1.Hlp"}, "Kazrin1.Hlp"},
        {{"NUMARO7.HLP", "NUMARO0.HLP"}, ""},
        {{}, ""},
    };
    for (const Case &c : cases) {
        KirokuHarness h;
        for (const char *file : c.files) {
            // Every file gets the same minimal topic line, so only the names decide the choice.
            h.programDir().write(file, "@topic 0 x\n");
        }
        // An empty expected name stands for no help file, which chooseHelpFile reports as an empty
        // string. Otherwise the expected value is the full path inside the program directory.
        const std::string expected = *c.expected ? h.programDir().file(c.expected) : std::string();
        EXPECT_EQ(kiroku::chooseHelpFile(h.programDir().path()), expected) << c.expected;
    }
}

TEST(KirokuStartUp, ShowsTheSelectionScreenAndRegistersTheHelpFile)
{
    KirokuHarness h;
    // Installs year 3 of Numaro with the shared player file, so the start finds a product and goes
    // on to the selection screen.
    h.install("Numaro3.EXE", "Player3.dat", player);
    h.programDir().write("NUMARO3.HLP", "@topic 49 x\n");
    // start returns true when the tool keeps running; compare the help-files-only test, where it
    // returns false.
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.activeForm(), testsupport::selection);
    EXPECT_EQ(h.form(testsupport::selection).caption(), "カズリン・ヌマロチャレンジ");
    EXPECT_EQ(h.state.programDir, h.programDir().path());
    // NUMARO3.HLP is the file chosen and registered with the app.
    EXPECT_EQ(h.app().helpFile(), h.programDir().file("NUMARO3.HLP"));
    EXPECT_TRUE(h.takeMessages().empty());
}

// What a kill while writing a submission file left goes at the next start,
// and nothing else does.
TEST(KirokuStartUp, LeftOverTemporaryFilesOfTheSubmissionFilesAreRemoved)
{
    KirokuHarness h;
    h.install("Numaro3.EXE", "Player3.dat", "");
    // Only names shaped ".Souhu951.dat.tmp-" or ".Souhu952.dat.tmp-" plus six letters or digits
    // are treated as left over.
    const char *stale[] = {".Souhu951.dat.tmp-a1B2c3", ".Souhu952.dat.tmp-000000"};
    // Each kept name misses that shape in one way: a different suffix, only three characters after
    // "tmp-", or the player file's name.
    const char *kept[]
        = {"Souhu951.dat.backup", ".Souhu952.dat.tmp-abc", ".Player3.dat.tmp-abc123"};
    for (const char *name : stale) {
        h.programDir().write(name, "half");
    }
    for (const char *name : kept) {
        h.programDir().write(name, "mine");
    }
    ASSERT_TRUE(h.start());
    for (const char *name : stale) {
        EXPECT_FALSE(std::filesystem::exists(h.programDir().file(name))) << name;
    }
    for (const char *name : kept) {
        // Kept files still hold their own contents, so the start neither removed nor rewrote them.
        EXPECT_EQ(h.programDir().read(name), "mine") << name;
    }
}

// One submission file without the other is what a run cut off between the
// two left: it must not be sent, so the start says so and removes it. A
// whole pair stays.
TEST(KirokuStartUp, OneSubmissionFileWithoutTheOtherIsSaidAndRemoved)
{
    struct Case
    {
        std::vector<const char *> files;
        // Null means the case has no lone file, so no message is expected.
        const char *lone;
    };
    const std::vector<Case> cases = {
        {{"Souhu952.dat"}, "Souhu952.dat"},
        {{"Souhu951.dat"}, "Souhu951.dat"},
        {{"Souhu951.dat", "Souhu952.dat"}, nullptr},
        {{}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lone ? c.lone : "none alone");
        KirokuHarness h;
        h.install("Numaro3.EXE", "Player3.dat", player);
        for (const char *name : c.files) {
            h.programDir().write(name, "old");
        }
        if (c.lone) {
            // The host is told to expect a message only in the lone-file cases, before start
            // raises it.
            h.host().expectMessage();
        }
        ASSERT_TRUE(h.start());
        const auto shown = h.takeMessages();
        if (c.lone) {
            ASSERT_EQ(shown.size(), 1u);
            // The message uses \r line breaks and names the one file that was found alone.
            EXPECT_EQ(shown[0].text,
                      std::string("前回の送付用ファイル作成が途中で終わっていたため、\r") + c.lone
                          + " だけが残っていました。\r\r"
                            "残っていたファイルは削除しました。\r"
                            "送付用ファイルは、もう一度作成してください。");
            EXPECT_EQ(shown[0].title, "カズリン・ヌマロチャレンジ");
            EXPECT_FALSE(h.programDir().exists(c.lone));
        } else {
            EXPECT_TRUE(shown.empty());
            for (const char *name : c.files) {
                // A whole pair keeps its contents untouched.
                EXPECT_EQ(h.programDir().read(name), "old") << name;
            }
        }
        // Whether or not a lone file was found, the start still reaches the selection screen.
        EXPECT_EQ(h.activeForm(), testsupport::selection);
    }
}

TEST(KirokuStartUp, ADirectoryGivenWithATrailingSlashLosesIt)
{
    KirokuHarness h;
    h.install("Numaro3.EXE", "Player3.dat", player);
    kiroku::ToolStartUpServices services;
    services.executableDir = h.programDir().path() + "/";
    // Calls toolStartUp through the app's dispatch with hand-built services instead of h.start.
    // This lets the executable directory carry a trailing "/", which must not survive into
    // state.programDir.
    h.app().dispatch([&] { kiroku::toolStartUp(h.state, h.app(), services); });
    EXPECT_EQ(h.state.programDir, h.programDir().path());
}

TEST(KirokuStartUp, WithOnlyHelpFilesItSaysWhereToInstallAndEnds)
{
    KirokuHarness h;
    h.programDir().write("NUMARO3.HLP", "@topic 0 x\n");
    h.programDir().write("KAZRIN3.HLP", "@topic 0 x\n");
    // Nothing but help files is installed, so the start must show exactly one message saying where
    // to install, then end the app with no forms.
    h.host().expectMessage();
    EXPECT_FALSE(h.start());
    EXPECT_TRUE(testsupport::lastMessageIs(h,
                                           "このソフトは、「カズリン」、｢ヌマロ」と同じ\r"
                                           "ディレクトリにインストールして実行してください。",
                                           "カズリン・ヌマロチャレンジ"));
    EXPECT_EQ(h.host().messages().size(), 1u);
    EXPECT_TRUE(h.app().hasEnded());
    EXPECT_TRUE(h.app().forms().empty());
}

TEST(KirokuStartUp, ASecondCopyEndsAtOnceWritingAndShowingNothing)
{
    KirokuHarness h;
    h.install("Numaro3.EXE", "Player3.dat", player);
    // Passing false for onlyCopy makes this run behave as a second copy.
    EXPECT_FALSE(h.start(/*onlyCopy=*/false));
    EXPECT_TRUE(h.app().forms().empty());
    EXPECT_TRUE(h.host().messages().empty());
    // Only the two files written by install remain, so the second copy created nothing in the
    // program directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.programDir().path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(KirokuStartUp, TheArchiverLibraryIsLookedForInTheWindowsThenTheProgramDirectory)
{
    struct Case
    {
        const char *what;
        const char *windowsFile;
        const char *programFile;
        bool expected;
    };
    // UNLHA32.DLL counts in either directory and in any case. Other library names do not count,
    // wherever they are.
    const std::vector<Case> cases = {
        {"nowhere", nullptr, nullptr, false},
        {"in the Windows directory", "UNLHA32.DLL", nullptr, true},
        {"in the program directory", nullptr, "UNLHA32.DLL", true},
        {"spelt in lower case", nullptr, "unlha32.dll", true},
        {"another library", "UNLHA.DLL", "LHA.DLL", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KirokuHarness h;
        if (c.windowsFile) {
            h.windowsDir().write(c.windowsFile, "");
        }
        if (c.programFile) {
            h.programDir().write(c.programFile, "");
        }
        kiroku::ToolState state;
        state.programDir = h.programDir().path();
        state.windowsDir = h.windowsDir().path();
        EXPECT_EQ(kiroku::hasArchiverLibrary(state), c.expected);
    }
}

// Here windowsDir is left unset, and the library in the program directory is still found.
TEST(KirokuStartUp, WithoutAWindowsDirectoryOnlyTheProgramDirectoryCounts)
{
    KirokuHarness h;
    h.programDir().write("UNLHA32.DLL", "");
    kiroku::ToolState state;
    state.programDir = h.programDir().path();
    EXPECT_TRUE(kiroku::hasArchiverLibrary(state));
}

} // namespace
