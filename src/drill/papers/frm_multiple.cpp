#include "drill/papers/frm_multiple.h"

#include "drill/style/screen_style.h"

namespace drill {

namespace {

using forms::colors::black;
using forms::colors::red;
using forms::colors::white;
using forms::colors::yellow;

constexpr int cellWidth = 495;
constexpr int cellHeight = 615;

int cellLeft(int column)
{
    return 3000 - 600 * column;
}

void placeCell(forms::Label &cell, int left, int top, forms::Color color)
{
    placeOnPaper(cell, left, top, cellWidth, cellHeight, "", 30, color);
    cell.setAlignment(forms::Alignment::Center);
    // The cursor cell only switches to opaque; its colour is set once here.
    cell.setBackColor(white);
}

} // namespace

FrmMultiple::FrmMultiple(forms::Application &app, AppState &state, PaperReturn opener)
    : ScratchPaper(app, state, std::move(opener), "frmMultiple")
    , lblmondai1(*this, "lblmondai1")
    , lblmondai2(*this, "lblmondai2")
    , lblkigou(add<forms::Label>("lblkigou"))
    , linRule(*this, "linRule")
    , lblwk1(*this, "lblwk1")
    , lblwk2(*this, "lblwk2")
    , shpAnswerFrame(add<forms::Shape>("shpAnswerFrame"))
    , lblkotae(*this, "lblkotae")
    , lblNote(add<forms::Label>("lblNote"))
    , cmdNum(*this, "cmdNum")
    , cmdClear(add<forms::Button>("cmdClear"))
    , cmdCopy(add<forms::Button>("cmdCopy"))
    , cmdCancel(add<forms::Button>("cmdCancel"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , cmdForward(add<forms::Button>("cmdForward"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , cmdUp(add<forms::Button>("cmdUp"))
    , cmdDown(add<forms::Button>("cmdDown"))
{
    // Left only through its own buttons.
    setCloseBox(false);

    placeOnPaper(lblTitle, 240, 120, 4575, 495, "ヌマロになれるかな?!", 18, yellow);

    for (int c = 0; c < numberCells; ++c) {
        placeCell(lblmondai1.add(c), cellLeft(c), 1320, black);
        placeCell(lblmondai2.add(c), cellLeft(c), 1920, black);
    }
    placeCell(lblkigou, 600, 1920, black);
    const int ruleTop[] = {2640, 4080};
    for (int k = 0; k < 2; ++k) {
        forms::Line &rule = linRule.add(k);
        rule.setPoints(600, ruleTop[k], 3600, ruleTop[k]);
        rule.setBorderWidth(2);
    }
    // The frame lies under the answer cells, so it is made before them.
    shpAnswerFrame.move(480, 4200, 3255, 615);
    shpAnswerFrame.setBorderColor(red);
    shpAnswerFrame.setBorderWidth(2);
    for (int c = 0; c < rowCells; ++c) {
        placeCell(lblwk1.add(c), cellLeft(c), 2760, black);
        placeCell(lblwk2.add(c), cellLeft(c), 3360, black);
        placeCell(lblkotae.add(c), cellLeft(c), 4200, red);
    }
    placeOnPaper(lblNote, 480, 4920, 4815, 375, "赤い四角の中に答えを入れてください。", 12, white);

    // Only the working rows take the cursor when clicked; the problem's
    // numbers are not the child's to change.
    for (int row = firstRow; row <= answerRow; ++row) {
        for (int c = 0; c < rowCells; ++c) {
            cell(row, c).onClick = [this, row, c] { m_cursor.moveTo(row, c); };
        }
    }

    setUpKeys(
        {cmdNum, cmdClear, cmdCopy, cmdCancel, cmdHelp, cmdForward, cmdBack, &cmdUp, &cmdDown});
    placeArrow(cmdUp, 4320, 2040, 615, "arrow_up.png");
    placeArrow(cmdForward, 3840, 2760, 615, "hand_left.png");
    placeArrow(cmdBack, 4800, 2760, 615, "hand_right.png");
    placeArrow(cmdDown, 4320, 3480, 615, "arrow_down.png");

    cmdUp.onClick = [this] {
        m_cursor.toRow(m_cursor.row() > firstRow ? m_cursor.row() - 1 : m_cursor.row());
    };
    cmdDown.onClick = [this] {
        m_cursor.toRow(m_cursor.row() < answerRow ? m_cursor.row() + 1 : m_cursor.row());
    };
}

forms::Label &FrmMultiple::cell(int row, int column) const
{
    switch (row) {
    case 1:
        return lblwk1(column);
    case 2:
        return lblwk2(column);
    default:
        return lblkotae(column);
    }
}

void FrmMultiple::onLoad()
{
    layoutScreen();
    for (int c = 0; c < numberCells; ++c) {
        lblmondai1(c).setCaption("");
        lblmondai2(c).setCaption("");
    }
    lblkigou.setCaption("");
    for (int row = firstRow; row <= answerRow; ++row) {
        for (int c = 0; c < rowCells; ++c) {
            cell(row, c).setCaption("");
        }
    }
    cmdClear.setEnabled(false);
    m_cursor.reset(firstRow, 0);
}

void FrmMultiple::handOver(const std::string &op, const std::string &first,
                           const std::string &second)
{
    lblkigou.setCaption(op);
    writeNumber(lblmondai1, first, numberCells);
    writeNumber(lblmondai2, second, numberCells);
}

// One column to the left, towards the higher places.
void FrmMultiple::forward()
{
    m_cursor.forward(rowCells);
}

void FrmMultiple::back()
{
    m_cursor.toColumn(m_cursor.column() > 0 ? m_cursor.column() - 1 : m_cursor.column());
}

void FrmMultiple::writeDigit(const std::string &digit)
{
    m_cursor.cell().setCaption(digit);
}

void FrmMultiple::afterDigit()
{
    // Written calculation goes from the ones leftwards; in the highest column
    // the cursor stays and the next digit overwrites.
    forward();
    cmdCopy.setEnabled(true);
    cmdCopy.setFocus();
}

void FrmMultiple::clearWork()
{
    // Only what the child wrote goes; the problem's numbers stay.
    for (int row = firstRow; row <= answerRow; ++row) {
        for (int c = 0; c < rowCells; ++c) {
            cell(row, c).setCaption("");
            cell(row, c).setBackStyle(forms::BackStyle::Transparent);
        }
    }
    cmdClear.setEnabled(false);
    m_cursor.reset(firstRow, 0);
}

bool FrmMultiple::mayLoseWork() const
{
    // With the cursor still in the ones column nothing worth keeping has
    // been written yet, so the paper goes without asking.
    return m_cursor.column() != 0;
}

void FrmMultiple::copyInto(const PaperReturn &problem)
{
    problem.setAnswer(0, problem.answer(0) + readNumber(lblkotae, rowCells));
}

} // namespace drill
