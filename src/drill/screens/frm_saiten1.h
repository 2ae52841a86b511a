#pragma once

#include "forms/control_array.h"
#include "forms/form.h"

namespace drill {

class Screens;
struct AppState;

// frmSaiten1, grading: lists the ten problems of the drill just ended, marks
// the answered ones one per second once the child asks for it, scores them
// against the pass mark, records the drill where its record is due now and
// leads on to the map, the menu or the review of the wrong answers.
class FrmSaiten1 : public forms::Form
{
public:
    FrmSaiten1(forms::Application &app, Screens &screens);

    void onLoad() override;
    // Once shown, grading always runs to its result: there is no close box,
    // and a close request from the system is refused.
    bool onCloseRequest() override;

    // The points counted so far, 0 to 100.
    int score() const { return m_score; }

    forms::Label &lblTitle;
    forms::Label &lblSubtitle;
    forms::Button &cmdSaiten;
    forms::Label &lblTime;
    forms::Label &lblMinutes;
    forms::Label &lblMinuteUnit;
    forms::Label &lblSeconds;
    forms::Label &lblSecondUnit;
    forms::Label &lblTotal;
    forms::Label &lbltensu;
    forms::Label &lblPointUnit;
    // The row of ten marks: smiling faces fill it from the left, crosses from
    // the right.
    forms::ControlArray<forms::Image> Imgtensuu;
    // The pictures the marks copy, never shown themselves.
    forms::Image &Imgnico1;
    forms::Image &Imgbatsu1;
    forms::Grid &msgSaiten;
    forms::Timer &Timer1;

private:
    void layoutGrid();
    void startMarking();
    void tick();
    void gradeRow(int n);
    void result();
    void record(bool passed);

    Screens &m_screens;
    AppState &m_state;
    int m_score = 0;
};

} // namespace drill
