/*
 * Tests the time problem generator for topic 6 (seconds and minutes between two rooms) and topics
 * 7 and 8 (a walk between two places, asking for the arrival time or the minutes taken). It uses
 * the shared helpers from generator_test.h. `seconds` and `walk` build Rnd scripts in the order
 * the generator draws, and `operator+` chains draws so rejected draws can precede the accepted
 * one. Known draws pin exact texts and answers. Rejection cases check that a whole draw is
 * discarded when it breaks a rule. Seeded runs check ranges, repeats and the arithmetic between
 * the shown numbers and the answer.
 */
#include "generator_test.h"

#include "drill/generators/time_problems.h"

#include <set>

namespace {

using namespace gentest;

// Rnd values of one draw of topic 6: kind, seconds, the two rooms.
std::vector<double> seconds(int kind, int s, int room1, int room2)
{
    // Kind 1 or 2, seconds from 61 to 299 (239 values), and rooms 0 to 5.
    return {at(kind, 2, 1), at(s, 239, 61), at(room1, 6, 0), at(room2, 6, 0)};
}

// Rnd values of one draw of topics 7 and 8: hour, minute, minutes walked,
// the two places.
std::vector<double> walk(int h, int m, int d, int from, int to)
{
    // Hour 1 to 11, minute 0 to 59, minutes walked 10 to 59, and places 1 to 6.
    return {at(h, 11, 1), at(m, 60, 0), at(d, 50, 10), at(from, 6, 1), at(to, 6, 1)};
}

// Concatenates scripts so several draws can be queued in one vector.
std::vector<double> operator+(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TimeProblems, NamesOfRoomsAndPlaces)
{
    const std::vector<std::string> rooms = {"教室", "校庭", "図書室", "図工室", "理科室", "音楽室"};
    for (int k = 0; k < 6; ++k) {
        // Rooms are indexed from 0 and places from 1; one past either end gives an empty name.
        EXPECT_EQ(drill::roomName(k), rooms[static_cast<std::size_t>(k)]);
    }
    const std::vector<std::string> places = {"家", "病院", "図書館", "学校", "公園", "駅"};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(drill::placeName(k), places[static_cast<std::size_t>(k - 1)]);
    }
    EXPECT_EQ(drill::roomName(-1), "");
    EXPECT_EQ(drill::roomName(6), "");
    EXPECT_EQ(drill::placeName(0), "");
    EXPECT_EQ(drill::placeName(7), "");
}

TEST(TimeProblems, KnownDraws)
{
    // 299 seconds is 4 × 60 + 59, so the answer is 4分59秒. Topic 6 writes ASCII digits and its
    // summary equals the text. 11:45 plus 20 minutes shows as １２時５分, and 3:40 plus 20 minutes
    // shows as ４時０分.
    const std::vector<Known> cases = {
        {"seconds into minutes and seconds, at most 4分59秒",
         6,
         {},
         seconds(1, 299, 0, 5),
         {1, 299, 0, 5, 0},
         "教室から音楽室に行くのに299秒かかりました。\r\nこれを分になおすと、何分何秒ですか？",
         "教室から音楽室に行くのに299秒かかりました。\r\nこれを分になおすと、何分何秒ですか？",
         "4分59秒"},
        {"minutes and seconds into seconds",
         6,
         {},
         seconds(2, 61, 2, 3),
         {2, 61, 2, 3, 0},
         "図書室から図工室に行くのに1分1秒かかりました。\r\nこれを秒になおすと、何秒ですか？",
         "図書室から図工室に行くのに1分1秒かかりました。\r\nこれを秒になおすと、何秒ですか？",
         "61秒"},
        {"10時50分 and 15 minutes walked arrive at 11時5分",
         7,
         {},
         walk(10, 50, 15, 1, 4),
         {10, 50, 15, 1, 4},
         "１０時５０分に家を出て、学校に\r\nつくのに１５分かかりました。\r\n"
         "学校についたのは何時何分ですか？",
         "１０時５０分に家を出て、学校につくのに１５分かかりました。学校についた時こくは？",
         "11時5分"},
        {"11時45分 to １２時５分 is 20分",
         8,
         {},
         walk(11, 45, 20, 3, 6),
         {11, 45, 20, 3, 6},
         "１１時４５分に図書館を出て、駅に１２時５分につきました。\r\n駅につくのに何分かかりました"
         "か？",
         "１１時４５分に図書館を出て、駅に１２時５分につきました。何分かかりましたか？",
         "20分"},
        {"arriving on the full hour reads ０分",
         8,
         {},
         walk(3, 40, 20, 5, 2),
         {3, 40, 20, 5, 2},
         "３時４０分に公園を出て、病院に４時０分につきました。\r\n病院につくのに何分かかりましたか"
         "？",
         "３時４０分に公園を出て、病院に４時０分につきました。何分かかりましたか？",
         "20分"},
    };
    for (const Known &c : cases) {
        expectKnown(c);
    }
}

// A rejected draw is thrown away whole; each row's last draw is the one kept.
TEST(TimeProblems, RejectedDrawsAreDrawnAgain)
{
    struct Case
    {
        const char *why;
        int topic;
        Last last;
        std::vector<double> script;
        Values accepted;
    };
    // For topic 6 after kind 1 with 150 seconds: 120 is a whole number of minutes, rooms 4 and 4
    // are the same, and kind 1 with 150 repeats the previous pair, so kind 2 with 150 is kept. For
    // topic 7, 11:50 + 10 reaches 12:00 and 4:30 + 30 lands on the hour, so 11:49 + 10 is kept.
    // Last holds hour, minute, walked, from and to at indexes 1 to 5.
    const std::vector<Case> cases = {
        {"a whole number of minutes, the same room twice, the previous kind and seconds",
         6,
         {0, 1, 150, 0, 0, 0},
         seconds(1, 120, 0, 1) + seconds(2, 70, 4, 4) + seconds(1, 150, 0, 1)
             + seconds(2, 150, 0, 1),
         {2, 150, 0, 1, 0}},
        {"topic 7 after 11 o'clock, or on the full hour",
         7,
         {},
         walk(11, 50, 10, 1, 2) + walk(4, 30, 30, 1, 2) + walk(11, 49, 10, 1, 2),
         {11, 49, 10, 1, 2}},
        {"topic 8 may arrive on the full hour and at 12 o'clock",
         8,
         {},
         walk(11, 30, 30, 1, 2),
         {11, 30, 30, 1, 2}},
        {"the previous minutes walked, or the previous start time",
         7,
         {0, 9, 15, 20, 0, 0},
         walk(3, 10, 20, 1, 2) + walk(9, 15, 21, 1, 2) + walk(9, 16, 21, 1, 2),
         {9, 16, 21, 1, 2}},
        {"the same place twice, or the previous pair of places",
         8,
         {0, 0, 0, 0, 2, 5},
         walk(3, 10, 20, 4, 4) + walk(3, 10, 20, 2, 5) + walk(3, 10, 20, 5, 2),
         {3, 10, 20, 5, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.why);
        EXPECT_EQ(values(generateScripted(c.topic, c.script, c.last)), c.accepted);
    }
}

TEST(TimeProblems, PropertiesOfTopicSixOverSeededDraws)
{
    std::set<int> kinds, rooms, remainders;
    forSeededDraws(
        6, 3000, 6,
        [&](const drill::AppState &state, const Last &previous) {
            // The callback gets the state after each draw and the lastDraw values from before it.
            const auto n = static_cast<std::size_t>(state.currentProblem);
            const auto [kind, s, room1, room2, unused] = values(state);
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << s << " s");
            ASSERT_TRUE(kind == 1 || kind == 2);
            ASSERT_GE(s, 61);
            ASSERT_LE(s, 299);
            // Whole minutes never appear, so kind 1 always has a nonzero seconds part.
            EXPECT_NE(s % 60, 0);
            EXPECT_FALSE(kind == previous[1] && s == previous[2]);
            EXPECT_NE(room1, room2);
            kinds.insert(kind);
            rooms.insert(room1);
            rooms.insert(room2);
            remainders.insert(s % 60);

            const std::string &text = state.problemText[n];
            EXPECT_EQ(state.problemSummary[n], text);
            // rfind at position 0 returns 0 only when the text starts with "room1から room2".
            EXPECT_EQ(text.rfind(drill::roomName(room1) + "から" + drill::roomName(room2), 0), 0u);
            const std::string &answer = state.correctAnswer[1][n];
            if (kind == 1) {
                // The seconds asked, answered in minutes and seconds.
                EXPECT_EQ(asciiNumbers(text), std::vector<long>({s}));
                const auto parts = asciiNumbers(answer);
                ASSERT_EQ(parts.size(), 2u);
                EXPECT_EQ(answer,
                          std::to_string(parts[0]) + "分" + std::to_string(parts[1]) + "秒");
                EXPECT_EQ(parts[0] * 60 + parts[1], s);
                EXPECT_GE(parts[1], 1);
                EXPECT_LE(parts[1], 59);
                EXPECT_TRUE(endsWith(text, "何分何秒ですか？"));
            } else {
                const auto parts = asciiNumbers(text);
                ASSERT_EQ(parts.size(), 2u);
                EXPECT_EQ(parts[0] * 60 + parts[1], s);
                EXPECT_EQ(answer, std::to_string(s) + "秒");
                EXPECT_TRUE(endsWith(text, "何秒ですか？"));
            }
        },
        4);
    EXPECT_EQ(kinds, (std::set<int> {1, 2}));
    EXPECT_EQ(rooms, (std::set<int> {0, 1, 2, 3, 4, 5}));
    // All 59 nonzero remainders from 1 to 59 must turn up over the run.
    EXPECT_EQ(remainders.size(), 59u); // 1 to 59
}

TEST(TimeProblems, PropertiesOfTopicsSevenAndEightOverSeededDraws)
{
    for (int t : {7, 8}) {
        SCOPED_TRACE(testing::Message() << "topic " << t);
        std::set<int> hours, minutes, walked, places, arrivalMinutes;
        forSeededDraws(
            t, 3000, static_cast<std::uint64_t>(t),
            [&](const drill::AppState &state, const Last &previous) {
                const auto n = static_cast<std::size_t>(state.currentProblem);
                const auto [h, m, d, from, to] = values(state);
                SCOPED_TRACE(testing::Message() << h << ":" << m << " + " << d);
                ASSERT_GE(h, 1);
                ASSERT_LE(h, 11);
                ASSERT_GE(m, 0);
                ASSERT_LE(m, 59);
                ASSERT_GE(d, 10);
                ASSERT_LE(d, 59);
                ASSERT_GE(from, 1);
                ASSERT_LE(to, 6);
                EXPECT_NE(d, previous[3]);
                EXPECT_FALSE(h == previous[1] && m == previous[2]);
                EXPECT_NE(from, to);
                EXPECT_FALSE(from == previous[4] && to == previous[5]);
                hours.insert(h);
                minutes.insert(m);
                walked.insert(d);
                places.insert(from);
                places.insert(to);

                // Minutes since midnight, so the times can be compared across the hour, e.g. 10:50
                // + 15 = 665 = 11:05.
                const int arrival = h * 60 + m + d;
                const std::string &text = state.problemText[n];
                const auto shown = fullWidthNumbers(text);
                // Topics 7 and 8 write every number in full-width digits, so no ASCII number may
                // appear.
                EXPECT_TRUE(asciiNumbers(text).empty());
                EXPECT_NE(text.find(drill::placeName(from) + "を出て、" + drill::placeName(to)),
                          std::string::npos);
                if (t == 7) {
                    // Topic 7 shows start hour, minute and minutes walked, and asks for the
                    // arrival time, which never lands on the hour and never passes 11 o'clock.
                    EXPECT_EQ(shown, std::vector<long>({h, m, d}));
                    const auto parts = asciiNumbers(state.correctAnswer[1][n]);
                    ASSERT_EQ(parts.size(), 2u);
                    EXPECT_EQ(state.correctAnswer[1][n],
                              std::to_string(parts[0]) + "時" + std::to_string(parts[1]) + "分");
                    EXPECT_EQ(parts[0] * 60 + parts[1], arrival);
                    EXPECT_NE(parts[1], 0);
                    EXPECT_LE(parts[0], 11);
                    arrivalMinutes.insert(static_cast<int>(parts[1]));
                } else {
                    // Topic 8 shows both times; the arrival hour may read 12, as in 11:45 + 20 =
                    // 12:05, and the answer is the minutes walked.
                    ASSERT_EQ(shown.size(), 4u);
                    EXPECT_EQ(shown[0], h);
                    EXPECT_EQ(shown[1], m);
                    EXPECT_EQ(shown[2] * 60 + shown[3], arrival);
                    EXPECT_LT(shown[3], 60);
                    EXPECT_EQ(state.correctAnswer[1][n], std::to_string(d) + "分");
                    arrivalMinutes.insert(static_cast<int>(shown[3]));
                }
            },
            5);
        EXPECT_EQ(hours.size(), 11u);
        EXPECT_EQ(minutes.size(), 60u);
        EXPECT_EQ(walked.size(), 50u);
        EXPECT_EQ(places, (std::set<int> {1, 2, 3, 4, 5, 6}));
        // Topic 8 arrives on the full hour too, topic 7 never.
        EXPECT_EQ(arrivalMinutes.count(0), t == 8 ? 1u : 0u);
    }
}

} // namespace
