// A player's report and lap certificates from the records as they lie in the
// program folder, read without creating or changing anything.

#include "support/temp_dir.h"

#include "drill/core/data_files.h"
#include "drill/core/records.h"
#include "drill/prints/player_report.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

using drill::PlayerRecord;
using drill::StudyRecord;

const drill::DayNumber reportDay = drill::dayNumber(2026, 6, 3);

// A player as the settings store it: the CP932 name filled with spaces.
std::string player(const std::string &name)
{
    PlayerRecord p;
    p.Name = platform::cp932Fixed(*platform::toCp932(name), 12);
    return p.encode();
}

std::string record(int kind, int topic, const std::string &stamp, int right, int seconds,
                   bool passed)
{
    return StudyRecord {static_cast<std::int16_t>(kind),
                        static_cast<std::int16_t>(topic),
                        stamp,
                        10,
                        10,
                        static_cast<std::int16_t>(right),
                        static_cast<std::int16_t>(seconds),
                        static_cast<std::int16_t>(passed ? -1 : 0)}
        .encode();
}

std::vector<std::string> entries(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The counters as a start counts them, the place as the score table names
// it, and each record as a row of the history screen.
TEST(PlayerReport, CountsPlaceAndHistoryAreThoseOfTheScoreScreens)
{
    const testsupport::TempDir dir;
    dir.write("Player3.dat", player("さくら") + player("ゆうと"));
    dir.write("Kiroku31.dat",
              record(1, 1, "20260401 093000 ", 10, 125, true)
                  + record(2, 20, "20260402 093000 ", 3, 600, false)
                  + record(1, 40, "20260415 100000 ", 8, 930, true)
                  + record(1, 40, "20260420 100000 ", 4, 930, false)
                  + record(2, 40, "20260421 100000 ", 9, 930, true)
                  + record(1, 16, "20260601 100000 ", 6, 1200, true)
                  + record(1, 17, "20260602 100000 ", 2, 61, false) + "torn");
    const std::vector<std::string> before = entries(dir.path());

    const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
    ASSERT_EQ(folder.error, "");
    ASSERT_EQ(folder.players.size(), 2u);
    EXPECT_EQ(entries(dir.path()), before); // Kiroku30.dat is not created

    const drill::PlayerReport empty = drill::makePlayerReport(folder, 0, 60, reportDay);
    EXPECT_EQ(empty.name, "さくら");
    EXPECT_EQ(empty.place, "家(スタート)");
    EXPECT_TRUE(empty.history.empty());
    // No order file: no next exam to recommend either.
    EXPECT_TRUE(empty.recommendations.empty());

    const drill::PlayerReport r = drill::makePlayerReport(folder, 1, 70, reportDay);
    EXPECT_EQ(r.name, "ゆうと");
    EXPECT_EQ(r.laps, 1);
    EXPECT_EQ(r.progress, 16);
    EXPECT_EQ(r.place, "はしをわたるために列にならんでいるところ");
    EXPECT_EQ(r.examCount, 5);
    EXPECT_EQ(r.examPassed, 3);
    EXPECT_EQ(r.practiceCount, 2);
    EXPECT_EQ(r.practicePassed, 1);
    EXPECT_EQ(r.passMark, 70);
    ASSERT_EQ(r.history.size(), 7u);
    const drill::HistoryRow first = r.history[0];
    EXPECT_EQ(first[0], "   1");
    EXPECT_EQ(first[2], "1");
    EXPECT_EQ(first[3], "しけん");
    EXPECT_EQ(first[4], "2026年4月1日");
    EXPECT_EQ(first[5], "100");
    EXPECT_EQ(first[6], "02:05");
    EXPECT_EQ(first[7], "○");
    const drill::HistoryRow second = r.history[1];
    EXPECT_EQ(second[3], "れんしゅう");
    EXPECT_EQ(second[5], "30");
    EXPECT_EQ(second[6], "10:00");
    EXPECT_EQ(second[7], "×");
    // The chart: topic 40's exam passed, its latest score the practice's.
    EXPECT_EQ(r.chart.topics[40].state, drill::TopicState::ExamPassed);
    EXPECT_EQ(r.chart.topics[40].drills, 3);
    EXPECT_EQ(r.chart.topics[40].best, 90);
    EXPECT_EQ(r.chart.topics[40].latest, 90);
    EXPECT_EQ(r.chart.topics[20].state, drill::TopicState::Practised);
    EXPECT_EQ(r.chart.lastDrills.size(), 7u);
    // おすすめ on 3 June: the two failed topics, the latest first, then the
    // most overdue passed topic, each with the drill it came from.
    EXPECT_EQ(r.recommendedOn, "2026年6月3日");
    ASSERT_EQ(r.recommendations.size(), 3u);
    const auto row = [&](std::size_t i) {
        const drill::RecommendationRow &x = r.recommendations[i];
        return std::vector<std::string> {x.topic, x.heading, x.detail, x.date};
    };
    EXPECT_EQ(row(0),
              (std::vector<std::string> {"２けたと１けたのかけ算(筆算)", "もう一度",
                                         "1回まえに まちがえた", "2026年6月2日"}));
    EXPECT_EQ(row(1)[1], "もう一度");
    EXPECT_EQ(row(1)[2], "6回まえに まちがえた");
    EXPECT_EQ(row(1)[3], "2026年4月2日");
    EXPECT_EQ(row(2)[1], "そろそろ ふくしゅう");
    EXPECT_EQ(row(2)[2], "63日 ふくしゅうしていない");
    EXPECT_EQ(row(2)[3], "2026年4月1日");
}

// One certificate per passed exam of topic 40; a failed one and a passed
// practice of topic 40 complete no lap.
TEST(PlayerReport, EachPassedExamOfTheLastTopicIsALap)
{
    const testsupport::TempDir dir;
    dir.write("Player3.dat", player("ゆうと"));
    dir.write("Kiroku30.dat",
              record(1, 40, "20260415 100000 ", 8, 930, true)
                  + record(1, 40, "20260420 100000 ", 4, 930, false)
                  + record(2, 40, "20260421 100000 ", 9, 930, true)
                  + record(1, 40, "2026xx12 100000 ", 9, 930, true));
    const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
    const std::vector<drill::LapCertificate> laps = drill::lapCertificates(folder, 0);
    ASSERT_EQ(laps.size(), 2u);
    EXPECT_EQ(laps[0].name, "ゆうと");
    EXPECT_EQ(laps[0].lap, 1);
    EXPECT_EQ(laps[0].date, "2026年4月15日");
    EXPECT_EQ(laps[1].lap, 2);
    EXPECT_EQ(laps[1].date, ""); // a stamp without a date
    EXPECT_EQ(folder.players[0].Laps, 2);
}

TEST(PlayerReport, StampDates)
{
    // The history's day: written out, or as stored when the stamp holds none.
    StudyRecord garbled;
    garbled.Stamp = "2026xx12 100000 ";
    EXPECT_EQ(drill::historyRow(garbled, 1)[4], "2026xx12");

    const std::pair<std::string, std::string> cases[] = {
        {"20261213 101500 ", "2026年12月13日"},
        {"20260101", "2026年1月1日"},
        {"20280229 000000 ", "2028年2月29日"},
        {"20260229 000000 ", ""},
        {"20261301 000000 ", ""},
        {"20260431 000000 ", ""},
        {"20260400 000000 ", ""},
        {"2026041", ""},
        {"        ", ""},
        {"", ""},
    };
    for (const auto &[stamp, date] : cases) {
        EXPECT_EQ(drill::stampDate(stamp), date) << stamp;
    }
}

// Names as registered, without their filling spaces; two players of one
// name are both found, so that a caller can refuse to guess.
TEST(PlayerReport, PlayersAreFoundByTheirShownName)
{
    const testsupport::TempDir dir;
    dir.write("Player3.dat", player("ゆうと") + player("Ken") + player("ゆうと"));
    const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
    EXPECT_EQ(drill::playersNamed(folder, "Ken"), std::vector<int> {1});
    EXPECT_EQ(drill::playersNamed(folder, "Ken  "), std::vector<int> {1});
    EXPECT_EQ(drill::playersNamed(folder, "ゆうと"), (std::vector<int> {0, 2}));
    EXPECT_TRUE(drill::playersNamed(folder, "ken").empty());
    EXPECT_TRUE(drill::playersNamed(folder, "").empty());
    EXPECT_TRUE(drill::playersNamed(folder, "   ").empty());
}

// A folder without files has no players and gets none; a file that is
// there but cannot be read is an error, never an empty file; a removal that
// a kill cut short reads as the start finishes it.
TEST(PlayerReport, WhatTheFolderHolds)
{
    {
        const testsupport::TempDir dir;
        const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
        EXPECT_EQ(folder.error, "");
        EXPECT_TRUE(folder.players.empty());
        EXPECT_TRUE(entries(dir.path()).empty());
    }
    for (const char *unreadable : {"Player3.dat", "Kiroku30.dat"}) {
        const testsupport::TempDir dir;
        dir.write("Player3.dat", player("ゆうと"));
        std::filesystem::remove(dir.file(unreadable));
        std::filesystem::create_directory(dir.file(unreadable));
        const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
        EXPECT_NE(folder.error.find(unreadable), std::string::npos) << folder.error;
        EXPECT_TRUE(folder.players.empty());
    }
    // A FIFO (or a folder) where a data file should be is said as what it
    // is, not in the words of the error number that stands for it.
    for (const char *fifo : {"Player3.dat", "Kiroku30.dat"}) {
        const testsupport::TempDir dir;
        dir.write("Player3.dat", player("ゆうと"));
        std::filesystem::remove(dir.file(fifo));
        ASSERT_EQ(::mkfifo(dir.file(fifo).c_str(), 0644), 0);
        const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
        EXPECT_EQ(folder.error, dir.file(fifo) + ": not an ordinary file");
    }
    {
        const testsupport::TempDir dir;
        dir.write("Player3.dat", player("さくら") + player("ゆうと") + player("ゆうと"));
        dir.write("Kiroku30.dat", "");
        dir.write("Kiroku32.dat", record(1, 1, "20260401 093000 ", 10, 125, true));
        const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
        ASSERT_EQ(folder.players.size(), 2u);
        EXPECT_EQ(drill::shownName(folder.players[1]), "ゆうと");
        EXPECT_EQ(folder.records[1].size(), 1u);
        EXPECT_EQ(folder.players[1].ExamPassed, 1);
        EXPECT_EQ(folder.playerSlots, (std::vector<int> {1, 3}));
    }
}

// A screen means a player by slot and name. After a removal cut short (left
// as it is in a folder that cannot be written) the files hold one player
// twice and the players behind it keep their slots, so the position among
// the players read is not the slot: けんた is the third player read but the
// player of slot 4.
TEST(PlayerReport, APlayerIsFoundByItsSlotAndName)
{
    const testsupport::TempDir dir;
    dir.write("Player3.dat",
              player("さくら") + player("ゆうと") + player("ゆうと") + player("けんた"));
    dir.write("Kiroku30.dat", "");
    dir.write("Kiroku32.dat", record(1, 1, "20260401 093000 ", 10, 125, true));
    dir.write("Kiroku33.dat", record(2, 5, "20260402 093000 ", 3, 125, false));
    const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
    ASSERT_EQ(folder.error, "");
    ASSERT_EQ(folder.playerSlots, (std::vector<int> {1, 3, 4}));
    const std::tuple<int, std::string, int> cases[] = {
        {1, "さくら", 0},  {3, "ゆうと", 1},
        {4, "けんた", 2},  {4, " けんた  ", 2}, // as shown, without filling spaces
        {2, "ゆうと", -1}, // the copy without records, left out
        {3, "けんた", -1}, // another player's slot
        {4, "ゆうと", -1}, {5, "けんた", -1}, // no one there
        {0, "さくら", -1}, {1, "", -1},
    };
    for (const auto &[slot, name, position] : cases) {
        EXPECT_EQ(drill::playerInSlot(folder, slot, name), position) << slot << " " << name;
    }
    EXPECT_EQ(
        drill::makePlayerReport(folder, drill::playerInSlot(folder, 4, "けんた"), 60, reportDay)
            .history.at(0)[2],
        "5");
}

} // namespace

namespace {

// The hook of readFolderRecords for the life of the object.
class BetweenReads
{
public:
    explicit BetweenReads(std::function<void()> hook)
    {
        drill::setBetweenPlayerAndRecordReads(std::move(hook));
    }
    ~BetweenReads() { drill::setBetweenPlayerAndRecordReads({}); }
    BetweenReads(const BetweenReads &) = delete;
    BetweenReads &operator=(const BetweenReads &) = delete;
};

// Three players, each with records of its own topic (1, 2, 3), as the
// drill program loads them.
void threePlayers(const testsupport::TempDir &dir, drill::AppState &state)
{
    dir.write("Player3.dat", player("あき") + player("けい") + player("さと"));
    for (int slot = 1; slot <= 3; ++slot) {
        dir.write("Kiroku3" + std::to_string(slot - 1) + ".dat",
                  record(2, slot, "20260401 093000 ", 9, 60, true)
                      + record(2, slot, "20260402 093000 ", 9, 60, true));
    }
    state.programDir = dir.path();
    drill::loadDataFiles(state);
    ASSERT_EQ(state.playerCount, 3);
}

// The drill program removes a player while the records are read: the
// players after it move down a slot with their record files. Each
// player's records are still its own, never those of the player that
// moved into its old slot.
TEST(PlayerReport, ARemovalWhileReadingNeverMixesTwoPlayers)
{
    const testsupport::TempDir dir;
    drill::AppState state;
    threePlayers(dir, state);
    bool removed = false;
    const BetweenReads hook([&] {
        if (!removed) {
            removed = true;
            ASSERT_TRUE(drill::removePlayer(state, 1));
        }
    });
    const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
    ASSERT_TRUE(removed);
    ASSERT_EQ(folder.error, "");
    ASSERT_EQ(folder.players.size(), 2u);
    for (const auto &[name, topic] : {std::pair {"けい", 2}, std::pair {"さと", 3}}) {
        SCOPED_TRACE(name);
        const std::vector<int> found = drill::playersNamed(folder, name);
        ASSERT_EQ(found.size(), 1u);
        const drill::PlayerReport report = drill::makePlayerReport(folder, found[0], 60, reportDay);
        EXPECT_EQ(report.name, name);
        ASSERT_EQ(report.history.size(), 2u);
        for (const drill::HistoryRow &row : report.history) {
            EXPECT_EQ(row[2], std::to_string(topic));
        }
    }
}

// A player file that changes at every read is refused after a few
// attempts, with a message that says so.
TEST(PlayerReport, PlayersThatKeepChangingAreRefused)
{
    const testsupport::TempDir dir;
    drill::AppState state;
    threePlayers(dir, state);
    int changes = 0;
    const BetweenReads hook(
        [&] { ASSERT_TRUE(drill::renamePlayer(state, 1, ++changes % 2 == 0 ? "aki" : "akira")); });
    const drill::FolderRecords folder = drill::readFolderRecords(dir.path());
    EXPECT_EQ(folder.error,
              dir.file("Player3.dat")
                  + ": the players kept changing while their records were read; try again");
    EXPECT_TRUE(folder.players.empty());
    EXPECT_EQ(changes, 5);
}

} // namespace
