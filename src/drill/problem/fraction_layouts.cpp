// The answer area of the fraction screen: one fraction in two cells for
// topic 19, a whole formula of three fractions in eight cells for topics 20
// and 21; the two fractions of a formula problem drawn into the blanks of
// its text; the tear-down before the next problem and the instruction line.

#include "drill/core/app_state.h"
#include "drill/problem/frm_mondai2.h"
#include "forms/text_utils.h"

#include <string>

namespace drill {

namespace {

// Sets every control in the list to the same visibility, so a layout can show or hide a group in
// one call.
void setShown(std::initializer_list<forms::Control *> controls, bool visible)
{
    for (forms::Control *c : controls) {
        c->setVisible(visible);
    }
}

// Where topic 19 puts its one fraction, and where the design has it.
constexpr int fractionLeft = 5640;
// Topic 19 moves cells 0 and 1 away from here, and the tear-down puts them back: the formula
// layout never sets their left, so it finds them wherever they were left.
constexpr int formulaLeft = 4680;
constexpr int barY = 3600;

} // namespace

// Every problem starts with cell 0 active and the ten digit keys shown. Topic 19 hides the sign
// keys and the formula label and draws one bar, from 5400 to 6120, under its two cells. Topics 20
// and 21 show the signs, the formula label, all eight cells and three bars. Other topics get only
// the digit keys.
void FrmMondai2::layoutFractionArea()
{
    const int t = topicOf(m_state.currentProblem);
    m_activeBox = 0;
    for (int d = 0; d <= 9; ++d) {
        cmdNum(d).setVisible(true);
    }
    if (t == 19) {
        setShown({&cmdPlus, &cmdMinus, &cmdEqual}, false);
        setShown({&cmdClear, &lbl_Ans}, true);
        lbl_Shiki.setVisible(false);
        lblkotae(0).setLeft(fractionLeft);
        lblkotae(1).setLeft(fractionLeft);
        Line1(0).setPoints(fractionLeft - 240, barY, fractionLeft + 480, barY);
        setShown({&lblkotae(0), &lblkotae(1), &Line1(0)}, true);
        setOpaque(m_activeBox, true);
    } else if (t == 20 || t == 21) {
        setShown({&cmdPlus, &cmdMinus, &cmdEqual, &cmdClear}, true);
        lbl_Ans.setVisible(false);
        lbl_Shiki.setVisible(true);
        for (int i = 0; i < 8; ++i) {
            lblkotae(i).setVisible(true);
        }
        for (int k = 0; k < 3; ++k) {
            Line1(k).setVisible(true);
        }
    }
}

// Draws one fraction of the formula text: its bar, then d and the numerator in full-width digits
// in the two given numeral labels.
void FrmMondai2::drawFraction(int bar, int denominatorLabel, int numeratorLabel, int d,
                              int numerator)
{
    Line2(bar).setVisible(true);
    lbl_bun(denominatorLabel).setCaption(forms::fullWidthDigit(std::to_string(d)));
    lbl_bun(denominatorLabel).setVisible(true);
    lbl_bun(numeratorLabel).setCaption(forms::fullWidthDigit(std::to_string(numerator)));
    lbl_bun(numeratorLabel).setVisible(true);
}

void FrmMondai2::drawFractionFigure()
{
    const int n = m_state.currentProblem;
    const int t = topicOf(n);
    const auto value = [&](int j) {
        return m_state.problemValue[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)];
    };
    // Topic 19 opens on cell 0, the denominator, so the arrow points up to the other cell, the
    // hand stands beside cell 0, and cell 1 loses its highlight.
    if (t == 19) {
        cmdChg.setPicture(ImgUp.picture());
        cmdChg.setAccessibleName("上の 数へ");
        cmdChg.setVisible(true);
        Imgkotae.setTop(lblkotae(0).top());
        Imgkotae.setVisible(true);
        setOpaque(m_activeBox, true);
        setOpaque(1, false);
        return;
    }
    if (t != 20 && t != 21) {
        return;
    }
    setShown({&cmdRight, &cmdLeft}, true);
    setOpaque(m_activeBox, true);
    // Both fractions share denominator d, with numerators a and b, and kind picks their blanks.
    // Topic 21 with kind 2 uses bars 5 and 4 (labels 10/11 and 8/9). Otherwise the first fraction
    // takes bar 0, and the second takes bar 1 for topic 20 kind 1, bar 2 for other topic 20 kinds,
    // and bar 3 for topic 21.
    const int d = value(1);
    const int a = value(2);
    const int b = value(3);
    const int kind = value(4);
    if (t == 21 && kind == 2) {
        drawFraction(5, 10, 11, d, a);
        drawFraction(4, 8, 9, d, b);
        return;
    }
    drawFraction(0, 0, 1, d, a);
    if (t == 20 && kind == 1) {
        drawFraction(1, 2, 3, d, b);
    } else if (t == 20) {
        drawFraction(2, 4, 5, d, b);
    } else {
        drawFraction(3, 6, 7, d, b);
    }
}

void FrmMondai2::tearDownFractionLayout()
{
    // Problem 0 means nothing has been laid out yet.
    if (m_state.currentProblem == 0) {
        return;
    }
    const int t = topicOf(m_state.currentProblem);
    // Clears all 12 numeral labels and 6 bars, whichever slots drawFractionFigure used.
    if (t == 20 || t == 21) {
        for (int i = 0; i < 8; ++i) {
            lblkotae(i).setVisible(false);
            setCell(i, "");
            setOpaque(i, false);
        }
        for (int k = 0; k < 3; ++k) {
            Line1(k).setVisible(false);
        }
        setShown({&cmdRight, &cmdLeft}, false);
        for (int k = 0; k < 12; ++k) {
            lbl_bun(k).setVisible(false);
        }
        for (int k = 0; k < 6; ++k) {
            Line2(k).setVisible(false);
        }
    } else if (t == 19) {
        setShown({&lblkotae(0), &lblkotae(1), &Line1(0), &cmdChg, &Imgkotae}, false);
        lblkotae(0).setLeft(formulaLeft);
        lblkotae(1).setLeft(formulaLeft);
        Line1(0).setPoints(formulaLeft - 240, barY, formulaLeft + 480, barY);
        setOpaque(1, false);
    }
}

void FrmMondai2::showFractionInstruction()
{
    const int t = topicOf(m_state.currentProblem);
    // Any other topic only moves the line's left and keeps its caption.
    lbl_msg.setLeft(4000);
    if (t == 19) {
        lbl_msg.setTop(4500);
        lbl_msg.setCaption("数字のボタンをえらんでおしてください");
    } else if (t == 20 || t == 21) {
        lbl_msg.setTop(4820);
        lbl_msg.setCaption("数字や＋、－、＝のボタンをおして、\r\n式を作りましょう");
    }
}

} // namespace drill
