#pragma once

#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/pad_keys.h"

#include <string>

namespace drill {

class ProblemNavigation;
struct AppState;

// What a problem screen does its own way within the drill flow: making a
// problem, the answer area and the child's answer in it.
class DrillScreen
{
public:
    // Makes problem currentProblem of topic t and lays out its answer area;
    // in a review it only lays out the stored problem.
    virtual void dispatch(int t) = 0;
    // The answer area's arrangement of the problem being left, undone.
    virtual void tearDown() = 0;
    // The instruction line for the problem just shown.
    virtual void showInstruction() = 0;
    // Stores the child's answer to problem n from the answer area.
    virtual void captureAnswer(int n) = 0;
    // Whether the answer area holds a right answer to problem n (the review's
    // check).
    virtual bool answerIsRight(int n) const = 0;
    // Makes the answer area ready for another try after a wrong answer in a
    // review.
    virtual void refuseAnswer(int n) = 0;
    // Whether the sound of a right answer in a review may fall back on the
    // system's default sound.
    virtual bool rightSoundFallsBack() const = 0;
    // The Debug button. A screen that types the right answers goes through
    // the remaining problems with the next button, typing each one's right
    // answer into its answer area; otherwise the answers of the problems
    // still to come are filled in without making them.
    virtual bool debugTypesAnswers() const { return false; }
    virtual void typeAnswer(const std::string &) { }
    // Closes what the screen opened over itself (its scratch papers) without
    // taking anything from them: the drill is over, and whatever was worked
    // out there is no longer an answer.
    virtual void closePapers() { }

protected:
    ~DrillScreen() = default;
};

// The controls of a problem screen that the drill flow drives. The scratch
// paper button is there only on the screen that has scratch papers.
struct DrillControls
{
    forms::ControlArray<forms::Label> &lbl_dis;
    forms::Label &lblmondaisu;
    forms::Label &lbljissekimm;
    forms::Label &lbljissekiss;
    forms::Label &lblmokuhyoutime;
    forms::Label &lblsubtitle;
    forms::Label &lbl_setsumei;
    forms::Label &lbl_start;
    forms::ControlArray<forms::Label> &lblkotae;
    forms::Button &cmdNextMondai;
    forms::Button &cmdAwase;
    forms::Button &cmdClear;
    forms::Button *cmdCalc;
    forms::Button &cmdCancel;
    forms::Button &cmdHelp;
    forms::Button &cmdDebug;
    forms::Timer &Timer1;
};

// The flow of one drill, the same on both problem screens: opening, the start
// and next button, the clock and the time limit, the end of the drill and
// the hand-over to grading, the review with its check button, cancel, help
// and Debug. The screen owns it, hands it its controls and answers for what
// differs through DrillScreen; the flow wires the buttons and the clock.
class DrillFlow
{
public:
    DrillFlow(forms::Form &form, ProblemNavigation &screens, const DrillControls &controls,
              DrillScreen &screen);

    // The screen's load, activation and close-request handlers.
    void load();
    void activate();
    void cancel();

    // The keyboard of the screen's pad: Enter presses the start, next or
    // check button, Backspace and Delete the clear key, Esc the cancel
    // button; the screen binds its arrow keys.
    forms::PadKeys &keys() { return m_keys; }

    // The buttons, as pressed.
    void next();
    void check();
    void debugToEnd();

private:
    void clockTick();
    void timeUp();
    void endOfDrill();
    // Every way out of the drill ends here: what the screen opened over
    // itself closes first, so that it never lies over the next screen, then
    // the next screen is shown and this one unloads.
    void leave(void (ProblemNavigation::*nextScreen)());
    void showProblem(int n);
    void emptyBoxes();

    forms::Form &m_form;
    ProblemNavigation &m_screens;
    AppState &m_state;
    DrillControls m_c;
    DrillScreen &m_screen;
    forms::PadKeys m_keys;
};

} // namespace drill
