// The scratch papers on the real numaro3: a written multiplication and a long
// division worked on paper and copied back into the answer.

#include "e2e_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace e2e;

// Each test gets fresh program and Windows folders, with the program shipped into the first and a
// new player written there before any test starts it.
class PapersEndToEnd : public ::testing::Test
{
protected:
    PapersEndToEnd()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
    }

    // Clicks cmdNum(c) on the given form for each character, so the string may hold only
    // characters that name number buttons; a failed ASSERT leaves only this helper, not the
    // calling test.
    void pressOn(ProgramDriver &app, const char *form, const std::string &digits)
    {
        for (char c : digits) {
            ASSERT_EQ(app.ask(std::string("click ") + form + " cmdNum(" + c + ")"), "ok");
        }
    }
    // The caption of answer box lblkotae(i) from a fresh controls listing of frmMondai1, or empty
    // when the box is absent.
    std::string box(ProgramDriver &app, int i)
    {
        return captionOf(app.send("controls frmMondai1"), "lblkotae(" + std::to_string(i) + ")");
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(PapersEndToEnd, AWrittenMultiplicationWorkedOnTheAdditionPaper)
{
    auto app = startPractice(programDir, windowsDir, 17);
    // numbers[0] is skipped: the factors are taken as the second and third full-width numbers of
    // the text.
    const auto numbers = fullWidthNumbers(problemText(*app));
    ASSERT_GE(numbers.size(), 3u);
    const long a = numbers[1];
    const long b = numbers[2];
    press(*app, std::to_string(a));
    pressCaption(*app, "×");
    press(*app, std::to_string(b) + "=");
    ASSERT_EQ(app->ask("click frmMondai1 \"計算用紙\""), "ok");
    ASSERT_EQ(app->waitFor("controls frmCalc"), "ok");
    const auto forms = app->send("forms");
    // While the paper is open, the problem screen stays loaded but hidden.
    EXPECT_NE(std::find(forms.begin(), forms.end(), "frmMondai1\thidden"), forms.end());
    // Written from the ones column leftwards.
    std::string product = std::to_string(a * b);
    // The product is typed ones digit first, so 23×45=1035 is pressed as 5, 3, 0, 1.
    std::reverse(product.begin(), product.end());
    pressOn(*app, "frmCalc", product);
    EXPECT_EQ(app->ask("screenshot frmCalc " + screenshotPath("paper_addition")), "ok");
    ASSERT_EQ(app->ask("click frmCalc cmdCopy"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    EXPECT_EQ(box(*app, 0),
              std::to_string(a) + "×" + std::to_string(b) + "=" + std::to_string(a * b));
    EXPECT_EQ(captionOf(app->send("controls frmMondai1"), "cmdCalc"), "計算用紙");
    // The paper is no longer offered, and the answer goes on.
    EXPECT_EQ(app->ask("click frmMondai1 \"計算用紙\"").rfind("error", 0), 0u);
    EXPECT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    // The question counter moving to 2 shows that the copied answer was accepted.
    EXPECT_EQ(captionOf(app->send("controls frmMondai1"), "lblmondaisu"), "2");
    EXPECT_EQ(app->ask("close frmMondai1"), "ok");
}

TEST_F(PapersEndToEnd, ALongDivisionWorkedOnThePaperGivesQuotientAndRemainder)
{
    auto app = startPractice(programDir, windowsDir, 26);
    // Quotient stories: the dividend is the larger of the first two numbers.
    const auto numbers = fullWidthNumbers(problemText(*app));
    ASSERT_GE(numbers.size(), 2u);
    // For 7 and 35 the dividend is 35 and the divisor 7, whatever their order in the text.
    const long a = std::max(numbers[0], numbers[1]);
    const long b = std::min(numbers[0], numbers[1]);
    press(*app, std::to_string(a));
    pressCaption(*app, "÷");
    press(*app, std::to_string(b) + "=");
    ASSERT_EQ(app->ask("click frmMondai1 \"計算用紙\""), "ok");
    ASSERT_EQ(app->waitFor("controls frmDivision"), "ok");
    // The quotient's last digit stands above the dividend's last one: the
    // cursor starts on quotient cell 3 and steps right to the first digit.
    const std::string dividend = std::to_string(a);
    const std::string quotient = std::to_string(a / b);
    // Cell where the quotient's first digit goes; the loop clicks cmdBack 3 − first times. For
    // 35÷6 the quotient is "5", so first = 4 − 2 + 1 − 1 = 2 and cmdBack is clicked once.
    const int first = 4 - static_cast<int>(dividend.size()) + static_cast<int>(quotient.size()) - 1;
    for (int step = 3; step > first; --step) {
        ASSERT_EQ(app->ask("click frmDivision cmdBack"), "ok");
    }
    pressOn(*app, "frmDivision", quotient);
    // Clicking the remainder label moves the typing there before the remainder's digits are
    // pressed.
    ASSERT_EQ(app->ask("click frmDivision lblamari"), "ok");
    pressOn(*app, "frmDivision", std::to_string(a % b));
    EXPECT_EQ(app->ask("screenshot frmDivision " + screenshotPath("paper_division")), "ok");
    ASSERT_EQ(app->ask("click frmDivision cmdCopy"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    // The quotient goes into the first box after the expression and the remainder into the second
    // box on its own.
    EXPECT_EQ(box(*app, 0), dividend + "÷" + std::to_string(b) + "=" + quotient);
    EXPECT_EQ(box(*app, 1), std::to_string(a % b));
    EXPECT_EQ(app->ask("close frmMondai1"), "ok");
}

TEST_F(PapersEndToEnd, TheMultiplicationPaperOpensWithTheNumbersAndLeavesWithoutCopying)
{
    auto app = startPractice(programDir, windowsDir, 32);
    const auto numbers = fullWidthNumbers(problemText(*app));
    ASSERT_GE(numbers.size(), 3u);
    press(*app, std::to_string(numbers[1]));
    pressCaption(*app, "×");
    press(*app, std::to_string(numbers[2]) + "=");
    ASSERT_EQ(app->ask("click frmMondai1 \"計算用紙\""), "ok");
    ASSERT_EQ(app->waitFor("controls frmMultiple"), "ok");
    const auto controls = app->send("controls frmMultiple");
    EXPECT_EQ(captionOf(controls, "lblkigou"), "×");
    // The paper shows the first factor's ones digit in lblmondai1(0); for 47 that is "7".
    EXPECT_EQ(captionOf(controls, "lblmondai1(0)"),
              std::string(1, std::to_string(numbers[1]).back()));
    EXPECT_EQ(app->ask("screenshot frmMultiple " + screenshotPath("paper_multiplication")), "ok");
    ASSERT_EQ(app->ask("click frmMultiple cmdCancel"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    // Left without copying: the paper is still offered.
    EXPECT_EQ(app->ask("click frmMondai1 \"計算用紙\""), "ok");
    ASSERT_EQ(app->waitFor("controls frmMultiple"), "ok");
    EXPECT_EQ(app->ask("click frmMultiple cmdCancel"), "ok");
}

} // namespace
