/*
 * Tests the multiplication scratch paper opened over the problem screen from a typed a×b= problem.
 * Both factors are right-aligned with index 0 as the ones, the cursor starts on lblwk1(0), and
 * each digit written steps it one column toward the higher places, so partial products and the
 * answer are typed ones first. The tests follow the cursor through the rows lblwk1, lblwk2 and
 * lblkotae, and check clearing, the question on leaving, and the copy into the problem screen's
 * first box.
 */
#include "paper_test.h"

#include "drill/papers/frm_multiple.h"

#include <gtest/gtest.h>

using forms::MsgAnswer;
using testsupport::Cells;
using testsupport::PaperHarness;

namespace {

const char *const paper = "frmMultiple";

// Downcasts the paper form to reach cursorRow and cursorColumn; this holds only while frmMultiple
// is a drill::FrmMultiple.
drill::FrmMultiple &multiple(PaperHarness &h)
{
    return static_cast<drill::FrmMultiple &>(h.form(paper));
}

TEST(MultiplicationPaper, HandsOverTheNumbersRightAligned)
{
    PaperHarness h(32);
    h.openPaper("12×34=");
    EXPECT_EQ(h.row(paper, "lblmondai1", 4), (Cells {"2", "1", "", ""}));
    EXPECT_EQ(h.row(paper, "lblmondai2", 4), (Cells {"4", "3", "", ""}));
    EXPECT_EQ(h.caption(paper, "lblkigou"), "×");
    EXPECT_FALSE(h.formVisible("frmMondai1"));
    // No close box here, unlike the division paper.
    EXPECT_FALSE(h.form(paper).closeBox());
    EXPECT_EQ(h.form(paper).backColor(), forms::Color::rgb(0, 128, 128));
    EXPECT_TRUE(h.isShown(paper, "\"ヌマロになれるかな?!\""));
    EXPECT_TRUE(h.isShown(paper, "\"赤い四角の中に答えを入れてください。\""));
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblwk1(0)"}));
    EXPECT_FALSE(h.isUsable(paper, "cmdClear"));
}

TEST(MultiplicationPaper, WorksTheProductAndCopiesTheAnswerRow)
{
    PaperHarness h(32);
    h.openPaper("12×34=");
    h.write(paper, "84"); // 12 × 4
    // After 8 and 4 the cursor sits on lblwk1(2); cmdDown keeps the column and cmdBack moves to
    // lblwk2(1), so 6 and 3 land one place up as 360.
    h.click(paper, "cmdDown");
    h.click(paper, "cmdBack");
    h.write(paper, "63"); // 12 × 3, one place up
    h.click(paper, "cmdDown");
    for (int i = 0; i < 3; ++i) {
        h.click(paper, "cmdBack");
    }
    // After cmdDown the cursor is on lblkotae(3); three cmdBack steps bring it to the ones, and
    // 804 fills cells 0, 1 and 2 as 8, 0 and 4, which the copy reads highest first as 408.
    h.write(paper, "804");
    EXPECT_EQ(h.row(paper, "lblwk1", 5), (Cells {"8", "4", "", "", ""}));
    EXPECT_EQ(h.row(paper, "lblwk2", 5), (Cells {"", "6", "3", "", ""}));
    EXPECT_EQ(h.row(paper, "lblkotae", 5), (Cells {"8", "0", "4", "", ""}));
    EXPECT_EQ(h.form(paper).activeControl(), &h.control(paper, "cmdCopy"));
    h.click(paper, "cmdCopy");
    EXPECT_FALSE(h.formLoaded(paper));
    EXPECT_EQ(h.box(0), "12×34=408");
    EXPECT_FALSE(h.isShown("frmMondai1", "cmdCalc"));
    EXPECT_TRUE(h.isUsable("frmMondai1", "cmdNextMondai"));
}

TEST(MultiplicationPaper, OnlyTheLastClickedCellIsWhite)
{
    PaperHarness h(33);
    h.openPaper("123×45=");
    h.click(paper, "lblkotae(2)");
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblkotae(2)"}));
    h.click(paper, "lblwk2(4)");
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblwk2(4)"}));
    // cursorRow numbers lblwk2 as row 2 and cursorColumn is the cell index, so this state matches
    // the white cell.
    EXPECT_EQ(multiple(h).cursorRow(), 2);
    EXPECT_EQ(multiple(h).cursorColumn(), 4);
    // The problem's numbers do not take the cursor.
    h.click(paper, "lblmondai1(0)");
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblwk2(4)"}));
    h.write(paper, "5");
    EXPECT_EQ(h.caption(paper, "lblwk2(4)"), "5");
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblwk2(4)"})); // the highest column holds it
}

TEST(MultiplicationPaper, RowAndColumnMoves)
{
    PaperHarness h(32);
    h.openPaper("12×34=");
    struct Step
    {
        const char *button;
        const char *white;
    };
    // The steps share one paper and run in order, each starting where the last left the cursor:
    // cmdBack and cmdForward stop at columns 0 and 4, cmdDown stops at lblkotae, and row moves
    // keep the column.
    const Step steps[] = {
        {"cmdUp", "lblwk1(0)"}, // the first partial product is the top row
        {"cmdBack", "lblwk1(0)"},      {"cmdDown", "lblwk2(0)"},      {"cmdDown", "lblkotae(0)"},
        {"cmdDown", "lblkotae(0)"},    {"cmdForward", "lblkotae(1)"}, {"cmdForward", "lblkotae(2)"},
        {"cmdForward", "lblkotae(3)"}, {"cmdForward", "lblkotae(4)"}, {"cmdForward", "lblkotae(4)"},
        {"cmdUp", "lblwk2(4)"},        {"cmdBack", "lblwk2(3)"},
    };
    for (const Step &s : steps) {
        h.click(paper, s.button);
        EXPECT_EQ(h.whiteCells(paper), (Cells {s.white})) << "after " << s.button;
    }
}

TEST(MultiplicationPaper, ClearKeepsTheNumbers)
{
    PaperHarness h(32);
    h.openPaper("12×34=");
    // Digits in both lblwk1 and lblkotae give the clear two rows to empty.
    h.write(paper, "84");
    h.click(paper, "lblkotae(3)");
    h.write(paper, "4");
    h.click(paper, "\"消す\"");
    for (const char *row : {"lblwk1", "lblwk2", "lblkotae"}) {
        EXPECT_EQ(h.row(paper, row, 5), Cells(5, "")) << row;
    }
    EXPECT_EQ(h.row(paper, "lblmondai1", 4), (Cells {"2", "1", "", ""}));
    EXPECT_EQ(h.row(paper, "lblmondai2", 4), (Cells {"4", "3", "", ""}));
    EXPECT_EQ(h.caption(paper, "lblkigou"), "×");
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblwk1(0)"}));
    EXPECT_FALSE(h.isUsable(paper, "cmdClear"));
}

TEST(MultiplicationPaper, LeavingAsksOnceTheCursorHasLeftTheOnes)
{
    PaperHarness h(32);
    h.openPaper("12×34=");
    // cmdDown keeps the cursor in column 0, so quitting asks nothing and closes the paper without
    // copying.
    h.click(paper, "cmdDown"); // another row, still the ones column
    h.click(paper, "\"やめる\"");
    EXPECT_TRUE(h.takeMessages().empty());
    EXPECT_FALSE(h.formLoaded(paper));
    EXPECT_TRUE(h.isShown("frmMondai1", "cmdCalc"));

    h.click("frmMondai1", "cmdCalc");
    // Reopened, one digit moves the cursor to column 1, so quitting now asks; the No answer keeps
    // the paper and its digit.
    h.write(paper, "8");
    h.host().expectMessage(MsgAnswer::No);
    h.click(paper, "\"やめる\"");
    EXPECT_TRUE(
        lastMessageIs(h, "答えはコピーされません。\r\nいいですか？", "ヌマロになれるかな!?"));
    EXPECT_EQ(h.caption(paper, "lblwk1(0)"), "8");
    // With Yes queued, the close from the system unloads the paper, and box 0 keeps only the typed
    // expression.
    h.host().expectMessage(MsgAnswer::Yes);
    h.closeBox(paper); // no close box, but the system may still close it
    EXPECT_FALSE(h.formLoaded(paper));
    EXPECT_EQ(h.box(0), "12×34=");
}

TEST(MultiplicationPaper, DesignPlaces)
{
    PaperHarness h(32);
    h.openPaper("12×34=");
    struct Place
    {
        std::string control;
        int left, top, width, height;
    };
    // Cells are 600 apart: lblmondai1 runs from 3000 for index 0 to 1200 for index 3, and
    // lblwk1(4) shares lblkigou's left edge of 600.
    const Place places[] = {
        {"lblmondai1(0)", 3000, 1320, 495, 615}, {"lblmondai1(3)", 1200, 1320, 495, 615},
        {"lblmondai2(1)", 2400, 1920, 495, 615}, {"lblkigou", 600, 1920, 495, 615},
        {"lblwk1(4)", 600, 2760, 495, 615},      {"lblwk2(0)", 3000, 3360, 495, 615},
        {"lblkotae(2)", 1800, 4200, 495, 615},   {"shpAnswerFrame", 480, 4200, 3255, 615},
    };
    for (const Place &p : places) {
        const forms::Control &c = h.control(paper, p.control);
        EXPECT_EQ((std::vector<int> {c.left(), c.top(), c.width(), c.height()}),
                  (std::vector<int> {p.left, p.top, p.width, p.height}))
            << p.control;
    }
    EXPECT_EQ(h.control(paper, "lblkotae(0)").font().size, 30);
    EXPECT_EQ(h.control(paper, "lblkotae(0)").foreColor(), forms::colors::red);
    const auto &frame = static_cast<const forms::Shape &>(h.control(paper, "shpAnswerFrame"));
    EXPECT_EQ(frame.borderColor(), forms::colors::red);
    // Both rules run from column 4's left edge, 600, to 3600.
    for (const char *rule : {"linRule(0)", "linRule(1)"}) {
        const auto &line = static_cast<const forms::Line &>(h.control(paper, rule));
        EXPECT_EQ(line.x1(), 600);
        EXPECT_EQ(line.x2(), 3600);
    }
}

} // namespace
