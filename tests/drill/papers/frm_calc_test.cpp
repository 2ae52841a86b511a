/*
 * Tests the column arithmetic paper frmCalc, opened from frmMondai1 through PaperHarness. The
 * problem's numbers are laid into digit cells with the ones in cell 0, and answer digits from the
 * pad fill the cell under a moving mark. Copying sends the answer back into frmMondai1's box. The
 * tests cover the sign cell, column buttons, clear, leaving without copying with or without a
 * confirmation, and the form's layout.
 */
#include "paper_test.h"

#include <gtest/gtest.h>

using forms::MsgAnswer;
using testsupport::Cells;
using testsupport::PaperHarness;

namespace {

const char *const paper = "frmCalc";

std::vector<std::string> shownMarks(PaperHarness &h)
{
    // Names of the shown imgMark cells; exactly one should be shown, marking the column the next
    // digit goes into.
    return h.shownOf(paper, "imgMark", {0, 1, 2, 3, 4});
}

TEST(AdditionPaper, WorksALargeAdditionAndCopiesTheAnswerBack)
{
    PaperHarness h(15);
    h.openPaper("1234+567=");
    EXPECT_FALSE(h.formVisible("frmMondai1"));
    EXPECT_EQ(h.activeForm(), paper);
    // Cell 0 holds the ones, so 1234 reads 4, 3, 2, 1 across cells 0 to 4, and the unused top cell
    // stays empty.
    EXPECT_EQ(h.row(paper, "lblmondai1", 5), (Cells {"4", "3", "2", "1", ""}));
    EXPECT_EQ(h.row(paper, "lblmondai2", 5), (Cells {"7", "6", "5", "", ""}));
    EXPECT_EQ(h.caption(paper, "lblkigou"), "+");
    EXPECT_FALSE(h.isUsable(paper, "cmdClear"));
    // The mark starts on the ones column, and the clear button stays off while no answer digit is
    // written.
    EXPECT_EQ(shownMarks(h), (Cells {"imgMark(0)"}));

    // Digits go in ones first, one column per press: typing 1, 0, 8, 1 fills cells 0 to 3, which
    // read from the top as 1801 (= 1234 + 567). The mark then rests on column 4.
    h.write(paper, "1081");
    EXPECT_EQ(h.row(paper, "lblkotae", 5), (Cells {"1", "0", "8", "1", ""}));
    EXPECT_EQ(shownMarks(h), (Cells {"imgMark(4)"}));
    // Whatever the pad left behind, coming back enables the next button.
    h.screen().cmdNextMondai.setEnabled(false);
    h.click(paper, "\"答えをコピー\"");

    EXPECT_FALSE(h.formLoaded(paper));
    EXPECT_EQ(h.activeForm(), "frmMondai1");
    // The answer is read from the highest filled column down and appended to the problem text; the
    // calc button is hidden once an answer has been copied.
    EXPECT_EQ(h.box(0), "1234+567=1801");
    EXPECT_FALSE(h.isShown("frmMondai1", "cmdCalc"));
    EXPECT_TRUE(h.isUsable("frmMondai1", "cmdNextMondai"));
    EXPECT_EQ(h.form("frmMondai1").activeControl(), &h.control("frmMondai1", "cmdNextMondai"));
    EXPECT_TRUE(h.host().messages().empty());
}

TEST(AdditionPaper, OneDigitMultiplicationGetsItsSign)
{
    PaperHarness h(17);
    h.openPaper("36×4=");
    EXPECT_EQ(h.caption(paper, "lblkigou"), "×");
    EXPECT_EQ(h.row(paper, "lblmondai1", 5), (Cells {"6", "3", "", "", ""}));
    EXPECT_EQ(h.row(paper, "lblmondai2", 5), (Cells {"4", "", "", "", ""}));
}

TEST(AdditionPaper, TheSixthDigitReplacesTheFifth)
{
    PaperHarness h(16);
    h.openPaper("900-45=");
    h.write(paper, "123456");
    // After five columns the mark stays on column 4, so the sixth digit, 6, overwrites the fifth,
    // 5. Nothing was copied, so the box is unchanged.
    EXPECT_EQ(h.row(paper, "lblkotae", 5), (Cells {"1", "2", "3", "4", "6"}));
    EXPECT_EQ(h.box(0), "900-45=");
    EXPECT_EQ(shownMarks(h), (Cells {"imgMark(4)"}));
}

TEST(AdditionPaper, TheColumnButtonsMoveTheMark)
{
    PaperHarness h(15);
    h.openPaper("12+3=");
    struct Step
    {
        const char *button;
        const char *mark;
    };
    // Back on column 0 and forward on column 4 both leave the mark where it is.
    const Step steps[] = {
        {"cmdBack", "imgMark(0)"}, // no column right of the ones
        {"cmdForward", "imgMark(1)"}, {"cmdForward", "imgMark(2)"}, {"cmdForward", "imgMark(3)"},
        {"cmdForward", "imgMark(4)"}, {"cmdForward", "imgMark(4)"}, // the highest column
        {"cmdBack", "imgMark(3)"},
    };
    for (const Step &s : steps) {
        h.click(paper, s.button);
        EXPECT_EQ(shownMarks(h), (Cells {s.mark})) << "after " << s.button;
    }
    // The mark is on column 3, so the digit lands in lblkotae(3) and not in the ones.
    h.write(paper, "7");
    EXPECT_EQ(h.caption(paper, "lblkotae(3)"), "7");
}

TEST(AdditionPaper, ClearEmptiesOnlyTheAnswer)
{
    PaperHarness h(15);
    h.openPaper("1234+567=");
    h.write(paper, "108");
    EXPECT_TRUE(h.isUsable(paper, "cmdClear"));
    // Clearing blanks the answer cells and returns the mark to the ones, but keeps the problem
    // digits and the sign.
    h.click(paper, "\"消す\"");
    EXPECT_EQ(h.row(paper, "lblkotae", 5), Cells(5, ""));
    EXPECT_EQ(h.row(paper, "lblmondai1", 5), (Cells {"4", "3", "2", "1", ""}));
    EXPECT_EQ(h.row(paper, "lblmondai2", 5), (Cells {"7", "6", "5", "", ""}));
    EXPECT_EQ(h.caption(paper, "lblkigou"), "+");
    EXPECT_FALSE(h.isUsable(paper, "cmdClear"));
    EXPECT_EQ(shownMarks(h), (Cells {"imgMark(0)"}));
}

TEST(AdditionPaper, LeavingWithoutCopying)
{
    struct Case
    {
        const char *name;
        std::string digits;
        bool byCloseBox;
        bool asked;
        MsgAnswer answer;
        bool leaves;
    };
    // A question is asked only when an answer digit has been written; answering No keeps the paper
    // and its digits.
    const Case cases[] = {
        {"at once", "", false, false, MsgAnswer::Ok, true},
        {"at once by the close box", "", true, false, MsgAnswer::Ok, true},
        {"after a digit, yes", "1", false, true, MsgAnswer::Yes, true},
        {"after a digit, no", "1", false, true, MsgAnswer::No, false},
        {"by the close box after a digit, yes", "1", true, true, MsgAnswer::Yes, true},
        {"by the close box after a digit, no", "1", true, true, MsgAnswer::No, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaperHarness h(15);
        h.openPaper("1234+567=");
        // An empty string writes nothing, leaving the paper as it opened.
        h.write(paper, c.digits);
        if (c.asked) {
            h.host().expectMessage(c.answer);
        }
        if (c.byCloseBox) {
            h.closeBox(paper);
        } else {
            h.click(paper, "\"やめる\"");
        }
        const auto messages = h.takeMessages();
        ASSERT_EQ(messages.size(), c.asked ? 1U : 0U);
        if (c.asked) {
            EXPECT_EQ(messages[0].text, "答えはコピーされません。\r\nいいですか？");
            EXPECT_EQ(messages[0].title, "ヌマロになれるかな!?");
            EXPECT_EQ(messages[0].buttons, forms::MsgButtons::YesNo);
        }
        if (c.leaves) {
            EXPECT_FALSE(h.formLoaded(paper));
            EXPECT_EQ(h.activeForm(), "frmMondai1");
            EXPECT_EQ(h.box(0), "1234+567=");
            EXPECT_TRUE(h.isShown("frmMondai1", "cmdCalc"));
            EXPECT_TRUE(h.isUsable("frmMondai1", "cmdNextMondai"));
        } else {
            EXPECT_EQ(h.activeForm(), paper);
            EXPECT_FALSE(h.formVisible("frmMondai1"));
            EXPECT_EQ(h.row(paper, "lblkotae", 5), (Cells {"1", "", "", "", ""}));
            EXPECT_EQ(h.row(paper, "lblmondai1", 5), (Cells {"4", "3", "2", "1", ""}));
        }
    }
}

TEST(AdditionPaper, DesignPlaces)
{
    PaperHarness h(15);
    h.openPaper("1+2=");
    forms::Form &f = h.form(paper);
    EXPECT_EQ(f.backColor(), forms::Color::rgb(0, 128, 128));
    EXPECT_TRUE(f.closeBox());
    EXPECT_TRUE(h.isShown(paper, "\"ヌマロになれるかな!?\""));
    struct Place
    {
        std::string control;
        int left, top, width, height;
    };
    // Columns step 480 twips to the left: lblmondai1(0) is at 3360 and (4) at 1440, i.e. 3360 - 4
    // × 480. The marks do the same from 3240 down to 1320.
    const Place places[] = {
        {"lblmondai1(0)", 3360, 2040, 375, 615}, {"lblmondai1(4)", 1440, 2040, 375, 615},
        {"lblmondai2(2)", 2400, 2760, 375, 615}, {"lblkigou", 720, 2760, 375, 615},
        {"lblkotae(1)", 2880, 3600, 375, 615},   {"imgMark(0)", 3240, 4200, 480, 480},
        {"imgMark(4)", 1320, 4200, 480, 480},
    };
    for (const Place &p : places) {
        const forms::Control &c = h.control(paper, p.control);
        EXPECT_EQ((std::vector<int> {c.left(), c.top(), c.width(), c.height()}),
                  (std::vector<int> {p.left, p.top, p.width, p.height}))
            << p.control;
    }
    for (const char *cell : {"lblmondai1(0)", "lblmondai2(0)", "lblkigou", "lblkotae(0)"}) {
        EXPECT_EQ(h.control(paper, cell).font().size, 30) << cell;
        EXPECT_TRUE(h.control(paper, cell).font().bold) << cell;
    }
    // A horizontal line at y 3480, between the bottom of the second number's row (2760 + 615 =
    // 3375) and the top of the answer row at 3600.
    const auto &rule = static_cast<const forms::Line &>(h.control(paper, "linRule"));
    EXPECT_EQ((std::vector<int> {rule.x1(), rule.y1(), rule.x2(), rule.y2()}),
              (std::vector<int> {840, 3480, 3960, 3480}));
    EXPECT_EQ(h.control(paper, "lblkotae(0)").foreColor(), forms::colors::red);
    EXPECT_EQ(h.control(paper, "lblmondai1(0)").foreColor(), forms::colors::black);
    // The pad reads like a calculator: 7 8 9 over 4 5 6 over 1 2 3 over 0.
    const auto &seven = h.control(paper, "cmdNum(7)");
    const auto &one = h.control(paper, "cmdNum(1)");
    const auto &zero = h.control(paper, "cmdNum(0)");
    const auto &nine = h.control(paper, "cmdNum(9)");
    EXPECT_LT(seven.top(), one.top());
    EXPECT_LT(one.top(), zero.top());
    EXPECT_EQ(seven.left(), one.left());
    EXPECT_EQ(seven.top(), nine.top());
    EXPECT_LT(seven.left(), nine.left());
}

} // namespace
