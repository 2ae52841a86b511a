/*
 * Picks up to three topics a child should practise today from that child's study records.
 * RecommendTracker takes the records one at a time, oldest first, and for each topic keeps the
 * latest drill, its day and a box from 1 to 5. result() then ranks the failed topics and the due
 * topics and, if places remain, adds the next exam's topic. recommend() feeds the tracker from
 * records already in memory, while playerRecommendations() feeds it bytes streamed from the record
 * file. The day helpers turn stamps into day counts, so that days since a drill are a plain
 * subtraction.
 */
#include "drill/core/recommend.h"

#include "datafiles/whole_records.h"
#include "drill/core/data_files.h"
#include "forms/clock.h"
#include "platform/numbers.h"

#include <algorithm>

namespace drill {

DayNumber dayNumber(int year, int month, int day)
{
    // Days of the proleptic Gregorian calendar counted from 1970-01-01, with
    // the year taken to start in March so that the leap day comes last.
    year -= month <= 2 ? 1 : 0;
    // Rounds the era toward minus infinity for negative years. 146097 is the number of days in 400
    // Gregorian years. Example: 1970-01-01 becomes year 1969, era 4, yearOfEra 369, dayOfYear 306
    // and dayOfEra 135080, and 4*146097 + 135080 - 719468 = 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Counts months from March as 0, so (153*m+2)/5 is the first day of month m: March gives 0 and
    // April gives 31.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DayNumber dayOf(const forms::LocalDateTime &time)
{
    return dayNumber(time.year, time.month, time.day);
}

forms::LocalDateTime calendarDate(DayNumber day)
{
    // The inverse of dayNumber.
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days counted so far before dividing by 365, so the last day of a 400-year
    // era still falls in yearOfEra 399.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    forms::LocalDateTime date;
    date.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    date.month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the previous March-based year, so they move the calendar year
    // on by one.
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

std::string dayText(DayNumber day, bool withYear)
{
    const forms::LocalDateTime date = calendarDate(day);
    std::string text = withYear ? platform::decimal(date.year) + "年" : std::string();
    return text + platform::decimal(date.month) + "月" + platform::decimal(date.day) + "日";
}

std::optional<DayNumber> stampDay(std::string_view stamp)
{
    // Only the first eight characters must be digits; the time after them is never looked at.
    if (stamp.size() < 8) {
        return std::nullopt;
    }
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        const char c = stamp[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        digits[i] = c - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    const int day = digits[6] * 10 + digits[7];
    // A year of 0000 and a day of 00 are both rejected here. The digits themselves cap the year at
    // 9999.
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return std::nullopt;
    }
    static constexpr int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table allows 29 days in February, so the leap test only has to reject 29 February:
    // 20240229 gives a day, 20230229 gives nothing.
    if (day > monthDays[month - 1] || (month == 2 && day == 29 && !leap)) {
        return std::nullopt;
    }
    return dayNumber(year, month, day);
}

int nextExamTopic(int progress, const std::array<TopicOrderEntry, topicCount + 1> &order)
{
    int position = 0;
    // A progress of 0, or a topic the order does not hold, leaves position 0, so the next exam is
    // at position 1.
    if (progress != 0) {
        for (int k = 1; k <= topicCount; ++k) {
            if (order[static_cast<std::size_t>(k)].Topic == progress) {
                position = k;
                break;
            }
        }
    }
    int next = position + 1;
    // Passing the topic at the last position starts the lap again at position 1.
    if (next > topicCount) {
        next = 1;
    }
    const int topic = order[static_cast<std::size_t>(next)].Topic;
    return topic >= 1 && topic <= topicCount ? topic : 0;
}

RecommendTracker::RecommendTracker(DayNumber today)
    : m_today(today)
{ }

void RecommendTracker::add(int kind, int topicId, std::string_view stamp, int passedField)
{
    ++m_number;
    // Only -1 counts as passed; any other value of the field counts as failed.
    const bool passed = passedField == -1;
    // Where the child stands on the exam road, as a start counts it.
    if (kind == 1 && passed) {
        // This update runs before the validity checks, so a passed exam still moves progress even
        // when its stamp holds no date or its day lies in the future. Passing the last topic
        // completes a lap and resets progress to 0.
        m_progress = topicId == topicCount ? 0 : topicId;
    }
    // m_number has already been raised for a skipped record, so lastRecordNumber stays the
    // record's place in the file.
    if ((kind != 1 && kind != 2) || topicId < 1 || topicId > topicCount) {
        return;
    }
    const std::optional<DayNumber> day = stampDay(stamp);
    if (!day || *day > m_today) {
        return;
    }
    ++m_taking;
    TopicTrack &topic = m_topics[static_cast<std::size_t>(topicId)];
    topic.met = true;
    topic.lastPassed = passed;
    // The box starts at 0, so the first pass gives box 1. Example: pass, pass, pass gives box 3; a
    // failure then drops it to 1, and another pass gives 2.
    topic.box = passed ? std::min(topic.box + 1, topBox) : 1;
    topic.lastOrdinal = m_taking;
    topic.lastRecordNumber = m_number;
    topic.lastDay = *day;
}

void RecommendTracker::add(std::string_view recordBytes)
{
    // A record of the wrong length is still counted, so the numbers of the records after it keep
    // matching the file.
    if (recordBytes.size() != StudyRecord::length) {
        ++m_number;
        return;
    }
    // Reads a signed 16-bit value whose low byte comes first.
    const auto int16 = [&](std::size_t at) {
        return static_cast<int>(
            static_cast<std::int16_t>(static_cast<unsigned char>(recordBytes[at])
                                      | (static_cast<unsigned char>(recordBytes[at + 1]) << 8)));
    };
    // Kind is at offset 0, topic at 2, a 16-byte stamp at 4, and the passed field at 28.
    add(int16(0), int16(2), recordBytes.substr(4, 16), int16(28));
}

std::vector<Recommendation> recommend(const std::vector<StudyRecord> &records, DayNumber today,
                                      const std::array<TopicOrderEntry, topicCount + 1> &order)
{
    RecommendTracker tracker(today);
    for (const StudyRecord &record : records) {
        tracker.add(record);
    }
    return tracker.result(order);
}

std::vector<Recommendation>
RecommendTracker::result(const std::array<TopicOrderEntry, topicCount + 1> &order) const
{
    const auto &topics = m_topics;
    const DayNumber today = m_today;
    const int taking = m_taking;
    const int progress = m_progress;
    auto describe = [&](int t, RecommendReason reason) {
        const TopicTrack &topic = topics[static_cast<std::size_t>(t)];
        Recommendation r;
        r.topic = t;
        r.reason = reason;
        r.recordNumber = topic.lastRecordNumber;
        r.day = topic.lastDay;
        // Example: the topic's drill was the 8th of 10 records that take part, so it was 3 drills
        // ago; the latest drill is 1 ago.
        r.drillsAgo = taking - topic.lastOrdinal + 1;
        r.daysSince = today - topic.lastDay;
        r.box = topic.box;
        return r;
    };

    std::vector<Recommendation> failed;
    std::vector<Recommendation> due;
    for (int t = 1; t <= topicCount; ++t) {
        const TopicTrack &topic = topics[static_cast<std::size_t>(t)];
        if (!topic.met) {
            continue;
        }
        if (!topic.lastPassed) {
            failed.push_back(describe(t, RecommendReason::Again));
        } else if (today - topic.lastDay >= boxIntervals[static_cast<std::size_t>(topic.box)]) {
            due.push_back(describe(t, RecommendReason::Review));
        }
    }

    // The latest failure first: no two topics share a latest drill.
    std::sort(failed.begin(), failed.end(), [](const Recommendation &a, const Recommendation &b) {
        // Each take is the latest for one topic at most, so the keys never tie and the unstable
        // sort still gives one order.
        return a.drillsAgo < b.drillsAgo;
    });

    std::array<int, topicCount + 1> position {};
    // Walks from the end so that a topic listed twice keeps its earliest position.
    for (int k = topicCount; k >= 1; --k) {
        const int t = order[static_cast<std::size_t>(k)].Topic;
        if (t >= 1 && t <= topicCount) {
            position[static_cast<std::size_t>(t)] = k;
        }
    }
    auto orderPlace = [&](int t) {
        const int p = position[static_cast<std::size_t>(t)];
        // A topic missing from the order sorts after every listed one.
        return p == 0 ? topicCount + 1 : p;
    };
    // The most overdue first: (days - interval) / interval compared without
    // rounding, as (da - ia) * ib against (db - ib) * ia.
    std::sort(due.begin(), due.end(), [&](const Recommendation &a, const Recommendation &b) {
        const long long ia = boxIntervals[static_cast<std::size_t>(a.box)];
        const long long ib = boxIntervals[static_cast<std::size_t>(b.box)];
        // The values are widened to long long before multiplying. Example: a in box 2 (3 days)
        // after 6 days gives (6-3)*14 = 42, and b in box 4 (14 days) after 21 days gives (21-14)*3
        // = 21, so a comes first, as its 1.0 is above b's 0.5.
        const long long left = (a.daysSince - ia) * ib;
        const long long right = (b.daysSince - ib) * ia;
        if (left != right) {
            return left > right;
        }
        if (a.daysSince != b.daysSince) {
            return a.daysSince > b.daysSince;
        }
        if (orderPlace(a.topic) != orderPlace(b.topic)) {
            return orderPlace(a.topic) < orderPlace(b.topic);
        }
        return a.topic < b.topic;
    });

    std::vector<Recommendation> chosen;
    // Failed topics fill the places before any due topic does, and the loop stops adding at
    // recommendationPlaces.
    for (const std::vector<Recommendation> *list : {&failed, &due}) {
        for (const Recommendation &r : *list) {
            if (static_cast<int>(chosen.size()) < recommendationPlaces) {
                chosen.push_back(r);
            }
        }
    }
    if (static_cast<int>(chosen.size()) < recommendationPlaces) {
        const int exam = nextExamTopic(progress, order);
        const bool listed = std::any_of(chosen.begin(), chosen.end(),
                                        [&](const Recommendation &r) { return r.topic == exam; });
        // The exam entry keeps the zero fields of Recommendation: no record, day, box or counts.
        if (exam != 0 && !listed) {
            Recommendation r;
            r.topic = exam;
            r.reason = RecommendReason::NextExam;
            chosen.push_back(r);
        }
    }
    return chosen;
}

std::optional<std::vector<Recommendation>> playerRecommendations(const AppState &state, int slot,
                                                                 DayNumber today)
{
    // A slot out of range gives an empty list, not nothing, so the caller shows no recommendations
    // instead of an error.
    if (slot < 1 || slot > maxPlayers) {
        return std::vector<Recommendation> {};
    }
    // Read in blocks and taken in as they come, nothing kept of a record: a
    // child's years of drills open the chooser without a wait.
    RecommendTracker tracker(today);
    const datafiles::StreamedRecords file
        = datafiles::streamRecords(dataPath(state, recordFileName(slot)), StudyRecord::length,
                                   [&](std::string_view bytes) { tracker.add(bytes); });
    // Only an unreadable file gives nothing; any other status returns what the tracker made of the
    // records that reached it.
    if (file.status == datafiles::WholeRecords::Status::Unreadable) {
        return std::nullopt;
    }
    return tracker.result(state.topicOrder);
}

std::string recommendMark(RecommendReason reason)
{
    switch (reason) {
    case RecommendReason::Again:
        return "もう一度";
    case RecommendReason::Review:
        return "ふくしゅう";
    case RecommendReason::NextExam:
        // NextExam, and any value outside the enum, fall through to the return after the switch.
        break;
    }
    return "つぎのしけん";
}

std::string recommendHeading(RecommendReason reason)
{
    switch (reason) {
    case RecommendReason::Again:
        return "もう一度";
    case RecommendReason::Review:
        return "そろそろ ふくしゅう";
    case RecommendReason::NextExam:
        break;
    }
    return "つぎの しけん";
}

std::string recommendDetail(const Recommendation &recommendation)
{
    switch (recommendation.reason) {
    case RecommendReason::Again:
        return platform::decimal(recommendation.drillsAgo) + "回まえに まちがえた";
    case RecommendReason::Review:
        return platform::decimal(recommendation.daysSince) + "日 ふくしゅうしていない";
    case RecommendReason::NextExam:
        break;
    }
    return "つぎの しけんの まえに";
}

} // namespace drill

namespace drill {

std::string recommendLine(int place, const Recommendation &recommendation,
                          std::string_view topicName)
{
    static const char *const numbers[] = {"①", "②", "③", "④", "⑤"};
    // Places 0 to 4 get a circled number; later places are written as place + 1.
    std::string line = place >= 0 && place < 5 ? numbers[place] : platform::decimal(place + 1);
    std::string name(topicName);
    // Drops the trailing spaces that pad the topic's name.
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    line += " " + name + "：" + recommendDetail(recommendation);
    // Only Again and Review carry a drill day; a NextExam entry's day is 0.
    if (recommendation.reason != RecommendReason::NextExam) {
        line += "（" + dayText(recommendation.day, false) + "）";
    }
    return line;
}

} // namespace drill
