/*
 * Drives the division scratch paper through PaperHarness: each test types an a÷b= problem, opens
 * the paper over the problem screen, then clicks cells, arrow buttons and digit keys and reads
 * back captions, the white cursor cell and the shown rule lines. The dividend is left-aligned in
 * lblmondai1 with index 0 as its highest place, while lblkotae and the working rows count index 0
 * as the ones, so quotient cell 3 stands above dividend cell 0. Copying or leaving unloads the
 * paper and returns to frmMondai1, whose answer boxes and buttons the tests then check.
 */
#include "paper_test.h"

#include "drill/papers/frm_division.h"

#include <gtest/gtest.h>

using forms::MsgAnswer;
using testsupport::Cells;
using testsupport::PaperHarness;

namespace {

const char *const paper = "frmDivision";

// Only the odd rules 1, 3, 5 and 7 are checked, and names come back in that order, so an expected
// list must follow it too.
std::vector<std::string> shownRules(PaperHarness &h)
{
    return h.shownOf(paper, "linRule", {1, 3, 5, 7});
}

TEST(DivisionPaper, WorksADivisionAndCopiesQuotientAndRemainder)
{
    PaperHarness h(26);
    h.openPaper("156÷4=");
    // Four cells although 156 has three places: the dividend fills from cell 0, so the cell right
    // of the 6 stays empty.
    EXPECT_EQ(h.row(paper, "lblmondai1", 4), (Cells {"1", "5", "6", ""}));
    EXPECT_EQ(h.caption(paper, "lblmondai2(0)"), "4");
    EXPECT_FALSE(h.formVisible("frmMondai1"));
    // The cursor starts on the highest quotient place, above the 1.
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblkotae(3)"}));
    EXPECT_TRUE(h.isUsable(paper, "cmdClear"));

    // cmdBack moves the cursor one place right, from above the 1 (which 4 does not go into) to
    // above the 5; each digit then steps it toward the ones, so 3 lands in kotae(2) and 9 in
    // kotae(1).
    h.click(paper, "cmdBack");
    h.write(paper, "39");
    EXPECT_EQ(h.row(paper, "lblkotae", 4), (Cells {"", "9", "3", ""}));
    // Above the empty fourth dividend place; the remainder is one more step.
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblkotae(0)"}));
    // The remainder is reached by clicking; after its digit the cursor stays on it and the focus
    // moves to cmdCopy.
    h.click(paper, "lblamari");
    h.write(paper, "0");
    EXPECT_EQ(h.caption(paper, "lblamari"), "0");
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblamari"}));
    EXPECT_EQ(h.form(paper).activeControl(), &h.control(paper, "cmdCopy"));

    // The copy puts the expression and the quotient, read highest place first, into box 0 and the
    // remainder alone into box 1, unloads the paper, hides the paper button and enables the
    // next-problem button, all without a message.
    h.click(paper, "\"答えをコピー\"");
    EXPECT_FALSE(h.formLoaded(paper));
    EXPECT_EQ(h.box(0), "156÷4=39");
    EXPECT_EQ(h.box(1), "0");
    EXPECT_FALSE(h.isShown("frmMondai1", "cmdCalc"));
    EXPECT_TRUE(h.isUsable("frmMondai1", "cmdNextMondai"));
    EXPECT_TRUE(h.host().messages().empty());
}

TEST(DivisionPaper, CursorMoves)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> clicks;
        const char *white;
    };
    // Each case starts on a fresh 84÷4= paper with the cursor on lblkotae(3). For the working-row
    // case, two cmdDown steps go from kotae(3) to lblwk1(3) to lblwk2(3), and cmdBack then moves
    // to lblwk2(2); a move past an edge leaves the cursor where it was.
    const std::vector<Case> cases = {
        {"no place above the highest", {"cmdForward", "cmdUp"}, "lblkotae(3)"},
        {"from the quotient's ones to the remainder", {"lblkotae(0)", "cmdBack"}, "lblamari"},
        {"nothing right of the remainder", {"lblamari", "cmdBack"}, "lblamari"},
        {"nothing above the remainder", {"lblamari", "cmdUp"}, "lblamari"},
        {"nothing below the remainder", {"lblamari", "cmdDown"}, "lblamari"},
        {"forward from the remainder", {"lblamari", "cmdForward"}, "lblkotae(0)"},
        {"down into the working rows", {"cmdDown", "cmdDown", "cmdBack"}, "lblwk2(2)"},
        {"a working row ends at its ones", {"lblwk5(1)", "cmdBack", "cmdBack"}, "lblwk5(0)"},
        {"the last working row", {"lblwk8(2)", "cmdDown", "cmdUp"}, "lblwk7(2)"},
        {"clicks", {"lblkotae(2)", "lblwk1(1)", "lblamari"}, "lblamari"},
        {"the dividend takes no cursor", {"lblwk3(1)", "lblmondai1(0)"}, "lblwk3(1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaperHarness h(25);
        h.openPaper("84÷4=");
        for (const char *target : c.clicks) {
            h.click(paper, target);
        }
        EXPECT_EQ(h.whiteCells(paper), (Cells {c.white}));
    }
}

TEST(DivisionPaper, DigitsInAWorkingRowAndItsRule)
{
    struct Case
    {
        const char *cell;
        std::string digits;
        Cells row;
        Cells rules;
    };
    // Writing steps the cursor from the clicked cell toward index 0, so 12 from lblwk1(1) puts 1
    // in cell 1 and 2 in cell 0. Writing into lblwk1 or lblwk7 shows the rule of the same number,
    // while writing into lblwk2 shows none of the odd rules.
    const std::vector<Case> cases = {
        {"lblwk1(1)", "12", {"2", "1", "", ""}, {"linRule(1)"}},
        {"lblwk2(1)", "3", {"", "3", "", ""}, {}},
        // At the ones the cursor stops, and the next digit replaces the last.
        {"lblwk7(2)", "4567", {"7", "5", "4", ""}, {"linRule(7)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        PaperHarness h(27);
        h.openPaper("1234÷5=");
        EXPECT_TRUE(shownRules(h).empty());
        h.click(paper, c.cell);
        h.write(paper, c.digits);
        // The first six characters of a name such as lblwk7(2) give its row name, lblwk7, which
        // holds only while row numbers stay one digit.
        const std::string row = std::string(c.cell).substr(0, 6);
        EXPECT_EQ(h.row(paper, row, 4), c.row);
        EXPECT_EQ(shownRules(h), c.rules);
    }
}

TEST(DivisionPaper, ClearHidesTheRulesAndGoesBackToTheHighestPlace)
{
    PaperHarness h(26);
    h.openPaper("156÷4=");
    h.write(paper, "1");
    h.click(paper, "lblwk1(1)");
    h.write(paper, "12");
    h.click(paper, "lblwk3(0)");
    h.write(paper, "3");
    h.click(paper, "lblamari");
    h.write(paper, "2");
    EXPECT_EQ(shownRules(h), (Cells {"linRule(1)", "linRule(3)"}));

    // Clearing empties the quotient, the working rows and the remainder, keeps the problem's
    // numbers, and leaves cmdClear unusable, unlike straight after opening.
    h.click(paper, "\"消す\"");
    EXPECT_TRUE(shownRules(h).empty());
    EXPECT_EQ(h.whiteCells(paper), (Cells {"lblkotae(3)"}));
    EXPECT_EQ(h.row(paper, "lblkotae", 4), Cells(4, ""));
    EXPECT_EQ(h.row(paper, "lblwk1", 4), Cells(4, ""));
    EXPECT_EQ(h.row(paper, "lblwk3", 4), Cells(4, ""));
    EXPECT_EQ(h.caption(paper, "lblamari"), "");
    EXPECT_EQ(h.row(paper, "lblmondai1", 4), (Cells {"1", "5", "6", ""}));
    EXPECT_EQ(h.caption(paper, "lblmondai2(0)"), "4");
    EXPECT_FALSE(h.isUsable(paper, "cmdClear"));
}

TEST(DivisionPaper, LeavingAsksUnlessTheCursorIsOnAOnesOrTheRemainder)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> clicks;
        bool asked;
    };
    // Each case runs once through the quit button found by its caption and once through the close
    // box. A question comes only when the cursor is off every ones cell and off the remainder; the
    // host answers No, so the paper stays loaded and the problem screen stays hidden.
    const std::vector<Case> cases = {
        {"straight after opening", {}, true},
        {"on the quotient's ones", {"lblkotae(0)"}, false},
        {"on the remainder", {"lblamari"}, false},
        {"on a working row's ones", {"lblwk4(0)"}, false},
        {"on a working row's tens", {"lblwk4(1)"}, true},
    };
    for (const Case &c : cases) {
        for (bool byCloseBox : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byCloseBox ? ", by the close box" : ""));
            PaperHarness h(26);
            h.openPaper("156÷4=");
            for (const char *target : c.clicks) {
                h.click(paper, target);
            }
            if (c.asked) {
                h.host().expectMessage(MsgAnswer::No);
            }
            if (byCloseBox) {
                h.closeBox(paper);
            } else {
                h.click(paper, "\"やめる\"");
            }
            EXPECT_EQ(h.takeMessages().size(), c.asked ? 1U : 0U);
            EXPECT_EQ(h.formLoaded(paper), c.asked);
            EXPECT_EQ(h.formVisible("frmMondai1"), !c.asked);
            // Leaving without a question copies nothing: box 0 keeps only the typed expression and
            // the paper button is shown again.
            if (!c.asked) {
                EXPECT_EQ(h.box(0), "156÷4=");
                EXPECT_TRUE(h.isShown("frmMondai1", "cmdCalc"));
            }
        }
    }
}

TEST(DivisionPaper, DesignPlaces)
{
    PaperHarness h(26);
    h.openPaper("156÷4=");
    EXPECT_TRUE(h.form(paper).closeBox());
    EXPECT_EQ(h.form(paper).backColor(), forms::Color::rgb(0, 128, 128));
    for (const char *text : {"あまり", "･･･", ")", "を、正しい位に動かしてから数字を入れよう",
                             "答えとあまりは黒い枠の中に、位を考えて入れよう"}) {
        EXPECT_NE(h.form(paper).findByCaption(text), nullptr) << text;
    }
    struct Place
    {
        std::string control;
        int left, top, width, height;
    };
    // The quotient frame runs from lblkotae(3)'s left edge, 1080, to lblkotae(0)'s right edge,
    // 2160 + 375 = 2535, a width of 1455. Working rows are 480 apart from lblwk1 at 2400, which
    // puts lblwk8 at 2400 + 7 × 480 = 5760.
    const Place places[] = {
        {"lblkotae(0)", 2160, 1320, 375, 495},       {"lblkotae(3)", 1080, 1320, 375, 495},
        {"lblamari", 3240, 1320, 375, 495},          {"lblmondai2(0)", 480, 1920, 375, 495},
        {"lblmondai1(0)", 1080, 1920, 375, 495},     {"lblmondai1(3)", 2160, 1920, 375, 495},
        {"lblwk1(0)", 2160, 2400, 375, 495},         {"lblwk8(3)", 1080, 5760, 375, 495},
        {"shpQuotientFrame", 1080, 1320, 1455, 495}, {"lblBracket", 840, 1800, 375, 735},
    };
    for (const Place &p : places) {
        const forms::Control &c = h.control(paper, p.control);
        EXPECT_EQ((std::vector<int> {c.left(), c.top(), c.width(), c.height()}),
                  (std::vector<int> {p.left, p.top, p.width, p.height}))
            << p.control;
    }
    EXPECT_EQ(h.control(paper, "lblkotae(0)").font().size, 24);
    EXPECT_EQ(h.control(paper, "lblBracket").font().size, 30);
    EXPECT_EQ(h.control(paper, "lblamari").alignment(), forms::Alignment::Center);
    // Rule n lies along the top of working row n + 1: 2400 + 480 × n gives 2880, 3840, 4800 and
    // 5760 for n = 1, 3, 5, 7, and k walks this table in step with n.
    const int ruleY[] = {2880, 3840, 4800, 5760};
    int k = 0;
    for (int n : {1, 3, 5, 7}) {
        const auto &rule = static_cast<const forms::Line &>(
            h.control(paper, "linRule(" + std::to_string(n) + ")"));
        EXPECT_EQ((std::vector<int> {rule.x1(), rule.y1(), rule.x2(), rule.y2()}),
                  (std::vector<int> {960, ruleY[k], 2640, ruleY[k]}));
        EXPECT_EQ(rule.borderColor(), forms::colors::blue);
        ++k;
    }
    const auto &bar = static_cast<const forms::Line &>(h.control(paper, "linBar"));
    EXPECT_EQ((std::vector<int> {bar.x1(), bar.y1(), bar.x2(), bar.y2()}),
              (std::vector<int> {1000, 1850, 2760, 1850}));
}

} // namespace
