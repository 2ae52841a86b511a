#include "drill/papers/frm_calc.h"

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

// The scratch papers are dark teal, unlike the blue of the other screens, so
// that the child sees at once that this is the paper and not the problem.
constexpr forms::Color paperTeal = forms::Color::rgb(0, 128, 128);

constexpr int cellWidth = 375;
constexpr int cellHeight = 615;
constexpr int firstRowTop = 2040;
constexpr int secondRowTop = 2760;
constexpr int answerRowTop = 3600;
constexpr int markTop = 4200;

int cellLeft(int column)
{
    return 3360 - 480 * column;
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
}

} // namespace

FrmCalc::FrmCalc(forms::Application &app, Screens &screens, FrmMondai1 &problem)
    : Form(app, "frmCalc")
    , lblTitle(add<forms::Label>("lblTitle"))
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
    , m_state(screens.state())
    , m_problem(&problem)
    , m_problemId(problem.id())
{
    setCaption(programCaption);
    setBackColor(paperTeal);
    setHelpContextId(341);
    auto picture = [this](const char *file) {
        return forms::Picture {platform::joinPath(m_state.programDir, file)};
    };

    placeLabel(lblTitle, 240, 120, 4575, 495, "ヌマロになれるかな!?", 18, yellow);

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
        mark.move(3240 - 480 * c, markTop, 480, 480);
        mark.setPicture(picture("cursor_mark.png"));
        mark.setVisible(c == 0);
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
    cmdForward.move(1920, 4920, 735, 615);
    cmdForward.setPicture(picture("hand_left.png"));
    cmdBack.move(2880, 4920, 735, 615);
    cmdBack.setPicture(picture("hand_right.png"));

    cmdClear.onClick = [this] { clearAnswer(); };
    cmdCopy.onClick = [this] { copyAnswer(); };
    cmdCancel.onClick = [this] { cancel(); };
    cmdHelp.onClick = [this] {
        setHelpContextId(341);
        sendKey(forms::Key::F1);
    };
    cmdForward.onClick = [this] {
        if (m_cursorColumn < cellCount - 1) {
            moveCursor(m_cursorColumn + 1);
        }
    };
    cmdBack.onClick = [this] {
        if (m_cursorColumn > 0) {
            moveCursor(m_cursorColumn - 1);
        }
    };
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
    moveCursor(0);
}

void FrmCalc::handOver(const std::string &op, const std::string &first, const std::string &second)
{
    lblkigou.setCaption(op);
    // The pad writes numbers in ASCII digits, one byte a digit; the problem
    // screen offers the paper only for numbers that fit the rows.
    auto writeRow = [](forms::ControlArray<forms::Label> &row, const std::string &number) {
        const int n = static_cast<int>(number.size());
        for (int c = 0; c < n && c < cellCount; ++c) {
            row(c).setCaption(number.substr(static_cast<std::size_t>(n - 1 - c), 1));
        }
    };
    writeRow(lblmondai1, first);
    writeRow(lblmondai2, second);
}

void FrmCalc::moveCursor(int column)
{
    m_cursorColumn = column;
    for (int c = 0; c < cellCount; ++c) {
        imgMark(c).setVisible(c == column);
    }
}

void FrmCalc::digitKey(int i)
{
    const std::string digit = cmdNum(i).caption();
    lblkotae(m_cursorColumn).setCaption(digit);
    playSound(digit + ".wav");
    // After the highest column the mark stays there, so a further digit
    // overwrites it rather than being lost.
    if (m_cursorColumn < cellCount - 1) {
        moveCursor(m_cursorColumn + 1);
    }
    cmdClear.setEnabled(true);
    for (forms::Button *arrow : {&cmdForward, &cmdBack}) {
        arrow->setVisible(true);
        arrow->setEnabled(true);
    }
}

void FrmCalc::clearAnswer()
{
    // Only what the child wrote goes; the problem's numbers stay.
    for (int c = 0; c < cellCount; ++c) {
        lblkotae(c).setCaption("");
    }
    cmdClear.setEnabled(false);
    moveCursor(0);
}

FrmMondai1 *FrmCalc::problemScreen() const
{
    // The problem screen's clock runs on while it is hidden; when the time
    // runs out it goes to grading and unloads itself, and the paper must not
    // reach into it after that.
    const forms::Form *form = app().findForm(m_problemId);
    return form && form->isLoaded() ? m_problem : nullptr;
}

void FrmCalc::copyAnswer()
{
    std::string answer;
    for (int c = cellCount - 1; c >= 0; --c) {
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

void FrmCalc::cancel()
{
    // With the mark still on the ones column nothing worth keeping has been
    // written yet, so the paper goes without asking.
    if (m_cursorColumn != 0
        && msgBox("答えはコピーされません。\r\nいいですか？", forms::MsgButtons::YesNo,
                  messageTitle)
            != forms::MsgAnswer::Yes) {
        return;
    }
    returnToProblem();
}

void FrmCalc::returnToProblem()
{
    if (FrmMondai1 *problem = problemScreen()) {
        problem->show();
    }
    unload();
}

bool FrmCalc::onCloseRequest()
{
    // The close box acts as "やめる", question included.
    cancel();
    return false;
}

} // namespace drill
