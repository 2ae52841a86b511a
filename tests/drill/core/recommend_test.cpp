/*
 * Checks drill::recommend against a fixed day. Short drill descriptions become StudyRecord values
 * stamped relative to that day, a topic order is built with chosen topics first, and the returned
 * topic, reason and detail text are compared with each case's expectations. Every case is also fed
 * as encoded record bytes through RecommendTracker, which must give the same list. Further tests
 * check the record number, day, drill count, box and days kept on a recommendation, stamp parsing
 * and day arithmetic across leap years, and how nextExamTopic walks the order.
 */
#include "drill/core/recommend.h"

#include "forms/clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using drill::DayNumber;
using drill::Recommendation;
using drill::RecommendReason;
using drill::StudyRecord;

// Short names so the expected tables below stay readable.
constexpr RecommendReason again = RecommendReason::Again;
constexpr RecommendReason review = RecommendReason::Review;
constexpr RecommendReason exam = RecommendReason::NextExam;

// Every offset in the cases counts from this fixed day, so results never depend on the real clock.
const DayNumber today = drill::dayNumber(2026, 12, 14);

// "yyyymmdd 101500 " of the day offset days from today.
std::string stampOf(int offset)
{
    // The first 8 characters of the calendar stamp are the date; a fixed 10:15:00 time and a
    // trailing space complete the 16-character stamp layout that StudyRecord stores.
    return drill::calendarDate(today + offset).stamp().substr(0, 8) + " 101500 ";
}

// One drill of a history: 'E' exam or 'P' practice, the topic, the day as an
// offset from today, passed or not; or a stamp written out.
struct Drill
{
    char kind;
    int topic;
    int offset;
    bool passed;
    // When set, this stamp is used as written and the offset is ignored, which lets a case supply
    // unreadable or far-off stamps.
    const char *stamp = nullptr;
};

StudyRecord record(const Drill &d)
{
    StudyRecord r;
    // 'E' maps to kind 1 and 'P' to kind 2; any other letter gives kind 3, which the "no known
    // kind" case uses with 'X'.
    r.Kind = d.kind == 'E' ? 1 : d.kind == 'P' ? 2 : 3;
    r.Topic = static_cast<std::int16_t>(d.topic);
    r.Stamp = d.stamp ? d.stamp : stampOf(d.offset);
    r.ProblemCount = 10;
    r.AnsweredCount = 10;
    // A pass is 8 of 10 right and a failure 3 of 10, with Passed set to -1 or 0 to match.
    r.RightCount = d.passed ? 8 : 3;
    r.ElapsedSeconds = 300;
    r.Passed = d.passed ? -1 : 0;
    return r;
}

// Position 0 is left default and positions 1 to topicCount hold topics; with first = {7, 3} the
// order reads 7, 3, 1, 2, 4, 5 and so on.
std::array<drill::TopicOrderEntry, drill::topicCount + 1> orderOf(std::vector<int> first = {})
{
    // The given topics first, then the rest in rising order.
    std::array<drill::TopicOrderEntry, drill::topicCount + 1> order {};
    std::vector<int> topics = first;
    for (int t = 1; t <= drill::topicCount; ++t) {
        if (std::find(first.begin(), first.end(), t) == first.end()) {
            topics.push_back(t);
        }
    }
    for (int k = 1; k <= drill::topicCount; ++k) {
        // topics is 0-based while the order is 1-based, hence k - 1.
        order[static_cast<std::size_t>(k)].Topic = static_cast<std::int16_t>(topics[k - 1]);
    }
    return order;
}

struct Expected
{
    int topic;
    RecommendReason reason;
    const char *detail;
};

struct Case
{
    const char *name;
    std::vector<Drill> history;
    std::vector<Expected> expected;
    // Left empty, the order is plain rising topic numbers.
    std::vector<int> orderFirst = {};
};

// One passed exam per topic, all today and in rising topic order, which finishes a whole lap.
std::vector<Drill> lapOfExams()
{
    std::vector<Drill> lap;
    for (int t = 1; t <= drill::topicCount; ++t) {
        lap.push_back({'E', t, 0, true});
    }
    return lap;
}

// Takes the history by value, so the lap passed in is extended without touching any other copy.
std::vector<Drill> with(std::vector<Drill> history, std::initializer_list<Drill> more)
{
    history.insert(history.end(), more);
    return history;
}

// The case names spell out the rules these expectations pin down. Failures come first, newest
// first, counted in drills from the end. Next come reviews that are due, ranked by days overdue
// over the box interval. The cases imply intervals of 1, 3, 7, 14 and 30 days for boxes 1 to 5.
// For example, three passes 30 days ago put a topic in box 3, 23 days past its 7-day interval. The
// next exam comes last, and the list never exceeds three.
const std::vector<Case> cases = {
    {"nothing met yet: only the next exam", {}, {{1, exam, "つぎの しけんの まえに"}}},
    {"nothing met yet, another order: the topic at its first position",
     {},
     {{7, exam, "つぎの しけんの まえに"}},
     {7, 3}},
    {"failed first, the latest failure first, then what is due",
     {{'P', 5, -3, true}, {'P', 7, -2, false}, {'E', 9, -1, false}},
     {{9, again, "1回まえに まちがえた"},
      {7, again, "2回まえに まちがえた"},
      {5, review, "3日 ふくしゅうしていない"}}},
    {"a failure counted in drills back, whatever came after it",
     {{'P', 7, -5, false}, {'P', 2, -1, true}, {'P', 2, 0, true}, {'P', 3, 0, true}},
     {{7, again, "4回まえに まちがえた"}, {1, exam, "つぎの しけんの まえに"}}},
    {"at most three: the three latest failures",
     {{'P', 4, -4, false}, {'P', 5, -3, false}, {'P', 6, -2, false}, {'P', 7, -1, false}},
     {{7, again, "1回まえに まちがえた"},
      {6, again, "2回まえに まちがえた"},
      {5, again, "3回まえに まちがえた"}}},
    {"passed the day after a failure: no longer failed, box 2, not due for 3 days",
     {{'P', 5, -2, false}, {'P', 5, -1, true}},
     {{1, exam, "つぎの しけんの まえに"}}},
    {"passed after a failure, 3 days ago: due",
     {{'P', 5, -4, false}, {'P', 5, -3, true}},
     {{5, review, "3日 ふくしゅうしていない"}, {1, exam, "つぎの しけんの まえに"}}},
    {"four passes: box 4, due after 14 days (19 days)",
     {{'P', 5, -30, true}, {'P', 5, -29, true}, {'P', 5, -26, true}, {'P', 5, -19, true}},
     {{5, review, "19日 ふくしゅうしていない"}, {1, exam, "つぎの しけんの まえに"}}},
    {"five passes: box 5, not due before 30 days",
     {{'P', 5, -30, true},
      {'P', 5, -29, true},
      {'P', 5, -26, true},
      {'P', 5, -19, true},
      {'P', 5, -5, true}},
     {{1, exam, "つぎの しけんの まえに"}}},
    {"six passes stay in box 5: due on day 30",
     {{'P', 5, -80, true},
      {'P', 5, -79, true},
      {'P', 5, -76, true},
      {'P', 5, -69, true},
      {'P', 5, -55, true},
      {'P', 5, -30, true}},
     {{5, review, "30日 ふくしゅうしていない"}, {1, exam, "つぎの しけんの まえに"}}},
    {"a failure sends box 4 back to 1: passed once more it is box 2, due after 3 days",
     {{'P', 5, -30, true},
      {'P', 5, -29, true},
      {'P', 5, -26, true},
      {'P', 5, -19, true},
      {'P', 5, -10, false},
      {'P', 5, -3, true}},
     {{5, review, "3日 ふくしゅうしていない"}, {1, exam, "つぎの しけんの まえに"}}},
    {"box 2 on the day before it is due: not yet",
     {{'P', 5, -4, true}, {'P', 5, -2, true}},
     {{1, exam, "つぎの しけんの まえに"}}},
    {"box 1 drilled today: not yet", {{'P', 5, 0, true}}, {{1, exam, "つぎの しけんの まえに"}}},
    {"the most overdue first: 23/7, then 7/3, then 2/1",
     {{'P', 11, -3, true},
      {'P', 12, -30, true},
      {'P', 12, -30, true},
      {'P', 12, -30, true},
      {'P', 13, -12, true},
      {'P', 13, -10, true}},
     {{12, review, "30日 ふくしゅうしていない"},
      {13, review, "10日 ふくしゅうしていない"},
      {11, review, "3日 ふくしゅうしていない"}}},
    {"equally overdue: the one drilled longer ago first (1/1 and 3/3)",
     {{'P', 11, -2, true}, {'P', 12, -9, true}, {'P', 12, -6, true}},
     {{12, review, "6日 ふくしゅうしていない"},
      {11, review, "2日 ふくしゅうしていない"},
      {1, exam, "つぎの しけんの まえに"}}},
    {"equal in everything: the earlier place in the exam order first",
     {{'P', 6, -2, true}, {'P', 8, -2, true}, {'P', 3, -2, true}},
     {{8, review, "2日 ふくしゅうしていない"},
      {3, review, "2日 ふくしゅうしていない"},
      {6, review, "2日 ふくしゅうしていない"}},
     {8, 3}},
    {"every topic met passed and nothing due: only the next exam",
     {{'E', 1, 0, true}, {'E', 2, 0, true}, {'P', 9, 0, true}},
     {{3, exam, "つぎの しけんの まえに"}}},
    {"the next exam already failed is listed once, as a failure",
     {{'E', 1, -1, false}},
     {{1, again, "1回まえに まちがえた"}}},
    {"a record from the future takes no part",
     {{'P', 5, -1, true}, {'P', 5, 3, false}, {'P', 6, 1, false}},
     {{5, review, "1日 ふくしゅうしていない"}, {1, exam, "つぎの しけんの まえに"}}},
    {"unreadable stamps take no part",
     {{'P', 5, 0, false, "2026xx12 101500 "},
      {'P', 6, 0, false, "20261301 101500 "},
      {'P', 7, 0, false, "20260230 101500 "},
      {'P', 8, 0, false, ""},
      {'P', 9, -1, false}},
     {{9, again, "1回まえに まちがえた"}, {1, exam, "つぎの しけんの まえに"}}},
    {"a leap day is a day",
     {{'P', 5, 0, true, "20240229 080000 "}},
     {{5, review, "1019日 ふくしゅうしていない"}, {1, exam, "つぎの しけんの まえに"}}},
    {"no known kind or topic: no part",
     {{'X', 5, -1, false}, {'P', 0, -1, false}, {'P', 41, -1, false}},
     {{1, exam, "つぎの しけんの まえに"}}},
    {"a lap completed: the next exam is the first again",
     lapOfExams(),
     {{1, exam, "つぎの しけんの まえに"}}},
    {"a new lap begun: its next exam follows the first",
     with(lapOfExams(), {{'E', 1, 0, true}}),
     {{2, exam, "つぎの しけんの まえに"}}},
    {"a mixed review topic is a topic of its own",
     {{'E', 1, 0, true}, {'P', 38, -1, false}},
     {{38, again, "1回まえに まちがえた"}, {2, exam, "つぎの しけんの まえに"}}},
};

TEST(RecommendTest, HistoriesGiveTheirRecommendations)
{
    for (const Case &c : cases) {
        // Names the failing case in any message, since all cases run inside one test.
        SCOPED_TRACE(c.name);
        std::vector<StudyRecord> records;
        for (const Drill &d : c.history) {
            records.push_back(record(d));
        }
        const auto order = orderOf(c.orderFirst);
        const std::vector<Recommendation> got = drill::recommend(records, today, order);
        // ASSERT stops the whole test on a size mismatch, so the remaining cases are skipped; it
        // also keeps the loop from indexing past either vector.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].topic, c.expected[i].topic);
            EXPECT_EQ(got[i].reason, c.expected[i].reason);
            // recommendDetail renders the reason as text, so the whole Japanese sentence with its
            // count must match.
            EXPECT_EQ(drill::recommendDetail(got[i]), c.expected[i].detail);
        }
        // The same records and day give the same answer, also when they are
        // taken in as the bytes of the record file.
        EXPECT_EQ(drill::recommend(records, today, order), got);
        drill::RecommendTracker fromBytes(today);
        for (const StudyRecord &r : records) {
            // Records are added in history order, the same order recommend receives them in.
            fromBytes.add(std::string_view(r.encode()));
        }
        EXPECT_EQ(fromBytes.result(order), got);
    }
}

// Three records: a failed exam two days ago, an old pass and yesterday's pass. The failure leads,
// then topic 4, which has been overdue 9 days past its 1-day box, then topic 9, which is just due.
TEST(RecommendTest, AReasonKeepsTheRecordAndDayItCameFrom)
{
    const std::vector<StudyRecord> records
        = {record({'P', 4, -10, true}), record({'E', 6, -2, false}), record({'P', 9, -1, true})};
    const auto got = drill::recommend(records, today, orderOf());
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].topic, 6);
    // Record numbers count from 1 in the given list, so the failed exam, second in the list, is
    // number 2.
    EXPECT_EQ(got[0].recordNumber, 2);
    EXPECT_EQ(got[0].day, today - 2);
    // Drills back count from the end with the last record as 1, so the second of three records is
    // 2 back.
    EXPECT_EQ(got[0].drillsAgo, 2);
    EXPECT_EQ(got[1].topic, 4);
    EXPECT_EQ(got[1].recordNumber, 1);
    EXPECT_EQ(got[1].box, 1);
    EXPECT_EQ(got[2].topic, 9);
    EXPECT_EQ(got[2].daysSince, 1);
}

// Round-trips day numbers through calendarDate, from far before day 0 to far after, then checks
// date text and stamp parsing.
TEST(RecommendTest, StampDays)
{
    for (const DayNumber day : {-1000000, -1, 0, 59, 60, 365 * 30 + 7, today, 2000000}) {
        EXPECT_EQ(drill::dayOf(drill::calendarDate(day)), day) << day;
    }
    // dayText includes the year by default; passing false leaves it out.
    EXPECT_EQ(drill::dayText(today), "2026年12月14日");
    EXPECT_EQ(drill::dayText(today - 14, false), "11月30日");
    // Day 0 is 1970-01-01.
    EXPECT_EQ(drill::stampDay("19700101 000000 "), 0);
    // The time part plays no role: 23:59:59 still falls on today.
    EXPECT_EQ(drill::stampDay("20261214 235959 "), today);
    // Feb 28 to Mar 1 spans one day in 2025 and two in the leap year 2024. It spans one in 2100,
    // which is a century year and not a leap year.
    EXPECT_EQ(*drill::stampDay("20250301 000000 ") - *drill::stampDay("20250228 000000 "), 1);
    EXPECT_EQ(*drill::stampDay("20240301 000000 ") - *drill::stampDay("20240228 000000 "), 2);
    EXPECT_EQ(*drill::stampDay("21000301 000000 ") - *drill::stampDay("21000228 000000 "), 1);
    // The bad stamps are too short, have day 32, April 31, Feb 29 in a non-leap year, year 0000,
    // or non-digits; each yields no day.
    for (const char *bad :
         {"2026121", "20261232", "20260431", "20230229", "00001214", "2026-12-"}) {
        EXPECT_FALSE(drill::stampDay(bad).has_value()) << bad;
    }
}

TEST(RecommendTest, NextExamTopic)
{
    auto order = orderOf({5, 6});
    // With no previous exam (0), the first position's topic is next.
    EXPECT_EQ(drill::nextExamTopic(0, order), 5);
    // Topic 5 sits at position 1, so its successor is position 2's topic.
    EXPECT_EQ(drill::nextExamTopic(5, order), 6);
    // A topic the order lacks leads to position 1; so does the last position.
    order[40].Topic = 12;
    // Swapping puts topic 12 at position 40, so the previous exam sits at the last position and
    // the walk wraps to position 1.
    order[12].Topic = 40;
    EXPECT_EQ(drill::nextExamTopic(12, order), 5);
    EXPECT_EQ(drill::nextExamTopic(99, order), 5);
    // An empty place of the order: no exam to recommend.
    order[1].Topic = 0;
    // Position 1 now holds 0, so there is no topic to offer.
    EXPECT_EQ(drill::nextExamTopic(0, order), 0);
}

} // namespace
