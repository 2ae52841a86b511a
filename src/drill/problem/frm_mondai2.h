#pragma once

#include "drill/problem/drill_flow.h"
#include "forms/control_array.h"
#include "forms/form.h"

#include <string>

namespace drill {

class ProblemNavigation;
struct AppState;

// frmMondai2, the fraction screen: runs a drill of the fraction topics 19,
// 20, 21 and their review 37, whose answers are stacked fractions written
// one character a cell, with the drill flow of the problem screen.
//
// Written in three parts: this header and frm_mondai2.cpp hold the controls,
// the making of a problem and the capture and check of the answer;
// fraction_pad.cpp the keys that fill the cells; fraction_layouts.cpp the
// answer area, the fractions drawn into the problem text and the
// instruction line.
class FrmMondai2 : public forms::Form, private DrillScreen
{
public:
    FrmMondai2(forms::Application &app, ProblemNavigation &screens);

    void onLoad() override;
    void onActivate() override;
    bool onCloseRequest() override;
    bool onKey(forms::Key key) override;

    // The cell that the next key press fills (0 to 7).
    int activeBox() const { return m_activeBox; }

    // The answer of problem n as the cells spell it: numerator "/"
    // denominator, fraction by fraction, with the operator and "=" between.
    std::string composeAnswer(int n) const;

    // Makes problem currentProblem of topic t: 19, 20 and 21 by their
    // generators, 37 by one of them drawn; in a review only the stored
    // problem's answer area and figure.
    void dispatchFractionProblem(int t);

    // --- controls, by their names on the screen -----------------------------
    forms::ControlArray<forms::Label> lbl_dis;
    forms::Label &lblmondaisu;
    forms::Label &lbljissekimm;
    forms::Label &lbljissekiss;
    forms::Label &lblmokuhyoutime;
    forms::Label &lblsubtitle;
    forms::Label &lbl_setsumei;
    forms::ControlArray<forms::Line> Line2;
    forms::ControlArray<forms::Label> lbl_bun;
    forms::Label &lbl_start;
    forms::Label &lbl_Ans;
    forms::Label &lbl_Shiki;
    forms::ControlArray<forms::Line> Line1;
    forms::ControlArray<forms::Label> lblkotae;
    forms::Image &Imgkotae;
    forms::Image &ImgUp;
    forms::Image &ImgDown;
    forms::Label &lbl_msg;
    forms::ControlArray<forms::Button> cmdNum;
    forms::Button &cmdPlus;
    forms::Button &cmdMinus;
    forms::Button &cmdEqual;
    forms::Button &cmdClear;
    forms::Button &cmdRight;
    forms::Button &cmdLeft;
    forms::Button &cmdChg;
    forms::Button &cmdNextMondai;
    forms::Button &cmdAwase;
    forms::Button &cmdCancel;
    forms::Button &cmdHelp;
    forms::Button &cmdDebug;
    forms::Timer &Timer1;

private:
    // What the drill flow asks of this screen (frm_mondai2.cpp).
    void dispatch(int t) override { dispatchFractionProblem(t); }
    void tearDown() override { tearDownFractionLayout(); }
    void showInstruction() override { showFractionInstruction(); }
    void captureAnswer(int n) override;
    bool answerIsRight(int n) const override;
    void refuseAnswer(int n) override;
    bool rightSoundFallsBack() const override { return false; }
    bool debugTypesAnswers() const override { return true; }
    void typeAnswer(const std::string &answer) override;

    // The pad (fraction_pad.cpp).
    void digitKey(int i);
    void signKey(const char *sign, const char *sound);
    void afterKey();
    void moveRight();
    void moveLeft();
    void switchCell();
    void clearKey();
    void activate(int box);
    bool padLocked() const;

    // The answer area (fraction_layouts.cpp).
    void layoutFractionArea();
    void drawFractionFigure();
    void tearDownFractionLayout();
    void showFractionInstruction();
    void drawFraction(int bar, int denominatorLabel, int numeratorLabel, int d, int numerator);

    std::string cell(int i) const;
    void setCell(int i, const std::string &text);
    void setOpaque(int i, bool opaque);
    int topicOf(int n) const;
    bool isFormulaTopic() const;

    ProblemNavigation &m_screens;
    AppState &m_state;
    int m_activeBox = 0;
    DrillFlow m_flow;
};

} // namespace drill
