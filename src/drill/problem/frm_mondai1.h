#pragma once

#include "drill/problem/drill_flow.h"
#include "forms/control_array.h"
#include "forms/form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drill {

class ProblemNavigation;
struct AppState;

// frmMondai1, the problem screen: runs one drill of ten problems against the
// clock and, after grading, the review of the problems answered wrongly.
//
// The class is written in three parts: this header and frm_mondai1.cpp hold
// the controls, the making of a problem and the capture and check of the
// child's answer, for the drill flow that both problem screens share
// (DrillFlow: start, next, clock, review, cancel, Debug); answer_pad.cpp the
// on-screen keys that fill the answer boxes; answer_layouts.cpp the
// arrangement of the answer area for each topic.
class FrmMondai1 : public forms::Form, private DrillScreen
{
public:
    FrmMondai1(forms::Application &app, ProblemNavigation &screens);

    void onLoad() override;
    void onActivate() override;
    bool onCloseRequest() override;
    void onUnload() override;
    bool onKey(forms::Key key) override;

    // The answer box the digit keys write to (0 or 1).
    int activeBox() const { return m_activeBox; }

    // The expression the equals key found well formed, handed to a scratch
    // paper: operator, first and second number (empty when none).
    struct Expression
    {
        std::string op;
        std::string first;
        std::string second;
    };
    const Expression &paperExpression() const { return m_expression; }

    // The answer of problem n as composed from the boxes (the capture rule).
    std::string composeAnswer(int n) const;

    // --- controls, by their names on the screen -----------------------------
    forms::ControlArray<forms::Label> lbl_dis;
    forms::Label &lblmondaisu;
    forms::Label &lbljissekimm;
    forms::Label &lbljissekiss;
    forms::Label &lblmokuhyoutime;
    forms::Label &lblsubtitle;
    forms::Shape &Shape_Back;
    forms::Shape &Shape_Front;
    forms::ControlArray<forms::Line> Line2;
    forms::ControlArray<forms::Line> Line1;
    forms::ControlArray<forms::Label> lbl_scale;
    forms::Label &lbl_setsumei;
    forms::Label &lbl_start;
    forms::Label &lbl_Ans;
    forms::Label &lbl_Shiki;
    forms::Label &lbl_Shikaku;
    forms::ControlArray<forms::Label> lblkotae;
    forms::Label &lbl_Point;
    forms::ControlArray<forms::Label> lbl_detail;
    forms::Label &Lbl;
    forms::Image &Imgkotae;
    forms::Image &ImgRight;
    forms::Image &ImgLeft;
    forms::Label &lbl_msg;
    forms::ControlArray<forms::Button> cmdNum;
    forms::Button &cmdPoint;
    forms::Button &cmdPlus;
    forms::Button &cmdMinus;
    forms::Button &cmdEqual;
    forms::Button &cmdClear;
    forms::Button &cmdChg;
    forms::Button &cmdKigou1;
    forms::Button &cmdKigou2;
    forms::ControlArray<forms::Button> cmdZukei;
    forms::Button &cmdNextMondai;
    forms::Button &cmdAwase;
    forms::Button &cmdCalc;
    forms::Button &cmdCancel;
    forms::Button &cmdHelp;
    forms::Button &cmdDebug;
    forms::Timer &Timer1;

private:
    // What the drill flow asks of this screen (frm_mondai1.cpp).
    void dispatch(int t) override { dispatchProblem(t); }
    void tearDown() override { tearDownLayout(); }
    void showInstruction() override;
    void captureAnswer(int n) override;
    bool answerIsRight(int n) const override;
    void refuseAnswer(int n) override;
    bool rightSoundFallsBack() const override { return true; }
    void closePapers() override;
    void dispatchProblem(int t);

    // The answer pad (answer_pad.cpp).
    void digitKey(int i);
    void pointKey();
    void plusKey();
    void minusKey();
    void equalKey();
    void clearKey();
    void arrowKey();
    void signKey(forms::Button &key);
    void shapeKey(int i);
    void afterKey(bool enableClear);
    bool padLocked() const;
    int boxLimit(int box) const;
    void findExpression();
    void openPaper();
    bool hasTwoBoxes(int n) const;

    // The answer layouts (answer_layouts.cpp).
    void layoutAnswerArea();
    void layoutAnswerDetails();
    void drawTriangle();
    void tearDownLayout();
    void moveHandUnder(int box);
    // Which answer boxes keep their place while empty: those the problem's
    // answer uses.
    void holdUsedBoxes();
    // The box the child types into, told to a screen reader.
    void markActiveBox(int box);
    // The arrow key's names for a screen reader, by where it leads.
    static constexpr const char *nextBoxName = "つぎの 答えへ";
    static constexpr const char *previousBoxName = "まえの 答えへ";

    std::string box(int i) const;
    void setBox(int i, const std::string &text);
    int topicOf(int n) const;

    ProblemNavigation &m_screens;
    AppState &m_state;
    int m_activeBox = 0;
    Expression m_expression;
    // The scratch papers opened over this screen, by form id; those that
    // have closed on their own are passed over.
    std::vector<std::uint64_t> m_papers;
    DrillFlow m_flow;
};

} // namespace drill
