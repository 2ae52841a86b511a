/*
 * Tests player 1's study chart. The fixture writes StudyRecords to the player's record file
 * through platform::RecordFile, optionally appends raw trailing bytes, and then opens the chart.
 * Tests check each exam-order column's bar colour, height and drill count, the latest-score dot,
 * the trend of the last drills, the pass line with its scale labels, and that the record file is
 * left unchanged. Damaged records and a damaged exam order are handled without drawing outside
 * either chart box. Opening the chart from the history screen, and returning from it, is also
 * checked.
 */
#include "screen_test.h"

#include "drill/core/data_files.h"
#include "drill/core/records.h"
#include "drill/screens/frm_graph.h"
#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using drill::FrmGraph;
using drill::StudyRecord;
using testsupport::DrillHarness;

namespace {

constexpr const char *history = "frmSeiseki2";
constexpr const char *graph = "frmGraph";

// Every drill has 10 problems, all answered, so a score is RightCount times 10; for example, 9
// right scores 90 and gives a bar 90 * barScale high. Passed is stored as -1 for true and 0 for
// false. The helpers below use kind 1 for an exam and 2 for practice.
StudyRecord drill(int kind, int topic, int right, bool passed)
{
    StudyRecord r;
    r.Kind = static_cast<std::int16_t>(kind);
    r.Topic = static_cast<std::int16_t>(topic);
    r.Stamp = "20240102 030405 ";
    r.ProblemCount = 10;
    r.AnsweredCount = 10;
    r.RightCount = static_cast<std::int16_t>(right);
    r.ElapsedSeconds = 300;
    r.Passed = passed ? -1 : 0;
    return r;
}
StudyRecord exam(int topic, int right, bool passed)
{
    return drill(1, topic, right, passed);
}
StudyRecord practice(int topic, int right, bool passed)
{
    return drill(2, topic, right, passed);
}

struct Box
{
    int left, top, right, bottom;
};

// The right and bottom edges are left plus width and top plus height.
Box boxOf(const forms::Control &c)
{
    return {c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
}

// Containment is inclusive: a box whose edges meet the outer box's edges still counts as inside.
bool inside(const Box &inner, const Box &outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

class GraphTest : public ::testing::Test
{
protected:
    GraphTest()
    {
        h.addPlayer("taro");
        h.state.currentPlayer = 1;
        // The name comes from the player table, so the chart and history titles read "taro".
        h.state.currentPlayerName = h.state.players[1].Name;
        // The exam order as shipped: topic p at position p.
        for (int p = 1; p <= 40; ++p) {
            h.state.topicOrder[static_cast<std::size_t>(p)].Topic = static_cast<std::int16_t>(p);
        }
    }

    std::string recordPath() { return drill::dataPath(h.state, drill::recordFileName(1)); }

    // Records are written as record numbers 1, 2, and so on. The tail is appended as raw bytes
    // after the file is closed, which leaves an incomplete record at the end of the file.
    void write(const std::vector<StudyRecord> &records, const std::string &tail = {})
    {
        platform::RecordFile file;
        // If the open fails, this ASSERT returns from write early and the test fails.
        ASSERT_TRUE(file.open(recordPath(), StudyRecord::length));
        int n = 0;
        for (const auto &r : records) {
            ASSERT_TRUE(file.write(++n, r.encode()));
        }
        file.close();
        if (!tail.empty()) {
            h.programDir().write(drill::recordFileName(1),
                                 h.programDir().read(drill::recordFileName(1)) + tail);
        }
    }

    FrmGraph &open()
    {
        h.screens.showGraph();
        EXPECT_TRUE(h.formVisible(graph));
        // form() returns the base form type, and the chart's own members are reached by this cast.
        return static_cast<FrmGraph &>(h.form(graph));
    }

    // The exam-order column of a topic.
    static int columnOf(const FrmGraph &g, int topic)
    {
        for (int p = 1; p <= 40; ++p) {
            if (g.columnTopics()[static_cast<std::size_t>(p)] == topic) {
                return p;
            }
        }
        return 0;
    }

    // Integer division: for an odd height the centre is rounded down.
    static int centreY(const forms::Control &c) { return c.top() + c.height() / 2; }
    static int centreX(const forms::Control &c) { return c.left() + c.width() / 2; }

    DrillHarness h;
};

TEST_F(GraphTest, NoRecordsGreyStubsNoDotsNoTrendAndNothingCreated)
{
    ASSERT_FALSE(h.programDir().exists(drill::recordFileName(1)));
    FrmGraph &g = open();
    EXPECT_EQ(h.caption(graph, "lblName"), "taro の グラフ");
    for (int p = 1; p <= 40; ++p) {
        SCOPED_TRACE(p);
        // With no records, each bar is a stub in neverColor that stands on barBase.
        EXPECT_EQ(g.shpBar(p).fillColor(), FrmGraph::neverColor);
        EXPECT_EQ(g.shpBar(p).height(), FrmGraph::barStub);
        EXPECT_EQ(g.shpBar(p).top() + g.shpBar(p).height(), FrmGraph::barBase);
        EXPECT_FALSE(g.shpLatest(p).isShown());
        EXPECT_EQ(g.lblTopic(p).caption(), std::to_string(p));
        EXPECT_EQ(g.lblCount(p).caption(), "");
    }
    for (int i = 1; i <= FrmGraph::trendLength; ++i) {
        EXPECT_FALSE(g.shpPoint(i).isShown()) << i;
        EXPECT_EQ(g.lblPointTopic(i).caption(), "") << i;
    }
    for (int i = 1; i < FrmGraph::trendLength; ++i) {
        EXPECT_FALSE(g.linTrend(i).isShown()) << i;
    }
    EXPECT_TRUE(g.lblNone.isShown());
    // The chart only reads: a player without a record file still has none.
    EXPECT_FALSE(h.programDir().exists(drill::recordFileName(1)));
}

TEST_F(GraphTest, OneTopicPassedShowsItsBestLatestCountAndColourInTheExamOrder)
{
    // The order run backwards: topic 5 stands in column 36.
    for (int p = 1; p <= 40; ++p) {
        // The order reversed puts topic 41 - p in column p: topic 5 in column 36, topic 12 in
        // column 29, and topic 40 in column 1.
        h.state.topicOrder[static_cast<std::size_t>(p)].Topic = static_cast<std::int16_t>(41 - p);
    }
    // Topic 5 scores 40, 70, 90 and 60: the best is 90, there are 4 drills, and the latest is 60.
    // An exam was passed, so the bar shows passedColor. Topic 12 has only a failed practice
    // scoring 30.
    write({practice(5, 4, false), exam(5, 7, true), exam(5, 9, true), practice(5, 6, true),
           practice(12, 3, false)});
    // Saved so the end of the test can show that opening the chart did not change the file.
    const std::string before = h.programDir().read(drill::recordFileName(1));
    FrmGraph &g = open();
    EXPECT_FALSE(g.lblNone.isShown());

    ASSERT_EQ(columnOf(g, 5), 36);
    const forms::Shape &bar = g.shpBar(36);
    EXPECT_EQ(bar.fillColor(), FrmGraph::passedColor);
    EXPECT_EQ(bar.height(), 90 * FrmGraph::barScale);
    EXPECT_EQ(bar.top(), FrmGraph::barBase - 90 * FrmGraph::barScale);
    EXPECT_EQ(g.lblTopic(36).caption(), "5");
    EXPECT_EQ(g.lblCount(36).caption(), "4");
    // The latest score, 60, lies on the pass line of the pass mark 60.
    ASSERT_TRUE(g.shpLatest(36).isShown());
    EXPECT_EQ(centreY(g.shpLatest(36)), FrmGraph::barBase - 60 * FrmGraph::barScale);
    EXPECT_EQ(centreY(g.shpLatest(36)), g.linPass.y1());
    EXPECT_EQ(centreX(g.shpLatest(36)), centreX(bar));
    EXPECT_EQ(g.lblPass.caption(), "60");

    // Practised but never passed in an exam: its own colour.
    ASSERT_EQ(columnOf(g, 12), 29);
    EXPECT_EQ(g.shpBar(29).fillColor(), FrmGraph::practisedColor);
    EXPECT_EQ(g.shpBar(29).height(), 30 * FrmGraph::barScale);
    EXPECT_EQ(g.lblCount(29).caption(), "1");

    // Every other column: never tried.
    EXPECT_EQ(g.shpBar(1).fillColor(), FrmGraph::neverColor);
    EXPECT_EQ(g.lblTopic(1).caption(), "40");
    EXPECT_FALSE(g.shpLatest(1).isShown());

    // Five drills in the trend, oldest first, exams round and practice square.
    const int scores[] = {40, 70, 90, 60, 30};
    const bool exams[] = {false, true, true, false, false};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const forms::Shape &point = g.shpPoint(i);
        ASSERT_TRUE(point.isShown());
        EXPECT_EQ(centreY(point), FrmGraph::trendBase - scores[i - 1] * FrmGraph::trendScale);
        EXPECT_EQ(point.shape(),
                  exams[i - 1] ? forms::ShapeType::Circle : forms::ShapeType::Square);
        EXPECT_EQ(point.fillColor(), exams[i - 1] ? FrmGraph::examColor : FrmGraph::practiceColor);
    }
    EXPECT_LT(centreX(g.shpPoint(1)), centreX(g.shpPoint(2)));
    EXPECT_FALSE(g.shpPoint(6).isShown());
    // linTrend(i) joins point i to point i + 1, so five points give four lines.
    EXPECT_TRUE(g.linTrend(4).isShown());
    EXPECT_FALSE(g.linTrend(5).isShown());
    EXPECT_EQ(g.linTrend(2).x1(), centreX(g.shpPoint(2)));
    EXPECT_EQ(g.linTrend(2).y1(), centreY(g.shpPoint(2)));
    EXPECT_EQ(g.linTrend(2).x2(), centreX(g.shpPoint(3)));
    EXPECT_EQ(g.linTrend(2).y2(), centreY(g.shpPoint(3)));

    EXPECT_EQ(h.programDir().read(drill::recordFileName(1)), before);
}

TEST_F(GraphTest, OfAHundredAndTwentyDrillsTheTrendShowsTheLastThirty)
{
    // Drill k: topic k mod 40 + 1, exam when k is odd, k mod 11 right.
    std::vector<StudyRecord> records;
    // Only the last trendLength drills, k = 91 to 120, reach the trend. For example, point 1 is k
    // = 91: topic 12, 3 right (score 30), and an exam because k is odd, so it is drawn as a
    // circle.
    for (int k = 1; k <= 120; ++k) {
        // A drill counts as passed when 6 or more are right, that is, when it scores at least 60.
        records.push_back(drill(k % 2 == 1 ? 1 : 2, k % 40 + 1, k % 11, k % 11 >= 6));
    }
    write(records);
    FrmGraph &g = open();
    for (int i = 1; i <= FrmGraph::trendLength; ++i) {
        SCOPED_TRACE(i);
        const int k = 90 + i;
        const forms::Shape &point = g.shpPoint(i);
        ASSERT_TRUE(point.isShown());
        EXPECT_EQ(g.lblPointTopic(i).caption(), std::to_string(k % 40 + 1));
        EXPECT_EQ(centreY(point), FrmGraph::trendBase - (k % 11) * 10 * FrmGraph::trendScale);
        EXPECT_EQ(point.shape(), k % 2 == 1 ? forms::ShapeType::Circle : forms::ShapeType::Square);
    }
    for (int i = 1; i < FrmGraph::trendLength; ++i) {
        EXPECT_TRUE(g.linTrend(i).isShown()) << i;
    }
    // Three drills of every topic; topic 2 was drilled as k = 1, 41, 81 with
    // 1, 8 and 4 right, and the one of 8 passed.
    for (int p = 1; p <= 40; ++p) {
        EXPECT_EQ(g.lblCount(p).caption(), "3") << p;
    }
    // The best of 30, 80 and 40 is 80; the latest, from k = 81, is 40.
    EXPECT_EQ(g.shpBar(2).height(), 80 * FrmGraph::barScale);
    EXPECT_EQ(centreY(g.shpLatest(2)), FrmGraph::barBase - 40 * FrmGraph::barScale);
    // k = 41 is an exam (odd) and passed.
    EXPECT_EQ(g.shpBar(2).fillColor(), FrmGraph::passedColor);
    // Topic 3: k = 2, 42, 82, all practice.
    EXPECT_EQ(g.shpBar(3).fillColor(), FrmGraph::practisedColor);
}

TEST_F(GraphTest, DamagedRecordsAreLeftOutAndNothingIsDrawnOutsideTheCharts)
{
    // Each of these records is damaged in one field: a topic of 0, 41, -3 or 32767, no problems,
    // 11 right of 10, extreme counts, a negative answered count, or kind 7. The appended text then
    // forms an incomplete record at the end of the file.
    StudyRecord noProblems = exam(3, 0, false);
    noProblems.ProblemCount = 0;
    StudyRecord tooManyRight = exam(3, 11, true);
    StudyRecord hugeCount = practice(3, 10, true);
    hugeCount.ProblemCount = 32767;
    hugeCount.RightCount = -32768;
    StudyRecord negativeAnswered = practice(3, 5, false);
    negativeAnswered.AnsweredCount = -1;
    StudyRecord strangeKind = drill(7, 3, 10, true);
    write({exam(0, 10, true), exam(41, 10, true), practice(-3, 10, true), exam(32767, 10, true),
           noProblems, tooManyRight, hugeCount, negativeAnswered, strangeKind,
           practice(3, 5, false)},
          "partial record");
    FrmGraph &g = open();

    // Of all that, one practice of topic 3 with 5 right.
    int drawnBars = 0;
    for (int p = 1; p <= 40; ++p) {
        if (g.shpBar(p).fillColor() != FrmGraph::neverColor) {
            ++drawnBars;
        }
    }
    EXPECT_EQ(drawnBars, 1);
    EXPECT_EQ(g.lblCount(3).caption(), "1");
    EXPECT_EQ(g.shpBar(3).height(), 50 * FrmGraph::barScale);
    EXPECT_TRUE(g.shpPoint(1).isShown());
    EXPECT_FALSE(g.shpPoint(2).isShown());

    // Bars, dots, points, lines and figures stay in their charts.
    const Box bars = boxOf(g.shpBox);
    const Box trend = boxOf(g.shpTrendBox);
    for (const auto &control : g.controls()) {
        const std::string &name = control->name();
        SCOPED_TRACE(control->displayName());
        // Every control must lie within the screen's width and the top 6900 twips.
        EXPECT_TRUE(inside(boxOf(*control), {0, 0, forms::screenWidthTwips, 6900}));
        // name() is shared by every control of an indexed array; displayName() also gives the
        // index for the trace.
        if (name == "shpBar" || name == "shpLatest") {
            EXPECT_TRUE(inside(boxOf(*control), bars));
        } else if (name == "shpPoint") {
            EXPECT_TRUE(inside(boxOf(*control), trend));
        } else if (name == "linTrend" && control->isShown()) {
            const auto &line = static_cast<const forms::Line &>(*control);
            for (int y : {line.y1(), line.y2()}) {
                EXPECT_GE(y, trend.top);
                EXPECT_LE(y, trend.bottom);
            }
        }
    }
}

TEST_F(GraphTest, ScoresOfZeroAndAHundredStayInsideTheChart)
{
    // Topic 1's best is 100, so its bar reaches barTop at the second grid line. Topic 2 has only a
    // score of 0 and stays a stub.
    write({exam(1, 10, true), practice(2, 0, false), practice(1, 0, false)});
    FrmGraph &g = open();
    EXPECT_EQ(g.shpBar(1).top(), FrmGraph::barTop);
    EXPECT_EQ(g.shpBar(1).top(), g.linGrid(2).y1());
    // A score of 0 still shows its colour on a stub.
    EXPECT_EQ(g.shpBar(2).height(), FrmGraph::barStub);
    EXPECT_EQ(g.shpBar(2).fillColor(), FrmGraph::practisedColor);
    for (int p : {1, 2}) {
        EXPECT_TRUE(inside(boxOf(g.shpLatest(p)), boxOf(g.shpBox))) << p;
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(inside(boxOf(g.shpPoint(i)), boxOf(g.shpTrendBox))) << i;
    }
}

TEST_F(GraphTest, PassLineFollowsThePassMarkWithinTheChart)
{
    const struct
    {
        int passMark;
        int drawnAt;
        bool hundredShown;
    } cases[] = {{80, 80, true}, {100, 100, false}, {500, 100, false}, {-20, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.passMark);
        // Each case uses a fresh harness with no records, so only the pass mark differs between
        // cases.
        DrillHarness local;
        local.addPlayer("taro");
        local.state.currentPlayer = 1;
        local.state.settings.passMark = static_cast<std::int16_t>(c.passMark);
        local.screens.showGraph();
        auto &g = static_cast<FrmGraph &>(local.form(graph));
        EXPECT_EQ(g.linPass.y1(), FrmGraph::barBase - c.drawnAt * FrmGraph::barScale);
        EXPECT_EQ(g.linPass.y2(), g.linPass.y1());
        EXPECT_EQ(g.linTrendPass.y1(), FrmGraph::trendBase - c.drawnAt * FrmGraph::trendScale);
        EXPECT_EQ(g.lblPass.caption(), std::to_string(c.drawnAt));
        EXPECT_EQ(g.lblScale(2).isShown(), c.hundredShown);
        EXPECT_EQ(g.lblScale(0).isShown(), c.drawnAt != 0);
    }
}

TEST_F(GraphTest, ADamagedExamOrderStillGivesEveryTopicOneColumn)
{
    // Zeros, a repeat and a topic out of range in the order.
    for (int p = 1; p <= 40; ++p) {
        // Zeros, topic 7 twice and topic 99. Valid first occurrences take the first columns (7,
        // then 2), and the rest follow in ascending order, so column 3 holds topic 1.
        h.state.topicOrder[static_cast<std::size_t>(p)].Topic = 0;
    }
    h.state.topicOrder[1].Topic = 7;
    h.state.topicOrder[2].Topic = 7;
    h.state.topicOrder[3].Topic = 99;
    h.state.topicOrder[4].Topic = 2;
    FrmGraph &g = open();
    std::vector<int> seen(41, 0);
    for (int p = 1; p <= 40; ++p) {
        ++seen[static_cast<std::size_t>(g.columnTopics()[static_cast<std::size_t>(p)])];
    }
    for (int t = 1; t <= 40; ++t) {
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], 1) << t;
    }
    EXPECT_EQ(g.lblTopic(1).caption(), "7");
    EXPECT_EQ(g.lblTopic(2).caption(), "2");
    EXPECT_EQ(g.lblTopic(3).caption(), "1");
}

TEST_F(GraphTest, TheHistoryOpensTheChartAndBackOrTheCloseBoxReturnsToIt)
{
    write({exam(1, 8, true)});
    // The round trip is run twice: once with the back button and once with the chart's close box.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "back");
        h.screens.showHistory();
        ASSERT_TRUE(h.formVisible(history));
        h.click(history, "\"グラフ\"");
        EXPECT_FALSE(h.formLoaded(history));
        ASSERT_TRUE(h.formVisible(graph));
        if (closeBox) {
            h.closeBox(graph);
        } else {
            h.click(graph, "\"もどる\"");
        }
        EXPECT_FALSE(h.formLoaded(graph));
        ASSERT_TRUE(h.formVisible(history));
        EXPECT_EQ(h.caption(history, "lblName"), "taro の せいせきひょう");
        // The history comes back with its grid filled from the records again.
        EXPECT_EQ(static_cast<forms::Grid &>(h.control(history, "msgSeiseki")).textMatrix(1, 2),
                  "1");
        h.click(history, "\"もどる\"");
        ASSERT_TRUE(h.formVisible("frmSeiseki1"));
        h.closeBox("frmSeiseki1");
    }
    // No message box was raised along the way.
    EXPECT_TRUE(h.takeMessages().empty());
}

TEST_F(GraphTest, TheChartButtonHidesNothingOnTheHistory)
{
    h.screens.showHistory();
    forms::Form &f = h.form(history);
    const Box button = boxOf(h.control(history, "cmdGraph"));
    // The button lies on screen and overlaps no other control; strict comparisons let controls
    // that only touch edges pass.
    EXPECT_TRUE(inside(button, {0, 0, forms::screenWidthTwips, forms::screenHeightTwips}));
    for (const auto &control : f.controls()) {
        if (control->name() == "cmdGraph") {
            continue;
        }
        const Box other = boxOf(*control);
        const bool overlap = button.left < other.right && other.left < button.right
            && button.top < other.bottom && other.top < button.bottom;
        EXPECT_FALSE(overlap) << control->displayName();
    }
}

} // namespace
