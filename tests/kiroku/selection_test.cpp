// F_Gakunen_Player_Sel: its stages, the players of each series in the grid,
// the record test, and its errors.

#include "kiroku_test.h"

#include "forms/control.h"
#include "forms/form.h"
#include "kiroku/core/f_gakunen_player_sel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

using testsupport::KirokuHarness;
using testsupport::le16;
using testsupport::padded;
using testsupport::selection;

namespace {

// Expected for codes 1 to 4, the カズリン products with the exam marker; noRecords below is expected
// for codes 5 and 6 and every ヌマロ code.
constexpr const char *noExam = "試験モードでの記録がない為、送付用ファイルを作成できません。";
constexpr const char *noRecords = "学習の記録がない為、送付用ファイルを作成できません。";

// Lays out zero, laps, progress, counted name, three fields at 1, the exam marker and zero: with a
// 6-byte name that is 24 bytes, padded to 30.
std::string kazrinLower(int laps, int progress, std::string_view name, int examMarker)
{
    return padded(le16(0) + le16(laps) + le16(progress) + testsupport::counted(name) + le16(1)
                      + le16(1) + le16(1) + le16(examMarker) + le16(0),
                  30);
}

std::string kazrinUpper(int laps, int progress, std::string_view name, int first, int second)
{
    // This layout has no count: the name takes a fixed 10-byte field, filled with spaces (テスト, 6
    // bytes, gets 4) and cut if longer.
    std::string fixedName = testsupport::sjis(name);
    fixedName.resize(10, ' ');
    // zero, laps, zero, progress, name, first marker, zero, second marker, zero make 26 bytes,
    // padded to 36.
    return padded(le16(0) + le16(laps) + le16(0) + le16(progress) + fixedName + le16(first)
                      + le16(0) + le16(second) + le16(0),
                  36);
}

// A player record of a product's layout with the given progress and markers
// (for ヌマロ: PracticeCount and ExamCount).
std::string playerOf(int code, int progress, int marker1, int marker2 = 0)
{
    // Codes 1 to 4 take the 30-byte layout with one marker, so marker2 is dropped there; codes 5
    // and 6 the 36-byte one; any higher code the ヌマロ one.
    if (code <= 4) {
        return kazrinLower(0, progress, "テスト", marker1);
    }
    if (code <= 6) {
        return kazrinUpper(0, progress, "テスト", marker1, marker2);
    }
    return testsupport::numaroPlayer(0, progress, "テスト", marker1, marker2);
}

std::string programOf(int code)
{
    // Codes above 10 are ヌマロ with the grade as code minus 10: 13 gives Numaro3.EXE, 1 gives
    // Kazrin1.EXE.
    return (code <= 10 ? "Kazrin" : "Numaro") + std::to_string(code <= 10 ? code : code - 10)
        + ".EXE";
}

std::string playerFileOf(int code)
{
    // Both series share the name: code 3 and code 13 both use Player3.dat.
    return "Player" + std::to_string(code <= 10 ? code : code - 10) + ".dat";
}

std::string buttonOf(int code)
{
    static const char *digits[] = {"１", "２", "３", "４", "５", "６"};
    // The digits are full-width and index by grade, so only codes 1 to 6 and 11 to 16 have a
    // caption; 13 gives ヌマロ（小３）.
    return code <= 10 ? std::string("カズリン（小") + digits[code - 1] + "）"
                      : std::string("ヌマロ（小") + digits[code - 11] + "）";
}

// The tool started with one product whose player file holds records.
void startWith(KirokuHarness &h, int code, const std::string &records)
{
    // Files go in before start so start-up finds the product; opening it then reads the player
    // file.
    h.install(programOf(code), playerFileOf(code), records);
    ASSERT_TRUE(h.start());
    h.openProduct(buttonOf(code));
}

TEST(KirokuSelection, GoesFromTheExplanationToTheProductsToTheGrid)
{
    KirokuHarness h;
    // Two products are installed so the product page shows exactly their two buttons.
    h.install("Numaro3.EXE", "Player3.dat", testsupport::numaroPlayer(0, 1, "たろう", 1, 1));
    h.install("Kazrin2.EXE", "Player2.dat", "");
    ASSERT_TRUE(h.start());
    EXPECT_FALSE(h.form(selection).closeBox());
    EXPECT_EQ(h.caption(selection, "lbl_Setsumei(0)"),
              "このソフトは、成績の記録を作者に送る為のものです。");
    for (const char *shown : {"lbl_Setsumei(8)", "Cmd_jikkou", "cmd_VELTA", "cmd_Cancel"}) {
        EXPECT_TRUE(h.isShown(selection, shown)) << shown;
    }
    for (const char *hidden : {"Label1", "Label2", "Grd_Player", "Cmd_Gakunen(1)"}) {
        EXPECT_FALSE(h.isShown(selection, hidden)) << hidden;
    }

    h.click(selection, "\"続ける\"");
    for (const char *hidden : {"lbl_Setsumei(0)", "lbl_Setsumei(8)", "Cmd_jikkou", "cmd_VELTA"}) {
        EXPECT_FALSE(h.isShown(selection, hidden)) << hidden;
    }
    for (int k = 0; k < 6; ++k) {
        const std::string i = "(" + std::to_string(k) + ")";
        // Button index is grade minus one: Kazrin2 shows only Cmd_Gakunen(1), Numaro3 only
        // Cmd_Sgakunen(2).
        EXPECT_EQ(h.isShown(selection, "Cmd_Gakunen" + i), k == 1) << k;
        EXPECT_EQ(h.isShown(selection, "Cmd_Sgakunen" + i), k == 2) << k;
    }
    EXPECT_EQ(h.caption(selection, "Cmd_Gakunen(1)"), "カズリン（小２）");
    EXPECT_EQ(h.caption(selection, "Cmd_Sgakunen(2)"), "ヌマロ（小３）");
    EXPECT_EQ(h.caption(selection, "Label1"), "カズリン・ヌマロの成績送付用ファイルを作ります。");
    EXPECT_EQ(h.caption(selection, "Label2"), "学年のボタンを押してください。");
    EXPECT_TRUE(h.isShown(selection, "cmd_Cancel"));

    h.click(selection, "\"ヌマロ（小３）\"");
    // The chosen ヌマロ grade 3 is stored as code 13, ten above its grade.
    EXPECT_EQ(h.state.productCode, 13);
    EXPECT_FALSE(h.isShown(selection, "Cmd_Gakunen(1)"));
    EXPECT_FALSE(h.isShown(selection, "Cmd_Sgakunen(2)"));
    EXPECT_TRUE(h.isShown(selection, "Grd_Player"));
    EXPECT_EQ(h.caption(selection, "Label1"), "だれのデータを送りますか？");
    EXPECT_EQ(h.caption(selection, "Label2"), "名前をマウスで押してください。");
    // Row 0 holds headings, so the first player is row 1, with the name in column 1.
    EXPECT_EQ(h.cell(1, 1), "たろう");
}

TEST(KirokuSelection, ListsThePlayersOfEachSeriesFromTheirFiles)
{
    using Row = std::vector<std::string>;
    struct Case
    {
        int code;
        const char *playerFixture;
        const char *cityFile; // nullptr: none
        const char *cityFixture;
        // The last row of each case is the empty one after the players, checking that nothing more
        // is listed.
        std::vector<Row> rows; // from row 0; cells of columns 0 to 4
        int listed;
    };
    const std::vector<Case> cases = {
        {1,
         "kazrin1_Player1.dat",
         "city1.dat",
         "kazrin1_city1.dat",
         {{"No", "名前", "周回数", "都市名", "終了"},
          {"1", "たろう", "0", "甲府", ""},
          {"2", "はなこ", "1", "長野", "○"},
          {"3", "じろう", "0", "スタート", ""},
          {"", "", "", "", ""}},
         3},
        {3,
         "kazrin3_Player3.dat",
         "city3.dat",
         "kazrin3_city3.dat",
         {{"No", "名前", "周回数", "都市名", "終了"},
          {"1", "けん", "2", "ローマ", ""},
          {"2", "ゆみ", "0", "スタート", ""},
          {"3", "ひと3", "0", "ロンドン", ""},
          {"4", "ひと4", "0", "ロンドン", ""},
          {"5", "ひと5", "0", "ロンドン", ""},
          {"", "", "", "", ""}},
         5},
        {5,
         "kazrin5_Player5.dat",
         "city5.dat",
         "kazrin5_city5.dat",
         {{"No", "名前", "周回数", "都市名", "終了"},
          {"1", "ひろし    ", "1", "シドニー", ""},
          {"2", "さくら    ", "0", "スタート", ""},
          {"", "", "", "", ""}},
         2},
        {13,
         "numaro3_Player3.dat",
         nullptr,
         nullptr,
         {{"No", "名前", "周回数", "レベル", "終了"},
          {"1", "たろう", "2", " 7", ""},
          {"2", "はなこ", "0", "スタート", ""},
          {"3", "じろう", "0", " 40", "○"},
          {"4", "ながいなまえ", "1", " 39", ""},
          {"", "", "", "", ""}},
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        KirokuHarness h;
        if (c.cityFile) {
            // The city file is written before the product opens, since its city column is filled
            // from that file.
            h.programDir().write(c.cityFile, testsupport::kirokuFixture(c.cityFixture));
        }
        startWith(h, c.code, testsupport::kirokuFixture(c.playerFixture));
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            for (int col = 0; col < 5; ++col) {
                EXPECT_EQ(h.cell(static_cast<int>(r), col),
                          c.rows[r][static_cast<std::size_t>(col)])
                    << "row " << r << " column " << col;
            }
        }
        auto &form = static_cast<kiroku::FGakunenPlayerSel &>(h.form(selection));
        // listedPlayers agrees with the rows shown, not counting the heading.
        EXPECT_EQ(form.listedPlayers(), c.listed);
        // A fixture read in full raises no message box.
        EXPECT_TRUE(h.takeMessages().empty());
    }
}

TEST(KirokuSelection, ColumnWidthsAndRowHeightsFollowTheSeries)
{
    struct Case
    {
        int code;
        std::vector<int> widths;
    };
    // The grid is 8532 twips wide and 5052 high.
    const std::vector<Case> cases = {
        {1, {827, 1655, 827, 4266, 827}},
        {4, {853, 1706, 853, 4266, 853}},
        {6, {853, 1706, 853, 4266, 853}},
        {13, {1706, 1706, 1706, 1707, 1706}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        KirokuHarness h;
        startWith(h, c.code, "");
        auto &grid = static_cast<forms::Grid &>(h.control(selection, "Grd_Player"));
        for (int col = 0; col < 5; ++col) {
            EXPECT_EQ(grid.colWidth(col), c.widths[static_cast<std::size_t>(col)]) << col;
        }
        // Row 0 is the heading and rows 1 to 10 the player rows; all are 421 twips high.
        for (int r = 0; r <= 10; ++r) {
            EXPECT_EQ(grid.rowHeight(r), 421) << r;
        }
    }
}

TEST(KirokuSelection, TheGoalMarkStandsAtEachProductsGoal)
{
    struct Case
    {
        int code;
        int progress;
        bool marked;
    };
    const std::vector<Case> cases = {
        {1, 20, true},   {1, 19, false},  {2, 47, true},   {2, 20, false}, {3, 62, true},
        {4, 61, false},  {5, 86, true},   {6, 98, true},   {6, 86, false}, {11, 25, true},
        {12, 26, true},  {12, 25, false}, {13, 40, true},  {13, 0, false}, {14, 0, false},
        {14, 40, false}, {15, 0, false},  {16, 25, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.progress));
        KirokuHarness h;
        // Markers 1 and 1 are given so the records count as having records; only progress varies.
        startWith(h, c.code, playerOf(c.code, c.progress, 1, 1));
        EXPECT_EQ(h.cell(1, 4), c.marked ? "○" : "");
        // Without a city file the city names are empty, and nothing is said.
        if (c.code <= 6 && c.progress > 0) {
            EXPECT_EQ(h.cell(1, 3), "");
        }
        EXPECT_TRUE(h.takeMessages().empty());
    }
}

TEST(KirokuSelection, APlayerWithoutRecordsIsRefusedWithTheProductsMessage)
{
    struct Case
    {
        int code;
        int progress;
        int marker1;
        int marker2;
        const char *message; // nullptr: F_Souhu opens
    };
    // Progress decides nothing in these cases: for codes 1 and 2 a zero exam marker is refused,
    // for codes 3 and 4 a marker of 5 is refused and 0 accepted, and for codes 5, 6 and 11 to 16
    // only both markers zero is refused.
    const std::vector<Case> cases = {
        {1, 5, 0, 0, noExam},     {1, 0, 1, 0, nullptr},    {2, 5, 0, 0, noExam},
        {2, 5, 2, 0, nullptr},    {3, 0, 5, 0, noExam},     {3, 1, 0, 0, nullptr},
        {4, 0, 5, 0, noExam},     {4, 9, 0, 0, nullptr},    {5, 3, 0, 0, noRecords},
        {5, 0, 1, 0, nullptr},    {5, 0, 0, 1, nullptr},    {6, 3, 0, 0, noRecords},
        {6, 3, 0, 2, nullptr},    {11, 3, 0, 0, noRecords}, {11, 0, 1, 0, nullptr},
        {11, 0, 0, 1, nullptr},   {12, 3, 0, 0, noRecords}, {12, 3, 4, 0, nullptr},
        {13, 7, 0, 0, noRecords}, {13, 0, 0, 3, nullptr},   {14, 0, 0, 0, noRecords},
        {15, 0, 0, 0, noRecords}, {16, 0, 0, 0, noRecords}, {16, 2, 0, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.message ? " refused" : " accepted"));
        KirokuHarness h;
        startWith(h, c.code, playerOf(c.code, c.progress, c.marker1, c.marker2));
        if (c.message) {
            // The host is told to expect the box before the click that shows it.
            h.host().expectMessage();
        }
        h.choosePlayer(1);
        if (c.message) {
            EXPECT_TRUE(testsupport::lastMessageIs(h, c.message, "カズリン・ヌマロチャレンジ"));
            EXPECT_TRUE(h.formVisible(selection));
            EXPECT_FALSE(h.formLoaded(testsupport::details));
            EXPECT_TRUE(h.isShown(selection, "Grd_Player"));
        } else {
            EXPECT_TRUE(h.takeMessages().empty());
            // An accepted player unloads the selection form and makes F_Souhu the active form,
            // with the grid row kept in selectedRow.
            EXPECT_FALSE(h.formLoaded(selection));
            EXPECT_EQ(h.activeForm(), testsupport::details);
            EXPECT_EQ(h.state.selectedRow, 1);
        }
    }
}

TEST(KirokuSelection, AfterARefusalAnotherPlayerCanBeChosen)
{
    KirokuHarness h;
    h.programDir().write("city5.dat", testsupport::kirokuFixture("kazrin5_city5.dat"));
    // In this fixture row 2 has neither marker set and is refused, while row 1 is accepted.
    startWith(h, 5, testsupport::kirokuFixture("kazrin5_Player5.dat"));
    h.host().expectMessage();
    h.choosePlayer(2);
    EXPECT_TRUE(testsupport::lastMessageIs(h, noRecords));
    h.choosePlayer(1);
    EXPECT_EQ(h.activeForm(), testsupport::details);
    EXPECT_EQ(h.state.selectedRow, 1);
    // The whole fixed field, trailing spaces and all.
    EXPECT_EQ(h.state.selectedPlayerName, testsupport::sjis("ひろし    "));
}

TEST(KirokuSelection, ClicksOnTheHeadingRowOrOnEmptyRowsDoNothing)
{
    KirokuHarness h;
    startWith(h, 13, testsupport::kirokuFixture("numaro3_Player3.dat"));
    // The refused player first, so that the grid's current row is a player's.
    h.host().expectMessage();
    h.choosePlayer(2);
    h.takeMessages();
    // Row 0 is the heading, row 5 the first empty row after four players, and row 10 the last grid
    // row.
    for (int row : {0, 5, 10}) {
        h.choosePlayer(row);
        EXPECT_TRUE(h.takeMessages().empty()) << row;
        EXPECT_TRUE(h.formVisible(selection)) << row;
        EXPECT_FALSE(h.formLoaded(testsupport::details)) << row;
    }
}

TEST(KirokuSelection, AnEmptyPlayerFileShowsOnlyTheHeadings)
{
    KirokuHarness h;
    startWith(h, 13, "");
    EXPECT_EQ(h.cell(0, 1), "名前");
    EXPECT_EQ(h.cell(1, 0), "");
    // Clicking the empty first row neither opens F_Souhu nor shows a box.
    h.choosePlayer(1);
    EXPECT_TRUE(h.formVisible(selection));
    EXPECT_TRUE(h.takeMessages().empty());
}

TEST(KirokuSelection, ListsAtMostTenPlayersOfTheNumaroSeries)
{
    std::string records;
    for (int k = 1; k <= 12; ++k) {
        // Each of the 12 records has practice count 1, so any of them could be listed; only the
        // count limit stops the last two.
        records += testsupport::numaroPlayer(0, k, "p" + std::to_string(k), 1, 0);
    }
    KirokuHarness h;
    startWith(h, 13, records);
    EXPECT_EQ(h.cell(10, 1), "p10");
    EXPECT_EQ(static_cast<kiroku::FGakunenPlayerSel &>(h.form(selection)).listedPlayers(), 10);
}

TEST(KirokuSelection, CancelAsksAndEndsOnlyOnYes)
{
    KirokuHarness h;
    h.install("Numaro3.EXE", "Player3.dat", "");
    ASSERT_TRUE(h.start());
    // No keeps the tool running and the form visible.
    h.host().expectMessage(forms::MsgAnswer::No);
    h.click(selection, "\"中止\"");
    EXPECT_TRUE(
        testsupport::lastMessageIs(h, "処理を中止していいですか？", "カズリン・ヌマロチャレンジ"));
    EXPECT_EQ(h.host().messages().back().buttons, forms::MsgButtons::YesNo);
    EXPECT_TRUE(h.formVisible(selection));

    // After No, 続ける is clicked again before the second 中止 is answered Yes.
    h.click(selection, "\"続ける\"");
    h.host().expectMessage(forms::MsgAnswer::Yes);
    h.click(selection, "\"中止\"");
    EXPECT_TRUE(h.app().hasEnded());
    // Ending from this form writes no send file into the program directory.
    EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
}

TEST(KirokuSelection, AccessMethodOpensHelpTopic49)
{
    KirokuHarness h;
    h.install("Numaro3.EXE", "Player3.dat", "");
    // The help file is looked up in the program directory, named after the installed product.
    h.programDir().write("NUMARO3.HLP", "@topic 49 x\n");
    ASSERT_TRUE(h.start());
    h.click(selection, "\"アクセス方法\"");
    ASSERT_EQ(h.host().helps().size(), 1u);
    EXPECT_EQ(h.host().helps()[0].topic, 49);
    EXPECT_EQ(h.host().helps()[0].file, h.programDir().file("NUMARO3.HLP"));
    // Opening help leaves the form on its first page, where Cmd_jikkou shows.
    EXPECT_TRUE(h.isShown(selection, "Cmd_jikkou"));
}

// A stored name count above 12 cannot be true: the name is read as a full
// 12-byte one and the fields after it from where a writer put them, as the
// drill program reads its own player file.
TEST(KirokuSelection, ANameCountAbove12IsReadAsA12ByteName)
{
    const std::string name = testsupport::sjis("たろう十二字"); // 12 bytes
    ASSERT_EQ(name.size(), 12u);
    // 13 is just above the limit, 0x7fff is the largest positive 16-bit value, and 0xffff is
    // written by le16 as FF FF.
    for (const int count : {13, 20, 0x7fff, 0xffff}) {
        SCOPED_TRACE(count);
        // ヌマロ: PracticeCount 0, PracticePassed 0, ExamCount 3, ExamPassed 2.
        const std::string numaro = le16(0) + le16(1) + le16(5) + le16(count) + name + le16(0)
            + le16(0) + le16(3) + le16(2);
        // カズリン years 1 to 4: three unused fields, the exam marker 1, unused.
        const std::string kazrin = le16(0) + le16(2) + le16(0) + le16(count) + name + le16(9)
            + le16(9) + le16(9) + le16(1) + le16(0);
        // 2+2+2+2+12+8 = 28 and 2*4+12+2*5 = 30: a 12-byte name fills the name slot of both
        // layouts exactly.
        ASSERT_EQ(numaro.size(), 28u);
        ASSERT_EQ(kazrin.size(), 30u);
        for (const auto &[code, record] : {std::pair {13, numaro}, std::pair {1, kazrin}}) {
            SCOPED_TRACE(code);
            KirokuHarness h;
            startWith(h, code, record);
            EXPECT_EQ(h.cell(1, 1), "たろう十二字");
            // The record test finds the markers after the name.
            h.choosePlayer(1);
            EXPECT_TRUE(h.takeMessages().empty());
            ASSERT_EQ(h.activeForm(), testsupport::details);
            // The chosen name is the raw 12 CP932 bytes, not the UTF-8 text shown in the grid.
            EXPECT_EQ(h.state.selectedPlayerName, name);
        }
    }
}

TEST(KirokuSelection, ReportsFileErrorsAndGoesOn)
{
    struct Case
    {
        const char *what;
        int code;
        // Each spoil runs after start and before the product opens, so start-up itself sees sound
        // files.
        std::function<void(KirokuHarness &)> spoil; // after the start
        std::vector<std::string> messages;
    };
    // Appending this path makes the stored program directory name one that does not exist.
    const std::string gone = "/no-such-directory";
    const std::vector<Case> cases = {
        {"the program directory has gone",
         13,
         [&](KirokuHarness &h) { h.state.programDir += gone; },
         {"Player3.datがありません。", "エラー 53: ファイルが見つかりません."}},
        {"city and player files of a カズリン product in a directory that has gone",
         1,
         [&](KirokuHarness &h) { h.state.programDir += gone; },
         {"City1.datがありません。", "エラー 53: ファイルが見つかりません.",
          "Player1.datがありません。", "エラー 53: ファイルが見つかりません."}},
        {"a directory where the player file was",
         13,
         [](KirokuHarness &h) {
             std::filesystem::remove(h.programDir().file("Player3.dat"));
             // A directory under the player file's name is found but cannot be read as a file,
             // giving error 75.
             std::filesystem::create_directory(h.programDir().file("Player3.dat"));
         },
         {"エラー 75 が発生しました.\rPlayer3.dat：読み書きできませんでした。"}},
        {"a link where the player file was (to a player file in another folder)",
         13,
         [](KirokuHarness &h) {
             std::filesystem::create_directory(h.programDir().file("elsewhere"));
             const std::string outside = h.programDir().file("elsewhere/Player3.dat");
             std::filesystem::rename(h.programDir().file("Player3.dat"), outside);
             // The player file is only reached through a link here, and that is refused with the
             // same error 75.
             std::filesystem::create_symlink(outside, h.programDir().file("Player3.dat"));
         },
         {"エラー 75 が発生しました.\rPlayer3.dat：読み書きできませんでした。"}},
        {"a progress beyond the city table",
         1,
         [](KirokuHarness &h) {
             // Progress 21 is rewritten after start; it lies past what the city table of code 1
             // holds and gives error 9.
             h.programDir().write("Player1.dat", kazrinLower(0, 21, "たろう", 1));
         },
         {"エラー 9 が発生しました."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KirokuHarness h;
        h.install(programOf(c.code), playerFileOf(c.code), playerOf(c.code, 1, 1, 1));
        ASSERT_TRUE(h.start());
        c.spoil(h);
        h.click(selection, "\"続ける\"");
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            // One expected box is queued per message, since each error shows its own box.
            h.host().expectMessage();
        }
        h.click(selection, "\"" + buttonOf(c.code) + "\"");
        const auto shown = h.takeMessages();
        ASSERT_EQ(shown.size(), c.messages.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.messages[i]);
            // File errors carry this title, not the one of the refusal boxes.
            EXPECT_EQ(shown[i].title, "カズリン記録送付");
        }
        // The reader went on: the grid stands, with what could be read.
        EXPECT_TRUE(h.isShown(selection, "Grd_Player"));
        // Row 0 still holds the headings after any of these errors.
        EXPECT_EQ(h.cell(0, 1), "名前");
    }
}

// The tool only reads the player and city files: a missing one lists
// nothing, without a message, and stays missing (also in a folder the tool
// may write into).
TEST(KirokuSelection, AMissingFileIsReadAsEmptyAndNotCreated)
{
    struct Case
    {
        int code;
        const char *removed; // after the start
        const char *firstName; // in row 1 of the grid, "" for none
    };
    const std::vector<Case> cases = {
        {13, "Player3.dat", ""},
        {1, "Player1.dat", ""},
        {1, nullptr, "テスト"}, // City1.dat was never there
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removed ? c.removed : "City1.dat");
        KirokuHarness h;
        // Progress 0 and marker 1 make one record named テスト.
        h.install(programOf(c.code), playerFileOf(c.code), playerOf(c.code, 0, 1));
        ASSERT_TRUE(h.start());
        if (c.removed) {
            std::filesystem::remove(h.programDir().file(c.removed));
        }
        h.click(selection, "\"続ける\"");
        h.click(selection, "\"" + buttonOf(c.code) + "\"");
        // A missing file is read as empty without any box.
        EXPECT_TRUE(h.takeMessages().empty());
        EXPECT_EQ(h.cell(1, 1), c.firstName);
        if (c.removed) {
            EXPECT_FALSE(h.programDir().exists(c.removed));
        }
        // In no case is a city file made, even where the folder is writable.
        EXPECT_FALSE(h.programDir().exists("City1.dat"));
    }
}

// A missing city file in a folder the tool may not write into is read as
// empty as well: nothing is said, the players are listed, and nothing is
// made. Needs a user other than root.
TEST(KirokuSelectionReadOnly, AMissingFileInAReadOnlyFolderIsReadAsEmpty)
{
    // geteuid 0 means root, which passes the folder's missing write bit.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder";
    }
    KirokuHarness h;
    h.install("Kazrin1.EXE", "Player1.dat", kazrinLower(0, 0, "たろう", 1));
    ASSERT_TRUE(h.start());
    // Only read and search stay on the folder, so no file could be made in it.
    std::filesystem::permissions(h.programDir().path(),
                                 std::filesystem::perms::owner_read
                                     | std::filesystem::perms::owner_exec);
    h.click(selection, "\"続ける\"");
    // Any box that did show would be answered, so an empty message list proves none was shown.
    h.host().setAnswerAll(true);
    h.click(selection, "\"カズリン（小１）\"");
    EXPECT_TRUE(h.takeMessages().empty());
    EXPECT_EQ(h.cell(1, 1), "たろう");
    EXPECT_FALSE(h.programDir().exists("City1.dat"));
}

// A player file that is there but may not be read is an error, never an
// empty list: the box names it, and the file is left as it is. Needs a user
// other than root.
TEST(KirokuSelection, AnUnreadablePlayerFileIsAnErrorNotAnEmptyList)
{
    KirokuHarness h;
    const std::string players = testsupport::numaroPlayer(0, 1, "たろう", 1, 0);
    h.install("Numaro3.EXE", "Player3.dat", players);
    ASSERT_TRUE(h.start());
    std::filesystem::permissions(h.programDir().file("Player3.dat"), std::filesystem::perms::none);
    // If the file still opens after its permissions are removed, the user is root, and the test
    // stops here.
    if (std::ifstream(h.programDir().file("Player3.dat")).is_open()) {
        // Root reads it all the same; the run as another user covers this.
        return;
    }
    h.click(selection, "\"続ける\"");
    h.host().setAnswerAll(true);
    h.click(selection, "\"ヌマロ（小３）\"");
    const auto shown = h.takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The box names the file and says that access is not allowed, under error 75.
    EXPECT_EQ(shown[0].text,
              "エラー 75 が発生しました.\rPlayer3.dat：書きこみ・読みこみが許可されていません。");
    // Permissions are restored so the file can be read back and compared byte for byte.
    std::filesystem::permissions(h.programDir().file("Player3.dat"),
                                 std::filesystem::perms::owner_all);
    EXPECT_EQ(h.programDir().read("Player3.dat"), players);
}

TEST(KirokuSelection, AProgressBeyondTheCityTableLeavesOnlyItsCellEmpty)
{
    KirokuHarness h;
    // The first record's progress 21 is past code 1's city table; the second record's progress 0
    // is not.
    h.install("Kazrin1.EXE", "Player1.dat",
              kazrinLower(3, 21, "たろう", 1) + kazrinLower(0, 0, "はなこ", 1));
    ASSERT_TRUE(h.start());
    h.click(selection, "\"続ける\"");
    // One error box is expected for the bad progress.
    h.host().expectMessage();
    h.click(selection, "\"カズリン（小１）\"");
    EXPECT_EQ(h.cell(1, 2), "3");
    EXPECT_EQ(h.cell(1, 3), "");
    // The next player's city is still filled, so the error stops only the one cell.
    EXPECT_EQ(h.cell(2, 3), "スタート");
}

} // namespace

namespace {

// Player and city files are never trusted: any bytes list something, and
// every listed player can be clicked.
TEST(KirokuSelection, SurvivesPlayerAndCityFilesOfAnyBytes)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20260401);
    for (int code : {1, 2, 3, 5, 6, 13, 16}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::to_string(code) + " round " + std::to_string(round));
            std::string players(random() % 400, '\0');
            for (char &b : players) {
                // About one byte in seven is forced to FF, so FF FF pairs, the bytes of a 16-bit
                // -1 or 0xFFFF, are common in the record fields.
                b = static_cast<char>(random() % 7 == 0 ? 0xFF : random() % 256);
            }
            std::string cities(random() % 3000, '\0');
            for (char &b : cities) {
                b = static_cast<char>(random() % 256);
            }
            KirokuHarness h;
            // Every box the random bytes raise is answered, without counting them in advance.
            h.host().setAnswerAll(true);
            h.programDir().write("city" + std::to_string(code) + ".dat", cities);
            startWith(h, code, players);
            const int listed
                = static_cast<kiroku::FGakunenPlayerSel &>(h.form(selection)).listedPlayers();
            // Codes 1 to 4 list at most five players; the rest at most ten.
            EXPECT_LE(listed, code <= 4 ? 5 : 10);
            // Rows are tried from the last listed one up; an accepted player unloads the selection
            // form, which ends the loop.
            for (int row = listed; row >= 1 && h.formLoaded(selection); --row) {
                h.choosePlayer(row);
            }
        }
    }
}

} // namespace
