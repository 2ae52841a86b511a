#pragma once

#include "drill/core/app_state.h"
#include "drill/core/records.h"
#include "forms/types.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace drill {

// What the score tables and the chart of one player's records make of the
// records, shared by the screens and the printed report.

// The text of the column げんざいち for a Progress value; empty for a value
// with no place.
std::string stationPlaceName(int progress);

// The cells of the history's columns No, ﾚﾍﾞﾙ, 点数 and 時間 (the topic's
// name, モード, the date and ○× are plain): the record's number right-aligned
// in four characters; the score out of 100, empty for a damaged record
// without a problem count; minutes and seconds as "02:05".
std::string historyNumberText(int number);
std::string historyScoreText(const StudyRecord &record);
std::string historyTimeText(int seconds);
// "しけん" for an exam, "れんしゅう" otherwise.
std::string historyModeText(const StudyRecord &record);
// "○" for a passed drill, "×" otherwise.
std::string historyMarkText(const StudyRecord &record);

// A record the chart can draw: a drill of a known kind and topic whose
// counts fit its ten problems. Anything else is a damaged record and is left
// out of the chart.
bool chartableRecord(const StudyRecord &record);
// Points out of 100, as the history shows them (for a chartable record).
int recordScore(const StudyRecord &record);

// What the records say about one topic.
enum class TopicState { NeverTried, Practised, ExamPassed };
struct TopicSummary
{
    int drills = 0;
    int best = 0;
    int latest = 0;
    TopicState state = TopicState::NeverTried;
};
struct DrillPoint
{
    int topic = 0;
    int score = 0;
    bool exam = false;
};

inline constexpr std::size_t chartTrendLength = 30;

// The chart's colours: a topic's bar by its state, the latest score's dot,
// the trend's points (exams and practice), the pass mark's line.
namespace chartColors {
inline constexpr forms::Color passed = forms::Color::rgb(0, 170, 80);
inline constexpr forms::Color practised = forms::Color::rgb(255, 150, 0);
inline constexpr forms::Color never = forms::Color::rgb(190, 190, 190);
inline constexpr forms::Color latest = forms::Color::rgb(0, 0, 128);
inline constexpr forms::Color exam = forms::Color::rgb(220, 0, 120);
inline constexpr forms::Color practice = forms::Color::rgb(0, 130, 210);
inline constexpr forms::Color passMark = forms::Color::rgb(230, 0, 0);
} // namespace chartColors

// The chart of one player's records: per topic the drills taken, the best and
// the latest score and whether its exam was passed; the topics in the exam
// order (a topic the order lacks takes the first free column, so every
// topic has one); and the last drills, oldest first.
struct RecordSummary
{
    std::array<TopicSummary, topicCount + 1> topics {}; // by topic, element 0 unused
    std::array<int, topicCount + 1> columnTopics {}; // by position, element 0 unused
    std::vector<DrillPoint> lastDrills; // at most chartTrendLength
};
RecordSummary summarizeRecords(const std::vector<StudyRecord> &records,
                               const std::array<TopicOrderEntry, topicCount + 1> &order);

} // namespace drill
