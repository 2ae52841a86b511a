/*
 * Builds the fraction problem screen and answers the drill flow's calls for it. The constructor
 * places the title and clock labels, the problem text with hidden fraction digits and bars, eight
 * answer cells with three bars, and the pad, then ties arrow and Tab keys to the cell buttons
 * through m_flow's key table. Load, activate, close and key events go to m_flow, which calls back
 * into dispatch, captureAnswer, answerIsRight, refuseAnswer and typeAnswer here. An answer is the
 * cell captions joined in formulaOrder or fractionOrder, with "/" for each -1, compared against
 * the correct answers kept in AppState.
 */
#include "drill/problem/frm_mondai2.h"

#include "drill/core/start_up.h"
#include "drill/generators/fractions.h"
#include "drill/generators/topics.h"
#include "drill/problem/problem_navigation.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "platform/file_ops.h"

#include <array>
#include <vector>

namespace drill {

namespace {

using forms::colors::white;
using forms::colors::yellow;

// The answer of topics 20 and 21 as the cells spell it, cell by cell: the
// first fraction (numerator, denominator), the operator, the second
// fraction, "=", the result. -1 stands for the fraction bar "/".
constexpr std::array<int, 11> formulaOrder = {1, -1, 0, 2, 4, -1, 3, 5, 7, -1, 6};
// Topic 19: numerator "/" denominator.
constexpr std::array<int, 3> fractionOrder = {1, -1, 0};

} // namespace

// m_flow is declared after every control it is handed, so all of them are already built when it is
// built.
FrmMondai2::FrmMondai2(forms::Application &app, ProblemNavigation &screens)
    : Form(app, "frmMondai2")
    , lbl_dis(*this, "lbl_dis")
    , lblmondaisu(add<forms::Label>("lblmondaisu"))
    , lbljissekimm(add<forms::Label>("lbljissekimm"))
    , lbljissekiss(add<forms::Label>("lbljissekiss"))
    , lblmokuhyoutime(add<forms::Label>("lblmokuhyoutime"))
    , lblsubtitle(add<forms::Label>("lblsubtitle"))
    , lbl_setsumei(add<forms::Label>("lbl_setsumei"))
    , Line2(*this, "Line2")
    , lbl_bun(*this, "lbl_bun")
    , lbl_start(add<forms::Label>("lbl_start"))
    , lbl_Ans(add<forms::Label>("lbl_Ans"))
    , lbl_Shiki(add<forms::Label>("lbl_Shiki"))
    , Line1(*this, "Line1")
    , lblkotae(*this, "lblkotae")
    , Imgkotae(add<forms::Image>("Imgkotae"))
    , ImgUp(add<forms::Image>("ImgUp"))
    , ImgDown(add<forms::Image>("ImgDown"))
    , lbl_msg(add<forms::Label>("lbl_msg"))
    , cmdNum(*this, "cmdNum")
    , cmdPlus(add<forms::Button>("cmdPlus"))
    , cmdMinus(add<forms::Button>("cmdMinus"))
    , cmdEqual(add<forms::Button>("cmdEqual"))
    , cmdClear(add<forms::Button>("cmdClear"))
    , cmdRight(add<forms::Button>("cmdRight"))
    , cmdLeft(add<forms::Button>("cmdLeft"))
    , cmdChg(add<forms::Button>("cmdChg"))
    , cmdNextMondai(add<forms::Button>("cmdNextMondai"))
    , cmdAwase(add<forms::Button>("cmdAwase"))
    , cmdCancel(add<forms::Button>("cmdCancel"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , cmdDebug(add<forms::Button>("cmdDebug"))
    , Timer1(add<forms::Timer>("Timer1"))
    , m_screens(screens)
    , m_state(screens.state())
    , m_flow(*this, screens,
             {lbl_dis, lblmondaisu, lbljissekimm, lbljissekiss, lblmokuhyoutime, lblsubtitle,
              lbl_setsumei, lbl_start, lblkotae, cmdNextMondai, cmdAwase, cmdClear, nullptr,
              cmdCancel, cmdHelp, cmdDebug, Timer1},
             *this)
{
    setCaption(programCaption);
    setHelpContextId(34);
    // Pictures are loaded from the program directory, so each file name must sit beside the
    // program.
    auto picture = [this](const char *file) {
        return forms::Picture {platform::joinPath(m_state.programDir, file)};
    };

    // Title, problem number and clock, where the problem screen has them.
    placeLabel(lbl_dis.add(0), 0, 120, 4815, 495, messageTitle, 18, yellow);
    // lbl_dis slots 5 and 6 frame the problem number as 第 n 問, and slots 1 to 4 caption the
    // elapsed and end times, so slot order does not follow screen order.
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

    // The problem text, and the fractions that stand in its blanks: a
    // numerator above a white bar and a denominator below it, each one
    // full-width digit.
    placeLabel(lbl_setsumei, 240, 1320, 9255, 495, "", 15);
    lbl_setsumei.setAutoSize(true);
    lbl_setsumei.setWordWrap(true);
    struct Bar
    {
        int x1;
        int x2;
    };
    const Bar bars[]
        = {{190, 500}, {1130, 1440}, {4700, 5010}, {2780, 3090}, {3655, 3965}, {1255, 1565}};
    for (int k = 0; k < 6; ++k) {
        forms::Line &bar = Line2.add(k);
        bar.setPoints(bars[k].x1, 1410, bars[k].x2, 1410);
        bar.setBorderWidth(2);
        bar.setBorderColor(white);
        bar.setVisible(false);
    }
    struct Place
    {
        int left;
        int top;
    };
    // Line2(k) pairs with lbl_bun(2k) below the bar (top 1420 or 1425) and lbl_bun(2k+1) above it
    // (top 1200), each digit 45 right of the bar's start: bar 2 runs 4700 to 5010, so its digits
    // sit at left 4745.
    const Place digits[]
        = {{240, 1420},  {240, 1200},  {1175, 1420}, {1175, 1200}, {4745, 1420}, {4745, 1200},
           {2825, 1420}, {2825, 1200}, {3700, 1425}, {3700, 1200}, {1300, 1425}, {1300, 1200}};
    for (int k = 0; k < 12; ++k) {
        forms::Label &digit = lbl_bun.add(k);
        placeLabel(digit, digits[k].left, digits[k].top, 210, 225, "", 9);
        digit.setAlignment(forms::Alignment::Center);
        digit.setVisible(false);
    }
    placeLabel(lbl_start, 4560, 4680, 2895, 735, "", 12, yellow);

    // The answer: eight one-character cells, three fraction bars between
    // them, and the captions above.
    placeLabel(lbl_Ans, 4920, 2520, 1095, 375, "答え");
    lbl_Ans.setVisible(false);
    placeLabel(lbl_Shiki, 3960, 2520, 615, 375, "式");
    lbl_Shiki.setVisible(false);
    const int barFrom[] = {4440, 5760, 7080};
    for (int k = 0; k < 3; ++k) {
        forms::Line &bar = Line1.add(k);
        bar.setPoints(barFrom[k], 3600, barFrom[k] + 720, 3600);
        bar.setBorderWidth(3);
        bar.setVisible(false);
    }
    // Cells 0, 3 and 6 sit below the bars (denominators), 1, 4 and 7 above them (numerators), and
    // 2 and 5 between the fractions (operator and "="). This is the layout formulaOrder reads:
    // cell 1, "/", cell 0, cell 2, and so on.
    const Place cells[] = {{4680, 3720}, {4680, 3000}, {5280, 3360}, {6000, 3720},
                           {6000, 3000}, {6600, 3360}, {7320, 3720}, {7320, 3000}};
    for (int k = 0; k < 8; ++k) {
        forms::Label &c = lblkotae.add(k);
        c.move(cells[k].left, cells[k].top, 315, 525);
        c.setAccessiblePrefix("答え " + std::to_string(k + 1) + ": ");
        c.setFontSize(24);
        c.setFontBold(true);
        c.setForeColor(white);
        // The white back colour only shows once setOpaque makes a cell opaque; while transparent,
        // the cell shows the screen behind it.
        c.setBackColor(white);
        c.setBackStyle(forms::BackStyle::Transparent);
        c.setBorderStyle(forms::BorderStyle::Single);
        c.setAlignment(forms::Alignment::Center);
        c.setTag("1");
        c.setVisible(false);
    }
    Imgkotae.move(6360, 3720, 480, 480);
    Imgkotae.setPicture(picture("hand_left.png"));
    Imgkotae.setVisible(false);
    ImgUp.setPicture(picture("arrow_up.png"));
    ImgUp.setVisible(false);
    ImgDown.setPicture(picture("arrow_down.png"));
    ImgDown.setVisible(false);
    placeLabel(lbl_msg, 5160, 4080, 4455, 735, "", 12);

    // The pad.
    const int keyLeft[] = {480, 1200, 1920};
    for (int d = 0; d <= 9; ++d) {
        int left = 480;
        int top = 5520;
        // Keys 1 to 9 fill a three-wide grid from the bottom up. For d = 8, (d-1) % 3 = 1 gives
        // left 1200 and (d-1) / 3 = 2 gives top 4800 - 1440 = 3360, so 7, 8 and 9 sit on top and 0
        // sits under 1.
        if (d > 0) {
            left = keyLeft[(d - 1) % 3];
            top = 4800 - 720 * ((d - 1) / 3);
        }
        forms::Button &key = cmdNum.add(d);
        placeButton(key, left, top, 615, 615, std::to_string(d), 18);
        key.setVisible(false);
        // d is captured by value so that each key sends its own digit.
        key.onClick = [this, d] { digitKey(d); };
    }
    placeButton(cmdPlus, 2640, 4080, 615, 615, "+", 18);
    placeButton(cmdMinus, 2640, 4800, 615, 615, "-", 18);
    placeButton(cmdEqual, 1920, 5520, 615, 615, "=", 18);
    for (forms::Button *key : {&cmdPlus, &cmdMinus, &cmdEqual}) {
        key->setVisible(false);
    }
    placeButton(cmdClear, 3360, 5520, 975, 615, "消す", 13.5);
    cmdRight.move(6000, 4320, 960, 495);
    cmdRight.setPicture(picture("arrow_right.png"));
    cmdRight.setAccessibleName("右へ");
    cmdRight.setVisible(false);
    cmdLeft.move(5040, 4320, 960, 495);
    cmdLeft.setPicture(picture("arrow_left.png"));
    cmdLeft.setAccessibleName("左へ");
    cmdLeft.setVisible(false);
    cmdChg.move(7080, 3120, 495, 855);
    cmdChg.setVisible(false);

    // cmdNextMondai and cmdAwase take the same place, so only one of them may be visible at a
    // time; cmdAwase starts hidden.
    placeButton(cmdNextMondai, 4560, 5520, 1920, 735, "はじめ", 18);
    placeButton(cmdAwase, 4560, 5520, 1920, 735, "答えあわせ", 15);
    cmdAwase.setVisible(false);
    placeButton(cmdCancel, 8160, 480, 1215, 495, "やめる", 12);
    placeButton(cmdHelp, 9000, 1000, 495, 495, "？", 12);
    placeButton(cmdDebug, 3720, 600, 975, 375, "Debug", 9);
    cmdDebug.setVisible(false);
    Timer1.setInterval(500);
    Timer1.setEnabled(true);

    // Each sign key passes its character and a sound file name to signKey.
    cmdPlus.onClick = [this] { signKey("+", "tasu.wav"); };
    cmdMinus.onClick = [this] { signKey("-", "hiku.wav"); };
    cmdEqual.onClick = [this] { signKey("=", "wa.wav"); };
    cmdClear.onClick = [this] { clearKey(); };
    cmdRight.onClick = [this] { moveRight(); };
    cmdLeft.onClick = [this] { moveLeft(); };
    cmdChg.onClick = [this] { switchCell(); };
    // The side arrows press the arrows between the cells of a formula, and
    // any arrow or Tab the one between numerator and denominator.
    using forms::Key;
    m_flow.keys().bind({Key::Left, Key::BackTab}, {&cmdLeft, &cmdChg});
    m_flow.keys().bind({Key::Right, Key::Tab}, {&cmdRight, &cmdChg});
    m_flow.keys().bind({Key::Up, Key::Down}, {&cmdChg});
}

std::string FrmMondai2::cell(int i) const
{
    return lblkotae(i).caption();
}

void FrmMondai2::setCell(int i, const std::string &text)
{
    lblkotae(i).setCaption(text);
}

void FrmMondai2::setOpaque(int i, bool opaque)
{
    // The active cell is white with black digits; the others stand on the
    // blue screen, and their digits are white like the fractions above.
    lblkotae(i).setBackStyle(opaque ? forms::BackStyle::Opaque : forms::BackStyle::Transparent);
    lblkotae(i).setForeColor(opaque ? forms::colors::black : white);
    // The white cell is the one typed into, for a screen reader too.
    lblkotae(i).setAccessibleDescription(opaque ? "入力中" : "");
}

// A problem number outside 1 to problemsPerDrill gives topic 0, which is neither 20 nor 21, so
// composeAnswer then reads fractionOrder.
int FrmMondai2::topicOf(int n) const
{
    return n >= 1 && n <= problemsPerDrill ? m_state.problemTopic[static_cast<std::size_t>(n)] : 0;
}

bool FrmMondai2::isFormulaTopic() const
{
    const int t = topicOf(m_state.currentProblem);
    // Unlike composeAnswer, this looks at the current problem, not at a given n.
    return t == 20 || t == 21;
}

void FrmMondai2::onLoad()
{
    m_flow.load();
}

void FrmMondai2::onActivate()
{
    m_flow.activate();
}

bool FrmMondai2::onCloseRequest()
{
    // The close request is always refused; m_flow.cancel decides what leaves the screen.
    m_flow.cancel();
    return false;
}

bool FrmMondai2::onKey(forms::Key key)
{
    return m_flow.keys().press(key);
}

void FrmMondai2::dispatchFractionProblem(int t)
{
    const int n = m_state.currentProblem;
    if (n < 1 || n > problemsPerDrill) {
        return;
    }
    const auto idx = static_cast<std::size_t>(n);
    m_state.problemTopic[idx] = t;
    // The requested topic is recorded first, so a topic that is neither a fraction topic nor 37
    // stays recorded but gets no layout and no problem.
    if (!isFractionTopic(t) && t != 37) {
        return;
    }
    const int served = drawServedTopic(t, app().random());
    // The drawn topic replaces t, so topicOf and composeAnswer later use the cell order of the
    // topic actually served.
    m_state.problemTopic[idx] = served;
    layoutFractionArea();
    // In a review the stored problem is kept. Only the area and the figure are redrawn, and the
    // figure is drawn after generation in both cases.
    if (!m_state.reviewMode) {
        generateFraction(served, m_state, app().random());
    }
    drawFractionFigure();
}

std::string FrmMondai2::composeAnswer(int n) const
{
    const int t = topicOf(n);
    std::string answer;
    // An empty cell adds nothing. With cells 1="1", 0="3", 2="+", 4="1", 3="3", 5="=", 7="2",
    // 6="3", formulaOrder spells "1/3+1/3=2/3", while an untouched fraction topic gives just "/".
    auto spell = [&](const auto &order) {
        for (int i : order) {
            answer += i < 0 ? std::string("/") : cell(i);
        }
    };
    if (t == 20 || t == 21) {
        spell(formulaOrder);
    } else {
        spell(fractionOrder);
    }
    return answer;
}

void FrmMondai2::captureAnswer(int n)
{
    const auto idx = static_cast<std::size_t>(n);
    m_state.givenAnswer[1][idx] = composeAnswer(n);
    // A fraction answer has one part, so the second part is emptied; the answers list adds its
    // "..." part only when a second part is non-empty.
    m_state.givenAnswer[2][idx].clear();
}

bool FrmMondai2::answerIsRight(int n) const
{
    const auto idx = static_cast<std::size_t>(n);
    const std::string answer = composeAnswer(n);
    // Exact string match against either stored correct answer.
    return answer == m_state.correctAnswer[1][idx] || answer == m_state.correctAnswer[2][idx];
}

void FrmMondai2::refuseAnswer(int)
{
    // The cells are emptied through the pad's clear key, whichever problem n is.
    clearKey();
}

// Debug: the answer written cell by cell the way the capture reads it back.
void FrmMondai2::typeAnswer(const std::string &answer)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < answer.size();) {
        const auto lead = static_cast<unsigned char>(answer[i]);
        // The answer is split into UTF-8 characters by lead byte: 0xF0 and up take 4 bytes, 0xE0
        // and up take 3, 0xC0 and up take 2, and the rest take 1. A full-width digit is therefore
        // one character.
        const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        characters.push_back(answer.substr(i, len));
        i += len;
    }
    auto fill = [&](const auto &order) {
        // The character count must equal the order's length (11 or 3), or nothing is typed.
        // Characters at the -1 positions are passed over, not checked against "/".
        if (characters.size() != order.size()) {
            return;
        }
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (order[k] >= 0) {
                setCell(order[k], characters[k]);
            }
        }
    };
    // The order follows the current problem's topic.
    if (isFormulaTopic()) {
        fill(formulaOrder);
    } else {
        fill(fractionOrder);
    }
}

} // namespace drill
