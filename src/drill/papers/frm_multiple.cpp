#include "drill/papers/frm_multiple.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/problem/frm_mondai1.h"
#include "drill/screens/screens.h"
#include "forms/application.h"
#include "platform/file_ops.h"

namespace drill {

namespace {

using forms::colors::black;
using forms::colors::red;
using forms::colors::white;
using forms::colors::yellow;

// The papers' own dark teal: the child sees at once that this is not the
// problem screen.
constexpr forms::Color paperTeal = forms::Color::rgb(0, 128, 128);

constexpr int cellWidth = 495;
constexpr int cellHeight = 615;

int cellLeft(int column)
{
    return 3000 - 600 * column;
}

void placeLabel(forms::Label &l, int left, int top, int width, int height, std::string_view caption,
                double size, forms::Color color)
{
    l.move(left, top, width, height);
    l.setCaption(caption);
    l.setForeColor(color);
    l.setBackStyle(forms::BackStyle::Transparent);
    l.setFontSize(size);
    l.setFontBold(true);
    l.setTag("1");
}

void placeButton(forms::Button &b, int left, int top, int width, int height,
                 std::string_view caption, double size)
{
    b.move(left, top, width, height);
    b.setCaption(caption);
    b.setFontSize(size);
    b.setFontBold(true);
    b.setTag("1");
}

void placeCell(forms::Label &cell, int left, int top, forms::Color color)
{
    placeLabel(cell, left, top, cellWidth, cellHeight, "", 30, color);
    cell.setAlignment(forms::Alignment::Center);
    // The cursor cell only switches to opaque; its colour is set once here.
    cell.setBackColor(white);
}

} // namespace

FrmMultiple::FrmMultiple(forms::Application &app, Screens &screens, FrmMondai1 &problem)
    : Form(app, "frmMultiple")
    , lblTitle(add<forms::Label>("lblTitle"))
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
    , m_state(screens.state())
    , m_problem(&problem)
    , m_problemId(problem.id())
{
    setCaption(programCaption);
    setBackColor(paperTeal);
    setHelpContextId(341);
    // Left only through its own buttons.
    setCloseBox(false);
    auto picture = [this](const char *file) {
        return forms::Picture {platform::joinPath(m_state.programDir, file)};
    };

    placeLabel(lblTitle, 240, 120, 4575, 495, "ヌマロになれるかな?!", 18, yellow);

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
    placeLabel(lblNote, 480, 4920, 4815, 375, "赤い四角の中に答えを入れてください。", 12, white);

    // Only the working rows take the cursor when clicked; the problem's
    // numbers are not the child's to change.
    for (int row = firstRow; row <= answerRow; ++row) {
        for (int c = 0; c < rowCells; ++c) {
            cell(row, c).onClick = [this, row, c] { moveCursor(row, c); };
        }
    }

    // The pad: 7 8 9 / 4 5 6 / 1 2 3 / 0, as on a calculator.
    const int keyLeft[] = {5760, 6480, 7200};
    for (int d = 0; d <= 9; ++d) {
        const int left = d == 0 ? keyLeft[0] : keyLeft[(d - 1) % 3];
        const int top = d == 0 ? 3960 : 3240 - 720 * ((d - 1) / 3);
        forms::Button &key = cmdNum.add(d);
        placeButton(key, left, top, 615, 615, std::to_string(d), 18);
        key.onClick = [this, d] { digitKey(d); };
    }
    placeButton(cmdClear, 6480, 3960, 1335, 615, "消す", 13.5);
    placeButton(cmdCopy, 5760, 4920, 2055, 615, "答えをコピー", 13.5);
    placeButton(cmdCancel, 7920, 6240, 1455, 615, "やめる", 13.5);
    placeButton(cmdHelp, 8400, 1800, 615, 615, "？", 13.5);
    cmdUp.move(4320, 2040, 615, 615);
    cmdUp.setPicture(picture("arrow_up.png"));
    cmdForward.move(3840, 2760, 615, 615);
    cmdForward.setPicture(picture("hand_left.png"));
    cmdBack.move(4800, 2760, 615, 615);
    cmdBack.setPicture(picture("hand_right.png"));
    cmdDown.move(4320, 3480, 615, 615);
    cmdDown.setPicture(picture("arrow_down.png"));

    cmdClear.onClick = [this] { clearWork(); };
    cmdCopy.onClick = [this] { copyAnswer(); };
    cmdCancel.onClick = [this] { cancel(); };
    cmdHelp.onClick = [this] {
        setHelpContextId(341);
        sendKey(forms::Key::F1);
    };
    cmdForward.onClick = [this] { forward(); };
    cmdBack.onClick = [this] {
        moveCursor(m_cursorRow, m_cursorColumn > 0 ? m_cursorColumn - 1 : m_cursorColumn);
    };
    cmdUp.onClick = [this] {
        moveCursor(m_cursorRow > firstRow ? m_cursorRow - 1 : m_cursorRow, m_cursorColumn);
    };
    cmdDown.onClick = [this] {
        moveCursor(m_cursorRow < answerRow ? m_cursorRow + 1 : m_cursorRow, m_cursorColumn);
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
    m_cursorRow = m_previousRow = firstRow;
    m_cursorColumn = m_previousColumn = 0;
    showCursor();
}

void FrmMultiple::handOver(const std::string &op, const std::string &first,
                           const std::string &second)
{
    lblkigou.setCaption(op);
    // The pad writes numbers in ASCII digits, one byte a digit; the problem
    // screen offers the paper only for numbers that fit the rows.
    auto writeRow = [](forms::ControlArray<forms::Label> &row, const std::string &number) {
        const int n = static_cast<int>(number.size());
        for (int c = 0; c < n && c < numberCells; ++c) {
            row(c).setCaption(number.substr(static_cast<std::size_t>(n - 1 - c), 1));
        }
    };
    writeRow(lblmondai1, first);
    writeRow(lblmondai2, second);
}

// Every move remembers where the cursor was, so that showing it can take the
// white away from that cell: exactly one cell is white at any time.
void FrmMultiple::moveCursor(int row, int column)
{
    m_previousRow = m_cursorRow;
    m_previousColumn = m_cursorColumn;
    m_cursorRow = row;
    m_cursorColumn = column;
    showCursor();
}

// One column to the left, towards the higher places.
void FrmMultiple::forward()
{
    moveCursor(m_cursorRow, m_cursorColumn < rowCells - 1 ? m_cursorColumn + 1 : m_cursorColumn);
}

void FrmMultiple::showCursor()
{
    cell(m_cursorRow, m_cursorColumn).setBackStyle(forms::BackStyle::Opaque);
    if (m_previousRow != m_cursorRow || m_previousColumn != m_cursorColumn) {
        cell(m_previousRow, m_previousColumn).setBackStyle(forms::BackStyle::Transparent);
    }
}

void FrmMultiple::digitKey(int i)
{
    const std::string digit = cmdNum(i).caption();
    cell(m_cursorRow, m_cursorColumn).setCaption(digit);
    playSound(digit + ".wav");
    cmdClear.setEnabled(true);
    for (forms::Button *arrow : {&cmdForward, &cmdBack, &cmdUp, &cmdDown}) {
        arrow->setVisible(true);
        arrow->setEnabled(true);
    }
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
    m_cursorRow = m_previousRow = firstRow;
    m_cursorColumn = m_previousColumn = 0;
    showCursor();
}

FrmMondai1 *FrmMultiple::problemScreen() const
{
    // The problem screen's clock runs on while it is hidden; when the time
    // runs out it goes to grading and unloads itself, and the paper must not
    // reach into it after that.
    const forms::Form *form = app().findForm(m_problemId);
    return form && form->isLoaded() ? m_problem : nullptr;
}

void FrmMultiple::copyAnswer()
{
    std::string answer;
    for (int c = rowCells - 1; c >= 0; --c) {
        answer += lblkotae(c).caption();
    }
    if (FrmMondai1 *problem = problemScreen()) {
        problem->lblkotae(0).setCaption(problem->lblkotae(0).caption() + answer);
        // The expression now carries its answer; there is nothing left to
        // work out on paper.
        problem->cmdCalc.setVisible(false);
    }
    returnToProblem();
}

void FrmMultiple::cancel()
{
    // With the cursor still in the ones column nothing worth keeping has
    // been written yet, so the paper goes without asking.
    if (m_cursorColumn != 0
        && msgBox("答えはコピーされません。\r\nいいですか？", forms::MsgButtons::YesNo,
                  messageTitle)
            != forms::MsgAnswer::Yes) {
        return;
    }
    returnToProblem();
}

void FrmMultiple::returnToProblem()
{
    if (FrmMondai1 *problem = problemScreen()) {
        problem->show();
    }
    unload();
}

bool FrmMultiple::onCloseRequest()
{
    // There is no close box, but the system may still ask: that is "やめる".
    cancel();
    return false;
}

} // namespace drill
