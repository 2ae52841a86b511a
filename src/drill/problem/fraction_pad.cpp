// The pad of the fraction screen: the keys that fill the answer cells one
// character at a time, the arrows that move between the cells, and the
// clear key.

#include "drill/core/app_state.h"
#include "drill/problem/frm_mondai2.h"

namespace drill {

bool FrmMondai2::padLocked() const
{
    // Before the start button the keys do nothing at all.
    return m_state.currentProblem == 0;
}

// The end of every digit and sign key: in a review the focus goes to the
// check button, otherwise the next button is enabled and takes it.
void FrmMondai2::afterKey()
{
    cmdClear.setEnabled(true);
    if (m_state.reviewMode) {
        cmdAwase.setFocus();
    } else {
        cmdNextMondai.setEnabled(true);
        cmdNextMondai.setFocus();
    }
}

void FrmMondai2::activate(int box)
{
    setOpaque(m_activeBox, false);
    m_activeBox = box;
    setOpaque(m_activeBox, true);
}

void FrmMondai2::digitKey(int i)
{
    if (padLocked()) {
        return;
    }
    const std::string digit = cmdNum(i).caption();
    setCell(m_activeBox, digit);
    if (isFormulaTopic()) {
        if (m_activeBox != 7) {
            moveRight();
        }
    } else {
        switchCell();
    }
    playSound(digit + ".wav");
    afterKey();
}

void FrmMondai2::signKey(const char *sign, const char *sound)
{
    if (padLocked()) {
        return;
    }
    setCell(m_activeBox, sign);
    if (isFormulaTopic() && m_activeBox != 7) {
        moveRight();
    }
    playSound(sound);
    afterKey();
}

void FrmMondai2::moveRight()
{
    if (!padLocked() && m_activeBox < 7) {
        activate(m_activeBox + 1);
    }
}

void FrmMondai2::moveLeft()
{
    if (!padLocked() && m_activeBox > 0) {
        activate(m_activeBox - 1);
    }
}

// Topic 19: between the denominator (cell 0) and the numerator (cell 1).
// The arrow points to the other cell, and the hand stands beside the active
// one.
void FrmMondai2::switchCell()
{
    if (padLocked()) {
        return;
    }
    activate(m_activeBox == 0 ? 1 : 0);
    cmdChg.setPicture(m_activeBox == 0 ? ImgUp.picture() : ImgDown.picture());
    cmdChg.setAccessibleName(m_activeBox == 0 ? "上の 数へ" : "下の 数へ");
    Imgkotae.setTop(lblkotae(m_activeBox).top());
}

void FrmMondai2::clearKey()
{
    if (padLocked()) {
        return;
    }
    if (isFormulaTopic()) {
        for (int i = 0; i < 8; ++i) {
            setCell(i, "");
            setOpaque(i, false);
        }
        m_activeBox = 0;
        setOpaque(0, true);
    } else {
        setCell(1, "");
        setOpaque(1, false);
        setCell(0, "");
        setOpaque(0, true);
        m_activeBox = 0;
        // The arrow and the hand follow the active cell back.
        cmdChg.setPicture(ImgUp.picture());
        cmdChg.setAccessibleName("上の 数へ");
        Imgkotae.setTop(lblkotae(0).top());
    }
    cmdClear.setEnabled(false);
    cmdNextMondai.setEnabled(false);
}

} // namespace drill
