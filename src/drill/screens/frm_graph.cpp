/*
 * Draws one player's records as two charts. Above, each exam-order position has a bar for the
 * topic's best score, a dot for its latest score and a drill count. Below, a trend shows the last
 * drills' scores. The constructor places every control once at fixed coordinates, with bars at
 * stub height and dots and points hidden. onLoad reads the record file through summarizeRecords
 * into m_topics, m_columnTopics and m_lastDrills, then redraws the bars, the trend and both pass
 * marks from them. Going back by the button, Esc or closing opens the history screen and unloads
 * this form.
 */
#include "drill/screens/frm_graph.h"

#include "datafiles/whole_records.h"
#include "drill/core/app_state.h"
#include "drill/core/data_files.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/text_utils.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace drill {

namespace {

using forms::colors::white;
using forms::colors::yellow;

constexpr int topicColumns = topicCount;
// The static_assert keeps both charts the same width: 40 columns of 231 and 30 of 308 are both
// 9240. Their boxes, grids and pass lines then line up.
constexpr int chartWidth = FrmGraph::barColumnWidth * topicColumns;
constexpr int chartRight = FrmGraph::columnLeft + chartWidth;
static_assert(FrmGraph::trendColumnWidth * FrmGraph::trendLength == chartWidth,
              "both charts share their width");

constexpr forms::Color boxBorder = forms::Color::rgb(96, 96, 96);
constexpr forms::Color gridColor = forms::Color::rgb(215, 215, 215);
constexpr forms::Color passColor = chartColors::passMark;

// Where the small figures under the bars and the trend go.
constexpr int topicRowTop = FrmGraph::barBase + FrmGraph::boxMargin + 30;
// The count row sits one figure height below the topic row, and the trend caption sits 50 further
// below the count row.
constexpr int countRowTop = topicRowTop + 180;
constexpr int trendCaptionTop = countRowTop + 180 + 50;
constexpr int pointRowTop = FrmGraph::trendBase + FrmGraph::boxMargin + 30;
constexpr int figureHeight = 180;
// The small figures are as small as lettering is drawn (a count of three
// figures just fits a bar's column), the keys and captions larger.
constexpr double figureSize = 8;
constexpr double keySize = 8;
constexpr double captionSize = 10.5;

// Builds a control array indexed first to last inclusive. Bars, dots and figures are indexed 1 to
// topicColumns by exam-order position; grids, scales and keys are indexed from 0.
template<class T>
forms::ControlArray<T> controlArray(forms::Form &form, const char *name, int first, int last)
{
    forms::ControlArray<T> controls(form, name);
    for (int i = first; i <= last; ++i) {
        controls.add(i);
    }
    return controls;
}

// Empty for a topic never drilled; above 99 the text is capped, so 150 drills read "99+" and 7
// read "7".
std::string countText(int drills)
{
    if (drills == 0) {
        return {};
    }
    // Three figures fit under a bar.
    return drills > 99 ? "99+" : platform::decimal(drills);
}

// Any state other than ExamPassed or Practised gets the colour for a topic not yet tried.
forms::Color stateColor(FrmGraph::TopicState state)
{
    switch (state) {
    case FrmGraph::TopicState::ExamPassed:
        return FrmGraph::passedColor;
    case FrmGraph::TopicState::Practised:
        return FrmGraph::practisedColor;
    default:
        return FrmGraph::neverColor;
    }
}

// Makes a shape solid in one colour; with the defaults it has a zero-width white border.
void fillShape(forms::Shape &s, forms::ShapeType type, forms::Color fill, int border = 0,
               forms::Color borderColor = white)
{
    s.setShape(type);
    s.setFilled(true);
    s.setFillColor(fill);
    s.setBorderWidth(border);
    s.setBorderColor(borderColor);
}

void placeFigure(forms::Label &l, int left, int top, int width, std::string_view caption,
                 forms::Color color = white)
{
    placeLabel(l, left, top, width, figureHeight, caption, figureSize, color, false);
    l.setAlignment(forms::Alignment::Center);
}

// A horizontal line across the whole chart width at height y.
void placeLine(forms::Line &l, int y, forms::Color color, int width = 1)
{
    l.setPoints(FrmGraph::columnLeft, y, chartRight, y);
    l.setBorderColor(color);
    l.setBorderWidth(width);
}

// A chart's white box with its lines at 0, 50 and 100 and the figures
// beside them.
void placeBox(forms::Shape &box, forms::ControlArray<forms::Line> &grid,
              forms::ControlArray<forms::Label> &scale, int top, int base)
{
    const int margin = FrmGraph::boxMargin;
    // The box reaches boxMargin (90) beyond 100 and 0. A dot or point of 140 centred on either
    // line therefore stays inside it.
    box.move(FrmGraph::columnLeft, top - margin, chartWidth, base - top + 2 * margin);
    fillShape(box, forms::ShapeType::Rectangle, white, 1, boxBorder);
    for (int i = 0; i <= 2; ++i) {
        // Grid heights for 0, 50 and 100: on the bars, i = 1 gives 3640 - 2200 / 2 = 2540. The
        // base line takes the box's border colour and the others the lighter grid colour.
        const int y = base - (base - top) * i / 2;
        placeLine(grid(i), y, i == 0 ? boxBorder : gridColor);
        // Each scale figure is centred on its line, right-aligned in the strip left of columnLeft.
        placeLabel(scale(i), 60, y - figureHeight / 2, FrmGraph::columnLeft - 120, figureHeight,
                   platform::decimal(50 * i), figureSize, white, false);
        scale(i).setAlignment(forms::Alignment::Right);
    }
}

// The pass mark's figure, white on the red of its line.
void stylePassFigure(forms::Label &figure)
{
    // Placed at top 0 for now; placePassMark moves it onto its line each time the charts are
    // drawn.
    placeLabel(figure, 60, 0, FrmGraph::columnLeft - 120, figureHeight, "", figureSize, white,
               true);
    figure.setAlignment(forms::Alignment::Center);
    figure.setBackStyle(forms::BackStyle::Opaque);
    figure.setBackColor(passColor);
}

// The pass mark across a chart, its figure beside it; the figure of 0, 50 or
// 100 that it would cover steps aside.
void placePassMark(forms::Line &line, forms::Label &figure,
                   forms::ControlArray<forms::Label> &scale, int passMark, int top, int base)
{
    // A pass mark of 80 on the bars gives 3640 - 2200 × 80 / 100 = 1880.
    const int y = base - (base - top) * passMark / 100;
    placeLine(line, y, passColor, 2);
    figure.setTop(y - figureHeight / 2);
    figure.setCaption(platform::decimal(passMark));
    for (int i = 0; i <= 2; ++i) {
        // A scale figure within 8 points of the pass mark is hidden, about one figure height on
        // the bars. A mark of 45 hides 50 (5 away) and keeps 0 and 100.
        scale(i).setVisible(std::abs(passMark - 50 * i) >= 8);
    }
}

// A row of keys: a sample of each colour or mark followed by its name.
void placeKeys(forms::ControlArray<forms::Shape> &samples, forms::ControlArray<forms::Label> &names,
               int left, int top, std::initializer_list<const char *> captions)
{
    int x = left;
    int i = 0;
    for (const char *caption : captions) {
        // The 150-square sample sits 45 down, centred on its 240-high name.
        samples(i).move(x, top + 45, 150, 150);
        // Each name gets 170 per character, and the next key starts 150 after it. A five-character
        // name is 850 wide and moves x on by 210 + 850 + 150 = 1210.
        const int width = static_cast<int>(forms::characterCount(caption)) * 170;
        placeLabel(names(i), x + 210, top, width, 240, caption, keySize, white, false);
        x += 210 + width + 150;
        ++i;
    }
}

} // namespace

// linTrend has trendLength - 1 elements, one segment between each neighbouring pair of points.
FrmGraph::FrmGraph(forms::Application &app, Screens &screens)
    : Form(app, "frmGraph")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblName(add<forms::Label>("lblName"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , lblBest(add<forms::Label>("lblBest"))
    , shpKey(controlArray<forms::Shape>(*this, "shpKey", 0, 4))
    , lblKey(controlArray<forms::Label>(*this, "lblKey", 0, 4))
    , shpBox(add<forms::Shape>("shpBox"))
    , linGrid(controlArray<forms::Line>(*this, "linGrid", 0, 2))
    , lblScale(controlArray<forms::Label>(*this, "lblScale", 0, 2))
    , shpBar(controlArray<forms::Shape>(*this, "shpBar", 1, topicColumns))
    , linPass(add<forms::Line>("linPass"))
    , lblPass(add<forms::Label>("lblPass"))
    , shpLatest(controlArray<forms::Shape>(*this, "shpLatest", 1, topicColumns))
    , lblTopicRow(add<forms::Label>("lblTopicRow"))
    , lblTopic(controlArray<forms::Label>(*this, "lblTopic", 1, topicColumns))
    , lblCountRow(add<forms::Label>("lblCountRow"))
    , lblCount(controlArray<forms::Label>(*this, "lblCount", 1, topicColumns))
    , lblNone(add<forms::Label>("lblNone"))
    , lblTrend(add<forms::Label>("lblTrend"))
    , shpTrendKey(controlArray<forms::Shape>(*this, "shpTrendKey", 0, 1))
    , lblTrendKey(controlArray<forms::Label>(*this, "lblTrendKey", 0, 1))
    , shpTrendBox(add<forms::Shape>("shpTrendBox"))
    , linTrendGrid(controlArray<forms::Line>(*this, "linTrendGrid", 0, 2))
    , lblTrendScale(controlArray<forms::Label>(*this, "lblTrendScale", 0, 2))
    , linTrendPass(add<forms::Line>("linTrendPass"))
    , lblTrendPass(add<forms::Label>("lblTrendPass"))
    , linTrend(controlArray<forms::Line>(*this, "linTrend", 1, trendLength - 1))
    , shpPoint(controlArray<forms::Shape>(*this, "shpPoint", 1, trendLength))
    , lblPointTopic(controlArray<forms::Label>(*this, "lblPointTopic", 1, trendLength))
    , lblOld(add<forms::Label>("lblOld"))
    , lblNew(add<forms::Label>("lblNew"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);

    placeTitle(lblTitle);
    placeLabel(lblName, 480, 600, 5895, 375, "", 13.5);
    placeButton(cmdBack, 7920, 45, 1335, 375, "もどる", 11.25);
    cmdBack.onClick = [this] { back(); };
    // Esc goes back as well.
    cmdBack.setCancel(true);

    // The bars.
    placeLabel(lblBest, 240, 1050, 3000, 270, "いちばん よかった点", captionSize);
    placeKeys(shpKey, lblKey, 3360, 1050,
              {"しけんごうかく", "れんしゅう中", "まだ", "さいごの点", "ごうかく点"});
    fillShape(shpKey(0), forms::ShapeType::Rectangle, passedColor);
    fillShape(shpKey(1), forms::ShapeType::Rectangle, practisedColor);
    fillShape(shpKey(2), forms::ShapeType::Rectangle, neverColor);
    fillShape(shpKey(3), forms::ShapeType::Circle, latestColor, 1);
    // The pass line's key: a short red stroke.
    fillShape(shpKey(4), forms::ShapeType::Rectangle, passColor);
    // The pass key becomes a 60-high stroke moved a further 45 down, so its middle meets the
    // middle of the 240-high name row.
    shpKey(4).move(shpKey(4).left(), shpKey(4).top() + 45, 150, 60);

    placeBox(shpBox, linGrid, lblScale, barTop, barBase);
    stylePassFigure(lblPass);
    for (int p = 1; p <= topicColumns; ++p) {
        const int left = columnLeft + barColumnWidth * (p - 1);
        fillShape(shpBar(p), forms::ShapeType::Rectangle, neverColor);
        // Each bar is centred in its column, (231 - 144) / 2 = 43 in, and starts at stub height on
        // the base line.
        shpBar(p).move(left + (barColumnWidth - barWidth) / 2, barBase - barStub, barWidth,
                       barStub);
        fillShape(shpLatest(p), forms::ShapeType::Circle, latestColor, 1);
        // Each dot is centred in its column and on the base line until drawBars moves it.
        shpLatest(p).move(left + (barColumnWidth - dotSize) / 2, barBase - dotSize / 2, dotSize,
                          dotSize);
        shpLatest(p).setVisible(false);
        placeFigure(lblTopic(p), left, topicRowTop, barColumnWidth, "");
        placeFigure(lblCount(p), left, countRowTop, barColumnWidth, "", yellow);
    }
    placeLabel(lblTopicRow, 0, topicRowTop, columnLeft - 60, figureHeight, "ﾚﾍﾞﾙ", figureSize,
               white, false);
    lblTopicRow.setAlignment(forms::Alignment::Right);
    placeLabel(lblCountRow, 0, countRowTop, columnLeft - 60, figureHeight, "回数", figureSize,
               yellow, false);
    lblCountRow.setAlignment(forms::Alignment::Right);
    // Shown by drawBars only when no topic has a single drill.
    placeLabel(lblNone, columnLeft, barTop + 240, chartWidth, 375,
               "まだ きろくが ないよ。しけんや れんしゅうを してみよう！", 12, latestColor);
    lblNone.setAlignment(forms::Alignment::Center);
    lblNone.setVisible(false);

    // The trend.
    placeLabel(lblTrend, 240, trendCaptionTop, 3000, 270, "さいきんの 30回の点", captionSize);
    placeKeys(shpTrendKey, lblTrendKey, 3360, trendCaptionTop, {"しけん", "れんしゅう"});
    fillShape(shpTrendKey(0), forms::ShapeType::Circle, examColor, 1);
    fillShape(shpTrendKey(1), forms::ShapeType::Rectangle, practiceColor, 1);
    placeBox(shpTrendBox, linTrendGrid, lblTrendScale, trendTop, trendBase);
    stylePassFigure(lblTrendPass);
    for (int i = 1; i <= trendLength; ++i) {
        if (i < trendLength) {
            linTrend(i).setBorderColor(latestColor);
            linTrend(i).setBorderWidth(2);
            linTrend(i).setVisible(false);
        }
        // A point's centre x: point 1 is at 400 + 154 = 554, and each next one 308 further.
        const int centre = columnLeft + trendColumnWidth * (i - 1) + trendColumnWidth / 2;
        shpPoint(i).move(centre - pointSize / 2, trendBase - pointSize / 2, pointSize, pointSize);
        shpPoint(i).setVisible(false);
        placeFigure(lblPointTopic(i), columnLeft + trendColumnWidth * (i - 1), pointRowTop,
                    trendColumnWidth, "");
    }
    placeLabel(lblOld, columnLeft, pointRowTop + figureHeight + 30, 2400, 240, "← むかし", keySize,
               white, false);
    // The right-hand caption ends at the chart's right edge, mirroring the left one.
    placeLabel(lblNew, chartRight - 2400, pointRowTop + figureHeight + 30, 2400, 240, "さいきん →",
               keySize, white, false);
    lblNew.setAlignment(forms::Alignment::Right);
}

void FrmGraph::onLoad()
{
    // The records are read before any drawing, because all three draw methods use the members that
    // readRecords fills.
    layoutScreen();
    lblName.setCaption(trimmedName(m_state.currentPlayerName) + " の グラフ");
    readRecords();
    drawBars();
    drawTrend();
    drawPassMark();
}

bool FrmGraph::onCloseRequest()
{
    back();
    // back already unloads the form, so the request itself is refused.
    return false;
}

void FrmGraph::readRecords()
{
    // Read only: a player without a record file has an empty chart, and
    // nothing is created or written.
    std::vector<StudyRecord> records;
    // Records that fail to decode are skipped, so a partly damaged file still charts what it can.
    const datafiles::WholeRecords file = datafiles::readWholeRecords(
        dataPath(m_state, recordFileName(m_state.currentPlayer)), StudyRecord::length);
    for (const std::string &bytes : file.records) {
        if (const auto record = StudyRecord::decode(bytes)) {
            records.push_back(*record);
        }
    }
    // The exam order in m_state.topicOrder decides which topic stands in each column.
    RecordSummary summary = summarizeRecords(records, m_state.topicOrder);
    m_topics = summary.topics;
    m_columnTopics = summary.columnTopics;
    m_lastDrills = std::move(summary.lastDrills);
}

void FrmGraph::drawBars()
{
    bool anyDrill = false;
    for (int p = 1; p <= topicColumns; ++p) {
        // Column p shows topic t, and its figure below the bar is t, not p.
        const int t = m_columnTopics[static_cast<std::size_t>(p)];
        const TopicSummary &topic = m_topics[static_cast<std::size_t>(t)];
        forms::Shape &bar = shpBar(p);
        // The height is best × barScale (22), but never below barStub (45). A best of 80 gives
        // 1760, and a best of 0 or 1 gives 45.
        const int height = std::max(barStub, topic.best * barScale);
        bar.setTop(barBase - height);
        bar.setHeight(height);
        bar.setFillColor(stateColor(topic.state));
        forms::Shape &dot = shpLatest(p);
        // The dot is centred on the latest score's height: a latest of 50 puts its top at 3640 -
        // 1100 - 70 = 2470.
        dot.setTop(barBase - topic.latest * barScale - dotSize / 2);
        dot.setVisible(topic.drills > 0);
        lblTopic(p).setCaption(platform::decimal(t));
        lblCount(p).setCaption(countText(topic.drills));
        anyDrill = anyDrill || topic.drills > 0;
    }
    lblNone.setVisible(!anyDrill);
}

void FrmGraph::drawTrend()
{
    // Positions beyond the n drills read are hidden and their topic figure cleared.
    const int n = static_cast<int>(m_lastDrills.size());
    auto centreX
        = [](int i) { return columnLeft + trendColumnWidth * (i - 1) + trendColumnWidth / 2; };
    // trendScale is 1600 / 100 = 16, so a score of 100 reaches trendTop at 4560 and a score of 50
    // sits at 5360.
    auto centreY = [](int score) { return trendBase - score * trendScale; };
    for (int i = 1; i <= trendLength; ++i) {
        forms::Shape &point = shpPoint(i);
        forms::Label &topic = lblPointTopic(i);
        if (i > n) {
            point.setVisible(false);
            topic.setCaption("");
            if (i < trendLength) {
                linTrend(i).setVisible(false);
            }
            continue;
        }
        const Drill &drill = m_lastDrills[static_cast<std::size_t>(i - 1)];
        // Exams are round and practice square, each in its own colour.
        fillShape(point, drill.exam ? forms::ShapeType::Circle : forms::ShapeType::Square,
                  drill.exam ? examColor : practiceColor, 1);
        point.move(centreX(i) - pointSize / 2, centreY(drill.score) - pointSize / 2, pointSize,
                   pointSize);
        point.setVisible(true);
        topic.setCaption(platform::decimal(drill.topic));
        // Segment i joins point i to point i + 1. The last drawn point has no segment, and the
        // final point has no segment element at all.
        if (i < n) {
            const Drill &next = m_lastDrills[static_cast<std::size_t>(i)];
            linTrend(i).setPoints(centreX(i), centreY(drill.score), centreX(i + 1),
                                  centreY(next.score));
            linTrend(i).setVisible(true);
        } else if (i < trendLength) {
            linTrend(i).setVisible(false);
        }
    }
}

void FrmGraph::drawPassMark()
{
    // A hand-edited pass mark beyond 0 to 100 is drawn at the chart's edge.
    const int passMark = std::clamp<int>(m_state.settings.passMark, 0, 100);
    placePassMark(linPass, lblPass, lblScale, passMark, barTop, barBase);
    placePassMark(linTrendPass, lblTrendPass, lblTrendScale, passMark, trendTop, trendBase);
}

void FrmGraph::back()
{
    // Back always leads to the history screen this chart was opened from.
    m_screens.showHistory();
    unload();
}

} // namespace drill
