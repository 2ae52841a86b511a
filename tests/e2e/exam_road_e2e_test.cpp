// The exam road on the real programs: a player registered on the settings
// screen takes exams along the island, the records land on disk exactly as
// laid out, a completed lap ends in the finale, and the submission tool
// sends those very records.

#include "e2e_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace {

using namespace e2e;

// Tests here pause for the program's timed screens, whose delays are fixed in the program.
void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Reads two bytes little-endian as a signed 16-bit value. For example, FF FF gives -1 and 0C 00
// gives 12.
int int16At(const std::string &bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset])
                                     | (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// Writes the low byte first. -1 becomes FF FF and 300 becomes 2C 01, which is the layout int16At
// reads back.
std::string int16Bytes(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// One study record as the drill program writes it.
struct Record
{
    // kind is 1 for the exam records in this file.
    int kind;
    int topic;
    int answered;
    int right;
    // passed is compared as the signed int16; the records here expect -1.
    int passed;
};

// n counts from 1, so record 2 is bytes 30 to 59. Callers check the file size first, because
// substr throws when the offset lies past the end.
void expectRecord(const std::string &file, int n, const Record &r)
{
    SCOPED_TRACE("record " + std::to_string(n));
    const std::string record = file.substr(static_cast<std::size_t>(30 * (n - 1)), 30);
    EXPECT_EQ(int16At(record, 0), r.kind);
    EXPECT_EQ(int16At(record, 2), r.topic);
    // The 16 bytes at offset 4 must look like a date and time followed by a space, as in "20261201
    // 100000 ".
    EXPECT_TRUE(std::regex_match(record.substr(4, 16),
                                 std::regex("20[0-9]{6} [0-2][0-9][0-5][0-9][0-5][0-9] ")))
        << record.substr(4, 16);
    // The int16 at offset 20 must always be 10, and the one at offset 26 only has to be
    // non-negative.
    EXPECT_EQ(int16At(record, 20), 10);
    EXPECT_EQ(int16At(record, 22), r.answered);
    EXPECT_EQ(int16At(record, 24), r.right);
    EXPECT_GE(int16At(record, 26), 0);
    EXPECT_EQ(int16At(record, 28), r.passed);
}

class ExamRoad : public ::testing::Test
{
protected:
    ExamRoad() { shipInto(programDir); }

    // A drill start that expects the main menu; the tests go on from there.
    std::unique_ptr<ProgramDriver> startDrill()
    {
        auto app
            = std::make_unique<ProgramDriver>(NUMARO3_PATH, programDir.path(), windowsDir.path());
        EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
        return app;
    }
    // From the menu through player selection to the map before the exam.
    void openExam(ProgramDriver &app)
    {
        // The しけん button leads to the map and not to the chooser, which is why this path ends on
        // frmMap.
        ASSERT_EQ(app.ask("click frmMenu cmdStudy"), "ok");
        ASSERT_EQ(app.waitFor("controls frmSelect"), "ok");
        ASSERT_EQ(app.ask("click frmSelect optPlayer(0)"), "ok");
        ASSERT_EQ(app.ask("click frmSelect \"しけん\""), "ok");
        ASSERT_EQ(app.waitFor("controls frmMap"), "ok");
    }
    // The map's button appears 1.5 s after it opens.
    void pressMapButton(ProgramDriver &app, const char *shot = nullptr)
    {
        ASSERT_EQ(app.waitFor("controls frmMap"), "ok");
        // The wait of 1700 ms covers the button's 1.5 s delay with 200 ms to spare.
        sleepMs(1700);
        if (shot) {
            EXPECT_EQ(app.ask(std::string("screenshot frmMap ") + screenshotPath(shot)), "ok");
        }
        // The click is made through waitFor rather than ask, like the form checks above.
        ASSERT_EQ(app.waitFor("click frmMap cmdReturn"), "ok");
    }
    // Waits for grading, marks, and answers the result messages.
    void grade(ProgramDriver &app, const std::vector<std::string> &messages,
               const char *shot = nullptr)
    {
        // Every exam ends with this box before the grading screen. Its text is checked here, so
        // callers pass only the result messages.
        EXPECT_EQ(answerBox(app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
        ASSERT_EQ(app.waitFor("controls frmSaiten1"), "ok");
        ASSERT_EQ(app.ask("click frmSaiten1 cmdSaiten"), "ok");
        if (shot) {
            // The 4.5 s pause happens only when a screenshot is wanted, so the marking shows on
            // it; otherwise the result boxes are awaited at once.
            sleepMs(4500);
            EXPECT_EQ(app.ask(std::string("screenshot frmSaiten1 ") + screenshotPath(shot)), "ok");
        }
        for (const std::string &message : messages) {
            EXPECT_EQ(answerBox(app), message);
        }
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

// One player is registered through the settings screen, then takes topics 1 and 2 as exams. The
// test then checks both record files byte for byte and, if built, the submission tool's output.
TEST_F(ExamRoad, TwoExamsAlongTheIslandAndTheRecordsTheSubmissionToolSends)
{
    auto app = startDrill();
    // Register a player.
    ASSERT_EQ(app->ask("click frmMenu \"設定を変える\""), "ok");
    ASSERT_EQ(app->waitFor("controls frmSettings"), "ok");
    EXPECT_EQ(app->ask("click frmSettings optAction(0)"), "ok");
    EXPECT_EQ(app->ask("type frmSettings txtName hanako"), "ok");
    EXPECT_EQ(app->ask("click frmSettings cmdApply(0)"), "ok");
    EXPECT_EQ(app->ask("click frmSettings cmdCancel"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");

    // The exam of topic 1, all right.
    openExam(*app);
    pressMapButton(*app, "map_before_first_exam");
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    for (int n = 1; n <= 10; ++n) {
        answerProduct(*app);
        ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    grade(*app, {"やった！　ぜんもんせいかいだ！"});
    pressMapButton(*app, "map_after_topic_1");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");

    // The exam of topic 2 with three wrong answers, then its review.
    openExam(*app);
    pressMapButton(*app);
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    auto answerQuotient = [&](bool wrong) {
        // The dividend is the larger of the two numbers of every story.
        const auto numbers = fullWidthNumbers(problemText(*app));
        ASSERT_GE(numbers.size(), 2u);
        // The larger number is taken as the dividend whatever the order in the story. For example,
        // ３ and ２４ press "24 ÷ 3=8", or 9 when wrong.
        const long a = std::max(numbers[0], numbers[1]);
        const long b = std::min(numbers[0], numbers[1]);
        press(*app, std::to_string(a));
        pressCaption(*app, "÷");
        press(*app, std::to_string(b) + "=" + std::to_string(a / b + (wrong ? 1 : 0)));
    };
    for (int n = 1; n <= 10; ++n) {
        // Problems 2, 5 and 8 are answered wrongly, which leaves seven right and still passes.
        answerQuotient(n == 2 || n == 5 || n == 8);
        ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    grade(*app, {"おめでとう！　ごうかくです。", "さあ、ふくしゅうをしましょう。"},
          "grading_marking_exam");
    // The review visits exactly the wrong problems in order, each closed with cmdAwase. The 600 ms
    // pause gives the next one time to appear.
    for (int wrong : {2, 5, 8}) {
        ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
        EXPECT_EQ(captionOf(app->send("controls frmMondai1"), "lblmondaisu"),
                  std::to_string(wrong));
        answerQuotient(false);
        ASSERT_EQ(app->ask("click frmMondai1 cmdAwase"), "ok");
        sleepMs(600);
    }
    EXPECT_EQ(answerBox(*app), "ふくしゅうは終わりです。");
    pressMapButton(*app, "map_after_topic_2");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app->ask("click frmMenu \"終わり\""), "ok");
    ASSERT_EQ(app->waitForExit(), 0);

    const std::string records = programDir.read("Kiroku30.dat");
    // Two exams give two 30-byte records.
    ASSERT_EQ(records.size(), 60u);
    expectRecord(records, 1, {1, 1, 10, 10, -1});
    // Right stays at 7; answering in the review does not change the recorded count.
    expectRecord(records, 2, {1, 2, 10, 7, -1});
    // Reserved 0, Laps 0, Progress 2, "hanako" filled to 12 bytes, practice
    // 0 and 0, exams 2 and 2.
    const std::string player = programDir.read("Player3.dat");
    // The whole 28-byte player record is compared, so any change to the layout shows here.
    EXPECT_EQ(player,
              int16Bytes(0) + int16Bytes(0) + int16Bytes(2) + int16Bytes(12) + "hanako      "
                  + int16Bytes(0) + int16Bytes(0) + int16Bytes(2) + int16Bytes(2));

#ifdef KIROKU_PATH
    // The drill program is installed in the directory: the submission tool
    // offers it, lists the player with the level reached, and sends the very
    // records.
    programDir.write("numaro3", "");
    // The tool runs on the same program directory and windows directory, so it reads the records
    // the drill just wrote.
    ProgramDriver tool(KIROKU_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(tool.waitFor("controls F_Gakunen_Player_Sel"), "ok");
    EXPECT_EQ(tool.ask("screenshot F_Gakunen_Player_Sel " + screenshotPath("kiroku_selection")),
              "ok");
    ASSERT_EQ(tool.ask("click F_Gakunen_Player_Sel \"続ける\""), "ok");
    ASSERT_EQ(tool.ask("click F_Gakunen_Player_Sel \"ヌマロ（小３）\""), "ok");
    const auto grid = tool.send("grid F_Gakunen_Player_Sel Grd_Player");
    ASSERT_GE(grid.size(), 3u);
    EXPECT_NE(grid[2].find("hanako"), std::string::npos) << grid[2];
    // The row shows the level reached, 2, after the two exams.
    EXPECT_NE(grid[2].find(" 2"), std::string::npos) << grid[2];
    EXPECT_EQ(tool.ask("screenshot F_Gakunen_Player_Sel " + screenshotPath("kiroku_players")),
              "ok");
    // Selecting the player's row opens the submission form.
    ASSERT_EQ(tool.ask("select F_Gakunen_Player_Sel Grd_Player 1"), "ok");
    ASSERT_EQ(tool.waitFor("controls F_Souhu"), "ok");
    EXPECT_EQ(tool.ask("type F_Souhu Txt_Name ぬまろ はなこ"), "ok");
    EXPECT_EQ(tool.ask("type F_Souhu Txt_Jyuusho 東京都"), "ok");
    EXPECT_EQ(tool.ask("screenshot F_Souhu " + screenshotPath("kiroku_details")), "ok");
    ASSERT_EQ(tool.ask("click F_Souhu cmd_File_write"), "ok");
    EXPECT_NE(answerBox(tool).find("Souhu951.dat"), std::string::npos);
    answerBox(tool, "no");
    // After writing the files, the end button's caption reads 終了.
    EXPECT_EQ(captionOf(tool.send("controls F_Souhu"), "Cmd_End"), "終了");
    // Souhu952.dat holds the drill's record file unchanged.
    EXPECT_EQ(programDir.read("Souhu952.dat"), records);
    EXPECT_EQ(programDir.read("Souhu951.dat").size(), 532u);
    ASSERT_EQ(tool.ask("click F_Souhu Cmd_End"), "ok");
    answerBox(tool);
    EXPECT_EQ(tool.waitForExit(), 0);
#endif
}

// The player has passed topics 1 to 39 and stands before topic 40. Passing it completes the lap,
// and the test follows the map and the finale back to the menu.
TEST_F(ExamRoad, PassingTopic40CompletesTheLapAndTheFinaleLeadsToTheMenuAndTheCertificate)
{
    // A player who has passed topics 1 to 39, and the Debug button on.
    std::string records;
    // Each of the 39 records has full marks, passed -1 and 300 at offset 26, in the same 30-byte
    // layout that expectRecord checks.
    for (int topic = 1; topic <= 39; ++topic) {
        records += int16Bytes(1) + int16Bytes(topic) + "20261201 100000 " + int16Bytes(10)
            + int16Bytes(10) + int16Bytes(10) + int16Bytes(300) + int16Bytes(-1);
    }
    programDir.write("Kiroku30.dat", records);
    // Laps are 0 and progress is 39, then the int16 12 and the padded name. Eight zero bytes make
    // up the 28-byte record.
    programDir.write("Player3.dat",
                     int16Bytes(0) + int16Bytes(0) + int16Bytes(39) + int16Bytes(12)
                         + "hanako      " + std::string(8, '\0'));
    // With Debug=1 in NUMARO.DAT, the problem screen offers cmdDebug, and clicking it brings the
    // grading boxes with no answer pressed.
    windowsDir.write("NUMARO.DAT", "[Numaro3]\r\nDebug=1\r\n");

    auto app = startDrill();
    openExam(*app);
    pressMapButton(*app, "map_before_topic_40");
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    ASSERT_EQ(app->ask("click frmMondai1 cmdDebug"), "ok");
    grade(*app, {"やった！　ぜんもんせいかいだ！"});
    ASSERT_EQ(app->waitFor("controls frmMap"), "ok");
    sleepMs(900);
    EXPECT_EQ(app->ask("screenshot frmMap " + screenshotPath("map_lap_completed")), "ok");
    // The finale follows the map by itself, so the test only waits, for up to 8 s.
    ASSERT_EQ(app->waitFor("controls frmFinale", 8000), "ok");
    sleepMs(6000);
    EXPECT_EQ(app->ask("screenshot frmFinale " + screenshotPath("finale_flight")), "ok");
    sleepMs(3000);
    EXPECT_EQ(app->ask("screenshot frmFinale " + screenshotPath("finale_message")), "ok");
    ASSERT_EQ(app->waitFor("controls frmMenu", 8000), "ok");
    // Over the menu, the lap's certificate is offered; no is no certificate.
    EXPECT_NE(answerBox(*app, "no").find("しょうじょうを ほぞんしますか？"), std::string::npos);
    ASSERT_EQ(app->ask("click frmMenu \"終わり\""), "ok");
    ASSERT_EQ(app->waitForExit(), 0);

    const std::string after = programDir.read("Kiroku30.dat");
    // Topic 40 adds one record to the 39 already there.
    ASSERT_EQ(after.size(), 40u * 30);
    expectRecord(after, 40, {1, 40, 10, 10, -1});
    // Completing the lap changes the player's counters as well as the record file.
    const std::string player = programDir.read("Player3.dat");
    EXPECT_EQ(int16At(player, 2), 1); // one lap
    EXPECT_EQ(int16At(player, 4), 0); // back at the start
}

} // namespace
