// The answer layouts of the problem screen: for each topic the keys, boxes
// and labels of the answer area, completed with the problem's own numbers,
// torn down again before the next problem, and the instruction line. Which
// boxes a problem's answer takes, their units and captions, are the answer
// area's parts (drill/generators/answer_area.h), which worksheets print too;
// where and how they stand is the screen's own.
//
// A layout changes only what it names; everything else keeps the state the
// previous problem's layout and tear-down left. In a review drill that mixes
// topics this carries keys over from one topic to the next, as intended.

#include "drill/core/app_state.h"
#include "drill/generators/answer_area.h"
#include "drill/generators/figures.h"
#include "drill/problem/frm_mondai1.h"
#include "platform/numbers.h"

namespace drill {

namespace {

// Sets one visibility on each control in the list. Each pointer is dereferenced, so none may be
// null.
void setShown(std::initializer_list<forms::Control *> controls, bool visible)
{
    for (forms::Control *c : controls) {
        c->setVisible(visible);
    }
}

// The unit label of box `box` of the area, as the screen writes it.
std::string unitOf(const AnswerAreaParts &area, int box)
{
    return answerUnitText(area, box, AnswerNotation::Screen);
}

// The caption before box 1, as the screen writes it.
std::string captionOfBox1(const AnswerAreaParts &area)
{
    return answerCaptionText(area.boxes[1].caption, AnswerNotation::Screen);
}

} // namespace

// Shows and hides keys, boxes and labels for the topic of the current problem, and moves them. The
// answer area parts come from the shared state, so they match the ones the worksheets print.
// Typing is reset to box 0, with its screen-reader mark. For topics 6, 9, 10, 23 and 24,
// layoutAnswerDetails moves typing to box 1 when box 0 takes nothing.
void FrmMondai1::layoutAnswerArea()
{
    const int t = topicOf(m_state.currentProblem);
    const AnswerAreaParts area = answerAreaParts(t, m_state, m_state.currentProblem);
    m_activeBox = 0;
    markActiveBox(0);
    // The digit keys are hidden for topic 14, which uses the sign keys, and topic 31, which uses
    // the triangle-name keys. Every other topic shows them, including topics the switch below does
    // not list.
    const bool digits = t != 14 && t != 31;
    for (int d = 0; d <= 9; ++d) {
        cmdNum(d).setVisible(digits);
    }
    forms::Label &box0 = lblkotae(0);
    forms::Label &box1 = lblkotae(1);
    // Each case touches only the controls it names. A topic with no case, such as 19 to 21 or 34
    // to 40, keeps whatever the previous layout and tearDownLayout left.
    switch (t) {
    case 1:
    case 4:
    case 17:
    case 18:
    case 32:
    case 33:
        // For the multiplication topics the minus key is relabelled "×" and becomes the operator
        // key, so minusKey plays kake.wav. The answer is one formula in box 0.
        cmdPlus.setVisible(false);
        cmdMinus.setCaption("×");
        setShown({&cmdMinus, &cmdEqual, &cmdClear}, true);
        setShown({&box1, &lbl_Ans, &lbl_Point, &Imgkotae, &cmdChg}, false);
        lbl_Shiki.setVisible(true);
        break;
    case 2:
    case 5:
    case 3:
    case 25:
    case 26:
    case 27:
        cmdPlus.setVisible(false);
        // For the division topics the minus key reads "÷". Topics 2 and 5 have one box. Topics 3
        // and 25 to 27 add box 1 at 7880, with the area's caption before it and the arrow key to
        // switch boxes.
        cmdMinus.setCaption("÷");
        setShown({&cmdMinus, &cmdEqual, &cmdClear}, true);
        lbl_Ans.setVisible(false);
        lbl_Shiki.setVisible(true);
        if (t == 2 || t == 5) {
            setShown({&box1, &lbl_Point, &cmdChg, &Imgkotae}, false);
        } else {
            box1.setLeft(7880);
            box1.setVisible(true);
            lbl_Point.setCaption(captionOfBox1(area));
            lbl_Point.setVisible(true);
            cmdChg.setPicture(ImgRight.picture());
            cmdChg.setAccessibleName(nextBoxName);
            cmdChg.setVisible(true);
            // Moves the hand under box 0 and marks box 0 for the screen reader, matching the reset
            // above.
            moveHandUnder(0);
            Imgkotae.setVisible(true);
        }
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 23:
    case 24:
        // The quantity topics type digits only. Their unit labels and the places of their boxes
        // are set per problem in layoutAnswerDetails.
        setShown({&cmdPlus, &cmdMinus, &cmdEqual}, false);
        cmdClear.setVisible(true);
        lbl_Ans.setVisible(true);
        break;
    case 11:
        setShown({&cmdPlus, &cmdMinus, &cmdEqual}, false);
        cmdClear.setVisible(true);
        // Moves the label and box 0 for the bar graph. tearDownLayout puts lbl_Ans back at top
        // 2760 and box 0 back at (4320, 3120).
        lbl_Ans.setTop(3240);
        lbl_Ans.setVisible(true);
        box0.move(5400, 3680);
        break;
    case 12:
        cmdClear.setVisible(true);
        lbl_Ans.setVisible(true);
        // tearDownLayout returns box 0 to left 4320. The unit label at 6120 has its caption
        // cleared there.
        box0.setLeft(5400);
        lbl_detail(0).setCaption(unitOf(area, 0));
        lbl_detail(0).setLeft(6120);
        break;
    case 13:
        cmdClear.setVisible(true);
        setShown({&cmdKigou1, &cmdKigou2}, false);
        lbl_Ans.setVisible(true);
        setShown({&Imgkotae, &lbl_Shiki}, false);
        box0.setLeft(5240);
        break;
    case 14:
        setShown({&cmdClear, &cmdPlus, &cmdMinus, &cmdEqual}, false);
        // Places the two sign keys to the left and right of Lbl, where signKey writes the chosen
        // sign. The compared numbers go in lbl_detail 0 and 1 on Lbl's row; layoutAnswerDetails
        // fills them in.
        cmdKigou1.move(1860, 3200);
        cmdKigou1.setVisible(true);
        cmdKigou2.move(3500, 3200);
        cmdKigou2.setVisible(true);
        setShown({&lbl_Ans, &Imgkotae, &lbl_Shiki}, false);
        Lbl.move(2740, 2440);
        Lbl.setVisible(true);
        lbl_detail(0).move(1600, Lbl.top());
        lbl_detail(1).move(3600, Lbl.top());
        break;
    case 15:
    case 16:
        setShown({&cmdPlus, &cmdMinus, &cmdEqual, &cmdClear}, true);
        setShown({&cmdKigou1, &cmdKigou2}, false);
        setShown({&lbl_Ans, &lbl_Point}, false);
        lbl_Shiki.setVisible(true);
        box0.setLeft(4320);
        // The one answer is a long formula (up to 18 characters) that reaches
        // past the place of the second box: that box, not used here, would
        // lie over its digits.
        box1.setVisible(false);
        break;
    case 22:
        // For topic 22 the point key is relabelled "□". pointKey then appends "□" to box 0 and
        // plays shikaku.wav instead of point.wav. The caption before box 1 goes in lbl_Shikaku.
        cmdPoint.setCaption("□");
        setShown({&cmdPoint, &cmdPlus, &cmdMinus, &cmdEqual, &cmdClear}, true);
        lbl_Ans.setVisible(false);
        lbl_Shikaku.setCaption(captionOfBox1(area));
        setShown({&lbl_Shiki, &lbl_Shikaku, &Imgkotae, &cmdChg}, true);
        break;
    case 28:
        cmdPoint.setVisible(true);
        setShown({&cmdPlus, &cmdMinus, &cmdEqual}, false);
        cmdClear.setVisible(true);
        lbl_Ans.setVisible(true);
        lbl_Shiki.setVisible(false);
        break;
    case 29:
    case 30:
        setShown({&cmdPoint, &cmdPlus, &cmdMinus, &cmdEqual, &cmdClear}, true);
        lbl_Ans.setVisible(false);
        lbl_Shiki.setVisible(true);
        break;
    // Loads key array members 1 to 3 next to the existing key 0. tearDownLayout unloads them,
    // hides key 0 and restores box 0's font size 24 and position.
    case 31: {
        setShown({&cmdPlus, &cmdMinus, &cmdEqual, &cmdClear, &cmdKigou1, &cmdKigou2}, false);
        lbl_Ans.setVisible(true);
        Imgkotae.setVisible(false);
        box0.setFontSize(16);
        box0.move(5240, 3240);
        struct Name
        {
            int index;
            int left;
            int top;
        };
        // A two-by-two block of the four names.
        const Name names[] = {{0, 240, 4200}, {1, 240, 4800}, {2, 2520, 4200}, {3, 2520, 4800}};
        for (const Name &name : names) {
            forms::Button &key = name.index == 0 ? cmdZukei(0) : cmdZukei.load(name.index);
            key.setCaption(triangleNames[static_cast<std::size_t>(name.index)]);
            key.move(name.left, name.top);
            key.setVisible(true);
            const int i = name.index;
            // Each key passes its own index to shapeKey, which writes that key's caption into box
            // 0.
            key.onClick = [this, i] { shapeKey(i); };
        }
        break;
    }
    default:
        break;
    }
}

void FrmMondai1::holdUsedBoxes()
{
    // With the problem's own numbers drawn: a box the child types into keeps
    // its place while empty; one this problem's answer does not use is not
    // drawn (the sign of topic 14 stands in a place of its own).
    const int n = m_state.currentProblem;
    const AnswerAreaParts area = answerAreaParts(topicOf(n), m_state, n);
    // Both boxes are set on each call, so a setting from the previous problem does not carry over.
    for (int b = 0; b < 2; ++b) {
        const AnswerBox::Takes takes = area.boxes[static_cast<std::size_t>(b)].takes;
        lblkotae(b).setKeepsSizeWhenEmpty(takes != AnswerBox::Takes::Nothing
                                          && takes != AnswerBox::Takes::Sign);
    }
}

// Lays out what depends on this problem's own numbers, read through value(j) as
// problemValue[j][n]: unit captions, box positions, the bar graph, the compared numbers and the
// triangle.
void FrmMondai1::layoutAnswerDetails()
{
    const int n = m_state.currentProblem;
    const int t = topicOf(n);
    const auto value = [&](int j) {
        return m_state.problemValue[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)];
    };
    forms::Label &box0 = lblkotae(0);
    forms::Label &box1 = lblkotae(1);
    const AnswerAreaParts area = answerAreaParts(t, m_state, n);

    // The quantities in a large and a small unit: where the small unit's
    // label and box 1 stand, the latter when it is the only box.
    struct TwoBoxUnit
    {
        int topic;
        int smallLeft;
        int oneBoxLeft;
    };
    // For example, topic 9 with box 0 in use puts box 0 at 5400, its unit at 6000, box 1 at 6880
    // and the small unit at 7800. If only the small unit is asked, box 0 takes nothing: box 1
    // moves to 6520, typing moves to box 1, and the arrow key and hand are hidden.
    static const TwoBoxUnit units[] = {
        {6, 7560, 6640}, {9, 7800, 6520}, {10, 7800, 6520}, {23, 7680, 6640}, {24, 7680, 6640},
    };
    for (const TwoBoxUnit &u : units) {
        if (u.topic != t) {
            continue;
        }
        box0.setLeft(5400);
        lbl_detail(1).setCaption(unitOf(area, 1));
        lbl_detail(1).setLeft(u.smallLeft);
        if (area.boxes[0].takes != AnswerBox::Takes::Nothing) {
            moveHandUnder(0);
            Imgkotae.setVisible(true);
            lbl_detail(0).setLeft(6000);
            lbl_detail(0).setCaption(unitOf(area, 0));
            cmdChg.setPicture(ImgRight.picture());
            cmdChg.setAccessibleName(nextBoxName);
            cmdChg.setVisible(true);
            box1.setLeft(6880);
        } else {
            lbl_detail(0).setCaption("");
            m_activeBox = 1;
            markActiveBox(1);
            setShown({&cmdChg, &Imgkotae}, false);
            box1.setLeft(u.oneBoxLeft);
        }
        // A topic found in the table does not reach the switch below.
        return;
    }

    switch (t) {
    // Topic 7 uses the two-box placement of the table above with fixed positions, whichever box
    // the area uses.
    case 7:
        box0.setLeft(5400);
        lbl_detail(1).setCaption(unitOf(area, 1));
        lbl_detail(1).setLeft(7560);
        moveHandUnder(0);
        Imgkotae.setVisible(true);
        lbl_detail(0).setCaption(unitOf(area, 0));
        lbl_detail(0).setLeft(6000);
        cmdChg.setPicture(ImgRight.picture());
        cmdChg.setAccessibleName(nextBoxName);
        cmdChg.setVisible(true);
        box1.setLeft(6880);
        break;
    // Topic 8 has one box: the small unit's caption is cleared, and the arrow key and hand are
    // hidden.
    case 8:
        box0.setLeft(5400);
        lbl_detail(1).setCaption("");
        Imgkotae.setVisible(false);
        lbl_detail(0).setCaption(unitOf(area, 0));
        lbl_detail(0).setLeft(6120);
        cmdChg.setVisible(false);
        break;
    case 11: {
        // When the first scale entry is empty, labels 1 to 3 keep the empty captions
        // tearDownLayout gave them. Label 0 reads "0" in either case.
        const std::array<std::string, 3> scale = barGraphScale(value(1));
        lbl_scale(0).setCaption("0");
        if (!scale[0].empty()) {
            for (int k = 0; k < 3; ++k) {
                lbl_scale(k + 1).setCaption(scale[static_cast<std::size_t>(k)]);
            }
        }
        Shape_Back.setVisible(true);
        for (int k = 0; k < 14; ++k) {
            Line2(k).setVisible(true);
        }
        // One grid step is 361 twips wide in the bar, not 360.
        Shape_Front.setWidth(value(2) * 361);
        Shape_Front.setVisible(true);
        break;
    }
    case 14:
        // The numbers are written only when the area supplies a comparison. Otherwise the labels
        // stay as tearDownLayout cleared them.
        if (area.compared) {
            lbl_detail(0).setCaption(platform::decimal((*area.compared)[0]));
            lbl_detail(1).setCaption(platform::decimal((*area.compared)[1]));
        }
        break;
    case 22:
        // When value 1 is 3 or 4, the plus and minus keys shown by the topic-22 layout append "÷"
        // and "×". tearDownLayout restores "+" and "-".
        if (value(1) == 3 || value(1) == 4) {
            cmdPlus.setCaption("÷");
            cmdMinus.setCaption("×");
        }
        cmdChg.setPicture(ImgRight.picture());
        cmdChg.setAccessibleName(nextBoxName);
        moveHandUnder(0);
        break;
    case 28:
        lbl_detail(0).setCaption(unitOf(area, 0));
        box0.setLeft(4920);
        break;
    case 31:
        drawTriangle();
        break;
    default:
        break;
    }
}

// Draws the triangle of topic 31 with the three lines Line1(0..2). Value 2 picks the colour: 1 to
// 4 give green, cyan, yellow and white, and any other value leaves black. Value 1 picks the edges.
// When triangleEdges gives none, the lines keep their previous points but are still recoloured and
// shown.
void FrmMondai1::drawTriangle()
{
    const int n = m_state.currentProblem;
    const auto value = [&](int j) {
        return m_state.problemValue[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)];
    };
    forms::Color color = forms::colors::black;
    switch (value(2)) {
    case 1:
        color = forms::Color::rgb(0, 255, 0);
        break;
    case 2:
        color = forms::Color::rgb(0, 255, 255);
        break;
    case 3:
        color = forms::Color::rgb(255, 255, 0);
        break;
    case 4:
        color = forms::Color::rgb(255, 255, 255);
        break;
    default:
        break;
    }
    const std::optional<TriangleEdges> edges = triangleEdges(value(1));
    for (int k = 0; k < 3; ++k) {
        forms::Line &edge = Line1(k);
        edge.setBorderColor(color);
        if (edges) {
            const auto &p = (*edges)[static_cast<std::size_t>(k)];
            edge.setPoints(p[0], p[1], p[2], p[3]);
        }
        edge.setVisible(true);
    }
}

void FrmMondai1::tearDownLayout()
{
    // Before the first problem, no layout has been made, so there is nothing to undo.
    if (m_state.currentProblem == 0) {
        return;
    }
    const int t = topicOf(m_state.currentProblem);
    forms::Label &box0 = lblkotae(0);
    // Reverses the moves, captions and loaded keys of the topic's layout. Topics with no case here
    // leave their controls as they are for the next layout.
    switch (t) {
    case 11:
        box0.setCaption("");
        box0.move(4320, 3120);
        setShown({&Shape_Back, &Shape_Front}, false);
        for (int k = 0; k < 14; ++k) {
            Line2(k).setVisible(false);
        }
        for (int k = 0; k < 4; ++k) {
            lbl_scale(k).setCaption("");
        }
        lbl_Ans.setTop(2760);
        break;
    case 12:
    case 28:
        box0.setCaption("");
        box0.setLeft(4320);
        break;
    case 14:
        Lbl.setCaption("");
        setShown({&Lbl, &cmdKigou1, &cmdKigou2}, false);
        break;
    case 22:
        cmdPlus.setCaption("+");
        cmdMinus.setCaption("-");
        setShown({&cmdPoint, &Imgkotae, &cmdChg, &lbl_Shikaku, &lbl_Shiki}, false);
        break;
    case 31:
        for (int k = 1; k <= 3; ++k) {
            cmdZukei.unload(k);
        }
        cmdZukei(0).setVisible(false);
        box0.setCaption("");
        box0.setFontSize(24);
        box0.move(4320, 3120);
        for (int k = 0; k < 3; ++k) {
            Line1(k).setVisible(false);
        }
        cls();
        break;
    default:
        break;
    }
    // The detail captions are cleared after every problem, whatever its topic.
    lbl_detail(0).setCaption("");
    lbl_detail(1).setCaption("");
}

// Starts from the default place (4000, 4500) and text on each call, then overrides them by topic.
// Topic 9 gets the arrow instruction only when value 1 is 1. Topic 11 keeps the default text but
// moves it below the graph.
void FrmMondai1::showInstruction()
{
    const int n = m_state.currentProblem;
    const int t = topicOf(n);
    lbl_msg.move(4000, 4500);
    const char *text = "数字のボタンをえらんでおしてください";
    switch (t) {
    case 1:
    case 4:
    case 17:
    case 18:
    case 32:
    case 33:
        text = "数字や×、＝のボタンをおして、\r\n式を作りましょう";
        break;
    case 2:
    case 3:
    case 5:
    case 25:
    case 26:
    case 27:
        text = "数字や÷、＝のボタンをおして、\r\n式を作りましょう";
        break;
    case 9:
        if (m_state.problemValue[1][static_cast<std::size_t>(n)] == 1) {
            lbl_msg.setLeft(3000);
            text = "矢印のボタンをおして、手のしるしの場所に、\r\n答えをじゅんばんに入れよう";
        }
        break;
    case 11:
        lbl_msg.move(3000, 5120);
        break;
    case 14:
        lbl_msg.setLeft(2000);
        text = "＜　または　＞のボタンをえらんでおしてください";
        break;
    case 15:
    case 16:
    case 29:
    case 30:
        text = "数字や＋、－、＝のボタンをおして、\r\n式を作りましょう";
        break;
    case 22:
        text = "矢印のボタンをおして、\r\n手のしるしの場所に答えを入れよう";
        break;
    case 31:
        lbl_msg.move(5280, 4520);
        text = "図形の名前のボタンを\r\nえらんでおしてください";
        break;
    default:
        break;
    }
    lbl_msg.setCaption(text);
}

} // namespace drill
