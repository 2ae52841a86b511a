/*
 * Checks the fraction screen frmMondai2 for topics 19 to 21, and for topic 37 whose problems come
 * from them, through FractionHarness. FractionHarness is a ProblemHarness that adds scripted
 * random draws, pad presses by key and readers for the eight answer cells. Problems are made
 * repeatable by feeding random() values built by at(), so each test knows the denominator,
 * numerators and formula kind before start() opens the form and presses the start button. Tests
 * then type answers in the order a child would and check which cell is active and opaque, which
 * labels and bars are shown, and what is stored in the drill state. The later tests follow a drill
 * from timeout or debug fill through grading into the review, where cmdAwase accepts either stored
 * form of an answer.
 */
#include "problem_test.h"

#include "drill/problem/frm_mondai2.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr const char *mondai2 = "frmMondai2";

// The Rnd value that makes Int(Rnd * count) + first give value.
double at(int value, int count, int first)
{
    // Inverts Int(Rnd * count) + first by aiming at the middle of the value's slot, away from the
    // edges where rounding could land in a neighbour. For value 8, count 6, first 3: (8 - 3 + 0.5)
    // / 6 = 5.5 / 6 ≈ 0.917, and Int(0.917 × 6) + 3 = 5 + 3 = 8.
    return (value - first + 0.5) / count;
}

// A drill harness with the fraction screen of one topic.
class FractionHarness : public testsupport::ProblemHarness
{
public:
    explicit FractionHarness(int topic, drill::DrillMode mode = drill::DrillMode::Practice)
        : ProblemHarness(topic, mode)
    { }

    // The next problem of topic 19 or of topics 20 and 21, drawn as given.
    void scriptNaming(int kind, int d, int n)
    {
        // Kind 1 scripts the kind as 1 of 2, d as one of five values from 4 and n as one of seven
        // from 1, then a trailing 0.0. Kind 2 scripts d as one of seven values from 2, then 0.0.
        // The script only gives the intended problem if the screen draws in this order with these
        // counts and firsts.
        if (kind == 1) {
            random().script({at(1, 2, 1), at(d, 5, 4), at(n, 7, 1), 0.0});
        } else {
            random().script({at(2, 2, 1), at(d, 7, 2), 0.0});
        }
    }
    void scriptFormula(int d, int a, int b, int kind)
    {
        // Draws d as one of six values from 3 (3 to 8), then a and b each from 1 to d, then the
        // kind 1 or 2; scriptFormula(8, 1, 3, 1) yields the answer 1/8+3/8=4/8.
        random().script({at(d, 6, 3), at(a, d, 1), at(b, d, 1), at(kind, 2, 1)});
    }

    void start()
    {
        // Opening and pressing the start button leaves problem 1 on screen with cell 0 active.
        open();
        click(mondai2, "cmdNextMondai");
    }
    // The cast assumes the form loaded under frmMondai2 is a drill::FrmMondai2, which gives access
    // to activeBox, composeAnswer and the lblkotae cells.
    drill::FrmMondai2 &fractions() { return static_cast<drill::FrmMondai2 &>(form(mondai2)); }
    forms::Control &c(const std::string &name) { return control(mondai2, name); }
    std::string cell(int i) { return caption(mondai2, "lblkotae(" + std::to_string(i) + ")"); }
    bool opaque(int i)
    {
        // A cell counts as highlighted when its back style is Opaque.
        return c("lblkotae(" + std::to_string(i) + ")").backStyle() == forms::BackStyle::Opaque;
    }
    // The cells that are opaque; only the active one should be.
    std::set<int> opaqueCells()
    {
        std::set<int> cells;
        for (int i = 0; i < 8; ++i) {
            if (opaque(i)) {
                cells.insert(i);
            }
        }
        return cells;
    }

    // Presses pad keys by caption: digits, "+", "-", "=".
    void press(const std::string &keys)
    {
        // Digits go to the cmdNum(d) control array; any other character is passed wrapped in
        // double quotes, the same way the help key "？" is clicked.
        for (char k : keys) {
            if (k >= '0' && k <= '9') {
                click(mondai2, std::string("cmdNum(") + k + ")");
            } else {
                click(mondai2, std::string("\"") + k + "\"");
            }
        }
    }
    // Types an answer as the child would: the denominator first, then the
    // numerator; a formula cell by cell from the left.
    void typeAnswer(const std::string &answer)
    {
        // A three-character fraction n/d is pressed as d then n, so "2/4" becomes "42". An
        // eleven-character formula a/d+b/d=c/d is pressed as denominator then numerator for each
        // fraction, with the signs between. "1/8+3/8=4/8" takes characters 2, 0, 3, 6, 4, 7, 10
        // and 8 and becomes "81+83=84", filling cells 0 to 7 in order.
        if (answer.size() == 3) {
            press(std::string {answer[2], answer[0]});
        } else {
            // Any other length records a fatal failure with the answer in the message and returns
            // from the helper without pressing anything.
            ASSERT_EQ(answer.size(), 11u) << answer;
            press(std::string {answer[2], answer[0], answer[3], answer[6], answer[4], answer[7],
                               answer[10], answer[8]});
        }
    }
    std::string picture(const std::string &name) { return c(name).picture().path; }
    std::string file(const char *name) { return programDir().file(name); }
};

// A finished drill whose listed problems were answered wrongly: topic,
// values and answers of each are as given, every other problem right.
struct Stored
{
    // One wrongly answered problem of a review: n is its number from 1 to 10, values go to
    // problemValue[1], [2] and on in order, and answer1 and answer2 are its two stored correct
    // forms.
    int n;
    int topic;
    std::vector<int> values;
    std::string answer1;
    std::string answer2;
    std::string text;
};
void prepareReview(FractionHarness &h, const std::vector<Stored> &wrong, int rightCount)
{
    for (int n = 1; n <= 10; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Every problem starts as a right topic-19 problem so that only the listed ones are
        // revisited; rightCount is set as given, not counted.
        h.state.problemTopic[i] = 19;
        h.state.problemRight[i] = 1;
    }
    for (const Stored &s : wrong) {
        const auto i = static_cast<std::size_t>(s.n);
        h.state.problemTopic[i] = s.topic;
        h.state.problemRight[i] = 0;
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            // values[k] goes to problemValue[k + 1], so {8, 1, 3, 1} for topic 20 means d 8, a 1,
            // b 3 and kind 1, the same order scriptFormula draws them.
            h.state.problemValue[k + 1][i] = s.values[k];
        }
        h.state.correctAnswer[1][i] = s.answer1;
        h.state.correctAnswer[2][i] = s.answer2;
        h.state.problemText[i] = s.text;
    }
    h.state.answeredCount = 10;
    h.state.rightCount = rightCount;
    h.state.reviewMode = true;
}

TEST(FractionScreen, ControlsStandAtTheirDesignPlaces)
{
    FractionHarness h(20);
    h.open();
    struct Place
    {
        const char *name;
        int left;
        int top;
        bool visible;
    };
    // Most controls start hidden and are shown per topic at the start; only the clear, next,
    // cancel, help, text and message controls are visible from the beginning.
    const Place places[] = {
        {"cmdNum(7)", 480, 3360, false},     {"cmdNum(8)", 1200, 3360, false},
        {"cmdNum(9)", 1920, 3360, false},    {"cmdNum(4)", 480, 4080, false},
        {"cmdNum(6)", 1920, 4080, false},    {"cmdNum(1)", 480, 4800, false},
        {"cmdNum(3)", 1920, 4800, false},    {"cmdNum(0)", 480, 5520, false},
        {"cmdPlus", 2640, 4080, false},      {"cmdMinus", 2640, 4800, false},
        {"cmdEqual", 1920, 5520, false},     {"cmdClear", 3360, 5520, true},
        {"lblkotae(0)", 4680, 3720, false},  {"lblkotae(1)", 4680, 3000, false},
        {"lblkotae(2)", 5280, 3360, false},  {"lblkotae(3)", 6000, 3720, false},
        {"lblkotae(4)", 6000, 3000, false},  {"lblkotae(5)", 6600, 3360, false},
        {"lblkotae(6)", 7320, 3720, false},  {"lblkotae(7)", 7320, 3000, false},
        {"cmdRight", 6000, 4320, false},     {"cmdLeft", 5040, 4320, false},
        {"cmdChg", 7080, 3120, false},       {"Imgkotae", 6360, 3720, false},
        {"lbl_bun(0)", 240, 1420, false},    {"lbl_bun(1)", 240, 1200, false},
        {"lbl_bun(2)", 1175, 1420, false},   {"lbl_bun(3)", 1175, 1200, false},
        {"lbl_bun(4)", 4745, 1420, false},   {"lbl_bun(5)", 4745, 1200, false},
        {"lbl_bun(6)", 2825, 1420, false},   {"lbl_bun(7)", 2825, 1200, false},
        {"lbl_bun(8)", 3700, 1425, false},   {"lbl_bun(9)", 3700, 1200, false},
        {"lbl_bun(10)", 1300, 1425, false},  {"lbl_bun(11)", 1300, 1200, false},
        {"lbl_setsumei", 240, 1320, true},   {"lbl_Ans", 4920, 2520, false},
        {"lbl_Shiki", 3960, 2520, false},    {"lbl_msg", 5160, 4080, true},
        {"cmdNextMondai", 4560, 5520, true}, {"cmdCancel", 8160, 480, true},
        {"cmdHelp", 9000, 1000, true},       {"cmdDebug", 3720, 600, false},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(h.c(p.name).left(), p.left);
        EXPECT_EQ(h.c(p.name).top(), p.top);
        EXPECT_EQ(h.c(p.name).visible(), p.visible);
    }
    // All eight answer cells share one 315 by 525 size with a single border.
    for (int i = 0; i < 8; ++i) {
        forms::Control &cell = h.c("lblkotae(" + std::to_string(i) + ")");
        EXPECT_EQ(cell.width(), 315);
        EXPECT_EQ(cell.height(), 525);
        EXPECT_EQ(cell.borderStyle(), forms::BorderStyle::Single);
    }
    struct Bar
    {
        const char *name;
        int x1;
        int x2;
        int y;
        int width;
    };
    // The Line1 bars sit at y 3600, between the numerator cells at top 3000 (bottom 3525) and the
    // denominator cells at top 3720. The Line2 bars belong to the fractions drawn in the problem
    // text.
    const Bar bars[] = {
        {"Line1(0)", 4440, 5160, 3600, 3}, {"Line1(1)", 5760, 6480, 3600, 3},
        {"Line1(2)", 7080, 7800, 3600, 3}, {"Line2(0)", 190, 500, 1410, 2},
        {"Line2(1)", 1130, 1440, 1410, 2}, {"Line2(2)", 4700, 5010, 1410, 2},
        {"Line2(3)", 2780, 3090, 1410, 2}, {"Line2(4)", 3655, 3965, 1410, 2},
        {"Line2(5)", 1255, 1565, 1410, 2},
    };
    for (const Bar &b : bars) {
        SCOPED_TRACE(b.name);
        const auto &line = static_cast<forms::Line &>(h.c(b.name));
        EXPECT_EQ(line.x1(), b.x1);
        EXPECT_EQ(line.x2(), b.x2);
        EXPECT_EQ(line.y1(), b.y);
        EXPECT_EQ(line.y2(), b.y);
        EXPECT_EQ(line.borderWidth(), b.width);
        EXPECT_FALSE(line.visible());
    }
    EXPECT_EQ(h.form(mondai2).caption(), "ヌマロ３");
    EXPECT_EQ(h.caption(mondai2, "cmdNextMondai"), "はじめ");
    // cmdClear is visible but disabled until something has been typed.
    EXPECT_FALSE(h.isUsable(mondai2, "cmdClear"));
}

TEST(FractionPad, AWholeFormulaIsTypedCellByCellFromTheLeft)
{
    FractionHarness h(20);
    h.scriptFormula(8, 1, 3, 1);
    h.start();
    EXPECT_EQ(h.state.correctAnswer[1][1], "1/8+3/8=4/8");
    // Typing starts at cell 0, the denominator of the first fraction.
    EXPECT_EQ(h.fractions().activeBox(), 0);
    EXPECT_EQ(h.opaqueCells(), std::set<int> {0});
    h.takeSounds();
    const std::string keys = "81+83=84";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        SCOPED_TRACE(k);
        h.press(keys.substr(k, 1));
        EXPECT_EQ(h.cell(static_cast<int>(k)), keys.substr(k, 1));
        // Each key fills the active cell and moves one to the right, capped at 7: after the eighth
        // key, k is 7 and the active cell stays 7.
        const int active = std::min(static_cast<int>(k) + 1, 7);
        EXPECT_EQ(h.fractions().activeBox(), active);
        EXPECT_EQ(h.opaqueCells(), std::set<int> {active});
        // Black on the white active cell, white on the blue screen elsewhere,
        // like the fractions of the problem above.
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(h.fractions().lblkotae(i).foreColor(),
                      i == active ? forms::colors::black : forms::colors::white)
                << i;
        }
    }
    // One sound per key, in the order the keys were pressed.
    EXPECT_EQ(h.takeSounds(),
              (std::vector<std::string> {"8.wav", "1.wav", "tasu.wav", "8.wav", "3.wav", "wa.wav",
                                         "8.wav", "4.wav"}));
    // Once the last cell is filled, clear and next become usable and focus moves to the next
    // button.
    EXPECT_TRUE(h.isUsable(mondai2, "cmdClear"));
    EXPECT_TRUE(h.isUsable(mondai2, "cmdNextMondai"));
    EXPECT_EQ(h.form(mondai2).activeControl(), &h.c("cmdNextMondai"));
    EXPECT_EQ(h.fractions().composeAnswer(1), "1/8+3/8=4/8");

    // A digit in cell 7 leaves cell 7 active; the next one replaces it.
    h.press("2");
    EXPECT_EQ(h.cell(7), "2");
    EXPECT_EQ(h.fractions().activeBox(), 7);
    h.press("4");
    EXPECT_EQ(h.cell(7), "4");
    // Submitting stores the composed formula as given answer 1 and moves on to problem 2.
    h.click(mondai2, "cmdNextMondai");
    EXPECT_EQ(h.state.givenAnswer[1][1], "1/8+3/8=4/8");
    EXPECT_EQ(h.state.currentProblem, 2);
    // The next problem starts empty at cell 0.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(h.cell(i), "") << i;
    }
    EXPECT_EQ(h.opaqueCells(), std::set<int> {0});
}

TEST(FractionPad, TheArrowsStopAtTheFirstAndTheLastCell)
{
    FractionHarness h(21);
    h.start();
    // cmdLeft at cell 0 stays at 0, and nine cmdRight clicks climb from 1 to 7 and then stay, so
    // activeBox is min(k, 7).
    h.click(mondai2, "cmdLeft");
    EXPECT_EQ(h.fractions().activeBox(), 0);
    for (int k = 1; k <= 9; ++k) {
        h.click(mondai2, "cmdRight");
        EXPECT_EQ(h.fractions().activeBox(), std::min(k, 7));
    }
    EXPECT_EQ(h.opaqueCells(), std::set<int> {7});
    h.click(mondai2, "cmdLeft");
    h.click(mondai2, "cmdLeft");
    EXPECT_EQ(h.fractions().activeBox(), 5);
    EXPECT_EQ(h.opaqueCells(), std::set<int> {5});
    // A sign typed in cell 5 is written there and moves on just like a digit.
    h.press("-");
    EXPECT_EQ(h.cell(5), "-");
    EXPECT_EQ(h.fractions().activeBox(), 6);
}

TEST(FractionPad, TopicNineteenSwitchesBetweenNumeratorAndDenominator)
{
    FractionHarness h(19);
    // A naming problem with denominator 4 and numerator 2, so the answer is 2/4.
    h.scriptNaming(1, 4, 2);
    h.start();
    EXPECT_EQ(h.state.correctAnswer[1][1], "2/4");
    // One fraction, moved right, with its arrow and the hand at cell 0.
    EXPECT_EQ(h.c("lblkotae(0)").left(), 5640);
    // Both cells move 960 right of their design place, from 4680 to 5640, and the bar moves with
    // them, from 4440 to 5400.
    EXPECT_EQ(h.c("lblkotae(1)").left(), 5640);
    const auto &bar = static_cast<forms::Line &>(h.c("Line1(0)"));
    EXPECT_EQ(bar.x1(), 5400);
    EXPECT_EQ(bar.x2(), 6120);
    for (const char *shown : {"lblkotae(0)", "lblkotae(1)", "Line1(0)", "cmdChg", "Imgkotae",
                              "lbl_Ans", "cmdClear", "cmdNum(5)"}) {
        EXPECT_TRUE(h.isShown(mondai2, shown)) << shown;
    }
    for (const char *hidden : {"lblkotae(2)", "Line1(1)", "cmdRight", "cmdLeft", "lbl_Shiki",
                               "cmdPlus", "cmdMinus", "cmdEqual", "lbl_bun(0)", "Line2(0)"}) {
        EXPECT_FALSE(h.isShown(mondai2, hidden)) << hidden;
    }
    // The arrow on cmdChg and the image Imgkotae mark the active cell: the up arrow and top 3720
    // beside cell 0, the down arrow and top 3000 beside cell 1.
    EXPECT_EQ(h.picture("cmdChg"), h.file("arrow_up.png"));
    EXPECT_EQ(h.c("Imgkotae").left(), 6360);
    EXPECT_EQ(h.c("Imgkotae").top(), 3720);
    EXPECT_EQ(h.opaqueCells(), std::set<int> {0});
    EXPECT_EQ(h.c("lbl_msg").left(), 4000);
    EXPECT_EQ(h.c("lbl_msg").top(), 4500);
    EXPECT_EQ(h.caption(mondai2, "lbl_msg"), "数字のボタンをえらんでおしてください");

    struct Step
    {
        const char *key; // a digit, or "chg"
        int active;
        const char *cell0;
        const char *cell1;
    };
    // cmdChg flips between the two cells. A digit in cell 0 moves to cell 1, and a digit in cell 1
    // moves back to cell 0, each replacing what was there. So 4, 2, 8, chg, 4 leaves 4 in the
    // denominator cell 0 and 2 in the numerator cell 1, read as 2/4.
    const Step steps[] = {
        {"chg", 1, "", ""}, {"chg", 0, "", ""},   {"4", 1, "4", ""},  {"2", 0, "4", "2"},
        {"8", 1, "8", "2"}, {"chg", 0, "8", "2"}, {"4", 1, "4", "2"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.key);
        if (std::string(s.key) == "chg") {
            h.click(mondai2, "cmdChg");
        } else {
            h.press(s.key);
        }
        EXPECT_EQ(h.fractions().activeBox(), s.active);
        EXPECT_EQ(h.opaqueCells(), std::set<int> {s.active});
        EXPECT_EQ(h.picture("cmdChg"), h.file(s.active == 0 ? "arrow_up.png" : "arrow_down.png"));
        EXPECT_EQ(h.c("Imgkotae").top(), s.active == 0 ? 3720 : 3000);
        EXPECT_EQ(h.cell(0), s.cell0);
        EXPECT_EQ(h.cell(1), s.cell1);
    }
    EXPECT_EQ(h.fractions().composeAnswer(1), "2/4");
    h.click(mondai2, "cmdNextMondai");
    EXPECT_EQ(h.state.givenAnswer[1][1], "2/4");
    // The next problem is the other kind, laid out the same way.
    EXPECT_EQ(h.state.problemValue[1][2], 2);
    EXPECT_EQ(h.c("lblkotae(0)").left(), 5640);
    EXPECT_EQ(h.opaqueCells(), std::set<int> {0});
    EXPECT_EQ(h.picture("cmdChg"), h.file("arrow_up.png"));
    EXPECT_EQ(h.c("Imgkotae").top(), 3720);
}

TEST(FractionPad, TheClearKeyEmptiesTheCellsOfItsTopic)
{
    {
        SCOPED_TRACE("topic 19: both cells, back to the denominator");
        FractionHarness h(19);
        h.start();
        // One digit in the denominator moves typing to the numerator; clearing returns to cell 0
        // with the arrow up and disables both keys again.
        h.press("5");
        ASSERT_EQ(h.fractions().activeBox(), 1);
        h.click(mondai2, "cmdClear");
        EXPECT_EQ(h.cell(0), "");
        EXPECT_EQ(h.cell(1), "");
        EXPECT_EQ(h.fractions().activeBox(), 0);
        EXPECT_EQ(h.opaqueCells(), std::set<int> {0});
        EXPECT_EQ(h.picture("cmdChg"), h.file("arrow_up.png"));
        EXPECT_EQ(h.c("Imgkotae").top(), 3720);
        EXPECT_FALSE(h.isUsable(mondai2, "cmdClear"));
        EXPECT_FALSE(h.isUsable(mondai2, "cmdNextMondai"));
    }
    {
        SCOPED_TRACE("topics 20 and 21: all eight cells");
        FractionHarness h(20);
        h.start();
        // Cells are filled partly by typing and partly after moving with the arrows; clear empties
        // all eight regardless.
        h.press("51+");
        h.click(mondai2, "cmdRight");
        h.click(mondai2, "cmdRight");
        h.press("2");
        h.click(mondai2, "cmdClear");
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(h.cell(i), "") << i;
        }
        EXPECT_EQ(h.fractions().activeBox(), 0);
        EXPECT_EQ(h.opaqueCells(), std::set<int> {0});
        EXPECT_FALSE(h.isUsable(mondai2, "cmdClear"));
        EXPECT_FALSE(h.isUsable(mondai2, "cmdNextMondai"));
    }
}

TEST(FractionPad, NoKeyDoesAnythingBeforeTheStart)
{
    FractionHarness h(20);
    h.open();
    h.takeSounds();
    EXPECT_FALSE(h.tryClick(mondai2, "cmdClear")); // shown, but not usable yet
    std::vector<std::string> keys
        = {"cmdPlus", "cmdMinus", "cmdEqual", "cmdClear", "cmdRight", "cmdLeft", "cmdChg"};
    for (int d = 0; d <= 9; ++d) {
        keys.push_back("cmdNum(" + std::to_string(d) + ")");
    }
    for (const std::string &key : keys) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(h.tryClick(mondai2, key));
        // onClick is called directly so each handler is shown to do nothing before the start on
        // its own, not only because its control is disabled.
        h.c(key).onClick(); // as if it had been pressed all the same
        EXPECT_EQ(h.fractions().activeBox(), 0);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(h.cell(i), "");
        }
    }
    // No sound was played and the start button is still waiting with its first caption.
    EXPECT_TRUE(h.takeSounds().empty());
    EXPECT_EQ(h.state.currentProblem, 0);
    EXPECT_EQ(h.caption(mondai2, "cmdNextMondai"), "はじめ");
    EXPECT_TRUE(h.isUsable(mondai2, "cmdNextMondai"));
    EXPECT_FALSE(h.c("cmdClear").enabled());
}

TEST(FractionScreen, EachKindOfFormulaDrawsItsTwoFractionsIntoTheText)
{
    struct Case
    {
        int topic;
        int kind;
        std::vector<int> bars;
        std::map<int, std::string> digits;
    };
    // d = 7, a = 4, b = 2.
    const std::vector<Case> cases = {
        {20, 1, {0, 1}, {{0, "７"}, {1, "４"}, {2, "７"}, {3, "２"}}},
        {20, 2, {0, 2}, {{0, "７"}, {1, "４"}, {4, "７"}, {5, "２"}}},
        {21, 1, {0, 3}, {{0, "７"}, {1, "４"}, {6, "７"}, {7, "２"}}},
        {21, 2, {4, 5}, {{10, "７"}, {11, "４"}, {8, "７"}, {9, "２"}}},
    };
    // In the problem text each fraction is drawn as a denominator in an even-numbered label below
    // its numerator in the next odd one, with a Line2 bar; topic and kind choose which pairs and
    // bars are shown.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.topic) + ", kind " + std::to_string(c.kind));
        FractionHarness h(c.topic);
        h.scriptFormula(7, 4, 2, c.kind);
        h.start();
        // problemValue[4] holds the kind and is checked first, so a case whose script drew
        // differently stops there.
        ASSERT_EQ(h.state.problemValue[4][1], c.kind);
        EXPECT_EQ(h.caption(mondai2, "lbl_setsumei"), h.state.problemText[1]);
        for (int k = 0; k < 6; ++k) {
            const bool shown = std::find(c.bars.begin(), c.bars.end(), k) != c.bars.end();
            EXPECT_EQ(h.isShown(mondai2, "Line2(" + std::to_string(k) + ")"), shown) << k;
        }
        for (int k = 0; k < 12; ++k) {
            const std::string name = "lbl_bun(" + std::to_string(k) + ")";
            const auto it = c.digits.find(k);
            EXPECT_EQ(h.isShown(mondai2, name), it != c.digits.end()) << k;
            if (it != c.digits.end()) {
                EXPECT_EQ(h.caption(mondai2, name), it->second) << k;
            }
        }
        for (const char *shown : {"lblkotae(7)", "Line1(2)", "cmdRight", "cmdLeft", "cmdPlus",
                                  "cmdMinus", "cmdEqual", "lbl_Shiki"}) {
            EXPECT_TRUE(h.isShown(mondai2, shown)) << shown;
        }
        for (const char *hidden : {"lbl_Ans", "cmdChg", "Imgkotae"}) {
            EXPECT_FALSE(h.isShown(mondai2, hidden)) << hidden;
        }
        // For formulas the message sits lower, at top 4820, than for the naming topic's 4500.
        EXPECT_EQ(h.c("lbl_msg").left(), 4000);
        EXPECT_EQ(h.c("lbl_msg").top(), 4820);
        EXPECT_EQ(h.caption(mondai2, "lbl_msg"),
                  "数字や＋、－、＝のボタンをおして、\r\n式を作りましょう");
    }
}

TEST(FractionFlow, TimeRunningOutOnProblemFourMakesTheRestUnseen)
{
    FractionHarness h(20);
    // The same timeout as on the number screen, but problems 1 to 3 get their correct formulas
    // through typeAnswer.
    h.state.drillTimeLimit = 1;
    h.start();
    for (int n = 1; n <= 3; ++n) {
        h.typeAnswer(h.state.correctAnswer[1][static_cast<std::size_t>(n)]);
        h.click(mondai2, "cmdNextMondai");
    }
    ASSERT_EQ(h.state.currentProblem, 4);
    h.press("5");
    h.host().expectMessage();
    // 60000 ms is the one-minute limit; problem 4's single digit is never submitted.
    h.advanceBy(60000);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "時間です。\r\nさあ、点をつけましょう。"));
    EXPECT_EQ(h.state.answeredCount, 3);
    EXPECT_EQ(h.state.elapsedSeconds, 60);
    ASSERT_TRUE(h.formVisible("frmSaiten1"));
    EXPECT_FALSE(h.formLoaded(mondai2));
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(h.state.problemTopic[i], 20);
        EXPECT_NE(h.state.correctAnswer[1][i], "");
        EXPECT_EQ(h.state.givenAnswer[1][i], n <= 3 ? h.state.correctAnswer[1][i] : "");
        if (n > 1) {
            // Never the same denominator twice in a row.
            EXPECT_NE(h.state.problemValue[1][i], h.state.problemValue[1][i - 1]);
        }
    }
    // Three right of ten fails; the review opens on the fraction screen at
    // problem 4.
    h.click("frmSaiten1", "cmdSaiten");
    h.host().expectMessage();
    // 4000 ms carries the grading of three right answers to its failing message.
    h.advanceBy(4000);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "60点より悪いので、ふごうかくです。"));
    ASSERT_TRUE(h.formVisible(mondai2));
    EXPECT_EQ(h.caption(mondai2, "lblmondaisu"), "4");
    EXPECT_EQ(h.caption(mondai2, "lbl_setsumei"), h.state.problemText[4]);
    EXPECT_TRUE(h.isUsable(mondai2, "cmdAwase"));
    // Reviews answer through cmdAwase and hide the next button.
    EXPECT_FALSE(h.isShown(mondai2, "cmdNextMondai"));
}

TEST(FractionFlow, AReviewRefusesAWrongAnswerAndTakesEitherRightForm)
{
    // Topic 37 in exam mode with three wrong problems, one per fraction topic, and 7 right; the
    // review starts on problem 2 with topic 19's layout.
    FractionHarness h(37, drill::DrillMode::Exam);
    prepareReview(h,
                  {
                      {2, 19, {1, 4, 2}, "2/4", "1/2", "the apple"},
                      {5, 20, {8, 1, 3, 1}, "1/8+3/8=4/8", "1/8+3/8=1/2", "the tapes"},
                      {8, 21, {7, 4, 1, 2}, "4/7-1/7=3/7", "4/7-1/7=3/7", "the pot"},
                  },
                  7);
    h.open();
    EXPECT_EQ(h.caption(mondai2, "lblsubtitle"), "まちがえた問題のふくしゅうだよ。");
    EXPECT_EQ(h.caption(mondai2, "lblmondaisu"), "2");
    EXPECT_EQ(h.caption(mondai2, "lbl_setsumei"), "the apple");
    EXPECT_TRUE(h.isShown(mondai2, "cmdChg"));
    EXPECT_EQ(h.c("lblkotae(0)").left(), 5640);

    // Wrong: the message, and the cells are cleared as by the clear key.
    h.typeAnswer("1/4");
    // A complete answer moves focus to cmdAwase in a review, as it moves to cmdNextMondai during
    // the drill.
    EXPECT_EQ(h.form(mondai2).activeControl(), &h.c("cmdAwase"));
    h.host().expectMessage();
    h.click(mondai2, "cmdAwase");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "まちがいです。\r\nもう一度やりなおしてください。"));
    EXPECT_EQ(h.cell(0), "");
    EXPECT_EQ(h.cell(1), "");
    EXPECT_EQ(h.fractions().activeBox(), 0);
    EXPECT_FALSE(h.isUsable(mondai2, "cmdClear"));
    EXPECT_EQ(h.caption(mondai2, "lblmondaisu"), "2");

    // Right in lowest terms: the circle's sound without the default sound,
    // and the next wrong problem after 0.45 s.
    h.typeAnswer("1/2");
    h.takeSounds();
    const std::int64_t before = h.clock().nowMs();
    // 1/2 matches only answer2 of problem 2, so either stored form is accepted. The maru sound
    // here has fallback false, unlike on frmMondai1.
    h.click(mondai2, "cmdAwase");
    ASSERT_FALSE(h.host().sounds().empty());
    EXPECT_EQ(h.host().sounds().back().path, h.programDir().file("maru.wav"));
    EXPECT_FALSE(h.host().sounds().back().fallback);
    EXPECT_EQ(h.clock().nowMs() - before, 450);
    EXPECT_EQ(h.caption(mondai2, "lblmondaisu"), "5");
    // Topic 19's answer area is gone, topic 20's is there with its fractions.
    EXPECT_EQ(h.c("lblkotae(0)").left(), 4680);
    EXPECT_EQ(static_cast<forms::Line &>(h.c("Line1(0)")).x1(), 4440);
    EXPECT_FALSE(h.isShown(mondai2, "cmdChg"));
    EXPECT_FALSE(h.isShown(mondai2, "Imgkotae"));
    EXPECT_TRUE(h.isShown(mondai2, "lblkotae(7)"));
    // Values {8, 1, 3, 1} draw 1 over 8 and 3 over 8 in labels 0 to 3, as in kind 1 of topic 20.
    EXPECT_EQ(h.caption(mondai2, "lbl_bun(0)"), "８");
    EXPECT_EQ(h.caption(mondai2, "lbl_bun(1)"), "１");
    EXPECT_EQ(h.caption(mondai2, "lbl_bun(3)"), "３");
    EXPECT_EQ(h.opaqueCells(), std::set<int> {0});

    // Right as drawn.
    h.typeAnswer("1/8+3/8=4/8");
    h.click(mondai2, "cmdAwase");
    EXPECT_EQ(h.caption(mondai2, "lblmondaisu"), "8");
    // Problem 8 is topic 21 kind 2, so labels 0 to 3 and bar 1 are hidden while labels 8 to 11
    // show the fractions, with numerator 4 in label 11; the cells are empty again.
    EXPECT_FALSE(h.isShown(mondai2, "lbl_bun(1)"));
    EXPECT_FALSE(h.isShown(mondai2, "Line2(1)"));
    EXPECT_TRUE(h.isShown(mondai2, "lbl_bun(11)"));
    EXPECT_EQ(h.caption(mondai2, "lbl_bun(11)"), "４");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(h.cell(i), "") << i;
    }

    // A formula that is not the answer is refused too; then the last one
    // ends the review of the passed exam with its record and the map.
    h.typeAnswer("4/7-1/7=2/7");
    h.host().expectMessage();
    h.click(mondai2, "cmdAwase");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "まちがいです。\r\nもう一度やりなおしてください。"));
    h.typeAnswer("4/7-1/7=3/7");
    h.host().expectMessage();
    h.click(mondai2, "cmdAwase");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "ふくしゅうは終わりです。"));
    // As the end of a passed exam's review, the last right answer writes a 30-byte record and
    // Progress takes the topic, 37.
    EXPECT_EQ(h.programDir().read("Kiroku30.dat").size(), 30u);
    EXPECT_EQ(h.state.players[1].Progress, 37);
    EXPECT_TRUE(h.formVisible("frmMap"));
    EXPECT_FALSE(h.formLoaded(mondai2));
}

TEST(FractionFlow, DebugBeforeTheStartLeadsToAFullScore)
{
    FractionHarness h(37);
    h.state.settings.debugMode = 1;
    h.open();
    ASSERT_TRUE(h.isShown(mondai2, "cmdDebug"));
    h.host().expectMessage();
    // Topic 37's debug fill draws each problem from topics 19 to 21 and gives each one its correct
    // answer.
    h.click(mondai2, "cmdDebug");
    EXPECT_TRUE(
        testsupport::lastMessageIs(h, "もんだいは終わりました。\r\nさあ、さい点をしましょう。"));
    EXPECT_EQ(h.state.answeredCount, 10);
    std::set<int> topics;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const auto i = static_cast<std::size_t>(n);
        topics.insert(h.state.problemTopic[i]);
        EXPECT_NE(h.state.correctAnswer[1][i], "");
        EXPECT_EQ(h.state.givenAnswer[1][i], h.state.correctAnswer[1][i]);
    }
    EXPECT_TRUE(
        std::all_of(topics.begin(), topics.end(), [](int t) { return t >= 19 && t <= 21; }));
    ASSERT_TRUE(h.formVisible("frmSaiten1"));
    h.click("frmSaiten1", "cmdSaiten");
    h.host().expectMessage();
    // 11000 ms lets grading of ten right answers reach its full-score message; rightCount is then
    // 10.
    h.advanceBy(11000);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "やった！　ぜんもんせいかいだ！"));
    EXPECT_EQ(h.state.rightCount, 10);
    EXPECT_TRUE(h.formVisible("frmMenu"));
}

TEST(FractionFlow, HelpAndTheCloseBox)
{
    FractionHarness h(21);
    h.start();
    h.click(mondai2, "\"？\"");
    ASSERT_FALSE(h.host().helps().empty());
    EXPECT_EQ(h.host().helps().back().topic, 34);
    h.closeBox(mondai2); // as "やめる": no question during the drill
    EXPECT_TRUE(h.takeMessages().empty());
    // The close box asks nothing during a drill and unloads the form back to the menu.
    EXPECT_TRUE(h.formVisible("frmMenu"));
    EXPECT_FALSE(h.formLoaded(mondai2));
}

} // namespace
