/*
 * Turns one player's study records into what the score screens and the printed report show. The
 * history helpers format single cells: the record number, score, time, mode and pass mark.
 * stationPlaceName names the map place for a Progress value. summarizeRecords runs once over the
 * records, oldest first, and gives per-topic counts, best and latest scores and exam state, the
 * last drills for the trend, and the chart's columns in exam order. Every record that
 * chartableRecord rejects is left out of the summary.
 */
#include "drill/core/score_texts.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace drill {

std::string stationPlaceName(int progress)
{
    // Odd values up to 15 name the way to a stop, and even values name the stop itself; from 16
    // on, several values share one text.
    switch (progress) {
    case 0:
        return "家(スタート)";
    case 1:
        return "青いバスていに行くとちゅう";
    case 2:
        return "青いバスてい";
    case 3:
        return "黄色のバスていに行くとちゅう";
    case 4:
        return "黄色のバスてい";
    case 5:
        return "みどりのバスていに行くとちゅう";
    case 6:
        return "みどりのバスてい";
    case 7:
        return "赤のバスていに行くとちゅう";
    case 8:
        return "赤のバスてい";
    case 9:
        return "船にのったところ";
    case 10:
        return "岩をめざしているところ";
    case 11:
        return "岩";
    case 12:
        return "小島に向かっているところ";
    case 13:
        return "小島";
    case 14:
        return "向こう岸をめざしているところ";
    case 15:
        return "向こう岸についたところ";
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return "はしをわたるために列にならんでいるところ";
    case 22:
        return "ぽこぽこ島についたところ";
    case 23:
        return "やしの木にむかっているところ";
    case 24:
        return "やしの木";
    case 25:
        return "みずうみをめざしているところ";
    case 26:
        return "みずうみ";
    case 27:
    case 28:
        return "学校をめざしているところ";
    case 29:
        return "学校";
    case 30:
        return "みさきをめざしているところ";
    case 31:
        return "みさき";
    case 32:
    case 33:
        return "かんらん車をめざしているところ";
    case 34:
    case 35:
    case 36:
    case 37:
        return "かんらん車にのっているところ";
    case 38:
    case 39:
        return "ロケット発しゃ台に行くとちゅう";
    default:
        // 40 never stands as Progress (a completed lap resets it to 0).
        return {};
    }
}

std::string historyNumberText(int number)
{
    // A longer number is written whole.
    const std::string digits = platform::decimal(number);
    // Example: 7 becomes "   7", and 12345 stays "12345".
    return digits.size() < 4 ? std::string(4 - digits.size(), ' ') + digits : digits;
}

std::string historyScoreText(const StudyRecord &record)
{
    // A damaged record without a problem count has no score to show.
    if (record.ProblemCount == 0) {
        return {};
    }
    // The score is rounded half away from zero: 2 right out of 3 gives 66.67, shown as 67.
    return platform::decimal(std::lround(record.RightCount * 100.0 / record.ProblemCount));
}

std::string historyTimeText(int seconds)
{
    // Example: 125 seconds gives "02:05".
    return platform::zeroPadded(seconds / 60, 2) + ":" + platform::zeroPadded(seconds % 60, 2);
}

std::string historyModeText(const StudyRecord &record)
{
    return record.Kind == 1 ? "しけん" : "れんしゅう";
}

std::string historyMarkText(const StudyRecord &record)
{
    return record.Passed == -1 ? "○" : "×";
}

bool chartableRecord(const StudyRecord &r)
{
    return (r.Kind == 1 || r.Kind == 2) && r.Topic >= 1 && r.Topic <= topicCount
        && r.ProblemCount >= 1 && r.ProblemCount <= problemsPerDrill && r.RightCount >= 0
        && r.RightCount <= r.ProblemCount && r.AnsweredCount >= 0
        && r.AnsweredCount <= r.ProblemCount;
}

int recordScore(const StudyRecord &r)
{
    // Needs a nonzero ProblemCount, which chartableRecord ensures.
    return static_cast<int>(std::lround(r.RightCount * 100.0 / r.ProblemCount));
}

RecordSummary summarizeRecords(const std::vector<StudyRecord> &records,
                               const std::array<TopicOrderEntry, topicCount + 1> &order)
{
    RecordSummary summary;
    for (const StudyRecord &record : records) {
        if (!chartableRecord(record)) {
            continue;
        }
        const int score = recordScore(record);
        TopicSummary &topic = summary.topics[static_cast<std::size_t>(record.Topic)];
        // A topic's first drill sets best outright, so a zero start cannot stand in for a real
        // score.
        topic.best = topic.drills == 0 ? score : std::max(topic.best, score);
        topic.latest = score;
        ++topic.drills;
        const bool exam = record.Kind == 1;
        // Once an exam is passed the state stays ExamPassed. A later practice only lifts
        // NeverTried, so it never lowers a passed topic.
        if (exam && record.Passed == -1) {
            topic.state = TopicState::ExamPassed;
        } else if (topic.state == TopicState::NeverTried) {
            topic.state = TopicState::Practised;
        }
        // Keeps a sliding window: when chartTrendLength drills are already held, the oldest is
        // dropped before the newest is added.
        if (summary.lastDrills.size() == chartTrendLength) {
            summary.lastDrills.erase(summary.lastDrills.begin());
        }
        summary.lastDrills.push_back({record.Topic, score, exam});
    }

    std::array<bool, topicCount + 1> placed {};
    int p = 0;
    for (int i = 1; i <= topicCount; ++i) {
        const int t = order[static_cast<std::size_t>(i)].Topic;
        // Skips duplicates and topics out of range in the order, so no topic gets two columns.
        if (t >= 1 && t <= topicCount && !placed[static_cast<std::size_t>(t)]) {
            placed[static_cast<std::size_t>(t)] = true;
            summary.columnTopics[static_cast<std::size_t>(++p)] = t;
        }
    }
    // Topics the order lacks take the remaining columns in topic number order. Since each topic is
    // placed exactly once, p ends at topicCount.
    for (int t = 1; t <= topicCount; ++t) {
        if (!placed[static_cast<std::size_t>(t)]) {
            summary.columnTopics[static_cast<std::size_t>(++p)] = t;
        }
    }
    return summary;
}

} // namespace drill
