#pragma once

#include "drill/core/app_state.h"
#include "drill/core/records.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
struct LocalDateTime;
}

namespace drill {

// おすすめ: what a child should practise today, chosen from the child's own
// study records. A topic whose latest drill was failed comes back at once;
// a passed topic comes back after a growing interval (a box from 1 to 5,
// up one for every passed drill, back to 1 for a failed one, and due when
// the days since its latest drill reach its box's interval); when neither
// fills the places, the topic of the child's next exam. Nothing here reads a
// file or draws: the same records and day always give the same answer.

// A calendar day as a count of days (1970-01-01 is 0), so that days can be
// subtracted.
using DayNumber = int;

DayNumber dayNumber(int year, int month, int day);
DayNumber dayOf(const forms::LocalDateTime &time);
// The calendar date of a day count, as forms::LocalDateTime holds one (at
// midnight).
forms::LocalDateTime calendarDate(DayNumber day);
// "2026年12月13日", or without the year "12月13日".
std::string dayText(DayNumber day, bool withYear = true);
// The day of a stamp "yyyymmdd hhmmss "; nothing when its first eight
// characters are not a date of the calendar.
std::optional<DayNumber> stampDay(std::string_view stamp);

enum class RecommendReason {
    Again, // もう一度: the latest drill of the topic was failed
    Review, // そろそろ ふくしゅう: passed, and its interval has run out
    NextExam, // つぎの しけん: the topic of the child's next exam
};

inline constexpr int recommendationPlaces = 3;
inline constexpr int topBox = 5;
// The days a topic rests in each box before it is due again (box 1 to 5).
inline constexpr std::array<int, topBox + 1> boxIntervals {0, 1, 3, 7, 14, 30};

struct Recommendation
{
    int topic = 0;
    RecommendReason reason = RecommendReason::NextExam;
    // Again and Review: the topic's latest drill that takes part, its number
    // in the record file (from 1), its day, how many drills ago it was (the
    // child's latest drill is 1 ago) and how many days ago; the topic's box.
    // All 0 for NextExam.
    int recordNumber = 0;
    DayNumber day = 0;
    int drillsAgo = 0;
    int daysSince = 0;
    int box = 0;
    bool operator==(const Recommendation &) const = default;
};

// The records of one player taken in one at a time, oldest first as the
// record file holds them, for the recommendations of the day today: what
// recommend() does, for a reader that keeps no records.
class RecommendTracker
{
public:
    explicit RecommendTracker(DayNumber today);
    // One record, by its fields or as the 30 bytes of the record file.
    void add(int kind, int topic, std::string_view stamp, int passed);
    void add(const StudyRecord &record)
    {
        add(record.Kind, record.Topic, record.Stamp, record.Passed);
    }
    void add(std::string_view recordBytes);
    std::vector<Recommendation>
    result(const std::array<TopicOrderEntry, topicCount + 1> &order) const;

private:
    // What the records say of one topic, as the boxes need it.
    struct TopicTrack
    {
        bool met = false;
        bool lastPassed = false;
        int box = 0;
        int lastOrdinal = 0; // among the records that take part, from 1
        int lastRecordNumber = 0; // in the file, from 1
        DayNumber lastDay = 0;
    };
    DayNumber m_today;
    std::array<TopicTrack, topicCount + 1> m_topics {};
    int m_progress = 0;
    int m_taking = 0; // records that take part
    int m_number = 0; // records seen
};

// Up to three topics for the records of one player (oldest first, as the
// record file holds them), today, and the exam order: the failed topics,
// the latest failure first; then the due topics, the most overdue first
// (days past due over the interval; ties to the topic drilled longer ago,
// then to the earlier place in the exam order, then to the lower topic);
// then the next exam's topic, unless it is already listed. A record whose
// stamp holds no date, or a day after today, takes no part, nor does one of
// no known kind or topic. The next exam follows from the passed exams as a
// start counts them (every record of the file).
std::vector<Recommendation> recommend(const std::vector<StudyRecord> &records, DayNumber today,
                                      const std::array<TopicOrderEntry, topicCount + 1> &order);

// The topic of the next exam: the one after the last passed exam of the
// current lap in the order (position 1 after a completed lap, after an
// unknown topic, and after position 40); 0 when that place of the order is
// empty.
int nextExamTopic(int progress, const std::array<TopicOrderEntry, topicCount + 1> &order);

// The recommendations of the player in slot for the day today, from the
// player's record file (read only: nothing is created for a player without
// one). Nothing when the file is there but cannot be read.
std::optional<std::vector<Recommendation>> playerRecommendations(const AppState &state, int slot,
                                                                 DayNumber today);

// The words for a child: the mark beside a topic in the chooser ("もう一度",
// "ふくしゅう", "つぎのしけん").
std::string recommendMark(RecommendReason reason);
// The reason's heading ("もう一度", "そろそろ ふくしゅう", "つぎの しけん").
std::string recommendHeading(RecommendReason reason);
// The reason for an adult, with what it came from: "3回まえに まちがえた",
// "14日 ふくしゅうしていない", "つぎの しけんの まえに".
std::string recommendDetail(const Recommendation &recommendation);
// One line of the list for an adult on a screen: "① 時こく：3回まえに
// まちがえた（12月13日）", with the topic's name as the screens show it
// (its filling spaces left out); place counts from 0.
std::string recommendLine(int place, const Recommendation &recommendation,
                          std::string_view topicName);

} // namespace drill
