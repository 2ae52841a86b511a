#include "drill/papers/frm_division.h"

#include "drill/style/screen_style.h"

namespace drill {

namespace {

using forms::colors::black;
using forms::colors::blue;
using forms::colors::red;
using forms::colors::white;
using forms::colors::yellow;

constexpr int cellWidth = 375;
constexpr int cellHeight = 495;
constexpr int quotientTop = 1320;
constexpr int dividendTop = 1920;
// The divisor has the one cell before the bracket.
constexpr int divisorCells = 1;

// Quotient and working rows count their cells from the ones at the right.
int cellLeft(int column)
{
    return 2160 - 360 * column;
}

// The dividend is written as read, from the left: its cell j stands under
// quotient cell 3 - j.
int dividendLeft(int j)
{
    return 1080 + 360 * j;
}

int workRowTop(int n)
{
    return 2400 + 480 * (n - 1);
}

// A rule follows every product, which is what the odd working rows hold.
bool hasRule(int n)
{
    return n % 2 == 1;
}

void placeCell(forms::Label &cell, int left, int top, forms::Color color)
{
    placeOnPaper(cell, left, top, cellWidth, cellHeight, "", 24, color);
    cell.setAlignment(forms::Alignment::Center);
    // The cursor cell only switches to opaque; its colour is set once here.
    cell.setBackColor(white);
}

void placeFrame(forms::Shape &frame, int left, int top, int width, int height)
{
    frame.move(left, top, width, height);
    frame.setBorderColor(black);
}

} // namespace

FrmDivision::FrmDivision(forms::Application &app, AppState &state, PaperReturn opener)
    : ScratchPaper(app, state, std::move(opener), "frmDivision")
    , shpNote(add<forms::Shape>("shpNote"))
    , imgSquare(add<forms::Image>("imgSquare"))
    , lblNote(*this, "lblNote")
    , lblAmariTitle(add<forms::Label>("lblAmariTitle"))
    , lblDots(add<forms::Label>("lblDots"))
    , shpQuotientFrame(add<forms::Shape>("shpQuotientFrame"))
    , shpRemainderFrame(add<forms::Shape>("shpRemainderFrame"))
    , lblkotae(*this, "lblkotae")
    , lblamari(add<forms::Label>("lblamari"))
    , lblmondai2(*this, "lblmondai2")
    , lblBracket(add<forms::Label>("lblBracket"))
    , linBar(add<forms::Line>("linBar"))
    , lblmondai1(*this, "lblmondai1")
    , lblwk1(*this, "lblwk1")
    , lblwk2(*this, "lblwk2")
    , lblwk3(*this, "lblwk3")
    , lblwk4(*this, "lblwk4")
    , lblwk5(*this, "lblwk5")
    , lblwk6(*this, "lblwk6")
    , lblwk7(*this, "lblwk7")
    , lblwk8(*this, "lblwk8")
    , linRule(*this, "linRule")
    , cmdNum(*this, "cmdNum")
    , cmdClear(add<forms::Button>("cmdClear"))
    , cmdCopy(add<forms::Button>("cmdCopy"))
    , cmdCancel(add<forms::Button>("cmdCancel"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , cmdForward(add<forms::Button>("cmdForward"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , cmdUp(add<forms::Button>("cmdUp"))
    , cmdDown(add<forms::Button>("cmdDown"))
    , m_workRows {nullptr, &lblwk1, &lblwk2, &lblwk3, &lblwk4, &lblwk5, &lblwk6, &lblwk7, &lblwk8}
{
    // The title stops short of the instructions at the top right.
    placeTitle(lblTitle, 3975);
    lblTitle.setBackStyle(forms::BackStyle::Transparent);

    // The two instruction lines on a yellow ground; the small white square
    // stands for the cursor cell.
    shpNote.move(4320, 240, 5160, 855);
    shpNote.setFilled(true);
    shpNote.setFillColor(yellow);
    shpNote.setBorderWidth(0);
    imgSquare.move(4440, 345, 240, 240);
    imgSquare.setPicture(picture("cursor_square.png"));
    placeOnPaper(lblNote.add(0), 4740, 330, 4680, 300, "を、正しい位に動かしてから数字を入れよう",
                 10, black);
    placeOnPaper(lblNote.add(1), 4440, 720, 4980, 300,
                 "答えとあまりは黒い枠の中に、位を考えて入れよう", 10, black);

    placeOnPaper(lblAmariTitle, 3060, 900, 735, 375, "あまり", 12, white);
    lblAmariTitle.setAlignment(forms::Alignment::Center);
    placeOnPaper(lblDots, 2565, quotientTop, 660, cellHeight, "･･･", 18, red);
    lblDots.setAlignment(forms::Alignment::Center);
    // The frames lie under the cells, so they are made before them.
    placeFrame(shpQuotientFrame, 1080, quotientTop, 1455, cellHeight);
    placeFrame(shpRemainderFrame, 3240, quotientTop, cellWidth, cellHeight);
    for (int c = 0; c < cellCount; ++c) {
        placeCell(lblkotae.add(c), cellLeft(c), quotientTop, red);
    }
    placeCell(lblamari, 3240, quotientTop, red);

    placeCell(lblmondai2.add(0), 480, dividendTop, black);
    placeOnPaper(lblBracket, 840, 1800, 375, 735, ")", 30, black);
    linBar.setPoints(1000, 1850, 2760, 1850);
    linBar.setBorderWidth(2);
    for (int j = 0; j < cellCount; ++j) {
        placeCell(lblmondai1.add(j), dividendLeft(j), dividendTop, black);
    }
    for (int n = 1; n <= workRows; ++n) {
        for (int c = 0; c < cellCount; ++c) {
            placeCell(workRow(n).add(c), cellLeft(c), workRowTop(n), black);
        }
        if (hasRule(n)) {
            forms::Line &rule = linRule.add(n);
            const int y = workRowTop(n + 1);
            rule.setPoints(960, y, 2640, y);
            rule.setBorderColor(blue);
            rule.setBorderWidth(2);
            rule.setVisible(false);
        }
    }

    // Every cell the child writes in takes the cursor when clicked.
    for (int c = 0; c < cellCount; ++c) {
        lblkotae(c).onClick = [this, c] { m_cursor.moveTo(1, c); };
        for (int n = 1; n <= workRows; ++n) {
            workRow(n)(c).onClick = [this, n, c] { m_cursor.moveTo(n + 1, c); };
        }
    }
    lblamari.onClick = [this] { m_cursor.moveTo(1, remainderColumn); };

    setUpKeys(
        {cmdNum, cmdClear, cmdCopy, cmdCancel, cmdHelp, cmdForward, cmdBack, &cmdUp, &cmdDown});
    placeArrow(cmdUp, 4320, 2640, 615, "arrow_up.png");
    placeArrow(cmdForward, 3840, 3360, 615, "hand_left.png");
    placeArrow(cmdBack, 4800, 3360, 615, "hand_right.png");
    placeArrow(cmdDown, 4320, 4080, 615, "arrow_down.png");

    // The remainder cell has nothing above or below it.
    cmdUp.onClick = [this] {
        const bool can = m_cursor.column() != remainderColumn && m_cursor.row() > 1;
        m_cursor.toRow(can ? m_cursor.row() - 1 : m_cursor.row());
    };
    cmdDown.onClick = [this] {
        const bool can = m_cursor.column() != remainderColumn && m_cursor.row() < lastRow;
        m_cursor.toRow(can ? m_cursor.row() + 1 : m_cursor.row());
    };
}

forms::ControlArray<forms::Label> &FrmDivision::workRow(int n) const
{
    return *m_workRows.at(static_cast<std::size_t>(n));
}

forms::Label &FrmDivision::cell(int row, int column) const
{
    if (row == 1) {
        return column == remainderColumn ? lblamari : lblkotae(column);
    }
    return workRow(row - 1)(column);
}

void FrmDivision::onLoad()
{
    layoutScreen();
    lblmondai2(0).setCaption("");
    lblamari.setCaption("");
    for (int c = 0; c < cellCount; ++c) {
        lblmondai1(c).setCaption("");
        lblkotae(c).setCaption("");
        for (int n = 1; n <= workRows; ++n) {
            workRow(n)(c).setCaption("");
        }
    }
    for (const auto &[n, rule] : linRule) {
        rule->setVisible(false);
    }
    // Long division starts at the highest place.
    m_cursor.reset(1, cellCount - 1);
}

void FrmDivision::handOver(const std::string &, const std::string &first, const std::string &second)
{
    // The dividend is read from the left, so it is written as typed; the
    // problem screen offers the paper only for numbers that fit the rows.
    for (std::size_t j = 0; j < first.size() && j < cellCount; ++j) {
        lblmondai1(static_cast<int>(j)).setCaption(first.substr(j, 1));
    }
    writeNumber(lblmondai2, second, divisorCells);
}

// One column to the left, towards the higher places.
void FrmDivision::forward()
{
    m_cursor.forward(cellCount);
}

// One column to the right. From the quotient's ones cell this reaches the
// remainder; a working row ends at its ones cell.
void FrmDivision::back()
{
    const bool can = m_cursor.row() == 1 ? m_cursor.column() >= 0 : m_cursor.column() > 0;
    m_cursor.toColumn(can ? m_cursor.column() - 1 : m_cursor.column());
}

void FrmDivision::writeDigit(const std::string &digit)
{
    m_cursor.cell().setCaption(digit);
    const int n = m_cursor.row() - 1;
    if (n >= 1 && hasRule(n)) {
        linRule(n).setVisible(true);
    }
}

void FrmDivision::afterDigit()
{
    // Division is written from the highest place rightwards.
    back();
    cmdCopy.setEnabled(true);
    cmdCopy.setFocus();
}

void FrmDivision::clearWork()
{
    // The dividend and the divisor are the problem's; everything else goes.
    for (int row = 1; row <= lastRow; ++row) {
        for (int c = 0; c < cellCount; ++c) {
            cell(row, c).setCaption("");
            cell(row, c).setBackStyle(forms::BackStyle::Transparent);
        }
    }
    lblamari.setCaption("");
    lblamari.setBackStyle(forms::BackStyle::Transparent);
    cmdClear.setEnabled(false);
    for (const auto &[n, rule] : linRule) {
        rule->setVisible(false);
    }
    m_cursor.reset(1, cellCount - 1);
}

bool FrmDivision::mayLoseWork() const
{
    // The ones cells and the remainder are where a division ends, so a
    // cursor there means the child has finished with the paper.
    return m_cursor.column() > 0;
}

void FrmDivision::copyInto(const PaperReturn &problem)
{
    problem.setAnswer(0, problem.answer(0) + readNumber(lblkotae, cellCount));
    problem.setAnswer(1, lblamari.caption());
}

} // namespace drill
