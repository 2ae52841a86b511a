// A child practising on the real numaro3: every answer typed on the pad,
// grading, the review, and the record on disk.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace e2e;

// Each test starts from the shipped files and one registered player. The test reads that player's
// record file, Kiroku30.dat, directly to check what grading wrote.
class PracticeEndToEnd : public ::testing::Test
{
protected:
    PracticeEndToEnd()
    {
        // shipInto has to run first, because writeNewPlayer only adds Player3.dat to the directory
        // that shipInto filled.
        shipInto(programDir);
        // One registered player, "hanako", nothing done yet.
        writeNewPlayer(programDir);
    }

    // The whole record file is read, at 30 bytes per record. It is empty while nothing has been
    // recorded.
    std::string record() { return programDir.read("Kiroku30.dat"); }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(PracticeEndToEnd, TopicOneAnsweredOnThePadScoresFullMarks)
{
    // Position 1 is on the first chooser page, at cmdMondai(0). startPractice has already pressed
    // cmdNextMondai, so problem 1 is on screen.
    auto app = startPractice(programDir, windowsDir, 1);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Product stories: "１はこ", then the count per box and the boxes.
        const auto numbers = fullWidthNumbers(problemText(*app));
        ASSERT_GE(numbers.size(), 3u);
        // numbers[0] is the １ of "１はこ", so the count per box and the box count are the next two.
        // For example, ４ and ３ press "4 × 3=12".
        const long a = numbers[1];
        const long b = numbers[2];
        press(*app, std::to_string(a));
        pressCaption(*app, "×");
        press(*app, std::to_string(b) + "=" + std::to_string(a * b));
        if (n == 1) {
            EXPECT_EQ(app->ask("screenshot frmMondai1 " + screenshotPath("problem_multiplication")),
                      "ok");
        }
        ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    EXPECT_EQ(answerBox(*app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
    ASSERT_EQ(app->waitFor("controls frmSaiten1"), "ok");
    EXPECT_EQ(app->ask("click frmSaiten1 cmdSaiten"), "ok");
    // The pause lets grading run far enough for the screenshot to catch the marking. The result
    // box is answered only after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    EXPECT_EQ(app->ask("screenshot frmSaiten1 " + screenshotPath("grading_marking")), "ok");
    EXPECT_EQ(answerBox(*app), "やった！　ぜんもんせいかいだ！");
    EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
    // One practice record: Kind 2, topic 1, ten answered, ten right, passed.
    const std::string r = record();
    ASSERT_EQ(r.size(), 30u);
    // Values are little-endian int16, so small values can be checked by their low byte alone.
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[2], 1);
    EXPECT_EQ(r[22], 10);
    EXPECT_EQ(r[24], 10);
    // A low byte of 0xFF is the int16 -1 that the exam tests read as passed.
    EXPECT_EQ(static_cast<unsigned char>(r[28]), 0xFF);
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

TEST_F(PracticeEndToEnd, ADivisionWithRemainderAnsweredWronglyOnceIsReviewed)
{
    auto app = startPractice(programDir, windowsDir, 3);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Quotient stories: the dividend first, then the divisor.
        const auto numbers = fullWidthNumbers(problemText(*app));
        ASSERT_GE(numbers.size(), 2u);
        // Quotient stories give the dividend first. For example, １７ and ５ press "17 ÷ 5=3", then
        // cmdChg, then the remainder 2.
        const long a = numbers[0];
        const long b = numbers[1];
        press(*app, std::to_string(a));
        pressCaption(*app, "÷");
        // Problem 4 gets a wrong quotient.
        press(*app, std::to_string(b) + "=" + std::to_string(a / b + (n == 4 ? 1 : 0)));
        ASSERT_EQ(app->ask("click frmMondai1 cmdChg"), "ok");
        press(*app, std::to_string(a % b));
        if (n == 1) {
            EXPECT_EQ(
                app->ask("screenshot frmMondai1 " + screenshotPath("problem_division_remainder")),
                "ok");
        }
        ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    answerBox(*app);
    ASSERT_EQ(app->waitFor("controls frmSaiten1"), "ok");
    EXPECT_EQ(app->ask("click frmSaiten1 cmdSaiten"), "ok");
    // Nine right out of ten still passes, and the review follows at once.
    EXPECT_EQ(answerBox(*app), "おめでとう！　ごうかくです。");
    EXPECT_EQ(answerBox(*app), "さあ、ふくしゅうをしましょう。");
    // The review shows problem 4 again; a pass with a mistake is recorded
    // only at its end.
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    // The review starts at problem 4, the only one answered wrongly.
    EXPECT_EQ(e2e::captionOf(app->send("controls frmMondai1"), "lblmondaisu"), "4");
    // Nothing is on disk yet: the record is written only when the review ends.
    EXPECT_EQ(record().size(), 0u);
    EXPECT_EQ(app->ask("screenshot frmMondai1 " + screenshotPath("problem_review")), "ok");
    const auto numbers = fullWidthNumbers(problemText(*app));
    ASSERT_GE(numbers.size(), 2u);
    press(*app, std::to_string(numbers[0]));
    pressCaption(*app, "÷");
    press(*app, std::to_string(numbers[1]) + "=" + std::to_string(numbers[0] / numbers[1]));
    ASSERT_EQ(app->ask("click frmMondai1 cmdChg"), "ok");
    press(*app, std::to_string(numbers[0] % numbers[1]));
    // cmdAwase finishes the single review problem. With no other problems to review, the closing
    // box follows.
    ASSERT_EQ(app->ask("click frmMondai1 cmdAwase"), "ok");
    EXPECT_EQ(answerBox(*app), "ふくしゅうは終わりです。");
    EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
    const std::string r = record();
    ASSERT_EQ(r.size(), 30u);
    EXPECT_EQ(r[2], 3);
    // Right stays at 9, so the correct answer given in review does not raise the count.
    EXPECT_EQ(r[24], 9);
    EXPECT_EQ(static_cast<unsigned char>(r[28]), 0xFF);
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

} // namespace
