#pragma once

#include "drill/core/score_texts.h"
#include "forms/control_array.h"
#include "forms/form.h"

#include <array>
#include <vector>

namespace drill {

class Screens;
struct AppState;

// frmGraph, one player's records as a picture for a parent and a child,
// opened from the player's history: above, the forty topics in the exam
// order, each with its best score as a bar, its latest score as a dot and
// the number of drills taken; below, the scores of the last thirty drills in
// the order they were taken. It only reads the record file.
class FrmGraph : public forms::Form
{
public:
    FrmGraph(forms::Application &app, Screens &screens);

    void onLoad() override;
    // The close box acts as "もどる".
    bool onCloseRequest() override;

    // What the records say about one topic, and one drill of the trend.
    using TopicState = drill::TopicState;
    using TopicSummary = drill::TopicSummary;
    using Drill = DrillPoint;

    static constexpr int trendLength = static_cast<int>(chartTrendLength);

    // The bar chart: one column per exam-order position, a score of 100
    // reaching barTop, 0 standing on barBase.
    static constexpr int columnLeft = 400;
    static constexpr int barColumnWidth = 231;
    static constexpr int barWidth = 144;
    static constexpr int barTop = 1440;
    static constexpr int barBase = 3640;
    static constexpr int barScale = (barBase - barTop) / 100;
    // A bar never shorter than this, so that a score of 0 and a topic not
    // yet tried still show their colour.
    static constexpr int barStub = 45;
    static constexpr int dotSize = 140;

    // The trend: one column per drill, oldest at the left.
    static constexpr int trendColumnWidth = 308;
    static constexpr int trendTop = 4560;
    static constexpr int trendBase = 6160;
    static constexpr int trendScale = (trendBase - trendTop) / 100;
    static constexpr int pointSize = 140;

    // The space each chart may draw in: its white box, a margin around the
    // scores from 0 to 100.
    static constexpr int boxMargin = 90;

    static constexpr forms::Color passedColor = chartColors::passed;
    static constexpr forms::Color practisedColor = chartColors::practised;
    static constexpr forms::Color neverColor = chartColors::never;
    static constexpr forms::Color latestColor = chartColors::latest;
    static constexpr forms::Color examColor = chartColors::exam;
    static constexpr forms::Color practiceColor = chartColors::practice;

    // Topics by exam-order position 1..40 (element 0 unused).
    const std::array<int, 41> &columnTopics() const { return m_columnTopics; }

    forms::Label &lblTitle;
    forms::Label &lblName;
    forms::Button &cmdBack;

    forms::Label &lblBest;
    forms::ControlArray<forms::Shape> shpKey;
    forms::ControlArray<forms::Label> lblKey;
    forms::Shape &shpBox;
    forms::ControlArray<forms::Line> linGrid;
    forms::ControlArray<forms::Label> lblScale;
    forms::ControlArray<forms::Shape> shpBar;
    forms::Line &linPass;
    forms::Label &lblPass;
    forms::ControlArray<forms::Shape> shpLatest;
    forms::Label &lblTopicRow;
    forms::ControlArray<forms::Label> lblTopic;
    forms::Label &lblCountRow;
    forms::ControlArray<forms::Label> lblCount;
    forms::Label &lblNone;

    forms::Label &lblTrend;
    forms::ControlArray<forms::Shape> shpTrendKey;
    forms::ControlArray<forms::Label> lblTrendKey;
    forms::Shape &shpTrendBox;
    forms::ControlArray<forms::Line> linTrendGrid;
    forms::ControlArray<forms::Label> lblTrendScale;
    forms::Line &linTrendPass;
    forms::Label &lblTrendPass;
    forms::ControlArray<forms::Line> linTrend;
    forms::ControlArray<forms::Shape> shpPoint;
    forms::ControlArray<forms::Label> lblPointTopic;
    forms::Label &lblOld;
    forms::Label &lblNew;

private:
    void readRecords();
    void drawBars();
    void drawTrend();
    void drawPassMark();
    void back();

    Screens &m_screens;
    AppState &m_state;
    std::array<TopicSummary, 41> m_topics {}; // by topic, element 0 unused
    std::array<int, 41> m_columnTopics {};
    std::vector<Drill> m_lastDrills; // oldest first, at most trendLength
};

} // namespace drill
