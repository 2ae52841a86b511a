// The answer pad of the problem screen: the keys that fill the two answer
// boxes, and the scratch-paper button.

#include "drill/core/app_state.h"
#include "drill/generators/answer_area.h"
#include "drill/papers/frm_calc.h"
#include "drill/papers/frm_division.h"
#include "drill/papers/frm_multiple.h"
#include "drill/problem/frm_mondai1.h"
#include "drill/problem/problem_navigation.h"
#include "forms/application.h"
#include "forms/text_utils.h"

#include <algorithm>

namespace drill {

namespace {

bool allDigits(const std::string &s)
{
    return !s.empty()
        && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A formula "number op number =" with the one operator op and nothing else:
// the first "=" is the last character, and the operator occurs once.
bool splitExpression(const std::string &s, const std::string &op, std::string &first,
                     std::string &second)
{
    const std::size_t equals = s.find('=');
    if (equals == std::string::npos || equals + 1 != s.size()) {
        return false;
    }
    const std::size_t p = s.find(op);
    if (p == std::string::npos || p > equals) {
        return false;
    }
    first = s.substr(0, p);
    second = s.substr(p + op.size(), equals - p - op.size());
    return allDigits(first) && allDigits(second);
}

// Whether the two numbers fit the cells of their rows on the topic's paper:
// five a row on the addition paper, four on the multiplication paper, and on
// the long-division paper four for the dividend and one for the divisor.
bool fitsPaper(int topic, const std::string &first, const std::string &second)
{
    std::size_t firstCells = 5;
    std::size_t secondCells = 5;
    if (topic == 32 || topic == 33) {
        firstCells = secondCells = 4;
    } else if (topic >= 25 && topic <= 27) {
        firstCells = 4;
        secondCells = 1;
    }
    return forms::characterCount(first) <= firstCells
        && forms::characterCount(second) <= secondCells;
}

} // namespace

bool FrmMondai1::padLocked() const
{
    // Before the start button the keys do nothing at all.
    return m_state.currentProblem == 0;
}

int FrmMondai1::boxLimit(int boxIndex) const
{
    const int t = topicOf(m_state.currentProblem);
    const bool second = boxIndex == 1;
    switch (t) {
    case 1:
    case 2:
        return 9;
    case 3:
    case 25:
        return second ? 2 : 9;
    case 26:
        return second ? 2 : 11;
    case 27:
        return second ? 2 : 13;
    case 4:
    case 5:
    case 18:
    case 29:
    case 30:
    case 32:
        return 12;
    case 6:
        return second ? 4 : 2;
    case 7:
    case 8:
        return 3;
    case 9:
    case 10:
    case 23:
    case 24:
        return second ? 5 : 2;
    case 11:
    case 28:
        return 4;
    case 12:
        return 2;
    case 13:
        return 5;
    case 15:
    case 16:
        return 18;
    case 17:
    case 22:
        return 10;
    case 33:
        return 14;
    default:
        return 0;
    }
}

// The end of every key but the clear and arrow keys: in a review the focus
// goes to the check button, otherwise the next button is enabled and takes it.
void FrmMondai1::afterKey(bool enableClear)
{
    if (enableClear) {
        cmdClear.setEnabled(true);
    }
    if (m_state.reviewMode) {
        cmdAwase.setFocus();
    } else {
        cmdNextMondai.setEnabled(true);
        cmdNextMondai.setFocus();
    }
}

void FrmMondai1::digitKey(int i)
{
    if (padLocked()) {
        return;
    }
    const int b = m_activeBox;
    if (box(b) == "0") {
        setBox(b, "");
    }
    const std::string caption = cmdNum(i).caption();
    if (static_cast<int>(forms::characterCount(box(b))) < boxLimit(b)) {
        setBox(b, box(b) + caption);
        playSound(caption + ".wav");
    }
    afterKey(true);
    cmdCalc.setVisible(false);
}

void FrmMondai1::pointKey()
{
    if (padLocked()) {
        return;
    }
    if (forms::characterCount(box(0)) <= 10) {
        playSound(cmdPoint.caption() == "□" ? "shikaku.wav" : "point.wav");
        setBox(0, box(0) + cmdPoint.caption());
    }
    afterKey(true);
    cmdCalc.setVisible(false);
}

void FrmMondai1::plusKey()
{
    if (padLocked()) {
        return;
    }
    if (forms::characterCount(box(0)) < 8) {
        playSound(cmdPlus.caption() == "÷" ? "waru.wav" : "tasu.wav");
        setBox(0, box(0) + cmdPlus.caption());
    }
    afterKey(true);
    cmdCalc.setVisible(false);
}

void FrmMondai1::minusKey()
{
    if (padLocked()) {
        return;
    }
    if (forms::characterCount(box(0)) < 8) {
        const std::string caption = cmdMinus.caption();
        setBox(0, box(0) + caption);
        playSound(caption == "÷" ? "waru.wav" : caption == "×" ? "kake.wav" : "hiku.wav");
    }
    afterKey(true);
    cmdCalc.setVisible(false);
}

void FrmMondai1::equalKey()
{
    if (padLocked()) {
        return;
    }
    if (forms::characterCount(box(0)) < 12) {
        setBox(0, box(0) + "=");
        playSound("wa.wav");
    }
    afterKey(true);
    findExpression();
}

// Offers the scratch paper when the topic has one and box 0 now holds a
// well-formed expression.
void FrmMondai1::findExpression()
{
    const int t = topicOf(m_state.currentProblem);
    const std::string s = box(0);
    m_expression = {};
    std::string first;
    std::string second;
    bool formed = false;
    std::string op;
    switch (t) {
    case 15:
    case 16: {
        const bool plus = s.find('+') != std::string::npos;
        const bool minus = s.find('-') != std::string::npos;
        if (plus && minus) {
            break;
        }
        op = plus ? "+" : "-";
        formed = splitExpression(s, op, first, second);
        break;
    }
    case 17:
    case 18:
    case 32:
    case 33:
        op = "×";
        formed = splitExpression(s, op, first, second);
        break;
    case 25:
    case 26:
    case 27:
        op = "÷";
        formed = splitExpression(s, op, first, second);
        break;
    default:
        // No paper for this topic; the button keeps its state.
        return;
    }
    // A number longer than its row on the paper would lose its highest
    // places there, and the child would work a different sum: such an
    // expression is not offered.
    formed = formed && fitsPaper(t, first, second);
    if (formed) {
        m_expression = {op, first, second};
    }
    cmdCalc.setVisible(formed && m_screens.scratchPapersAvailable());
}

void FrmMondai1::clearKey()
{
    const int t = topicOf(m_state.currentProblem);
    const bool twoBoxTopic = (t >= 6 && t <= 10) || (t >= 22 && t <= 24);
    if (twoBoxTopic) {
        setBox(m_activeBox, "");
    } else {
        setBox(0, "");
        setBox(1, "");
    }
    cmdClear.setEnabled(false);
    cmdNextMondai.setEnabled(false);
    cmdCalc.setVisible(false);
}

void FrmMondai1::moveHandUnder(int boxIndex)
{
    Imgkotae.setLeft(lblkotae(boxIndex).left());
    markActiveBox(boxIndex);
}

void FrmMondai1::markActiveBox(int boxIndex)
{
    // What the hand shows, for a screen reader.
    for (int i = 0; i < 2; ++i) {
        lblkotae(i).setAccessibleDescription(i == boxIndex ? "入力中" : "");
    }
}

void FrmMondai1::arrowKey()
{
    if (m_activeBox == 1) {
        m_activeBox = 0;
        cmdChg.setPicture(ImgRight.picture());
        cmdChg.setAccessibleName(nextBoxName);
    } else {
        m_activeBox = 1;
        cmdChg.setPicture(ImgLeft.picture());
        cmdChg.setAccessibleName(previousBoxName);
    }
    moveHandUnder(m_activeBox);
    cmdClear.setEnabled(!box(m_activeBox).empty());
}

void FrmMondai1::signKey(forms::Button &key)
{
    if (padLocked()) {
        return;
    }
    Lbl.setCaption(key.caption());
    playSound("other.wav");
    afterKey(false);
}

void FrmMondai1::shapeKey(int i)
{
    if (padLocked()) {
        return;
    }
    setBox(0, cmdZukei(i).caption());
    playSound("other.wav");
    afterKey(false);
}

bool FrmMondai1::hasTwoBoxes(int n) const
{
    // Every answer area has box 0 but that of a quantity asked in its small
    // unit alone, which is box 1 only.
    return answerAreaParts(topicOf(n), m_state, n).boxes[0].takes != AnswerBox::Takes::Nothing;
}

namespace {

// Opens a paper over the problem screen: the paper clears itself on loading,
// so the expression is written after it is shown; the problem screen is only
// hidden, and comes back unchanged when the paper closes. The paper sees the
// problem screen only as its answer boxes.
template<class Paper>
std::uint64_t openOver(FrmMondai1 &problem, AppState &state, const FrmMondai1::Expression &e)
{
    PaperReturn opener;
    opener.openerId = problem.id();
    opener.answer = [&problem](int box) { return problem.lblkotae(box).caption(); };
    opener.setAnswer
        = [&problem](int box, const std::string &text) { problem.lblkotae(box).setCaption(text); };
    opener.answerCopied = [&problem] { problem.cmdCalc.setVisible(false); };
    opener.show = [&problem] { problem.show(); };
    Paper &paper = problem.app().create<Paper>(state, std::move(opener));
    paper.show();
    paper.handOver(e.op, e.first, e.second);
    problem.hide();
    return paper.id();
}

} // namespace

void FrmMondai1::openPaper()
{
    std::uint64_t paper = 0;
    switch (topicOf(m_state.currentProblem)) {
    case 15:
    case 16:
    case 17:
    case 18:
        paper = openOver<FrmCalc>(*this, m_state, m_expression);
        break;
    case 32:
    case 33:
        paper = openOver<FrmMultiple>(*this, m_state, m_expression);
        break;
    case 25:
    case 26:
    case 27:
        paper = openOver<FrmDivision>(*this, m_state, m_expression);
        break;
    default:
        return;
    }
    // Papers that closed on their own are forgotten here, so the list stays
    // as short as the papers open.
    std::erase_if(m_papers, [this](std::uint64_t id) {
        const forms::Form *form = app().findForm(id);
        return !form || !form->isLoaded();
    });
    m_papers.push_back(paper);
}

void FrmMondai1::closePapers()
{
    // Unloaded directly, not through the paper's "やめる": no question is
    // asked, nothing is copied into the answer boxes, and the problem screen
    // is not shown again.
    const std::vector<std::uint64_t> papers = std::move(m_papers);
    m_papers.clear();
    for (std::uint64_t id : papers) {
        if (forms::Form *form = app().findForm(id); form && form->isLoaded()) {
            form->unload();
        }
    }
}

} // namespace drill
