/*
 * Drives the number problem screen frmMondai1 through a ProblemHarness and checks both what a
 * child sees and what lands in the shared drill state. Each test builds a harness for one topic
 * and sets state fields before open() or start(). It then presses keys, clicks controls or
 * advances the harness clock, and reads captions, visibility and state arrays afterwards. Any
 * click or tick that should raise a message box is preceded by host().expectMessage(), optionally
 * with the answer to give. The flows covered are the waiting screen, the time limit, answer
 * capture per topic, the end after ten answers, the debug shortcut, reviews of wrong problems,
 * cancelling and help.
 */
#include "problem_test.h"

#include "drill/core/data_files.h"

#include <gtest/gtest.h>

using testsupport::ProblemHarness;

namespace {

// The clock labels, as the child sees them.
std::pair<std::string, std::string> clock(ProblemHarness &h)
{
    // The pair is minutes then seconds; the time-limit test reads .second as the seconds count.
    return {h.caption("frmMondai1", "lbljissekimm"), h.caption("frmMondai1", "lbljissekiss")};
}

TEST(DrillController, OpensWaitingForTheStart)
{
    ProblemHarness h(1);
    // The limit is in minutes; 20 appears as the target caption "20分".
    h.state.drillTimeLimit = 20;
    h.open();
    EXPECT_EQ(h.caption("frmMondai1", "cmdNextMondai"), "はじめ");
    EXPECT_EQ(h.caption("frmMondai1", "lblmokuhyoutime"), "20分");
    EXPECT_EQ(h.caption("frmMondai1", "lbl_start"), "↓このボタンを\r\n  おしてください");
    // Before the start both clock labels read " 0"; they switch to "00" once the start button is
    // pressed.
    EXPECT_EQ(clock(h), (std::pair<std::string, std::string> {" 0", " 0"}));
    EXPECT_FALSE(h.isShown("frmMondai1", "cmdAwase"));
    EXPECT_FALSE(h.isShown("frmMondai1", "cmdDebug"));
    EXPECT_EQ(h.state.currentProblem, 0);
    // The start button doubles as the next button: its first click moves currentProblem from 0 to
    // 1 and renames it.
    h.click("frmMondai1", "cmdNextMondai");
    EXPECT_EQ(h.state.currentProblem, 1);
    EXPECT_EQ(h.caption("frmMondai1", "cmdNextMondai"), "つぎ");
    EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), "1");
    EXPECT_EQ(h.caption("frmMondai1", "lbl_start"), "");
    EXPECT_EQ(clock(h), (std::pair<std::string, std::string> {"00", "00"}));
    EXPECT_FALSE(h.isUsable("frmMondai1", "cmdNextMondai")); // until something is typed
    EXPECT_EQ(h.caption("frmMondai1", "lbl_msg"),
              "数字や×、＝のボタンをおして、\r\n式を作りましょう");
}

TEST(DrillController, TheTimeIsUpAtTheLimitOnAClockThatCountsWholeSeconds)
{
    // Both ends of the limit are checked, 1 and 60 minutes. For limit 1, 59000 ms leaves the
    // seconds label at 59 with the screen still loaded, and the next 1000 ms reaches 60 s, which
    // ends the drill with elapsedSeconds 60.
    for (int limit : {1, 60}) {
        SCOPED_TRACE(limit);
        ProblemHarness h(1);
        h.state.drillTimeLimit = limit;
        h.start();
        h.advanceBy(limit * 60000 - 1000);
        EXPECT_EQ(clock(h).second, "59");
        EXPECT_TRUE(h.formLoaded("frmMondai1"));
        // The expectation is registered before the final tick because that tick is what raises the
        // time-up box.
        h.host().expectMessage();
        h.advanceBy(1000);
        EXPECT_TRUE(testsupport::lastMessageIs(h, "時間です。\r\nさあ、点をつけましょう。"));
        EXPECT_EQ(h.state.elapsedSeconds, limit * 60);
        EXPECT_FALSE(h.formLoaded("frmMondai1"));
        EXPECT_TRUE(h.formVisible("frmSaiten1"));
    }
}

TEST(DrillController, TimeRunningOutOnProblemFourMakesTheRestUnseen)
{
    ProblemHarness h(1);
    h.state.drillTimeLimit = 1;
    h.start();
    // Problems 1 to 3 are answered with 9 and submitted, which leaves currentProblem at 4.
    for (int n = 1; n <= 3; ++n) {
        h.press("9");
        h.click("frmMondai1", "cmdNextMondai");
    }
    ASSERT_EQ(h.state.currentProblem, 4);
    // The 5 on problem 4 is typed but never submitted, so it must not count: answeredCount stays 3
    // and problem 4's given answer stays empty.
    h.press("5");
    h.host().expectMessage();
    h.advanceBy(60000);
    EXPECT_EQ(h.state.answeredCount, 3);
    // Grading has taken over (and reuses currentProblem for its rows); every
    // problem was made all the same.
    EXPECT_TRUE(h.formVisible("frmSaiten1"));
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(h.state.problemTopic[static_cast<std::size_t>(n)], 1);
        EXPECT_EQ(h.state.givenAnswer[1][static_cast<std::size_t>(n)], n <= 3 ? "9" : "");
    }
}

TEST(DrillController, CapturesTheAnswerByTopic)
{
    {
        SCOPED_TRACE("a remainder box of 0 is no remainder");
        ProblemHarness h(25);
        h.start();
        // Topic 25 has a second box for a remainder that cmdChg switches typing into; a 0 typed
        // there is stored as an empty second answer rather than "0".
        h.press("12÷3=4");
        h.click("frmMondai1", "cmdChg");
        h.press("0");
        h.click("frmMondai1", "cmdNextMondai");
        EXPECT_EQ(h.state.givenAnswer[1][1], "12÷3=4");
        EXPECT_EQ(h.state.givenAnswer[2][1], "");
    }
    {
        SCOPED_TRACE("hours and minutes");
        // Topic 7 takes hours, then minutes after cmdChg, and the stored answer joins them with
        // the hour and minute units.
        ProblemHarness h(7);
        h.start();
        h.press("3");
        h.click("frmMondai1", "cmdChg");
        h.press("15");
        h.click("frmMondai1", "cmdNextMondai");
        EXPECT_EQ(h.state.givenAnswer[1][1], "3時15分");
    }
    {
        SCOPED_TRACE("seconds only");
        // Topic 6 has a single box; the seconds unit is appended to the typed 90.
        ProblemHarness h(6);
        h.start();
        h.press("90");
        h.click("frmMondai1", "cmdNextMondai");
        EXPECT_EQ(h.state.givenAnswer[1][1], "90秒");
    }
    {
        SCOPED_TRACE("the comparison of two numbers");
        ProblemHarness h(14);
        h.start();
        // The two numbers to compare are set straight on the detail labels, and cmdKigou1 picks
        // the greater-than sign, stored with spaces around it.
        h.screen().lbl_detail(0).setCaption("120");
        h.screen().lbl_detail(1).setCaption("98");
        h.click("frmMondai1", "cmdKigou1");
        h.click("frmMondai1", "cmdNextMondai");
        EXPECT_EQ(h.state.givenAnswer[1][1], "120 > 98");
    }
}

TEST(DrillController, TenAnswersEndTheDrillWithTheClockAsElapsedTime)
{
    ProblemHarness h(1);
    h.start();
    // Ten answers 6.5 s apart: 10 × 6500 ms = 65000 ms, so elapsedSeconds is 65 and grading shows
    // 1 minute 5 seconds.
    for (int n = 1; n <= 10; ++n) {
        h.advanceBy(6500);
        h.press("1");
        // Only the tenth click ends the drill and raises the message.
        if (n == 10) {
            h.host().expectMessage();
        }
        h.click("frmMondai1", "cmdNextMondai");
    }
    EXPECT_TRUE(
        testsupport::lastMessageIs(h, "もんだいは終わりました。\r\nさあ、さい点をしましょう。"));
    EXPECT_EQ(h.state.answeredCount, 10);
    EXPECT_EQ(h.state.elapsedSeconds, 65);
    ASSERT_TRUE(h.formVisible("frmSaiten1"));
    EXPECT_EQ(h.caption("frmSaiten1", "lblMinutes"), "1");
    EXPECT_EQ(h.caption("frmSaiten1", "lblSeconds"), "5");
}

TEST(DrillController, DebugBeforeTheStartLeadsToAFullScore)
{
    ProblemHarness h(1);
    // debugMode 1 is what shows cmdDebug; clicking it before the start fills all ten problems with
    // their correct answers and jumps to grading.
    h.state.settings.debugMode = 1;
    h.open();
    ASSERT_TRUE(h.isShown("frmMondai1", "cmdDebug"));
    h.host().expectMessage();
    h.click("frmMondai1", "cmdDebug");
    EXPECT_EQ(h.state.answeredCount, 10);
    for (int n = 1; n <= 10; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(h.state.givenAnswer[1][i], h.state.correctAnswer[1][i]);
        EXPECT_EQ(h.state.givenAnswer[2][i], h.state.correctAnswer[2][i]);
    }
    ASSERT_TRUE(h.formVisible("frmSaiten1"));
    h.click("frmSaiten1", "cmdSaiten");
    h.host().expectMessage();
    // 11000 ms lets grading of ten right answers reach its full-score message, after which the
    // menu is shown.
    h.advanceBy(11000);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "やった！　ぜんもんせいかいだ！"));
    EXPECT_TRUE(h.formVisible("frmMenu"));
}

// A finished drill of topic t with every problem right except the listed
// ones, whose stored answer is "1" (and the empty remainder).
void prepareReview(ProblemHarness &h, std::vector<int> wrong, int rightCount)
{
    // Every correct answer is "1", so typing 1 is right and anything else wrong; rightCount is
    // taken as given, not counted from the wrong list.
    for (int n = 1; n <= 10; ++n) {
        const auto i = static_cast<std::size_t>(n);
        h.state.problemTopic[i] = h.state.currentTopic;
        h.state.problemText[i] = "もんだい " + std::to_string(n);
        h.state.correctAnswer[1][i] = "1";
        h.state.problemRight[i] = std::find(wrong.begin(), wrong.end(), n) == wrong.end() ? 1 : 0;
    }
    h.state.answeredCount = 10;
    h.state.rightCount = rightCount;
    h.state.reviewMode = true;
}

TEST(DrillController, AReviewShowsOnlyTheWrongProblemsUntilRight)
{
    ProblemHarness h(1, drill::DrillMode::Exam);
    // Nine right against a pass mark of 60 makes this a passed exam, so finishing the review
    // writes its record.
    h.state.drillPassMark = 60;
    prepareReview(h, {7}, 9);
    h.open();
    // The review opens straight on problem 7, the only wrong one, with no clock labels or next
    // button; answers go through cmdAwase.
    EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), "7");
    EXPECT_EQ(h.caption("frmMondai1", "lbl_setsumei"), "もんだい 7");
    EXPECT_EQ(h.caption("frmMondai1", "lblsubtitle"), "まちがえた問題のふくしゅうだよ。");
    EXPECT_FALSE(h.isShown("frmMondai1", "lbljissekimm"));
    EXPECT_FALSE(h.isShown("frmMondai1", "cmdNextMondai"));
    EXPECT_TRUE(h.isUsable("frmMondai1", "cmdAwase"));

    h.press("2");
    h.host().expectMessage();
    h.click("frmMondai1", "cmdAwase");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "まちがいです。\r\nもう一度やりなおしてください。"));
    // A wrong answer empties box 0 and stays on the same problem.
    EXPECT_EQ(h.box(0), "");
    EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), "7");

    h.press("1");
    h.takeSounds();
    const std::int64_t before = h.clock().nowMs();
    h.host().expectMessage();
    h.click("frmMondai1", "cmdAwase");
    // A right answer plays maru.wav with the fallback flag set and holds the clock for 450 ms
    // before moving on.
    EXPECT_EQ(h.host().sounds().back().path, h.programDir().file("maru.wav"));
    EXPECT_TRUE(h.host().sounds().back().fallback);
    EXPECT_EQ(h.clock().nowMs() - before, 450);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "ふくしゅうは終わりです。"));
    // A passed exam is recorded at the end of its review; the map follows.
    EXPECT_EQ(h.state.players[1].ExamCount, 1);
    // Progress 1 matches topic 1; one record makes the file 30 bytes, and the review ends on
    // frmMap with mapVisit 2.
    EXPECT_EQ(h.state.players[1].Progress, 1);
    EXPECT_EQ(h.programDir().read("Kiroku30.dat").size(), 30u);
    EXPECT_EQ(h.state.mapVisit, 2);
    EXPECT_TRUE(h.formVisible("frmMap"));
    EXPECT_FALSE(h.formLoaded("frmMondai1"));
}

TEST(DrillController, AFailedDrillsReviewEndsAtTheMenuWithoutARecord)
{
    ProblemHarness h(1, drill::DrillMode::Exam);
    // Seven right against a pass mark of 80 fails, so the review walks problems 2, 5 and 9 in
    // order and ends at the menu with an empty record file.
    h.state.drillPassMark = 80;
    prepareReview(h, {2, 5, 9}, 7);
    h.open();
    for (int expected : {2, 5, 9}) {
        EXPECT_EQ(h.caption("frmMondai1", "lblmondaisu"), std::to_string(expected));
        h.press("1");
        if (expected == 9) {
            h.host().expectMessage();
        }
        h.click("frmMondai1", "cmdAwase");
    }
    EXPECT_TRUE(h.formVisible("frmMenu"));
    EXPECT_EQ(h.programDir().read("Kiroku30.dat").size(), 0u);
}

TEST(DrillController, CancelAsksOnlyInTheReviewOfAPassedExam)
{
    struct Case
    {
        const char *what;
        drill::DrillMode mode;
        bool review;
        int rightCount;
        bool asks;
    };
    // Only the last row asks: an exam review with 8 right. The running drill, the failed exam's
    // review and the practice review close at once.
    const Case cases[] = {
        {"during the drill", drill::DrillMode::Exam, false, 0, false},
        {"review of a failed exam", drill::DrillMode::Exam, true, 5, false},
        {"review of a passed practice", drill::DrillMode::Practice, true, 8, false},
        {"review of a passed exam", drill::DrillMode::Exam, true, 8, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is tried with No and then Yes: No keeps frmMondai1 loaded, while Yes or no
        // question at all leads to the menu. Cases that never ask break after the first pass,
        // since the answer goes unused.
        for (auto answer : {forms::MsgAnswer::No, forms::MsgAnswer::Yes}) {
            ProblemHarness h(1, c.mode);
            if (c.review) {
                prepareReview(h, {3, 4}, c.rightCount);
            }
            h.open();
            if (c.asks) {
                h.host().expectMessage(answer);
            }
            h.closeBox("frmMondai1"); // the close box acts as "やめる"
            const bool stays = c.asks && answer == forms::MsgAnswer::No;
            EXPECT_EQ(h.formLoaded("frmMondai1"), stays);
            EXPECT_EQ(h.formVisible("frmMenu"), !stays);
            if (c.asks) {
                EXPECT_TRUE(
                    testsupport::lastMessageIs(h, "せいせきはきろくされません。\r\nいいですか？"));
            }
            // Cancelling never writes a record, whichever answer is given.
            EXPECT_EQ(h.programDir().read("Kiroku30.dat").size(), 0u);
            if (!c.asks) {
                break;
            }
        }
    }
}

TEST(DrillController, HelpOpensTopic34)
{
    ProblemHarness h(1);
    h.open();
    // The help key is clicked by its quoted caption and opens help topic 34.
    h.click("frmMondai1", "\"？\"");
    ASSERT_FALSE(h.host().helps().empty());
    EXPECT_EQ(h.host().helps().back().topic, 34);
}

} // namespace
