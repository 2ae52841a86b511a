/*
 * Runs one drill on the problem screen: the start button, stepping through problemsPerDrill
 * problems, the clock and time limit, the end of the drill, and the review of wrong answers.
 * DrillFlow holds the form, the navigation, the shared AppState and the controls. It works on the
 * problem itself only through DrillScreen, which dispatches, tears down, captures, checks and
 * types answers. In a drill, next captures the answer, tears down, advances and dispatches; after
 * the last problem, endOfDrill goes to grading. In a review, load calls check, which stops only on
 * problems whose problemRight is 0 and advances only on a right answer. Every exit goes through
 * leave, which closes the papers, shows the next screen and then unloads the form.
 */
#include "drill/problem/drill_flow.h"

#include "drill/core/app_state.h"
#include "drill/core/data_files.h"
#include "drill/problem/problem_navigation.h"
#include "forms/application.h"
#include "platform/numbers.h"

namespace drill {

DrillFlow::DrillFlow(forms::Form &form, ProblemNavigation &screens, const DrillControls &controls,
                     DrillScreen &screen)
    : m_form(form)
    , m_screens(screens)
    , m_state(screens.state())
    , m_c(controls)
    , m_screen(screen)
    , m_keys(form)
{
    // Enter is bound to both the next and check buttons; load shows only one of them, depending on
    // drill or review.
    m_keys.bind(forms::Key::Enter, {&m_c.cmdNextMondai, &m_c.cmdAwase});
    m_keys.bind({forms::Key::Backspace, forms::Key::Delete}, {&m_c.cmdClear});
    m_keys.bind(forms::Key::Escape, {&m_c.cmdCancel});
    m_c.cmdNextMondai.onClick = [this] { next(); };
    m_c.cmdAwase.onClick = [this] { check(); };
    m_c.cmdCancel.onClick = [this] { cancel(); };
    // Help opens context 34 by sending F1 to the form.
    m_c.cmdHelp.onClick = [this] {
        m_form.setHelpContextId(34);
        m_form.sendKey(forms::Key::F1);
    };
    m_c.cmdDebug.onClick = [this] { debugToEnd(); };
    m_c.Timer1.onTimer = [this] { clockTick(); };
}

void DrillFlow::emptyBoxes()
{
    m_c.lblkotae(0).setCaption("");
    m_c.lblkotae(1).setCaption("");
}

void DrillFlow::load()
{
    m_c.cmdDebug.setVisible(m_state.settings.debugMode == 1);
    // In a drill, currentProblem stays 0 until "はじめ" is pressed, which locks the pad. The timer
    // runs, but clockTick advances the time labels only after the start.
    if (!m_state.reviewMode) {
        m_c.lblsubtitle.setCaption("");
        m_c.Timer1.setEnabled(true);
        m_c.cmdNextMondai.setVisible(true);
        m_c.cmdNextMondai.setEnabled(true);
        m_c.cmdNextMondai.setCaption("はじめ");
        m_c.cmdAwase.setVisible(false);
        m_c.cmdAwase.setEnabled(false);
        m_c.lblmokuhyoutime.setCaption(platform::decimal(m_state.drillTimeLimit) + "分");
        m_form.layoutScreen();
        m_form.app().randomize();
        m_c.cmdClear.setEnabled(false);
        m_state.currentProblem = 0;
        clearDrillState(m_state);
        m_c.lbl_start.setCaption("↓このボタンを\r\n  おしてください");
        return;
    }
    // In a review, the clock and its labels are hidden. check with currentProblem 0 skips judging
    // and opens the first problem not yet right.
    m_c.lblsubtitle.setCaption("まちがえた問題のふくしゅうだよ。");
    for (int i : {1, 2, 3, 4}) {
        m_c.lbl_dis(i).setVisible(false);
    }
    m_c.lbljissekimm.setVisible(false);
    m_c.lbljissekiss.setVisible(false);
    m_c.lblmokuhyoutime.setVisible(false);
    m_c.Timer1.setEnabled(false);
    m_c.cmdNextMondai.setVisible(false);
    m_c.cmdNextMondai.setEnabled(false);
    m_c.cmdAwase.setVisible(true);
    m_c.cmdAwase.setEnabled(true);
    m_form.layoutScreen();
    m_form.app().randomize();
    m_c.cmdClear.setEnabled(false);
    m_state.currentProblem = 0;
    check();
}

void DrillFlow::showProblem(int n)
{
    m_c.lbl_setsumei.setCaption(m_state.problemText[static_cast<std::size_t>(n)]);
    m_c.lblmondaisu.setCaption(platform::decimal(n));
}

void DrillFlow::next()
{
    // The first press has no answer to capture. It starts the clock at 00:00 and turns the button
    // into "つぎ".
    if (m_state.currentProblem > 0) {
        m_screen.captureAnswer(m_state.currentProblem);
    } else {
        m_c.lbl_start.setCaption("");
        m_c.cmdNextMondai.setCaption("つぎ");
        m_state.drillStartTime = m_form.app().clock().nowMs();
        m_c.lbljissekimm.setCaption("00");
        m_c.lbljissekiss.setCaption("00");
        m_c.Timer1.setEnabled(true);
    }
    m_screen.tearDown();
    emptyBoxes();
    // answeredCount takes the number before the increment. For example, pressing next on problem 3
    // sets answeredCount to 3 and shows problem 4.
    m_state.answeredCount = m_state.currentProblem;
    ++m_state.currentProblem;
    if (m_state.currentProblem <= problemsPerDrill) {
        m_screen.dispatch(m_state.currentTopic);
        showProblem(m_state.currentProblem);
        m_c.cmdClear.setEnabled(false);
        m_c.cmdNextMondai.setEnabled(false);
        m_c.cmdAwase.setVisible(false);
        if (m_c.cmdCalc) {
            m_c.cmdCalc->setVisible(false);
        }
        m_screen.showInstruction();
        return;
    }
    endOfDrill();
}

void DrillFlow::endOfDrill()
{
    m_c.Timer1.setEnabled(false);
    // Elapsed time is read back from the labels the screen last showed. For example, "03" and "25"
    // give 205 seconds.
    const int minutes
        = static_cast<int>(platform::leadingNumber(m_c.lbljissekimm.caption(), false));
    const int seconds
        = static_cast<int>(platform::leadingNumber(m_c.lbljissekiss.caption(), false));
    m_state.elapsedSeconds = minutes * 60 + seconds;
    m_form.msgBox("もんだいは終わりました。\r\nさあ、さい点をしましょう。");
    leave(&ProblemNavigation::showGrading);
}

void DrillFlow::leave(void (ProblemNavigation::*nextScreen)())
{
    // Papers are closed before the next screen is shown, and the form is unloaded last.
    m_screen.closePapers();
    (m_screens.*nextScreen)();
    m_form.unload();
}

void DrillFlow::clockTick()
{
    m_form.doEvents();
    if (m_state.currentProblem > 0) {
        // The labels change only when the second changes. For example, 125 s elapsed shows "02"
        // and "05".
        const std::int64_t elapsed = (m_form.app().clock().nowMs() - m_state.drillStartTime) / 1000;
        const std::string seconds = platform::zeroPadded(elapsed % 60, 2);
        if (seconds != m_c.lbljissekiss.caption()) {
            m_c.lbljissekimm.setCaption(platform::zeroPadded(elapsed / 60, 2));
            m_c.lbljissekiss.setCaption(seconds);
        }
    }
    const int m = static_cast<int>(platform::leadingNumber(m_c.lbljissekimm.caption(), false));
    const int s = static_cast<int>(platform::leadingNumber(m_c.lbljissekiss.caption(), false));
    // The limit is checked against the labels. For example, a limit of 10 minutes ends the drill
    // once they reach 600 s.
    if (m * 60 + s >= m_state.drillTimeLimit * 60) {
        timeUp();
    }
}

void DrillFlow::timeUp()
{
    m_c.Timer1.setEnabled(false);
    // The recorded time is the limit itself, not the labels' value.
    m_state.elapsedSeconds = m_state.drillTimeLimit * 60;
    m_form.msgBox("時間です。\r\nさあ、点をつけましょう。");
    // The rest of the problems are made unseen, so that grading lists all
    // ten; their answers stay empty.
    for (int k = m_state.currentProblem + 1; k <= problemsPerDrill; ++k) {
        m_state.currentProblem = k;
        m_screen.dispatch(m_state.currentTopic);
    }
    leave(&ProblemNavigation::showGrading);
}

// n is 0 only at the start of a review. A wrong answer keeps the same problem. A right answer
// plays the sound and pauses three times, letting events run between pauses.
void DrillFlow::check()
{
    const int n = m_state.currentProblem;
    if (n > 0) {
        if (!m_screen.answerIsRight(n)) {
            m_form.msgBox("まちがいです。\r\nもう一度やりなおしてください。");
            m_screen.refuseAnswer(n);
            return;
        }
        m_form.playSound("maru.wav", m_screen.rightSoundFallsBack());
        m_form.shortPause();
        m_form.doEvents();
        m_form.shortPause();
        m_form.doEvents();
        m_form.shortPause();
    }
    m_screen.tearDown();
    int m = n + 1;
    // Skips problems already right. For example, from n = 2 with 3 and 4 right, the review opens
    // problem 5.
    while (m <= problemsPerDrill && m_state.problemRight[static_cast<std::size_t>(m)] != 0) {
        ++m;
    }
    if (m > problemsPerDrill) {
        m_form.msgBox("ふくしゅうは終わりです。");
        // A pass means rightCount times 10 reaches drillPassMark; for example, 8 right gives 80
        // against a mark of 80. A failed record is reported, and leaving continues anyway. An exam
        // pass goes to the map with mapVisit 2; anything else goes to the menu.
        if (m_state.rightCount * 10 >= m_state.drillPassMark) {
            std::string error;
            if (!appendStudyRecord(m_state, true, m_form.app().clock().localNow(), &error)) {
                m_form.msgBox("せいせきを記録できませんでした。\r\n" + error);
            }
            if (m_state.drillMode == DrillMode::Exam) {
                m_state.mapVisit = 2;
                leave(&ProblemNavigation::showMap);
                return;
            }
        }
        leave(&ProblemNavigation::showMenu);
        return;
    }
    emptyBoxes();
    m_state.currentProblem = m;
    m_screen.dispatch(m_state.problemTopic[static_cast<std::size_t>(m)]);
    showProblem(m);
    m_screen.showInstruction();
}

void DrillFlow::activate()
{
    if (m_state.currentProblem <= 0) {
        return;
    }
    // When box 0's leading number reads 0, its caption is emptied instead of re-enabling clear.
    if (platform::leadingNumber(m_c.lblkotae(0).caption()) != 0) {
        if (!m_state.reviewMode) {
            m_c.cmdNextMondai.setEnabled(true);
        }
        m_c.cmdClear.setEnabled(true);
    } else {
        m_c.lblkotae(0).setCaption("");
    }
    if (!m_state.reviewMode) {
        m_c.cmdNextMondai.setEnabled(true);
        m_c.cmdNextMondai.setFocus();
    } else {
        m_c.cmdNextMondai.setEnabled(false);
        m_c.cmdAwase.setVisible(true);
        m_c.cmdAwase.setEnabled(true);
        m_c.cmdAwase.setFocus();
    }
}

void DrillFlow::cancel()
{
    // Only an exam review that has already reached the pass mark asks for confirmation, since
    // leaving here skips the record written at the end of check.
    const bool unrecordedPass = m_state.reviewMode && m_state.drillMode == DrillMode::Exam
        && m_state.rightCount * 10 >= m_state.drillPassMark;
    if (unrecordedPass
        && m_form.msgBox("せいせきはきろくされません。\r\nいいですか？", forms::MsgButtons::YesNo)
            != forms::MsgAnswer::Yes) {
        return;
    }
    m_screen.tearDown();
    leave(&ProblemNavigation::showMenu);
}

void DrillFlow::debugToEnd()
{
    // When the screen can type answers, next is pressed repeatedly with each correct answer typed
    // in. Otherwise the given answers are copied from the correct ones for the remaining problems,
    // with the second answer only for topics 3, 22 and 25 to 27. Either way, the drill then ends
    // through endOfDrill.
    if (m_screen.debugTypesAnswers()) {
        // Next for every remaining problem with its right answer typed, and
        // once more, which ends the drill.
        for (;;) {
            next();
            if (!m_form.isLoaded() || m_state.currentProblem > problemsPerDrill) {
                return;
            }
            m_screen.typeAnswer(
                m_state.correctAnswer[1][static_cast<std::size_t>(m_state.currentProblem)]);
        }
    }
    for (int k = m_state.currentProblem + 1; k <= problemsPerDrill; ++k) {
        const auto idx = static_cast<std::size_t>(k);
        m_state.answeredCount = k - 1;
        m_state.currentProblem = k;
        m_state.givenAnswer[1][idx] = m_state.correctAnswer[1][idx];
        const int t = m_state.problemTopic[idx];
        if (t == 3 || t == 22 || t == 25 || t == 26 || t == 27) {
            m_state.givenAnswer[2][idx] = m_state.correctAnswer[2][idx];
        }
    }
    m_state.answeredCount = problemsPerDrill;
    endOfDrill();
}

} // namespace drill
