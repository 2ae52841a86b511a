/*
 * Builds the first problem screen and answers for it in the drill flow. The constructor places
 * every control, wires the pad keys to their handlers, and hands the flow its controls along with
 * the screen itself as the DrillScreen. Load, activation, close requests and key presses go
 * straight to the flow. When a problem is dispatched, its topic is recorded in the shared AppState
 * and, outside a review, the problem is generated there. The child's answer is read back from the
 * two answer boxes, joined with the units its topic needs, and stored in or compared with the
 * state's answer tables.
 */
#include "drill/problem/frm_mondai1.h"

#include "drill/core/start_up.h"
#include "drill/generators/generators.h"
#include "drill/generators/topics.h"
#include "drill/problem/problem_navigation.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "platform/file_ops.h"

namespace drill {

namespace {

using forms::colors::white;
using forms::colors::yellow;

} // namespace

// The flow gets references to the controls named here, plus the address of the scratch paper
// button, which only a screen with scratch papers passes.
FrmMondai1::FrmMondai1(forms::Application &app, ProblemNavigation &screens)
    : Form(app, "frmMondai1")
    , lbl_dis(*this, "lbl_dis")
    , lblmondaisu(add<forms::Label>("lblmondaisu"))
    , lbljissekimm(add<forms::Label>("lbljissekimm"))
    , lbljissekiss(add<forms::Label>("lbljissekiss"))
    , lblmokuhyoutime(add<forms::Label>("lblmokuhyoutime"))
    , lblsubtitle(add<forms::Label>("lblsubtitle"))
    , Shape_Back(add<forms::Shape>("Shape_Back"))
    , Shape_Front(add<forms::Shape>("Shape_Front"))
    , Line2(*this, "Line2")
    , Line1(*this, "Line1")
    , lbl_scale(*this, "lbl_scale")
    , lbl_setsumei(add<forms::Label>("lbl_setsumei"))
    , lbl_start(add<forms::Label>("lbl_start"))
    , lbl_Ans(add<forms::Label>("lbl_Ans"))
    , lbl_Shiki(add<forms::Label>("lbl_Shiki"))
    , lbl_Shikaku(add<forms::Label>("lbl_Shikaku"))
    , lblkotae(*this, "lblkotae")
    , lbl_Point(add<forms::Label>("lbl_Point"))
    , lbl_detail(*this, "lbl_detail")
    , Lbl(add<forms::Label>("Lbl"))
    , Imgkotae(add<forms::Image>("Imgkotae"))
    , ImgRight(add<forms::Image>("ImgRight"))
    , ImgLeft(add<forms::Image>("ImgLeft"))
    , lbl_msg(add<forms::Label>("lbl_msg"))
    , cmdNum(*this, "cmdNum")
    , cmdPoint(add<forms::Button>("cmdPoint"))
    , cmdPlus(add<forms::Button>("cmdPlus"))
    , cmdMinus(add<forms::Button>("cmdMinus"))
    , cmdEqual(add<forms::Button>("cmdEqual"))
    , cmdClear(add<forms::Button>("cmdClear"))
    , cmdChg(add<forms::Button>("cmdChg"))
    , cmdKigou1(add<forms::Button>("cmdKigou1"))
    , cmdKigou2(add<forms::Button>("cmdKigou2"))
    , cmdZukei(*this, "cmdZukei")
    , cmdNextMondai(add<forms::Button>("cmdNextMondai"))
    , cmdAwase(add<forms::Button>("cmdAwase"))
    , cmdCalc(add<forms::Button>("cmdCalc"))
    , cmdCancel(add<forms::Button>("cmdCancel"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , cmdDebug(add<forms::Button>("cmdDebug"))
    , Timer1(add<forms::Timer>("Timer1"))
    , m_screens(screens)
    , m_state(screens.state())
    , m_flow(*this, screens,
             {lbl_dis, lblmondaisu, lbljissekimm, lbljissekiss, lblmokuhyoutime, lblsubtitle,
              lbl_setsumei, lbl_start, lblkotae, cmdNextMondai, cmdAwase, cmdClear, &cmdCalc,
              cmdCancel, cmdHelp, cmdDebug, Timer1},
             *this)
{
    setCaption(programCaption);
    setHelpContextId(34);
    // Pictures are loaded by file name from the program's own folder.
    auto picture = [this](const char *file) {
        return forms::Picture {platform::joinPath(m_state.programDir, file)};
    };

    // Title, problem number and clock.
    placeLabel(lbl_dis.add(0), 0, 120, 4815, 495, messageTitle, 18, yellow);
    // The problem number sits between lbl_dis 5 and 6, so it reads 第 n 問. The clock's minutes and
    // seconds start at " 0" and are right-aligned.
    placeLabel(lbl_dis.add(5), 240, 600, 495, 375, "第", 13.5);
    placeLabel(lblmondaisu, 720, 600, 615, 375, "", 13.5);
    lblmondaisu.setAlignment(forms::Alignment::Center);
    placeLabel(lbl_dis.add(6), 1320, 600, 495, 375, "問", 13.5);
    placeLabel(lbl_dis.add(1), 5400, 120, 1815, 375, "かかった時間");
    placeLabel(lbljissekimm, 7200, 120, 495, 375, " 0");
    lbljissekimm.setAlignment(forms::Alignment::Right);
    placeLabel(lbl_dis.add(2), 7680, 120, 375, 375, "分");
    placeLabel(lbljissekiss, 8280, 120, 375, 375, " 0");
    lbljissekiss.setAlignment(forms::Alignment::Right);
    placeLabel(lbl_dis.add(3), 8640, 120, 375, 375, "秒");
    placeLabel(lbl_dis.add(4), 5400, 480, 1815, 375, "終わりの時間");
    placeLabel(lblmokuhyoutime, 7200, 480, 855, 375, "");
    placeLabel(lblsubtitle, 3360, 840, 4455, 375, "");

    // The bar graph: background, bar, grid lines and scale.
    Shape_Back.move(720, 2280, 5415, 855);
    Shape_Back.setFilled(true);
    Shape_Back.setFillColor(white);
    Shape_Back.setVisible(false);
    Shape_Front.move(720, 2520, 375, 375);
    Shape_Front.setFilled(true);
    Shape_Front.setFillColor(forms::Color::bgr(0x00FF00FF));
    Shape_Front.setBorderWidth(0);
    Shape_Front.setVisible(false);
    for (int k = 0; k < 14; ++k) {
        forms::Line &line = Line2.add(k);
        const int x = 1080 + 360 * k;
        line.setPoints(x, 2280, x, 3120);
        line.setBorderWidth(k == 4 || k == 9 ? 2 : 1);
        line.setBorderColor(forms::Color::rgb(128, 128, 128));
        line.setVisible(false);
    }
    for (int k = 0; k < 3; ++k) {
        forms::Line &edge = Line1.add(k);
        edge.setBorderWidth(4);
        edge.setVisible(false);
    }
    const int scaleLeft[] = {720, 2520, 4320, 6120};
    for (int k = 0; k < 4; ++k) {
        placeLabel(lbl_scale.add(k), scaleLeft[k], 1920, 735, 375, "");
    }

    // The problem, the start hint and the answer area.
    placeLabel(lbl_setsumei, 120, 1440, 9375, 495, "", 15);
    lbl_setsumei.setAutoSize(true);
    lbl_setsumei.setWordWrap(true);
    placeLabel(lbl_start, 4560, 4680, 2895, 735, "", 12, yellow);
    placeLabel(lbl_Ans, 4920, 2760, 1095, 375, "答え");
    lbl_Ans.setVisible(false);
    placeLabel(lbl_Shiki, 3960, 2760, 615, 375, "式");
    lbl_Shiki.setVisible(false);
    placeLabel(lbl_Shikaku, 7320, 2760, 495, 375, "□");
    lbl_Shikaku.setVisible(false);
    // The two answer boxes, at 4320 and 7560, are read out as 答え 1 and 答え 2. The hand picture
    // below them starts at 4320, under box 0.
    const int boxLeft[] = {4320, 7560};
    for (int k = 0; k < 2; ++k) {
        forms::Label &answer = lblkotae.add(k);
        answer.move(boxLeft[k], 3120, 495, 615);
        answer.setAccessiblePrefix("答え " + std::to_string(k + 1) + ": ");
        // Before the first problem no box takes anything: none is drawn.
        answer.setKeepsSizeWhenEmpty(false);
        answer.setFontSize(24);
        answer.setFontBold(true);
        answer.setForeColor(forms::colors::black);
        answer.setBackColor(white);
        answer.setBackStyle(forms::BackStyle::Opaque);
        answer.setBorderStyle(forms::BorderStyle::Single);
        answer.setAutoSize(true);
        answer.setTag("1");
    }
    placeLabel(lbl_Point, 7280, 3240, 615, 375, "...", 15);
    lbl_Point.setVisible(false);
    const int detailLeft[] = {5760, 7320};
    for (int k = 0; k < 2; ++k) {
        placeLabel(lbl_detail.add(k), detailLeft[k], 3200, 1095, 495, "", 18);
    }
    placeLabel(Lbl, 7560, 1200, 495, 495, "", 24, forms::colors::black);
    Lbl.setBackStyle(forms::BackStyle::Opaque);
    Lbl.setBackColor(white);
    Lbl.setBorderStyle(forms::BorderStyle::Single);
    Lbl.setAlignment(forms::Alignment::Center);
    Lbl.setVisible(false);
    Imgkotae.move(4320, 3840, 480, 480);
    Imgkotae.setPicture(picture("hand_mark.png"));
    Imgkotae.setVisible(false);
    ImgRight.setPicture(picture("arrow_right.png"));
    ImgRight.setVisible(false);
    ImgLeft.setPicture(picture("arrow_left.png"));
    ImgLeft.setVisible(false);
    placeLabel(lbl_msg, 5160, 4080, 4455, 735, "", 12);

    // The pad.
    const int keyLeft[] = {480, 1200, 1920};
    // Key 0 sits alone at the bottom left, and keys 1 to 9 form rows of three going up. Digit 1
    // lands at 480, 4920, digit 4 at 480, 4200, and digit 7 at 480, 3480, as on a calculator.
    for (int d = 0; d <= 9; ++d) {
        int left = 480;
        int top = 5640;
        if (d > 0) {
            left = keyLeft[(d - 1) % 3];
            top = 4920 - 720 * ((d - 1) / 3);
        }
        forms::Button &key = cmdNum.add(d);
        placeButton(key, left, top, 615, 615, std::to_string(d), 18);
        key.setVisible(false);
        // d is captured by value, so each key reports its own digit.
        key.onClick = [this, d] { digitKey(d); };
    }
    placeButton(cmdPoint, 1200, 5640, 615, 615, ".", 18);
    placeButton(cmdPlus, 2640, 4200, 615, 615, "+", 18);
    placeButton(cmdMinus, 2640, 4920, 615, 615, "-", 18);
    placeButton(cmdEqual, 1920, 5640, 615, 615, "=", 18);
    placeButton(cmdClear, 3360, 5640, 975, 615, "消す", 13.5);
    // The sign and clear keys start hidden, as the digits do.
    for (forms::Button *key : {&cmdPoint, &cmdPlus, &cmdMinus, &cmdEqual, &cmdClear}) {
        key->setVisible(false);
    }
    placeButton(cmdKigou1, 7440, 1920, 735, 615, ">", 18);
    placeButton(cmdKigou2, 8520, 1920, 735, 615, "<", 18);
    cmdKigou1.setVisible(false);
    cmdKigou2.setVisible(false);
    placeButton(cmdZukei.add(0), 240, 4200, 2400, 600, "", 13.5);
    cmdZukei(0).setVisible(false);
    cmdZukei(0).onClick = [this] { shapeKey(0); };
    cmdChg.move(5880, 3840, 975, 495);
    cmdChg.setVisible(false);

    // The next and check buttons share one place. The check button starts hidden, and the next
    // button starts out as the start button.
    placeButton(cmdNextMondai, 4560, 5520, 1920, 735, "はじめ", 18);
    placeButton(cmdAwase, 4560, 5520, 1920, 735, "答えあわせ", 15);
    cmdAwase.setVisible(false);
    placeButton(cmdCalc, 6480, 5520, 1575, 735, "計算用紙", 13.5);
    cmdCalc.setVisible(false);
    placeButton(cmdCancel, 8160, 480, 1215, 495, "やめる", 12);
    placeButton(cmdHelp, 9000, 1000, 495, 495, "？", 12);
    placeButton(cmdDebug, 3720, 600, 975, 375, "Debug", 9);
    cmdDebug.setVisible(false);
    Timer1.setInterval(500);
    Timer1.setEnabled(true);

    cmdPoint.onClick = [this] { pointKey(); };
    cmdPlus.onClick = [this] { plusKey(); };
    cmdMinus.onClick = [this] { minusKey(); };
    cmdEqual.onClick = [this] { equalKey(); };
    cmdClear.onClick = [this] { clearKey(); };
    cmdChg.onClick = [this] { arrowKey(); };
    cmdKigou1.onClick = [this] { signKey(cmdKigou1); };
    cmdKigou2.onClick = [this] { signKey(cmdKigou2); };
    cmdCalc.onClick = [this] { openPaper(); };
    // Tab and the side arrows press the arrow between the two boxes.
    m_flow.keys().bind({forms::Key::Tab, forms::Key::BackTab, forms::Key::Left, forms::Key::Right},
                       {&cmdChg});
}

std::string FrmMondai1::box(int i) const
{
    return lblkotae(i).caption();
}

void FrmMondai1::setBox(int i, const std::string &text)
{
    lblkotae(i).setCaption(text);
}

// Problem numbers outside 1 to problemsPerDrill, such as 0 before the start, read as topic 0
// without indexing the table.
int FrmMondai1::topicOf(int n) const
{
    return n >= 1 && n <= problemsPerDrill ? m_state.problemTopic[static_cast<std::size_t>(n)] : 0;
}

void FrmMondai1::onLoad()
{
    m_flow.load();
}

void FrmMondai1::onActivate()
{
    m_flow.activate();
}

bool FrmMondai1::onCloseRequest()
{
    // A close request is handed to the flow's cancel and always answered false.
    m_flow.cancel();
    return false;
}

void FrmMondai1::onUnload()
{
    // However the screen goes, its papers go with it.
    closePapers();
}

bool FrmMondai1::onKey(forms::Key key)
{
    return m_flow.keys().press(key);
}

void FrmMondai1::dispatchProblem(int t)
{
    const int n = m_state.currentProblem;
    // Problem numbers outside the drill are ignored.
    if (n < 1 || n > problemsPerDrill) {
        return;
    }
    // The asked topic is recorded before any check, so a topic this screen doesn't serve still
    // leaves topicOf(n) equal to t.
    m_state.problemTopic[static_cast<std::size_t>(n)] = t;
    // Topics 1 to 18 and 22 to 33 are served as asked. A review topic other than 37 is first drawn
    // into a topic to serve, using the app's random source. Anything else stops here with only t
    // recorded.
    const bool ownGenerator = (t >= 1 && t <= 18) || (t >= 22 && t <= 33);
    if (!ownGenerator && !(isReviewTopic(t) && t != 37)) {
        // The fraction topics never reach this screen.
        return;
    }
    const int served = ownGenerator ? t : drawServedTopic(t, app().random());
    // The served topic replaces the asked one, so composeAnswer, captureAnswer and answerIsRight
    // later see the topic actually shown.
    m_state.problemTopic[static_cast<std::size_t>(n)] = served;
    layoutAnswerArea();
    // In a review the stored problem is kept and only laid out again.
    if (!m_state.reviewMode) {
        generateProblem(served, m_state, app().random());
    }
    holdUsedBoxes();
    if (hasLayoutDetails(served)) {
        layoutAnswerDetails();
    }
}

// Joins the box contents with the units the topic needs. For topic 6 with value 1 equal to 1 and
// boxes 3 and 20, the result is 3分20秒; any other value gives only 20秒. Topics 10 and 24 choose by
// value 5 instead. Topic 14 ignores the boxes and joins its three labels with spaces. Unlisted
// topics give box 0 alone.
std::string FrmMondai1::composeAnswer(int n) const
{
    const int t = topicOf(n);
    const std::string b0 = box(0);
    const std::string b1 = box(1);
    const auto value = [&](int j) {
        return m_state.problemValue[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)];
    };
    switch (t) {
    case 6:
        return value(1) == 1 ? b0 + "分" + b1 + "秒" : b1 + "秒";
    case 7:
        return b0 + "時" + b1 + "分";
    case 8:
        return b0 + "分";
    case 9:
        return value(1) == 1 ? b0 + "ｋｍ" + b1 + "ｍ" : b1 + "ｍ";
    case 10:
        return value(5) == 1 ? b0 + "ｋｍ" + b1 + "ｍ" : b1 + "ｍ";
    case 23:
        return value(1) == 1 ? b0 + "ｋｇ" + b1 + "ｇ" : b1 + "ｇ";
    case 24:
        return value(5) == 1 ? b0 + "ｋｇ" + b1 + "ｇ" : b1 + "ｇ";
    case 14:
        return lbl_detail(0).caption() + " " + Lbl.caption() + " " + lbl_detail(1).caption();
    case 28:
        return b0 + lbl_detail(0).caption();
    default:
        return b0;
    }
}

void FrmMondai1::captureAnswer(int n)
{
    const auto idx = static_cast<std::size_t>(n);
    const int t = topicOf(n);
    // The composed answer goes into table 1, and table 2 is cleared first, so a problem answered
    // again keeps no old second part.
    m_state.givenAnswer[1][idx] = composeAnswer(n);
    m_state.givenAnswer[2][idx].clear();
    if (t == 3 || t == 25 || t == 26 || t == 27) {
        // A remainder of "0" is no remainder.
        if (!box(1).empty() && box(1) != "0") {
            m_state.givenAnswer[2][idx] = box(1);
        }
    } else if (t == 22) {
        // Topic 22 stores box 1 as it stands, even when it is empty.
        m_state.givenAnswer[2][idx] = box(1);
    }
}

bool FrmMondai1::answerIsRight(int n) const
{
    const auto idx = static_cast<std::size_t>(n);
    const int t = topicOf(n);
    const std::string &c1 = m_state.correctAnswer[1][idx];
    const std::string &c2 = m_state.correctAnswer[2][idx];
    switch (t) {
    case 3:
    case 25:
    case 26:
    case 27:
        // Box 1 of "0" passes when the right remainder is empty, in line with captureAnswer, which
        // stores "0" as no remainder. With c1 5 and c2 empty, boxes 5 and 0, or 5 and empty, are
        // both right.
        if (c2.empty() && box(1) == "0") {
            return box(0) == c1;
        }
        return box(0) == c1 && box(1) == c2;
    case 22:
        return box(0) == c1 && box(1) == c2;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 14:
    case 23:
    case 24:
    case 28:
        // Topics with units are checked on the composed text, so the unit choice made from the
        // problem values counts too.
        return composeAnswer(n) == c1;
    default:
        return box(0) == c1;
    }
}

void FrmMondai1::refuseAnswer(int n)
{
    // Both boxes are emptied for another try. Only when box 1 is active on a two-box problem is
    // the arrow pressed once, as Tab or a side arrow would.
    setBox(0, "");
    setBox(1, "");
    cmdClear.setEnabled(false);
    cmdCalc.setVisible(false);
    if (m_activeBox == 1 && hasTwoBoxes(n)) {
        arrowKey();
    }
}

} // namespace drill
