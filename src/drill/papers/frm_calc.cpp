/*
 * Lays out and drives the column paper. The constructor places two problem rows of cells, a sign
 * cell, a rule, a red answer row and a mark image under each answer column. Column 0 is the ones
 * column at the right, since cellLeft decreases as the column grows. m_cursorColumn is the one
 * piece of state: moveCursor shows only that column's mark, writeDigit fills that column's answer
 * cell, and afterDigit, forward and back move it within 0 to cellCount - 1. clearWork empties the
 * answer row and returns the mark to column 0. copyInto appends the answer to the problem screen's
 * first answer box.
 */
#include "drill/papers/frm_calc.h"

#include "drill/style/screen_style.h"

namespace drill {

namespace {

using forms::colors::black;
using forms::colors::red;

// Sizes and tops in the same units placeOnPaper and move take; every row shares cellWidth and
// cellHeight.
constexpr int cellWidth = 375;
constexpr int cellHeight = 615;
constexpr int firstRowTop = 2040;
constexpr int secondRowTop = 2760;
constexpr int answerRowTop = 3600;
constexpr int markTop = 4200;

// Column 0 sits at 3360 and column 4 at 1440, so higher places lie to the left, 480 apart.
int cellLeft(int column)
{
    return 3360 - 480 * column;
}

void placeCell(forms::Label &cell, int left, int top, forms::Color color)
{
    placeOnPaper(cell, left, top, cellWidth, cellHeight, "", 30, color);
    cell.setAlignment(forms::Alignment::Center);
}

} // namespace

FrmCalc::FrmCalc(forms::Application &app, AppState &state, PaperReturn opener)
    : ScratchPaper(app, state, std::move(opener), "frmCalc")
    , lblmondai1(*this, "lblmondai1")
    , lblmondai2(*this, "lblmondai2")
    , lblkigou(add<forms::Label>("lblkigou"))
    , linRule(add<forms::Line>("linRule"))
    , lblkotae(*this, "lblkotae")
    , imgMark(*this, "imgMark")
    , cmdNum(*this, "cmdNum")
    , cmdClear(add<forms::Button>("cmdClear"))
    , cmdCopy(add<forms::Button>("cmdCopy"))
    , cmdCancel(add<forms::Button>("cmdCancel"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , cmdForward(add<forms::Button>("cmdForward"))
    , cmdBack(add<forms::Button>("cmdBack"))
{
    placeTitle(lblTitle);
    lblTitle.setBackStyle(forms::BackStyle::Transparent);

    for (int c = 0; c < cellCount; ++c) {
        placeCell(lblmondai1.add(c), cellLeft(c), firstRowTop, black);
        placeCell(lblmondai2.add(c), cellLeft(c), secondRowTop, black);
    }
    placeCell(lblkigou, 720, secondRowTop, black);
    linRule.setPoints(840, 3480, 3960, 3480);
    linRule.setBorderWidth(2);
    for (int c = 0; c < cellCount; ++c) {
        forms::Label &answer = lblkotae.add(c);
        placeCell(answer, cellLeft(c), answerRowTop, red);
        forms::Image &mark = imgMark.add(c);
        // The marks step 480 per column, like the cells above them.
        mark.move(3240 - 480 * c, markTop, 480, 480);
        mark.setPicture(picture("cursor_mark.png"));
        // Only column 0's mark starts visible, matching m_cursorColumn's initial 0.
        mark.setVisible(c == 0);
    }

    setUpKeys({cmdNum, cmdClear, cmdCopy, cmdCancel, cmdHelp, cmdForward, cmdBack});
    placeArrow(cmdForward, 1920, 4920, 735, "hand_left.png");
    placeArrow(cmdBack, 2880, 4920, 735, "hand_right.png");
}

void FrmCalc::onLoad()
{
    layoutScreen();
    for (int c = 0; c < cellCount; ++c) {
        lblmondai1(c).setCaption("");
        lblmondai2(c).setCaption("");
        lblkotae(c).setCaption("");
    }
    lblkigou.setCaption("");
    cmdClear.setEnabled(false);
    // Loading also disables Clear and puts the mark back on the ones column.
    moveCursor(0);
}

void FrmCalc::handOver(const std::string &op, const std::string &first, const std::string &second)
{
    lblkigou.setCaption(op);
    writeNumber(lblmondai1, first, cellCount);
    writeNumber(lblmondai2, second, cellCount);
}

void FrmCalc::moveCursor(int column)
{
    m_cursorColumn = column;
    for (int c = 0; c < cellCount; ++c) {
        imgMark(c).setVisible(c == column);
    }
}

void FrmCalc::forward()
{
    // At the highest column forward does nothing, which is what lets afterDigit leave the mark in
    // place.
    if (m_cursorColumn < cellCount - 1) {
        moveCursor(m_cursorColumn + 1);
    }
}

void FrmCalc::back()
{
    if (m_cursorColumn > 0) {
        // At the ones column back does nothing.
        moveCursor(m_cursorColumn - 1);
    }
}

void FrmCalc::writeDigit(const std::string &digit)
{
    lblkotae(m_cursorColumn).setCaption(digit);
}

void FrmCalc::afterDigit()
{
    // After the highest column the mark stays there, so a further digit
    // overwrites it rather than being lost.
    forward();
}

void FrmCalc::clearWork()
{
    // Only what the child wrote goes; the problem's numbers stay.
    for (int c = 0; c < cellCount; ++c) {
        lblkotae(c).setCaption("");
    }
    cmdClear.setEnabled(false);
    moveCursor(0);
}

bool FrmCalc::mayLoseWork() const
{
    // With the mark still on the ones column nothing worth keeping has been
    // written yet, so the paper goes without asking.
    return m_cursorColumn != 0;
}

void FrmCalc::copyInto(const PaperReturn &problem)
{
    // The paper's number is appended to what the first answer box already holds rather than
    // replacing it.
    problem.setAnswer(0, problem.answer(0) + readNumber(lblkotae, cellCount));
}

} // namespace drill
