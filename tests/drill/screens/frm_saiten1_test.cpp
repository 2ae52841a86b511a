/*
 * Tests for the grading screen frmSaiten1. GradingHarness puts a just-ended ten-problem drill into
 * AppState and saves one player to file. A test shows the screen, presses the marking button and
 * advances the fake clock, which marks one row per tick. It then checks the grid cells, the face
 * and cross images, the sounds, the messages, the 30-byte record in Kiroku30.dat and the screen
 * that comes next. Expected message boxes must be queued with expectMessage before the clock
 * reaches the tick that shows them. A test that changes answers does so after building the harness
 * and before marking starts.
 */
#include "screen_test.h"

#include "drill/core/data_files.h"
#include "drill/screens/frm_saiten1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using drill::DrillMode;
using testsupport::DrillHarness;

namespace {

// A drill just ended: problem n expects 10 + n and was answered so, except
// the wrong rows, which hold "0"; problems after `answered` have no answer.
struct Drill
{
    // Defaults give an exam on topic 1 with pass mark 60, all ten problems answered right, and 754
    // seconds, so each case names only the fields it changes.
    int topic = 1;
    DrillMode mode = DrillMode::Exam;
    int passMark = 60;
    int answered = 10;
    // Problem numbers, counted from 1, whose answer is "0"; a number above `answered` stays empty
    // even if it is listed here.
    std::vector<int> wrong {};
    // 754 seconds is shown on the screen as 12 minutes and 34 seconds.
    int elapsed = 754;
};

// Low byte first, from the low 16 bits, so -1 becomes two 0xff bytes, which is how a passed record
// stores its flag.
std::string le16(int v)
{
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}

// The 30 bytes of a study record, written out field by field.
std::string studyRecord(int kind, int topic, const std::string &stamp, int answered, int right,
                        int elapsed, bool passed)
{
    // The fields are kind, topic, a 16-character stamp, the problem count (always 10 here),
    // answered, right, elapsed and the passed flag: 2 + 2 + 16 + 5 × 2 = 30 bytes.
    return le16(kind) + le16(topic) + stamp + le16(10) + le16(answered) + le16(right)
        + le16(elapsed) + le16(passed ? -1 : 0);
}

// A harness with a drill just ended, ready for grading.
class GradingHarness : public DrillHarness
{
public:
    // The player is saved before the drill fields are set, so the file holds the player's counters
    // as they were before grading.
    explicit GradingHarness(const Drill &d)
        : m_answered(d.answered)
    {
        addPlayer("hanako");
        state.currentPlayer = 1;
        state.currentPlayerName = "hanako      ";
        // On file, so that a fresh load finds the player and counts its records.
        EXPECT_TRUE(drill::savePlayers(state));
        state.currentTopic = d.topic;
        state.drillMode = d.mode;
        state.drillPassMark = d.passMark;
        state.answeredCount = d.answered;
        state.elapsedSeconds = d.elapsed;
        // The problem arrays are indexed from 1. Only the first answer row [1] is filled here;
        // CellTextsAndMatchingByTopic fills row [2] itself.
        for (int n = 1; n <= 10; ++n) {
            const auto i = static_cast<std::size_t>(n);
            state.problemTopic[i] = d.topic;
            state.problemSummary[i] = "もんだい" + std::to_string(n);
            state.correctAnswer[1][i] = std::to_string(10 + n);
            const bool wrong = std::find(d.wrong.begin(), d.wrong.end(), n) != d.wrong.end();
            // The answered check comes first, so a row past `answered` is empty whether or not it
            // is listed as wrong.
            state.givenAnswer[1][i] = n > d.answered ? "" : wrong ? "0" : std::to_string(10 + n);
        }
    }

    // Shows grading and presses "点をつける".
    void startMarking()
    {
        screens.showGrading();
        click("frmSaiten1", "cmdSaiten");
    }

    // Marks every answered row and reaches the result, whose message boxes
    // are answered OK.
    void gradeToTheEnd(int boxes)
    {
        // The boxes are queued before the clock moves, because they appear during the tick that
        // ends the marking.
        startMarking();
        for (int k = 0; k < boxes; ++k) {
            host().expectMessage();
        }
        // One tick marks each answered row and one more ends the marking. With 10 answered this is
        // 11 × 1000 ms, and with 3 answered it is 4000 ms.
        advanceBy((m_answered + 1) * 1000);
    }

    drill::FrmSaiten1 &screen() { return static_cast<drill::FrmSaiten1 &>(form("frmSaiten1")); }
    std::string cell(int r, int c) { return screen().msgSaiten.textMatrix(r, c); }
    // The ten marks as the child sees them: 'o' a face, 'x' a cross, '.' none.
    std::string marks()
    {
        std::string result;
        for (int i = 0; i < 10; ++i) {
            const std::string &path = screen().Imgtensuu(i).picture().path;
            // Each image is matched by its picture path against the program directory's files; any
            // other picture gives '?', so it cannot pass as a face or a cross.
            result += path.empty()                            ? '.'
                : path == programDir().file("mark_smile.png") ? 'o'
                : path == programDir().file("mark_cross.png") ? 'x'
                                                              : '?';
        }
        return result;
    }
    std::vector<std::string> messageTexts()
    {
        std::vector<std::string> texts;
        for (const auto &m : takeMessages()) {
            texts.push_back(m.text);
        }
        return texts;
    }
    std::string recordFile() { return programDir().read("Kiroku30.dat"); }
    // The counters in memory are those a new start counts from the files.
    void expectCountersAsLoaded()
    {
        // A separate AppState pointed at the same directory counts from the files as a fresh start
        // would. Its player must equal the one grading left in memory.
        drill::AppState fresh;
        fresh.programDir = state.programDir;
        drill::loadDataFiles(fresh);
        ASSERT_EQ(fresh.playerCount, 1);
        EXPECT_EQ(fresh.players[1], state.players[1]);
    }

private:
    int m_answered;
};

TEST(Grading, OpensWithTheProblemsListedAndWaitsForTheButton)
{
    // 754 = 12 × 60 + 34, shown as the two labels below.
    GradingHarness h({.elapsed = 754});
    h.screens.showGrading();
    drill::FrmSaiten1 &s = h.screen();
    EXPECT_FALSE(s.closeBox());
    EXPECT_EQ(s.caption(), "ヌマロ３");
    EXPECT_EQ(s.lblTitle.caption(), "ヌマロになれるかな!?");
    EXPECT_EQ(s.lblTitle.foreColor(), forms::colors::yellow);
    EXPECT_EQ(s.lblTitle.font().size, 18);
    EXPECT_EQ(s.lblSubtitle.caption(), "さあ、何点　とったかな？");
    EXPECT_EQ(s.lblTotal.caption(), "合計");
    EXPECT_EQ(s.lblTotal.foreColor(), forms::colors::blue);
    EXPECT_TRUE(h.isUsable("frmSaiten1", "\"点をつける\""));
    EXPECT_EQ(s.cmdSaiten.font().size, 11); // 11.25 points laid out at 15 twips per pixel
    EXPECT_EQ(h.caption("frmSaiten1", "lblMinutes"), "12");
    EXPECT_EQ(h.caption("frmSaiten1", "lblSeconds"), "34");
    // The ten mark images start at 1200 twips and step 480 apart. Each is 495 wide, so neighbours
    // overlap by 15.
    EXPECT_EQ(s.Imgtensuu(9).left(), 1200 + 480 * 9);
    EXPECT_EQ(s.Imgtensuu(9).width(), 495);
    EXPECT_EQ(h.marks(), "..........");
    EXPECT_FALSE(s.Imgnico1.visible());
    EXPECT_FALSE(s.Imgbatsu1.visible());
    // The one-second timer exists but stays off until the button is pressed.
    EXPECT_EQ(s.Timer1.interval(), 1000);
    EXPECT_FALSE(s.Timer1.enabled());

    const forms::Grid &g = s.msgSaiten;
    EXPECT_EQ(std::vector<int>({g.left(), g.top(), g.width(), g.height()}),
              std::vector<int>({360, 1680, 8895, 4935}));
    ASSERT_EQ(g.rows(), 11);
    ASSERT_EQ(g.cols(), 5);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.font().size, 9);
    EXPECT_TRUE(g.cellVCenter());
    std::vector<int> widths;
    std::vector<int> heights;
    for (int c = 0; c < 5; ++c) {
        widths.push_back(g.colWidth(c));
    }
    for (int r = 0; r < 11; ++r) {
        heights.push_back(g.rowHeight(r));
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(g.cellAlignment(r, c), forms::Alignment::Left);
        }
    }
    // The column widths add up to 8894, one twip less than the grid width of 8895.
    EXPECT_EQ(widths, std::vector<int>({266, 5071, 1512, 1512, 533}));
    EXPECT_EQ(heights, std::vector<int>({356, 448, 448, 448, 448, 448, 448, 448, 448, 448, 448}));
    EXPECT_EQ(std::vector<std::string>(
                  {h.cell(0, 0), h.cell(0, 1), h.cell(0, 2), h.cell(0, 3), h.cell(0, 4)}),
              std::vector<std::string>({"No", "問題", "正しい答え", "きみの答え", "○×"}));
    EXPECT_EQ(h.cell(10, 0), "10");
    // Problem text is shown with one leading space.
    EXPECT_EQ(h.cell(10, 1), " もんだい10");
    EXPECT_EQ(h.cell(1, 2), ""); // the answers appear as their rows are marked
    EXPECT_EQ(h.cell(1, 3), "");

    // Nothing moves until the button is pressed, and the window cannot be
    // closed.
    h.advanceBy(5000);
    // The close box has no effect, because closeBox() is false for this form.
    h.closeBox("frmSaiten1");
    EXPECT_TRUE(h.formVisible("frmSaiten1"));
    EXPECT_EQ(h.cell(1, 4), "");
    EXPECT_TRUE(h.takeSounds().empty());
}

TEST(Grading, MarksOneRowPerSecondFacesFromTheLeftCrossesFromTheRight)
{
    // With 2 and 5 wrong, faces fill the image strip from the left and crosses from the right, so
    // the second cross lands at position 9. Each right row adds 10 to the score.
    GradingHarness h({.passMark = 60, .wrong = {2, 5}});
    h.startMarking();
    EXPECT_FALSE(h.isShown("frmSaiten1", "cmdSaiten"));
    EXPECT_FALSE(h.isUsable("frmSaiten1", "cmdSaiten"));
    struct Step
    {
        const char *mark;
        const char *marks;
        const char *score;
        const char *sound;
    };
    const Step steps[] = {
        {"○", "o.........", "10", "maru.wav"},  {"×", "o........x", "10", "BATSU.wav"},
        {"○", "oo.......x", "20", "maru.wav"},  {"○", "ooo......x", "30", "maru.wav"},
        {"×", "ooo.....xx", "30", "BATSU.wav"}, {"○", "oooo....xx", "40", "maru.wav"},
        {"○", "ooooo...xx", "50", "maru.wav"},  {"○", "oooooo..xx", "60", "maru.wav"},
        {"○", "ooooooo.xx", "70", "maru.wav"},  {"○", "ooooooooxx", "80", "maru.wav"},
    };
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const Step &s = steps[n - 1];
        // The 999 + 1 split shows that a row is marked exactly at its second and not before.
        h.advanceBy(999);
        EXPECT_EQ(h.cell(n, 4), "");
        h.advanceBy(1);
        EXPECT_EQ(h.cell(n, 4), s.mark);
        EXPECT_EQ(h.cell(n, 2), std::to_string(10 + n));
        EXPECT_EQ(h.cell(n, 3), n == 2 || n == 5 ? "0" : std::to_string(10 + n));
        EXPECT_EQ(h.marks(), s.marks);
        EXPECT_EQ(h.caption("frmSaiten1", "lbltensu"), s.score);
        EXPECT_EQ(h.takeSounds(), std::vector<std::string>({s.sound}));
        EXPECT_EQ(h.state.problemRight[static_cast<std::size_t>(n)], n == 2 || n == 5 ? 0 : 1);
    }
    // 80 points with mistakes passes at 60, so the pass message and the review message both appear
    // on the eleventh tick. After that tick the screen unloads.
    h.host().expectMessage();
    h.host().expectMessage();
    h.advanceBy(1000);
    EXPECT_EQ(h.takeSounds(), std::vector<std::string>({"goukaku.wav"}));
    EXPECT_EQ(h.state.rightCount, 8);
    EXPECT_FALSE(h.formLoaded("frmSaiten1"));
}

TEST(Grading, TheResultDecidesMessagesRecordAndNextScreen)
{
    struct Case
    {
        const char *what;
        Drill drill;
        std::vector<std::string> messages;
        const char *sound;
        std::string record; // empty: none written yet
        std::string next;
    };
    const std::string stamp = "20260401 090011 "; // eleven ticks after 09:00:00
    // Exam records have kind 1 and practice records kind 2. Only an exam with full marks goes on
    // to frmMap.
    const Case cases[] = {
        {"full marks in an exam",
         {.topic = 7, .mode = DrillMode::Exam, .passMark = 60, .elapsed = 300},
         {"やった！　ぜんもんせいかいだ！"},
         "goukaku.wav",
         studyRecord(1, 7, stamp, 10, 10, 300, true),
         "frmMap"},
        {"full marks in practice",
         {.topic = 7, .mode = DrillMode::Practice, .passMark = 100, .elapsed = 300},
         {"やった！　ぜんもんせいかいだ！"},
         "goukaku.wav",
         studyRecord(2, 7, stamp, 10, 10, 300, true),
         "frmMenu"},
        {"a pass with mistakes, even at the pass mark itself, is recorded after its review",
         {.topic = 7, .passMark = 70, .wrong = {3, 6, 9}},
         {"おめでとう！　ごうかくです。", "さあ、ふくしゅうをしましょう。"},
         "goukaku.wav",
         "",
         "frmMondai1"},
        {"a fail is recorded before its review",
         {.topic = 7, .passMark = 80, .wrong = {3, 6, 9}, .elapsed = 412},
         {"80点より悪いので、ふごうかくです。"},
         "hugokaku.wav",
         studyRecord(1, 7, stamp, 10, 7, 412, false),
         "frmMondai1"},
        {"the review of a fraction topic runs on the fraction screen",
         {.topic = 20, .mode = DrillMode::Practice, .passMark = 60, .wrong = {1}},
         {"おめでとう！　ごうかくです。", "さあ、ふくしゅうをしましょう。"},
         "goukaku.wav",
         "",
         "frmMondai2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GradingHarness h(c.drill);
        // Every message box in a case is answered OK, one for each expected text.
        h.gradeToTheEnd(static_cast<int>(c.messages.size()));
        EXPECT_EQ(h.messageTexts(), c.messages);
        EXPECT_EQ(h.takeSounds().back(), c.sound);
        EXPECT_EQ(h.recordFile(), c.record);
        h.expectCountersAsLoaded();
        EXPECT_TRUE(h.formVisible(c.next));
        EXPECT_FALSE(h.formLoaded("frmSaiten1"));
        // Review mode is on exactly when the next screen is a problem screen, and mapVisit is 2
        // only when it is the map.
        const bool review = c.next.starts_with("frmMondai");
        EXPECT_EQ(h.state.reviewMode, review);
        EXPECT_EQ(h.state.mapVisit, c.next == "frmMap" ? 2 : 0);
    }
}

TEST(Grading, APassWithMistakesIsRecordedWhenItsReviewEnds)
{
    // Three wrong out of ten gives 70, a pass at 60. The review therefore asks problems 2, 5 and 8
    // in that order.
    GradingHarness h({.topic = 1, .mode = DrillMode::Exam, .passMark = 60, .wrong = {2, 5, 8}});
    h.gradeToTheEnd(2);
    ASSERT_TRUE(h.formVisible("frmMondai1"));
    EXPECT_EQ(h.recordFile(), "");
    for (int n : {2, 5, 8}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), std::to_string(n));
        // Pressing digit 1 and then digit n enters 10 + n, the right answer; for problem 2 this is
        // "12".
        h.click("frmMondai1", "cmdNum(1)");
        h.click("frmMondai1", "cmdNum(" + std::to_string(n) + ")");
        if (n == 8) {
            // The message closing the review appears only on the last check, so it is queued
            // before that click.
            h.host().expectMessage(); // ふくしゅうは終わりです。
        }
        h.click("frmMondai1", "cmdAwase");
    }
    // Three right checks of 0.45 s each after the result at 09:00:11.
    EXPECT_EQ(h.recordFile(), studyRecord(1, 1, "20260401 090012 ", 10, 7, 754, true));
    h.expectCountersAsLoaded();
    EXPECT_EQ(h.state.players[1].Progress, 1);
    EXPECT_EQ(h.state.mapVisit, 2);
    EXPECT_TRUE(h.formVisible("frmMap"));
}

TEST(Grading, RowsCutOffByTheTimeLimitStayUnmarkedAndCountAsWrong)
{
    // Only 3 answered at 1200 seconds. The seven empty rows count as wrong, so 30 points fails a
    // mark of 60.
    GradingHarness h({.mode = DrillMode::Practice, .passMark = 60, .answered = 3, .elapsed = 1200});
    h.startMarking();
    h.advanceBy(3000);
    EXPECT_EQ(h.marks(), "ooo.......");
    EXPECT_EQ(h.caption("frmSaiten1", "lbltensu"), "30");
    for (int n = 4; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(h.cell(n, 1), " もんだい" + std::to_string(n));
        EXPECT_EQ(h.cell(n, 2) + h.cell(n, 3) + h.cell(n, 4), "");
    }
    h.host().expectMessage();
    h.advanceBy(1000); // the fourth tick ends the marking
    EXPECT_EQ(h.messageTexts(), std::vector<std::string>({"60点より悪いので、ふごうかくです。"}));
    // A practice record with 3 answered and 3 right, stamped after the four ticks of marking.
    EXPECT_EQ(h.recordFile(), studyRecord(2, 1, "20260401 090004 ", 3, 3, 1200, false));
    h.expectCountersAsLoaded();
    ASSERT_TRUE(h.formVisible("frmMondai1"));
    // The review starts at row 4, the first unanswered row, because those rows count as wrong.
    EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), "4"); // the review starts with them
}

TEST(Grading, CellTextsAndMatchingByTopic)
{
    struct Case
    {
        int topic;
        const char *c1;
        const char *c2;
        const char *g1;
        const char *g2;
        const char *rightColumn;
        const char *givenColumn;
        bool right;
    };
    const Case cases[] = {
        // Remainder forms; an exact division has no remainder on either side.
        {3, "17", "2", "17", "2", "17...2", "17...2", true},
        {25, "12÷3=4", "", "12÷3=4", "", "12÷3=4...", "12÷3=4...", true},
        {26, "25÷4=6", "1", "25÷4=6", "", "25÷4=6...1", "25÷4=6...", false},
        {27, "7", "3", "7", "2", "7\r\n...3", "7\r\n...2", false},
        // Long numbers: the first 12 characters, a break, the rest; the
        // child's answer only from 14 characters on.
        {15, "30000000と4000を5こ", "", "30000000と4000を5こ", "", "30000000と400\r\n0を5こ",
         "30000000と400\r\n0を5こ", true},
        {16, "一億二千三百四十五万六千七百", "", "一億二千三百四十五万六千七百", "",
         "一億二千三百四十五万六千\r\n七百", "一億二千三百四十五万六千\r\n七百", true},
        {16, "一億二千三百四十五万六千七百", "", "一億二千三百四十五万六千七", "",
         "一億二千三百四十五万六千\r\n七百", "一億二千三百四十五万六千七", false},
        {15, "三千五百万二千四百十六", "", "三千五百万二千四百十六", "",
         "三千五百万二千四百十六\r\n", "三千五百万二千四百十六", true},
        {22, "36÷□=4", "9", "36÷□=4", "9", "式:36÷□=4\r\n□:9", "式:36÷□=4\r\n□:9", true},
        // A fraction in either of its two forms.
        {20, "1と1/3", "4/3", "4/3", "", "1と1/3", "4/3", true},
        {20, "1と1/3", "4/3", "1と1/3", "", "1と1/3", "1と1/3", true},
        {19, "2/5", "", "3/5", "", "2/5", "3/5", false},
        {1, "36", "", "36", "", "36", "36", true},
        {7, "3時15分", "", "3時5分", "", "3時15分", "3時5分", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.topic) + " " + c.c1 + " / " + c.g1);
        // With one answered row, one tick marks row 1 only. Both answer rows are replaced after
        // construction, before marking starts.
        GradingHarness h({.topic = c.topic, .answered = 1});
        h.state.correctAnswer[1][1] = c.c1;
        h.state.correctAnswer[2][1] = c.c2;
        h.state.givenAnswer[1][1] = c.g1;
        h.state.givenAnswer[2][1] = c.g2;
        h.startMarking();
        h.advanceBy(1000);
        EXPECT_EQ(h.cell(1, 2), c.rightColumn);
        EXPECT_EQ(h.cell(1, 3), c.givenColumn);
        // For topic 20, the correct answer's two parts are the fraction's two forms, and a child's
        // first part that matches either one is right.
        EXPECT_EQ(h.cell(1, 4), c.right ? "○" : "×");
        EXPECT_EQ(h.state.problemRight[1], c.right ? 1 : 0);
    }
}

TEST(Grading, ARecordThatCannotBeWrittenIsReportedAndTheChildGoesOn)
{
    GradingHarness h({.mode = DrillMode::Practice});
    // A directory where the record file should be: it cannot be opened.
    std::filesystem::create_directory(h.programDir().file("Kiroku30.dat"));
    // If the write fails, the player's counters must stay exactly as they were.
    const drill::PlayerRecord before = h.state.players[1];
    h.gradeToTheEnd(2);
    const auto messages = h.messageTexts();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "やった！　ぜんもんせいかいだ！");
    // The failure reason follows the line break. Only the fixed prefix is compared, and something
    // is required after it.
    EXPECT_TRUE(messages[1].starts_with("せいせきを記録できませんでした。\r\n")) << messages[1];
    EXPECT_GT(messages[1].size(), std::string("せいせきを記録できませんでした。\r\n").size());
    EXPECT_EQ(h.state.players[1], before);
    EXPECT_TRUE(h.formVisible("frmMenu"));
}

} // namespace
