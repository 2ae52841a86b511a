/*
 * Grades the drill just finished and passes its result on. onLoad fills the grid with the problems
 * and resets m_score and AppState::currentProblem to 0. The button starts a one-second timer. Each
 * tick grades the next answered row, with a sound, a mark and the running score. The first tick
 * past the answered rows calls result(). result() stops the timer, marks the rest wrong, shows the
 * outcome and may write a study record before opening the map, the menu or the review.
 */
#include "drill/screens/frm_saiten1.h"

#include "drill/core/answer_cells.h"
#include "drill/core/app_state.h"
#include "drill/core/data_files.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "forms/text_utils.h"
#include "platform/file_ops.h"
#include "platform/numbers.h"

#include <algorithm>
#include <string>

namespace drill {

namespace {

// One heading row plus one row per problem, so grid row n is problem n in the AppState arrays
// indexed from 1.
constexpr int gridRows = problemsPerDrill + 1;
constexpr int gridCols = 5;
// The kth right answer fills mark k-1 from the left and the jth wrong one fills mark markCount-j
// from the right. Each graded problem takes one mark, so the two ends never meet.
constexpr int markCount = 10;

bool isFractionTopic(int topic)
{
    // These three topics are graded by gradeRow on the first given part alone, against either
    // expected part; all others need both parts to match.
    return topic == 19 || topic == 20 || topic == 21;
}

} // namespace

FrmSaiten1::FrmSaiten1(forms::Application &app, Screens &screens)
    : Form(app, "frmSaiten1")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblSubtitle(add<forms::Label>("lblSubtitle"))
    , cmdSaiten(add<forms::Button>("cmdSaiten"))
    , lblTime(add<forms::Label>("lblTime"))
    , lblMinutes(add<forms::Label>("lblMinutes"))
    , lblMinuteUnit(add<forms::Label>("lblMinuteUnit"))
    , lblSeconds(add<forms::Label>("lblSeconds"))
    , lblSecondUnit(add<forms::Label>("lblSecondUnit"))
    , lblTotal(add<forms::Label>("lblTotal"))
    , lbltensu(add<forms::Label>("lbltensu"))
    , lblPointUnit(add<forms::Label>("lblPointUnit"))
    , Imgtensuu(*this, "Imgtensuu")
    , Imgnico1(add<forms::Image>("Imgnico1"))
    , Imgbatsu1(add<forms::Image>("Imgbatsu1"))
    , msgSaiten(add<forms::Grid>("msgSaiten"))
    , Timer1(add<forms::Timer>("Timer1"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);
    setCloseBox(false);

    placeTitle(lblTitle);
    placeLabel(lblSubtitle, 720, 720, 4095, 375, "さあ、何点　とったかな？");

    placeButton(cmdSaiten, 5760, 240, 1455, 495, "点をつける", 11.25);
    // Clicking only starts the timer; the grading itself happens in tick().
    cmdSaiten.onClick = [this] { startMarking(); };
    // Enter starts the marking as well.
    cmdSaiten.setDefault(true);

    placeLabel(lblTime, 7400, 240, 1815, 375, "かかった時間");
    placeLabel(lblMinutes, 7440, 600, 360, 375, "");
    lblMinutes.setAlignment(forms::Alignment::Right);
    placeLabel(lblMinuteUnit, 7800, 600, 375, 375, "分");
    placeLabel(lblSeconds, 8280, 600, 375, 375, "");
    lblSeconds.setAlignment(forms::Alignment::Center);
    placeLabel(lblSecondUnit, 8640, 600, 375, 375, "秒");

    placeLabel(lblTotal, 6600, 1200, 735, 375, "合計", 12, forms::colors::blue);
    placeLabel(lbltensu, 7440, 1200, 855, 375, "");
    lbltensu.setAlignment(forms::Alignment::Right);
    placeLabel(lblPointUnit, 8400, 1200, 375, 375, "点");

    // Marks stand 480 apart from x = 1200, on the same line as the total. They stay empty until
    // gradeRow gives each one a picture.
    for (int i = 0; i < markCount; ++i) {
        Imgtensuu.add(i).move(1200 + 480 * i, 1200, 495, 495);
    }
    // Pictures are loaded from the program directory, not the current directory.
    const auto picture = [this](const char *file) {
        return forms::Picture {platform::joinPath(m_state.programDir, file)};
    };
    Imgnico1.move(120, 1200, 495, 495);
    Imgnico1.setPicture(picture("mark_smile.png"));
    Imgnico1.setVisible(false);
    Imgbatsu1.move(600, 1200, 495, 495);
    Imgbatsu1.setPicture(picture("mark_cross.png"));
    Imgbatsu1.setVisible(false);

    msgSaiten.move(360, 1680, 8895, 4935);
    msgSaiten.setAccessibleName("さいてんの ひょう");
    msgSaiten.setRows(gridRows);
    msgSaiten.setCols(gridCols);
    msgSaiten.setFixedRows(1);
    msgSaiten.setFixedCols(1);
    msgSaiten.setTag("1");

    // One row is graded per 1000 ms tick. The timer stays off until startMarking.
    Timer1.setInterval(1000);
    Timer1.setEnabled(false);
    Timer1.onTimer = [this] { tick(); };
}

void FrmSaiten1::onLoad()
{
    // The timer is stopped first, so a reloaded form starts with no grading under way.
    Timer1.setEnabled(false);
    layoutScreen();
    layoutGrid();
    m_score = 0;
    // tick() pre-increments this value, so the first tick grades problem 1.
    m_state.currentProblem = 0;

    const char *headings[gridCols] = {"No", "問題", "正しい答え", "きみの答え", "○×"};
    for (int c = 0; c < gridCols; ++c) {
        msgSaiten.setTextMatrix(0, c, headings[c]);
    }
    for (int n = 1; n <= problemsPerDrill; ++n) {
        msgSaiten.setTextMatrix(n, 0, platform::decimal(n));
        // The leading space keeps the problem text off the cell's left border.
        msgSaiten.setTextMatrix(n, 1, " " + m_state.problemSummary[static_cast<std::size_t>(n)]);
    }

    cmdSaiten.setEnabled(true);
    cmdSaiten.setVisible(true);
    // For example, 135 elapsed seconds show as 2 分 15 秒.
    lblMinutes.setCaption(platform::decimal(m_state.elapsedSeconds / 60));
    lblSeconds.setCaption(platform::decimal(m_state.elapsedSeconds % 60));
}

bool FrmSaiten1::onCloseRequest()
{
    return false;
}

// Fonts and alignment are set after layoutScreen, so its scaling does not override them.
void FrmSaiten1::layoutGrid()
{
    for (int r = 0; r < gridRows; ++r) {
        for (int c = 0; c < gridCols; ++c) {
            msgSaiten.setCellAlignment(r, c, forms::Alignment::Left);
        }
    }
    msgSaiten.setCellVCenter(true);
    // Set after layoutScreen: the table keeps 9 points whatever the screen.
    msgSaiten.setFontSize(9);

    // Shares of the grid's own size, so that the columns and rows fill it
    // exactly; the problem column takes what the others leave.
    const int w = msgSaiten.width();
    // Columns 0, 2, 3 and 4 take 3, 17, 17 and 6 percent (43 in all), and column 1 gets the rest.
    // With w = 8895 that is 266, 1512, 1512, 533 and 5071.
    const int h = msgSaiten.height();
    msgSaiten.setColWidth(0, w * 3 / 100);
    msgSaiten.setColWidth(2, w * 17 / 100);
    msgSaiten.setColWidth(3, w * 17 / 100);
    msgSaiten.setColWidth(4, w * 6 / 100);
    msgSaiten.setColWidth(1, w - w * 43 / 100);
    // Problem rows share the height evenly. The heading row gets 98 percent of h less those rows.
    // With ten problems and h = 4935: rows of 448, heading 4836 − 4480 = 356.
    const int rowHeight = h / gridRows;
    for (int r = 1; r < gridRows; ++r) {
        msgSaiten.setRowHeight(r, rowHeight);
    }
    msgSaiten.setRowHeight(0, h * 98 / 100 - problemsPerDrill * rowHeight);
}

void FrmSaiten1::startMarking()
{
    // The button is hidden and disabled so marking cannot be started a second time.
    cmdSaiten.setEnabled(false);
    cmdSaiten.setVisible(false);
    Timer1.setEnabled(true);
}

void FrmSaiten1::tick()
{
    // With answeredCount 7, ticks 1 to 7 grade rows 1 to 7 and the 8th tick calls result(), which
    // stops the timer.
    const int n = ++m_state.currentProblem;
    if (n <= problemsPerDrill && n <= m_state.answeredCount) {
        gradeRow(n);
        return;
    }
    result();
}

void FrmSaiten1::gradeRow(int n)
{
    const auto i = static_cast<std::size_t>(n);
    const int t = m_state.problemTopic[i];
    const std::string &c1 = m_state.correctAnswer[1][i];
    const std::string &c2 = m_state.correctAnswer[2][i];
    const std::string &g1 = m_state.givenAnswer[1][i];
    const std::string &g2 = m_state.givenAnswer[2][i];

    // The displayed texts come from the two-part answers through gradingRightAnswer and
    // gradingGivenAnswer; only the raw strings decide right or wrong.
    msgSaiten.setTextMatrix(n, 2, gradingRightAnswer(t, c1, c2));
    msgSaiten.setTextMatrix(n, 3, gradingGivenAnswer(t, g1, g2));

    // A fraction may be written in either of its two accepted forms, which
    // the generator stores as the two parts of the expected answer.
    const bool right = isFractionTopic(t) ? g1 == c1 || g1 == c2 : g1 == c1 && g2 == c2;
    if (right) {
        msgSaiten.setTextMatrix(n, 4, "○");
        m_score += 10;
        m_state.problemRight[i] = 1;
        // m_score is already raised here, so with 30 points this fills mark 2.
        Imgtensuu(m_score / 10 - 1).setPicture(Imgnico1.picture());
        playSound("maru.wav");
    } else {
        msgSaiten.setTextMatrix(n, 4, "×");
        playSound("BATSU.wav");
        m_state.problemRight[i] = 0;
        // Problems graded minus rights so far. For example, problem 4 with 2 right gives 2 wrong,
        // filling mark 8.
        const int wrongSoFar = n - m_score / 10;
        Imgtensuu(markCount - wrongSoFar).setPicture(Imgbatsu1.picture());
    }
    lbltensu.setCaption(platform::decimal(m_score));
}

void FrmSaiten1::result()
{
    Timer1.setEnabled(false);
    lbltensu.setCaption(platform::decimal(m_score));
    // Each right answer is worth 10 points, so rightCount is the number of right answers.
    m_state.rightCount = m_score / 10;
    // The problems the time limit cut off were never marked: they count as
    // wrong, so the review takes them up too.
    for (int n = std::max(m_state.answeredCount, 0) + 1; n <= problemsPerDrill; ++n) {
        m_state.problemRight[static_cast<std::size_t>(n)] = 0;
    }

    std::string message;
    // The pass mark is in points, compared directly with m_score. A pass below 100 shows two
    // message boxes in turn.
    if (m_score < m_state.drillPassMark) {
        playSound("hugokaku.wav");
        message = platform::decimal(m_state.drillPassMark) + "点より悪いので、ふごうかくです。";
    } else {
        playSound("goukaku.wav");
        if (m_score == 100) {
            message = "やった！　ぜんもんせいかいだ！";
        } else {
            msgBox("おめでとう！　ごうかくです。");
            message = "さあ、ふくしゅうをしましょう。";
        }
    }
    msgBox(message);

    // Full marks are recorded as passed at once and skip the review. Only an exam goes back to the
    // map, with mapVisit 2.
    if (m_state.rightCount == problemsPerDrill) {
        record(true);
        if (m_state.drillMode == DrillMode::Exam) {
            m_state.mapVisit = 2;
            m_screens.showMap();
        } else {
            m_screens.showMenu();
        }
    } else {
        // A failed drill is recorded before its review, since the review
        // cannot change its result; a passed one only when its review is
        // done, so that leaving the review early records nothing.
        if (m_state.rightCount * 10 < m_state.drillPassMark) {
            record(false);
        }
        // Any score below full marks opens the problem screen in review mode.
        m_state.reviewMode = true;
        m_screens.showProblemScreen();
    }
    // The next screen is shown before this form unloads itself.
    unload();
}

void FrmSaiten1::record(bool passed)
{
    std::string error;
    // The record is stamped with the clock's local time. A failed write only shows the error; the
    // flow to the next screen goes on.
    if (!appendStudyRecord(m_state, passed, app().clock().localNow(), &error)) {
        msgBox("せいせきを記録できませんでした。\r\n" + error);
    }
}

} // namespace drill
