/*
 * Checks how the drill program keeps its data files in one program folder: Player3.dat with up to
 * five players, place3.dat, Order3.dat and one record file per slot, Kiroku30.dat to Kiroku34.dat.
 * Fixtures encode records, write them into a temporary folder and call loadDataFiles, which fills
 * an AppState and recounts each player's counters from its study records. Other tests then append,
 * save, add, remove, rename or set records aside, and compare memory with the bytes on disk and
 * with what a fresh load counts. DataFilesTest points its AppState at its own folder, and
 * RemovePlayerTest adds three players with records of their own. Several tests copy the folder at
 * each step of a write to replay a kill, and tests that change permissions, the file size limit or
 * a signal handler put them back.
 */
#include "drill/core/data_files.h"

#include "datafiles/data_file_names.h"
#include "datafiles/whole_records.h"
#include "forms/clock.h"
#include "support/file_calls.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using drill::AppState;
using drill::DrillMode;
using drill::PlaceRecord;
using drill::PlayerRecord;
using drill::StudyRecord;
using drill::TopicOrderEntry;
using testsupport::bytes;
using testsupport::hex;

// Record builders for fixtures; the layouts themselves are pinned down byte by
// byte in records_test.cpp.
std::string study(int kind, int topic, int passedField)
{
    // Stamp and counts are fixed (10 answered, 7 right, 100 seconds), so only kind, topic and the
    // passed field vary between fixtures.
    StudyRecord s;
    s.Kind = static_cast<std::int16_t>(kind);
    s.Topic = static_cast<std::int16_t>(topic);
    s.Stamp = "20260401 090000 ";
    s.ProblemCount = 10;
    s.AnsweredCount = 10;
    s.RightCount = 7;
    s.ElapsedSeconds = 100;
    s.Passed = static_cast<std::int16_t>(passedField);
    return s.encode();
}
// Kind 1 is an exam and kind 2 practice. Passed is written as -1 and failed as 0, and only -1
// counts as passed (see the counters cases).
std::string exam(int topic, bool passed)
{
    return study(1, topic, passed ? -1 : 0);
}
std::string practice(int topic, bool passed)
{
    return study(2, topic, passed ? -1 : 0);
}

// All six counters get the same value, so a stored value such as 77, which the records cannot
// give, shows up whenever a load does not recount.
PlayerRecord player(const std::string &name, int reserved = 0, int counters = 0)
{
    PlayerRecord p;
    p.Reserved = static_cast<std::int16_t>(reserved);
    p.Name = name;
    const auto c = static_cast<std::int16_t>(counters);
    p.Laps = p.Progress = p.PracticeCount = p.PracticePassed = p.ExamCount = p.ExamPassed = c;
    return p;
}

std::string concat(const std::vector<std::string> &records)
{
    std::string all;
    for (const auto &r : records) {
        all += r;
    }
    return all;
}

// Fields are in the order the brace-initialised expectations use: laps, progress, practice count
// and passed, exam count and passed.
struct Counters
{
    int laps = 0;
    int progress = 0;
    int practiceCount = 0;
    int practicePassed = 0;
    int examCount = 0;
    int examPassed = 0;
    bool operator==(const Counters &) const = default;
};

// googletest finds this by argument-dependent lookup and prints failed counter comparisons in this
// form.
void PrintTo(const Counters &c, std::ostream *os)
{
    *os << "{laps " << c.laps << ", progress " << c.progress << ", practice " << c.practiceCount
        << "/" << c.practicePassed << ", exam " << c.examCount << "/" << c.examPassed << "}";
}

Counters countersOf(const PlayerRecord &p)
{
    return {p.Laps, p.Progress, p.PracticeCount, p.PracticePassed, p.ExamCount, p.ExamPassed};
}

class DataFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { state.programDir = dir.path(); }

    // Loads into a new AppState, as a restart would see the folder, and leaves the test's own
    // state untouched.
    AppState freshLoad() const
    {
        AppState fresh;
        fresh.programDir = dir.path();
        drill::loadDataFiles(fresh);
        return fresh;
    }

    // Writes only Player3.dat and leaves record files to the test.
    void writePlayers(const std::vector<PlayerRecord> &players) const
    {
        std::string all;
        for (const auto &p : players) {
            all += p.encode();
        }
        dir.write("Player3.dat", all);
    }

    std::size_t fileSize(std::string_view name) const { return dir.read(name).size(); }

    testsupport::TempDir dir;
    AppState state;
};

// Slot n maps to Kiroku3(n-1).dat, so slot 1 is Kiroku30.dat and slot 5 is Kiroku34.dat.
TEST(DataFileNamesTest, RecordFileNamePerSlot)
{
    const std::pair<int, const char *> cases[] = {{1, "Kiroku30.dat"},
                                                  {2, "Kiroku31.dat"},
                                                  {3, "Kiroku32.dat"},
                                                  {4, "Kiroku33.dat"},
                                                  {5, "Kiroku34.dat"}};
    for (const auto &[slot, name] : cases) {
        EXPECT_EQ(drill::recordFileName(slot), name);
    }
}

TEST(DataFileNamesTest, DataPathJoinsProgramDirectory)
{
    AppState s;
    s.programDir = "/opt/numaro";
    // The folder and the file name are joined with one slash.
    EXPECT_EQ(drill::dataPath(s, "Player3.dat"), "/opt/numaro/Player3.dat");
}

TEST(DataFileNamesTest, PlayerNameTextIsUtf8)
{
    PlayerRecord p;
    p.Name = bytes({0x82, 0xE2, 0x82, 0xDC, 0x82, 0xBE, 0x82, 0xCD, 0x82, 0xC8, 0x82, 0xB1});
    EXPECT_EQ(drill::playerNameText(p), "やまだはなこ");
    // Plain ASCII name bytes pass through unchanged, trailing spaces included.
    p.Name = "Taro  ";
    EXPECT_EQ(drill::playerNameText(p), "Taro  ");
}

TEST_F(DataFilesTest, MissingFilesAreCreatedEmptyAndTablesStayEmpty)
{
    // Left-overs of an earlier load must not survive a load of empty files.
    state.playerCount = 3;
    // Earlier values are placed in memory, and a load of empty files must clear them rather than
    // merge with them.
    state.players[2] = player("old", 1, 4);
    state.places[5].X = 7;
    state.topicOrder[1].Topic = 4;

    drill::loadDataFiles(state);

    for (const char *name : {"place3.dat", "Order3.dat", "Player3.dat"}) {
        EXPECT_TRUE(dir.exists(name)) << name;
        EXPECT_EQ(fileSize(name), 0u) << name;
    }
    // With no players, no record file is made.
    EXPECT_FALSE(dir.exists("Kiroku30.dat"));
    EXPECT_EQ(state.playerCount, 0);
    EXPECT_TRUE(state.players == decltype(state.players) {});
    EXPECT_TRUE(state.places == decltype(state.places) {});
    // The empty order file is left as it is; the shipped order stands in.
    for (int n = 1; n <= 40; ++n) {
        EXPECT_EQ(state.topicOrder[n].Topic, drill::shippedOrderTopic(n)) << n;
        EXPECT_EQ(state.topicOrder[n].Reserved, 0) << n;
    }
}

TEST_F(DataFilesTest, MissingRecordFileOfAPlayerIsCreatedEmpty)
{
    writePlayers({player("A", 0, 9)});
    drill::loadDataFiles(state);
    ASSERT_EQ(state.playerCount, 1);
    EXPECT_TRUE(dir.exists("Kiroku30.dat"));
    // An empty record file counts as no records, so the stored counters of 9 all go to zero.
    EXPECT_EQ(fileSize("Kiroku30.dat"), 0u);
    // The counters stored in Player3.dat are not trusted.
    EXPECT_EQ(countersOf(state.players[1]), Counters {});
}

TEST_F(DataFilesTest, PartialLastRecordIsNotReadInAnyFile)
{
    PlaceRecord place;
    place.X = 11;
    place.Y = 12;
    TopicOrderEntry entry;
    entry.Topic = 7;
    TopicOrderEntry other = entry;
    other.Topic = 9;
    // Each file ends in a torn record: two whole 6-byte places and 5 bytes, three 4-byte order
    // entries and 1 byte, two 28-byte players and 27 bytes, two 30-byte records and 29 bytes, and
    // one record and 1 byte.
    dir.write("place3.dat", place.encode() + place.encode() + place.encode().substr(0, 5));
    dir.write("Order3.dat", concat({other.encode(), other.encode(), entry.encode()}) + "\x09");
    dir.write("Player3.dat",
              player("A").encode() + player("B").encode() + player("C").encode().substr(0, 27));
    dir.write("Kiroku30.dat", exam(5, true) + exam(6, true) + exam(7, true).substr(0, 29));
    dir.write("Kiroku31.dat", practice(1, true) + "\x02");

    drill::loadDataFiles(state);

    EXPECT_TRUE(state.places[2] == place);
    EXPECT_TRUE(state.places[3] == PlaceRecord {});
    EXPECT_TRUE(state.topicOrder[3] == entry);
    // The repeated 9 and the missing positions take the topics no position
    // names, in the shipped order.
    EXPECT_EQ(state.topicOrder[2].Topic, drill::shippedOrderTopic(1));
    EXPECT_EQ(state.topicOrder[4].Topic, drill::shippedOrderTopic(2));
    ASSERT_EQ(state.playerCount, 2);
    EXPECT_TRUE(state.players[3] == PlayerRecord {});
    // In slot 1 the exams of topics 5 and 6 passed and the torn third is not counted: 2 of 2
    // passed, progress 6. Slot 2 holds one passed practice.
    EXPECT_EQ(countersOf(state.players[1]), (Counters {0, 6, 0, 0, 2, 2}));
    EXPECT_EQ(countersOf(state.players[2]), (Counters {0, 0, 1, 1, 0, 0}));
    // Reading never cuts the files.
    EXPECT_EQ(fileSize("place3.dat"), 17u);
    // The sums 2 × 6 + 5 = 17, 2 × 28 + 27 = 83 and 2 × 30 + 29 = 89 show the torn tails are still
    // there.
    EXPECT_EQ(fileSize("Player3.dat"), 83u);
    EXPECT_EQ(fileSize("Kiroku30.dat"), 89u);
}

// More than five players is a damaged player file: the first five are
// shown, the file is said like an unreadable one and nothing is written.
TEST_F(DataFilesTest, MoreThanFivePlayersIsADamagedFileShownAsFarAsItGoes)
{
    std::vector<PlayerRecord> seven;
    for (int n = 1; n <= 7; ++n) {
        seven.push_back(player("P" + std::to_string(n), n, 9));
    }
    // Seven 28-byte records are written, but only slots 1 to 5 fit the table.
    writePlayers(seven);
    const std::string before = dir.read("Player3.dat");

    drill::loadDataFiles(state);
    ASSERT_EQ(state.playerCount, 5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(state.players[n].Name, "P" + std::to_string(n));
        EXPECT_EQ(state.players[n].Reserved, n);
        // Record files are made for the five players shown and none for a sixth slot.
        EXPECT_TRUE(dir.exists(drill::recordFileName(n))) << n;
    }
    EXPECT_FALSE(dir.exists("Kiroku35.dat"));
    // The damaged player file is reported in the same words as an unreadable one.
    EXPECT_EQ(state.unreadableFiles,
              std::vector<std::string> {"Player3.dat：読み書きできませんでした。"});
    // Writes are refused in this run, so the seven records on disk survive.
    EXPECT_FALSE(drill::savePlayers(state));
    EXPECT_EQ(dir.read("Player3.dat"), before);
}

TEST_F(DataFilesTest, AtMostFortyPlacesAndOrderEntriesAreLoaded)
{
    std::string places, order;
    for (int n = 1; n <= 45; ++n) {
        PlaceRecord p;
        p.X = static_cast<std::int16_t>(n);
        p.Y = static_cast<std::int16_t>(100 + n);
        places += p.encode();
        TopicOrderEntry e;
        e.Topic = static_cast<std::int16_t>(n);
        order += e.encode();
    }
    dir.write("place3.dat", places);
    dir.write("Order3.dat", order);

    // Only positions 1 to 40 exist in the tables. Entries 41 to 45 are skipped but not cut from
    // the files.
    drill::loadDataFiles(state);

    for (int n = 1; n <= 40; ++n) {
        EXPECT_EQ(state.places[n].X, n);
        EXPECT_EQ(state.places[n].Y, 100 + n);
        EXPECT_EQ(state.topicOrder[n].Topic, n);
    }
    // 45 places of 6 bytes make 270 bytes and 45 entries of 4 bytes make 180 bytes, both
    // unchanged.
    EXPECT_EQ(fileSize("place3.dat"), 45u * 6);
    EXPECT_EQ(fileSize("Order3.dat"), 45u * 4);
}

TEST_F(DataFilesTest, NameCountAboveTwelveInPlayerFile)
{
    // A 28-byte record like any player record (8 bytes, 12 name bytes, 8 more), so "Next" still
    // starts at byte 28. The name comes out as all twelve bytes of the field.
    const std::string damaged = bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00})
        + "ABCDEFGHIJKL" + std::string(8, '\0');
    dir.write("Player3.dat", damaged + player("Next").encode());

    drill::loadDataFiles(state);

    ASSERT_EQ(state.playerCount, 2);
    EXPECT_EQ(state.players[1].Name, "ABCDEFGHIJKL");
    EXPECT_EQ(state.players[2].Name, "Next");
}

// The counters are counted from the study records, never taken from
// Player3.dat. The file content is not trusted: whatever the topic or kind,
// Progress stays within 0..39.
TEST_F(DataFilesTest, CountersFromStudyRecords)
{
    struct Case
    {
        const char *what;
        std::vector<std::string> records;
        Counters expected;
    };
    // "passed exam sets Progress": exam 3 passed, 4 failed and 4 passed give progress 4 with 3
    // exams, 2 passed. "every passed topic-40 exam is a lap": two passed 40s make 2 laps, and the
    // failed 40 counts only as an exam.
    const Case cases[] = {
        {"failed exams raise ExamCount only",
         {exam(5, false), exam(40, false)},
         {0, 0, 0, 0, 2, 0}},
        {"passed exam sets Progress to its topic",
         {exam(3, true), exam(4, false), exam(4, true)},
         {0, 4, 0, 0, 3, 2}},
        {"topic 40 completes a lap", {exam(39, true), exam(40, true)}, {1, 0, 0, 0, 2, 2}},
        {"every passed topic-40 exam is a lap",
         {exam(40, true), exam(5, true), exam(40, true), exam(40, false)},
         {2, 0, 0, 0, 4, 3}},
        {"progress goes on after a lap", {exam(40, true), exam(1, true)}, {1, 1, 0, 0, 2, 2}},
        {"practice counts apart",
         {practice(5, true), practice(5, false), practice(40, true)},
         {0, 0, 3, 2, 0, 0}},
        {"practice never moves progress", {exam(7, true), practice(40, true)}, {0, 7, 1, 1, 1, 1}},
        {"topic outside 1..40 counts but leaves Progress",
         {exam(12, true), exam(0, true), exam(41, true), exam(-3, true), exam(32767, true),
          exam(-32768, true), practice(0, true), practice(99, false)},
         {0, 12, 2, 1, 6, 6}},
        {"kind outside 1..2 is ignored",
         {study(0, 5, -1), study(3, 40, -1), exam(9, true), study(-1, 40, -1), study(256, 2, -1)},
         {0, 9, 0, 0, 1, 1}},
        {"only -1 means passed", {study(1, 5, 1), study(2, 5, -2)}, {0, 0, 1, 0, 1, 0}},
    };
    // Each case rewrites both files in the same folder and loads into the same state, so the load
    // must replace what the last case left, not add to it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stored counters that do not match the records must be replaced.
        writePlayers({player("A", 0, 77)});
        dir.write("Kiroku30.dat", concat(c.records));
        drill::loadDataFiles(state);
        ASSERT_EQ(state.playerCount, 1);
        // In "topic outside 1..40" only exam 12 moves progress, and the five exams with topics
        // outside the range still count, for 6 exams all passed. Practice 0 passed and 99 failed
        // give 2 practices, 1 passed.
        EXPECT_EQ(countersOf(state.players[1]), c.expected);
    }
}

TEST_F(DataFilesTest, AppendedCountersEqualWhatALoadCounts)
{
    struct Drill
    {
        DrillMode mode;
        int topic;
        bool passed;
    };
    struct Case
    {
        const char *what;
        std::vector<Drill> drills;
        Counters expected;
    };
    // In "topics outside 1..40" the passed 0 and 41 exams count and move nothing, and the failed
    // 99 counts only as an exam. With no drill mode the record counts as a practice.
    const Case cases[] = {
        {"mixed",
         {{DrillMode::Exam, 1, true},
          {DrillMode::Exam, 2, false},
          {DrillMode::Practice, 2, true},
          {DrillMode::Exam, 2, true}},
         {0, 2, 1, 1, 3, 2}},
        {"two laps",
         {{DrillMode::Exam, 40, true}, {DrillMode::Exam, 40, true}, {DrillMode::Exam, 3, true}},
         {2, 3, 0, 0, 3, 3}},
        {"lap then failed practice",
         {{DrillMode::Exam, 39, true},
          {DrillMode::Exam, 40, true},
          {DrillMode::Practice, 40, false}},
         {1, 0, 1, 0, 2, 2}},
        {"topics outside 1..40",
         {{DrillMode::Exam, 0, true},
          {DrillMode::Exam, 7, true},
          {DrillMode::Exam, 41, true},
          {DrillMode::Exam, 99, false}},
         {0, 7, 0, 0, 4, 3}},
        {"no mode counts as practice", {{DrillMode::None, 5, true}}, {0, 0, 1, 1, 0, 0}},
    };
    // Every record gets the same time, and the counters do not depend on it.
    const forms::LocalDateTime now {2026, 4, 1, 9, 15, 2};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a fresh folder, so it starts with no players and an empty Kiroku30.dat
        // after addPlayer.
        testsupport::TempDir caseDir;
        AppState s;
        s.programDir = caseDir.path();
        drill::loadDataFiles(s);
        ASSERT_TRUE(drill::addPlayer(s, "A"));
        s.currentPlayer = 1;
        // appendStudyRecord raises the counters in memory as it writes. In "two laps", two passed
        // topic-40 exams and then topic 3 give 2 laps and progress 3.
        for (const Drill &d : c.drills) {
            s.drillMode = d.mode;
            s.currentTopic = d.topic;
            std::string error;
            ASSERT_TRUE(drill::appendStudyRecord(s, d.passed, now, &error)) << error;
        }
        EXPECT_EQ(countersOf(s.players[1]), c.expected);
        // One 30-byte record per drill: none is dropped or doubled.
        EXPECT_EQ(caseDir.read("Kiroku30.dat").size(), c.drills.size() * StudyRecord::length);

        AppState fresh;
        fresh.programDir = caseDir.path();
        // The players are saved and then loaded fresh, so the recount from the file must equal
        // what the appends left in memory.
        ASSERT_TRUE(drill::savePlayers(s));
        drill::loadDataFiles(fresh);
        ASSERT_EQ(fresh.playerCount, 1);
        EXPECT_EQ(countersOf(fresh.players[1]), countersOf(s.players[1]));
    }
}

TEST_F(DataFilesTest, AppendWritesTheNextRecordAfterExamsAndPractice)
{
    writePlayers({player("A")});
    const std::string earlier = concat(
        {exam(1, true), practice(1, false), exam(2, true), practice(2, true), exam(3, false)});
    dir.write("Kiroku30.dat", earlier);
    drill::loadDataFiles(state);
    // Exams 1 and 2 passed and 3 failed give progress 2 with 3 exams, 2 passed. Practice 1 failed
    // and 2 passed give 2 practices, 1 passed.
    ASSERT_EQ(countersOf(state.players[1]), (Counters {0, 2, 2, 1, 3, 2}));

    state.currentPlayer = 1;
    state.drillMode = DrillMode::Exam;
    state.currentTopic = 3;
    state.answeredCount = 10;
    state.rightCount = 9;
    state.elapsedSeconds = 312;
    std::string error;
    // The stamp comes from the time passed in, so the expected bytes do not depend on the clock.
    ASSERT_TRUE(drill::appendStudyRecord(state, true, {2026, 4, 1, 9, 15, 2}, &error)) << error;

    const std::string file = dir.read("Kiroku30.dat");
    // Five earlier records plus one make 150 + 30 = 180 bytes, with the first 150 untouched.
    ASSERT_EQ(file.size(), 180u);
    EXPECT_EQ(file.substr(0, 150), earlier);
    const std::string record6 = bytes({0x01, 0x00, 0x03, 0x00, //
                                       '2',  '0',  '2',  '6',  '0',  '4',  '0', '1', //
                                       ' ',  '0',  '9',  '1',  '5',  '0',  '2', ' ', //
                                       0x0A, 0x00, 0x0A, 0x00, 0x09, 0x00, //
                                       0x38, 0x01, 0xFF, 0xFF});
    EXPECT_EQ(file.substr(150), record6) << hex(file.substr(150));
    // The passed exam of topic 3 raises progress to 3 and exams to 4, of which 3 passed.
    EXPECT_EQ(countersOf(state.players[1]), (Counters {0, 3, 2, 1, 4, 3}));
    // Player3.dat follows every record, with the counters of memory.
    EXPECT_EQ(dir.read("Player3.dat"), state.players[1].encode());
}

// A new record never replaces one already there: records of another kind and
// counters stopped at 32767 leave more records in the file than the counters
// tell, and a torn record at the end is cut away before the new one.
TEST_F(DataFilesTest, AppendGoesAfterTheLastWholeRecord)
{
    std::string manyPractices;
    // 32768 records is one more than a signed 16-bit counter holds, so the counters stop at 32767
    // while the file goes on.
    for (int n = 0; n < 32768; ++n) {
        manyPractices += practice(1, false);
    }
    struct Case
    {
        const char *what;
        std::string file;
        std::size_t kept; // bytes of the file that must stay as they are
    };
    // kept is the part of the file that must survive: 90 bytes for three whole records, 60 when
    // the last 16 bytes are a torn record, and all 32768 × 30 = 983040 bytes in the last case.
    const Case cases[] = {
        {"kind 0 in the middle", exam(1, true) + study(0, 2, -1) + practice(3, true), 90},
        {"kind 3 in the middle", exam(1, true) + study(3, 2, -1) + practice(3, true), 90},
        {"torn record at the end", exam(1, true) + practice(2, true) + exam(3, true).substr(0, 16),
         60},
        {"counters stopped at 32767", manyPractices, manyPractices.size()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writePlayers({player("A")});
        dir.write("Kiroku30.dat", c.file);
        drill::loadDataFiles(state);
        // These are the counters as loaded, before the append. Applying the added record to them
        // gives what a new start would count.
        PlayerRecord expected = state.players[1];
        state.currentPlayer = 1;
        state.drillMode = DrillMode::Practice;
        state.currentTopic = 5;
        state.answeredCount = 10;
        state.rightCount = 10;
        state.elapsedSeconds = 61;
        std::string error;
        ASSERT_TRUE(drill::appendStudyRecord(state, true, {2026, 4, 1, 9, 15, 2}, &error)) << error;

        const std::string file = dir.read("Kiroku30.dat");
        // The new record follows exactly the kept bytes, so the torn 16 bytes are gone and nothing
        // whole was overwritten.
        ASSERT_EQ(file.size(), c.kept + StudyRecord::length);
        EXPECT_TRUE(file.substr(0, c.kept) == c.file.substr(0, c.kept));
        const auto added = StudyRecord::decode(file.substr(c.kept));
        ASSERT_TRUE(added);
        EXPECT_EQ(added->Kind, 2);
        EXPECT_EQ(added->Topic, 5);
        EXPECT_EQ(added->RightCount, 10);
        // The counters are those a new start counts.
        drill::applyStudyRecord(expected, *added);
        EXPECT_EQ(countersOf(state.players[1]), countersOf(expected));
    }
}

// A write that runs out of room leaves no piece of the record behind.
TEST_F(DataFilesTest, AFullDiskLeavesNoFragmentOfTheRecord)
{
    writePlayers({player("A")});
    // Three records, 90 bytes.
    const std::string earlier = exam(1, true) + exam(2, false) + practice(3, true);
    dir.write("Kiroku30.dat", earlier);
    drill::loadDataFiles(state);
    const Counters before = countersOf(state.players[1]);
    state.currentPlayer = 1;
    state.drillMode = DrillMode::Exam;
    state.currentTopic = 3;

    // Files may grow to 16 bytes past the records only; writing beyond that
    // fails as on a full disk.
    rlimit old = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The soft limit can only be set up to the hard one, so the test skips where the hard limit is
    // below 90 + 16 = 106 bytes.
    if (old.rlim_max != RLIM_INFINITY && old.rlim_max < earlier.size() + 16) {
        GTEST_SKIP() << "the file size limit is already lower";
    }
    // Going past the file size limit sends SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // The new 30-byte record would end at byte 120, but only 16 of its bytes fit below 106.
    limited.rlim_cur = earlier.size() + 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string error;
    // The limit and the handler are put back right after this call, before any expectation, so a
    // failed check cannot leave them set for later tests.
    const bool written = drill::appendStudyRecord(state, true, {}, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "Kiroku30.dat：ディスクがいっぱいです。");
    // The 16 bytes that fitted are not left in the file, and the counters did not move.
    EXPECT_EQ(dir.read("Kiroku30.dat"), earlier);
    EXPECT_EQ(countersOf(state.players[1]), before);
}

// The program may be killed at any moment: after a player is added and has
// finished a drill, a new start knows the player and its records.
TEST_F(DataFilesTest, AKillAfterAddingAndADrillKeepsThePlayer)
{
    drill::loadDataFiles(state);
    ASSERT_TRUE(drill::addPlayer(state, "A"));
    state.currentPlayer = 1;
    state.drillMode = DrillMode::Exam;
    state.currentTopic = 1;
    // No error string is passed, so that argument may be left out.
    ASSERT_TRUE(drill::appendStudyRecord(state, true, {}));

    // No savePlayers: the program is gone.
    AppState fresh = freshLoad();
    // The fresh load finds A, so addPlayer already wrote Player3.dat, and it counts the one passed
    // exam of topic 1.
    ASSERT_EQ(fresh.playerCount, 1);
    EXPECT_EQ(fresh.players[1].Name, "A");
    EXPECT_EQ(countersOf(fresh.players[1]), (Counters {0, 1, 0, 0, 1, 1}));
    // The Player3.dat counters are those of memory, for whoever reads them.
    EXPECT_EQ(dir.read("Player3.dat"), state.players[1].encode());

    ASSERT_TRUE(drill::addPlayer(fresh, "B"));
    EXPECT_EQ(fresh.playerCount, 2);
    // B's record file is made empty at once, in slot 2.
    EXPECT_EQ(fileSize("Kiroku31.dat"), 0u);
    EXPECT_EQ(dir.read("Kiroku30.dat").size(), StudyRecord::length);
}

// The order in use is always all 40 topics: an entry that names no topic, or
// a topic an earlier entry names, takes the topics no entry names, in the
// shipped order; the file stays as it is. An order with a topic twice made
// the exam road go round for ever.
TEST_F(DataFilesTest, TheOrderInUseHoldsEveryTopicOnce)
{
    // In the first case the file names 3, 40 and 1 validly, so the topics left are 2, 4, 5, 6, 7
    // and so on in shipped order. Positions 2 to 5 (0, 99, -1, 41) take 2, 4, 5, 6, and positions
    // from 8 on take 7, 8 and onward. In "one topic everywhere" only position 1 keeps 7.
    const struct
    {
        const char *name;
        std::vector<int> file;
        std::vector<int> used; // the first positions; the rest in shipped order
    } cases[] = {
        {"numbers outside the topics", {3, 0, 99, -1, 41, 40, 1}, {3, 2, 4, 5, 6, 40, 1, 7, 8}},
        {"a topic twice", {1, 3, 2, 3, 5}, {1, 3, 2, 4, 5, 6}},
        {"one topic everywhere", std::vector<int>(40, 7), {7, 1, 2, 3, 4, 5, 6, 8, 9}},
        {"the shipped order", {}, {1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string order;
        for (int topic : c.file) {
            TopicOrderEntry e;
            // Reserved 7 marks entries that came from the file. Positions the file does not reach
            // must hold 0.
            e.Reserved = 7;
            e.Topic = static_cast<std::int16_t>(topic);
            order += e.encode();
        }
        dir.write("Order3.dat", order);
        drill::loadDataFiles(state);
        std::vector<bool> seen(41, false);
        for (int n = 1; n <= 40; ++n) {
            const int topic = state.topicOrder[n].Topic;
            // Each topic is in range and seen once, which across 40 positions means all 40 topics.
            ASSERT_TRUE(topic >= 1 && topic <= 40 && !seen[static_cast<std::size_t>(topic)]) << n;
            seen[static_cast<std::size_t>(topic)] = true;
            EXPECT_EQ(state.topicOrder[n].Reserved, n <= static_cast<int>(c.file.size()) ? 7 : 0);
        }
        for (std::size_t n = 0; n < c.used.size(); ++n) {
            EXPECT_EQ(state.topicOrder[n + 1].Topic, c.used[n]) << n + 1;
        }
        // The repair happens in memory only, and the file keeps its bytes.
        EXPECT_EQ(dir.read("Order3.dat"), order);
        // The road from the start reaches every topic, one after the other.
        int position = 0;
        // Walks the road as the exam does: the next topic is the one after the current position,
        // and orderPosition gives where it is found. orderPosition returns the first position of a
        // topic, so a topic listed twice would send the walk back.
        for (int step = 1; step <= 40; ++step) {
            const int next = state.topicOrder[static_cast<std::size_t>(position + 1)].Topic;
            position = drill::orderPosition(state, next);
            EXPECT_EQ(position, step);
        }
    }
}

TEST_F(DataFilesTest, AppendFailedPracticeRecord)
{
    drill::loadDataFiles(state);
    ASSERT_TRUE(drill::addPlayer(state, "A"));
    ASSERT_TRUE(drill::addPlayer(state, "B"));
    state.currentPlayer = 2;
    state.drillMode = DrillMode::Practice;
    state.currentTopic = 17;
    state.answeredCount = 4;
    state.rightCount = 2;
    state.elapsedSeconds = 1200;
    // Player 2 writes to Kiroku31.dat, and the failed practice raises only the practice count.
    ASSERT_TRUE(drill::appendStudyRecord(state, false, {2025, 12, 31, 23, 59, 58}));
    const std::string expected = bytes({0x02, 0x00, 0x11, 0x00, //
                                        '2',  '0',  '2',  '5',  '1',  '2',  '3', '1', //
                                        ' ',  '2',  '3',  '5',  '9',  '5',  '8', ' ', //
                                        0x0A, 0x00, 0x04, 0x00, 0x02, 0x00, //
                                        0xB0, 0x04, 0x00, 0x00});
    EXPECT_EQ(dir.read("Kiroku31.dat"), expected) << hex(dir.read("Kiroku31.dat"));
    EXPECT_EQ(fileSize("Kiroku30.dat"), 0u);
    EXPECT_EQ(countersOf(state.players[2]), (Counters {0, 0, 1, 0, 0, 0}));
}

TEST_F(DataFilesTest, AppendWithoutValidCurrentPlayerChangesNothing)
{
    writePlayers({player("A"), player("B")});
    drill::loadDataFiles(state);
    state.drillMode = DrillMode::Exam;
    state.currentTopic = 1;
    const auto before = state.players;
    // 0 and -1 are below the slots, 3 is past the two players and 6 is past the five-slot table.
    for (int slot : {0, -1, 3, 6}) {
        state.currentPlayer = slot;
        std::string error;
        EXPECT_FALSE(drill::appendStudyRecord(state, true, {}, &error)) << slot;
        EXPECT_TRUE(state.players == before) << slot;
    }
    // Slot 3's record file is not created for the refused append.
    EXPECT_FALSE(dir.exists("Kiroku32.dat"));
    EXPECT_EQ(fileSize("Kiroku30.dat"), 0u);
}

TEST_F(DataFilesTest, FailedAppendKeepsTheCountersOfTheFile)
{
    writePlayers({player("A")});
    dir.write("Kiroku30.dat", exam(1, true) + exam(2, false));
    drill::loadDataFiles(state);
    const Counters before = countersOf(state.players[1]);

    // The record file can no longer be opened for writing.
    std::filesystem::remove(dir.file("Kiroku30.dat"));
    // A folder under the record file's name makes opening it for writing fail.
    std::filesystem::create_directory(dir.file("Kiroku30.dat"));
    state.currentPlayer = 1;
    state.drillMode = DrillMode::Exam;
    state.currentTopic = 2;
    std::string error;
    EXPECT_FALSE(drill::appendStudyRecord(state, true, {}, &error));
    EXPECT_FALSE(error.empty());
    // The counters are raised only when the record is on disk.
    EXPECT_EQ(countersOf(state.players[1]), before);
}

// What the screens show of a file error: the file's name and a few Japanese
// words, never the system's English text.
TEST_F(DataFilesTest, FileErrorsAreSaidInJapaneseWordsWithTheFileName)
{
    writePlayers({player("A")});
    drill::loadDataFiles(state);
    std::string error;

    std::filesystem::remove(dir.file("Kiroku30.dat"));
    std::filesystem::create_directory(dir.file("Kiroku30.dat"));
    state.currentPlayer = 1;
    EXPECT_FALSE(drill::appendStudyRecord(state, true, {}, &error));
    EXPECT_EQ(error, "Kiroku30.dat：読み書きできませんでした。");

    // The program folder does not exist. Every save and change fails with the file's own name in
    // the error, and the failed removal leaves the one player in memory.
    state.programDir = dir.file("gone");
    EXPECT_FALSE(drill::savePlayers(state, &error));
    EXPECT_EQ(error, "Player3.dat：見つかりません。");
    EXPECT_FALSE(drill::saveTopicOrder(state, &error));
    EXPECT_EQ(error, "Order3.dat：見つかりません。");
    EXPECT_FALSE(drill::addPlayer(state, "B", &error));
    EXPECT_EQ(error, "Player3.dat：見つかりません。");
    EXPECT_FALSE(drill::removePlayer(state, 1, &error));
    EXPECT_EQ(error, "Player3.dat：見つかりません。");
    EXPECT_EQ(state.playerCount, 1);
}

TEST_F(DataFilesTest, SavePlayersWithNoPlayersLeavesAnEmptyFile)
{
    writePlayers({player("A"), player("B")});
    drill::loadDataFiles(state);
    // All players are dropped, in memory only.
    state.playerCount = 0;
    ASSERT_TRUE(drill::savePlayers(state));
    EXPECT_TRUE(dir.exists("Player3.dat"));
    EXPECT_EQ(fileSize("Player3.dat"), 0u);
}

TEST_F(DataFilesTest, SaveTopicOrderWritesFortyEntries)
{
    std::string expected;
    for (int n = 1; n <= 40; ++n) {
        state.topicOrder[n].Reserved = static_cast<std::int16_t>(n == 1 ? 5 : 0);
        state.topicOrder[n].Topic = static_cast<std::int16_t>(41 - n);
        expected += state.topicOrder[n].encode();
    }
    // 45 entries of 4 bytes each. The save must leave exactly 40 entries, 160 bytes, with nothing
    // of the longer file after them.
    dir.write("Order3.dat", std::string(45 * 4, '\x01'));
    std::string error;
    ASSERT_TRUE(drill::saveTopicOrder(state, &error)) << error;
    EXPECT_EQ(dir.read("Order3.dat"), expected);
    // freshLoad reads back the same 40 entries, Reserved 5 at position 1 included.
    EXPECT_TRUE(freshLoad().topicOrder == state.topicOrder);
}

// Three players A, B, C with records of their own.
class RemovePlayerTest : public DataFilesTest
{
protected:
    void SetUp() override
    {
        DataFilesTest::SetUp();
        // With null, every player keeps its record file.
        makeThreePlayers(nullptr);
    }

    // Starts again from an empty directory; the record file of the player
    // named missing is not there.
    void makeThreePlayers(const char *missing)
    {
        // Clears the folder first, so this can run again inside one test with another missing
        // player.
        for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
            std::filesystem::remove_all(entry.path());
        }
        state = AppState {};
        state.programDir = dir.path();
        // The first load makes the empty files. The players are added and saved before their
        // record files are written, so the second load counts them from their records.
        drill::loadDataFiles(state);
        for (const char *name : {"A", "B", "C"}) {
            ASSERT_TRUE(drill::addPlayer(state, name));
        }
        ASSERT_TRUE(drill::savePlayers(state));
        records = {{"A", exam(1, true)},
                   {"B", exam(1, true) + exam(2, true)},
                   {"C", concat({practice(1, true), practice(2, true), practice(3, false)})}};
        if (missing) {
            // nullopt marks the player whose file is removed and whose records must stay absent.
            records[missing] = std::nullopt;
        }
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string file = drill::recordFileName(slot);
            // Looks up by the name in the slot, so the records follow each player to wherever
            // addPlayer put it.
            if (const auto &own = records[state.players[slot].Name]) {
                dir.write(file, *own);
            } else {
                std::filesystem::remove(dir.file(file));
            }
        }
        drill::loadDataFiles(state);
        // loadDataFiles created the missing file again, empty.
        if (missing) {
            for (int slot = 1; slot <= 3; ++slot) {
                if (state.players[slot].Name == missing) {
                    std::filesystem::remove(dir.file(drill::recordFileName(slot)));
                }
            }
        }
    }

    // Every player in use has exactly its own records (none when its file was
    // missing), and no file is left beyond the last slot.
    void expectEveryPlayerHasItsOwnRecords() const
    {
        for (int slot = 1; slot <= state.playerCount; ++slot) {
            const std::string &name = state.players[slot].Name;
            SCOPED_TRACE(name);
            // at throws, and so fails the test, if a slot holds a name that is not A, B or C.
            const auto &own = records.at(name);
            const std::string file = drill::recordFileName(slot);
            if (own) {
                EXPECT_EQ(dir.read(file), *own);
            } else {
                // A player whose file was missing may have no file or an empty one, but never
                // another player's records.
                EXPECT_TRUE(!dir.exists(file) || fileSize(file) == 0u);
            }
        }
        for (int slot = state.playerCount + 1; slot <= 5; ++slot) {
            EXPECT_FALSE(dir.exists(drill::recordFileName(slot))) << slot;
        }
        // A new start counts the same as the memory holds.
        const AppState fresh = freshLoad();
        ASSERT_EQ(fresh.playerCount, state.playerCount);
        for (int slot = 1; slot <= state.playerCount; ++slot) {
            EXPECT_EQ(fresh.players[slot].Name, state.players[slot].Name);
            EXPECT_EQ(countersOf(fresh.players[slot]), countersOf(state.players[slot]));
        }
    }

    // Records by player name, with nullopt for the player whose file is missing.
    std::map<std::string, std::optional<std::string>> records;
};

TEST_F(RemovePlayerTest, LaterPlayersMoveUpWithTheirRecords)
{
    // C's record is kept to show that it moves to slot 2 unchanged.
    const PlayerRecord third = state.players[3];
    ASSERT_TRUE(drill::removePlayer(state, 2));
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_EQ(state.players[1].Name, "A");
    EXPECT_TRUE(state.players[2] == third);
    EXPECT_TRUE(state.players[3] == PlayerRecord {});
    // C's records moved from Kiroku32.dat to Kiroku31.dat with C. Slot 3's file is gone, so a new
    // player there starts without them.
    EXPECT_EQ(dir.read("Kiroku31.dat"), *records["C"]);
    EXPECT_FALSE(dir.exists("Kiroku32.dat"));
    ASSERT_TRUE(drill::savePlayers(state));
    expectEveryPlayerHasItsOwnRecords();
}

// Deleting a player and then being killed, at the end or between any two
// steps of the removal: a new start never finds records under another
// player's name.
TEST_F(RemovePlayerTest, AKillDuringOrAfterARemovalNeverMixesRecords)
{
    for (int removed = 1; removed <= 3; ++removed) {
        SCOPED_TRACE("remove " + std::to_string(removed));
        makeThreePlayers(nullptr);
        std::vector<std::map<std::string, std::string>> snapshots;
        // removePlayer calls this between its steps, and each call keeps a copy of every file of
        // the folder as the disk stands then.
        auto snapshot = [&] {
            std::map<std::string, std::string> files;
            for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
                const std::string name = entry.path().filename().string();
                files[name] = dir.read(name);
            }
            snapshots.push_back(files);
        };
        // The fourth argument is the step callback, and no error string is asked for.
        ASSERT_TRUE(drill::removePlayer(state, removed, nullptr, snapshot));
        snapshot(); // killed right after, without the end button
        // There must be at least one step during the removal plus the state after it.
        ASSERT_GE(snapshots.size(), 2u);

        // The name that was in the removed slot: A, B or C.
        const std::string gone = removed == 1 ? "A" : removed == 2 ? "B" : "C";
        for (std::size_t k = 0; k < snapshots.size(); ++k) {
            SCOPED_TRACE("kill after step " + std::to_string(k + 1));
            testsupport::TempDir restart;
            // Each copy is replayed in its own folder, as a start after a kill at that moment
            // would find it.
            for (const auto &[name, content] : snapshots[k]) {
                restart.write(name, content);
            }
            AppState fresh;
            fresh.programDir = restart.path();
            drill::loadDataFiles(fresh);
            for (int slot = 1; slot <= fresh.playerCount; ++slot) {
                const std::string &name = fresh.players[slot].Name;
                const std::string file = restart.read(drill::recordFileName(slot));
                // A slot's file is either empty or holds exactly the records of the player now
                // named there, who is not the one removed.
                EXPECT_TRUE(file.empty() || (name != gone && file == *records.at(name)))
                    << name << " in slot " << slot;
            }
            // No records wait beyond the last slot for the next player added.
            for (int slot = fresh.playerCount + 1; slot <= 5; ++slot) {
                EXPECT_FALSE(restart.exists(drill::recordFileName(slot))) << slot;
            }
            // Only a kill right after the records were deleted leaves the
            // removed player, without records; from the next step on, the
            // start finishes the removal.
            if (k == 0) {
                EXPECT_EQ(fresh.playerCount, 3);
                EXPECT_EQ(fresh.players[removed].Name, gone);
            } else {
                ASSERT_EQ(fresh.playerCount, 2);
                for (int slot = 1; slot <= 2; ++slot) {
                    EXPECT_NE(fresh.players[slot].Name, gone);
                    EXPECT_EQ(restart.read(drill::recordFileName(slot)),
                              *records.at(fresh.players[slot].Name));
                }
            }
        }
        // After the last step the disk holds exactly the removal.
        const AppState fresh = freshLoad();
        ASSERT_EQ(fresh.playerCount, 2);
        expectEveryPlayerHasItsOwnRecords();
    }
}

// Two players of the same name are two players, as long as each has its
// record file; only a copy without a file next to its twin is a left-over.
TEST_F(DataFilesTest, TwinsWithRecordFilesAreKeptAtStart)
{
    // Three players with A twice. Slot 2's file exists, though empty.
    writePlayers({player("A"), player("A"), player("B")});
    dir.write("Kiroku30.dat", exam(1, true));
    dir.write("Kiroku31.dat", "");
    dir.write("Kiroku32.dat", practice(1, true));
    drill::loadDataFiles(state);
    // Kiroku31.dat existing, even empty, is enough to keep the second A, and slots 1 and 3 keep
    // their records.
    ASSERT_EQ(state.playerCount, 3);
    EXPECT_EQ(dir.read("Kiroku30.dat"), exam(1, true));
    EXPECT_EQ(dir.read("Kiroku32.dat"), practice(1, true));
}

TEST_F(RemovePlayerTest, MissingRecordFilesDoNotMixPlayers)
{
    struct Case
    {
        int remove;
        const char *missing;
        std::vector<std::string> left;
    };
    // Traced: removing slot 1 while B's file is missing leaves B without records and C with its
    // own. Removing slot 3 while C's file is missing leaves A and B untouched.
    const Case cases[] = {
        {1, "A", {"B", "C"}}, {1, "B", {"B", "C"}}, {2, "C", {"A", "C"}},
        {1, "C", {"B", "C"}}, {3, "C", {"A", "B"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("remove ") + std::to_string(c.remove) + ", missing " + c.missing);
        makeThreePlayers(c.missing);
        // removePlayer must still succeed when a file it would move or delete is missing.
        EXPECT_TRUE(drill::removePlayer(state, c.remove));
        ASSERT_EQ(state.playerCount, 2);
        EXPECT_EQ(state.players[1].Name, c.left[0]);
        EXPECT_EQ(state.players[2].Name, c.left[1]);
        ASSERT_TRUE(drill::savePlayers(state));
        expectEveryPlayerHasItsOwnRecords();
    }
}

TEST_F(RemovePlayerTest, SlotNotInUseChangesNothing)
{
    const auto before = state.players;
    // 4 is one past the three players and 6 is past the table. No file is touched, C's records
    // included.
    for (int slot : {0, -1, 4, 6}) {
        EXPECT_FALSE(drill::removePlayer(state, slot)) << slot;
        EXPECT_EQ(state.playerCount, 3);
        EXPECT_TRUE(state.players == before);
    }
    EXPECT_EQ(dir.read("Kiroku32.dat"), *records["C"]);
}

TEST_F(RemovePlayerTest, AddingIntoAnEmptiedSlotKeepsAnExistingRecordFile)
{
    // The slots now hold B and C, so the next player goes to slot 3, whose file is Kiroku32.dat.
    ASSERT_TRUE(drill::removePlayer(state, 1));
    // A file left behind in the emptied slot (say, copied back by hand).
    const std::string stale = exam(40, true);
    dir.write("Kiroku32.dat", stale);

    // D's counters come from the file already in its slot: one passed exam of topic 40 is one lap
    // and one exam passed, with progress 0.
    ASSERT_TRUE(drill::addPlayer(state, "D"));
    EXPECT_EQ(state.playerCount, 3);
    // Its records are the new player's, counted at once.
    drill::PlayerRecord counted = player("D");
    counted.Laps = 1;
    counted.ExamCount = 1;
    counted.ExamPassed = 1;
    EXPECT_TRUE(state.players[3] == counted);
    EXPECT_EQ(dir.read("Kiroku32.dat"), stale);
}

TEST_F(DataFilesTest, AddPlayerCreatesAnEmptyRecordFile)
{
    drill::loadDataFiles(state);
    // Junk left in slot 1 beyond playerCount is replaced whole by the new player.
    state.players[1] = player("junk", 3, 8);
    ASSERT_TRUE(drill::addPlayer(state, "Taro"));
    EXPECT_EQ(state.playerCount, 1);
    EXPECT_TRUE(state.players[1] == player("Taro"));
    EXPECT_TRUE(dir.exists("Kiroku30.dat"));
    EXPECT_EQ(fileSize("Kiroku30.dat"), 0u);
}

TEST_F(DataFilesTest, AddPlayerRefusesAFullTableOrALongName)
{
    drill::loadDataFiles(state);
    // 13 bytes is one past the 12-byte name field, so the name is refused before any file is made.
    EXPECT_FALSE(drill::addPlayer(state, std::string(13, 'x')));
    EXPECT_EQ(state.playerCount, 0);
    EXPECT_FALSE(dir.exists("Kiroku30.dat"));
    for (int n = 1; n <= 5; ++n) {
        // Five names of twelve bytes each, b to f repeated, are all accepted.
        ASSERT_TRUE(drill::addPlayer(state, std::string(12, static_cast<char>('a' + n))));
    }
    const auto before = state.players;
    // A sixth player is refused because the table holds five, and memory stays as it was.
    EXPECT_FALSE(drill::addPlayer(state, "F"));
    EXPECT_EQ(state.playerCount, 5);
    EXPECT_TRUE(state.players == before);
    EXPECT_FALSE(dir.exists("Kiroku35.dat"));
}

TEST_F(DataFilesTest, ReadOnlyProgramDirectory)
{
    const std::string players = player("A", 2).encode() + player("B").encode();
    dir.write("Player3.dat", players);
    TopicOrderEntry entry;
    entry.Topic = 6;
    dir.write("Order3.dat", entry.encode());
    dir.write("Kiroku30.dat", exam(4, true) + practice(4, true));
    // place3.dat and Kiroku31.dat are missing and cannot be created.

    namespace fs = std::filesystem;
    // The folder becomes read and search only, so no entry can be made, removed or renamed in it.
    fs::permissions(dir.path(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                        | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Where a new file can still be made, the permissions do not bind this user and the test would
    // prove nothing.
    if (std::ofstream(dir.file("probe")).is_open()) {
        GTEST_SKIP() << "directory permissions do not apply to this user (root?)";
    }

    drill::loadDataFiles(state);
    ASSERT_EQ(state.playerCount, 2);
    // Player 1 counts exam 4 and practice 4, both passed. Player 2's Kiroku31.dat is missing and
    // cannot be made, so its counters stay zero.
    EXPECT_EQ(countersOf(state.players[1]), (Counters {0, 4, 1, 1, 1, 1}));
    EXPECT_EQ(countersOf(state.players[2]), Counters {});
    EXPECT_EQ(state.topicOrder[1].Topic, 6);
    EXPECT_TRUE(state.places == decltype(state.places) {});
    EXPECT_FALSE(dir.exists("place3.dat"));

    state.players[1].Name = "Changed";
    std::string error;
    EXPECT_FALSE(drill::savePlayers(state, &error));
    EXPECT_FALSE(error.empty());
    // Saving fails and the file keeps its bytes, so the changed name is not on disk.
    EXPECT_EQ(dir.read("Player3.dat"), players);
    EXPECT_FALSE(drill::saveTopicOrder(state));
    EXPECT_EQ(dir.read("Order3.dat"), entry.encode());

    const auto before = state.players;
    EXPECT_FALSE(drill::removePlayer(state, 1));
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_TRUE(state.players == before);

    state.currentPlayer = 2;
    state.drillMode = DrillMode::Exam;
    state.currentTopic = 1;
    error.clear();
    // Player 2's record file cannot be made, so the append fails and its counters stay at zero.
    EXPECT_FALSE(drill::appendStudyRecord(state, true, {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(countersOf(state.players[2]), Counters {});
}

// Every file of the folder with its bytes (a directory as its name only).
std::map<std::string, std::string> folderBytes(const testsupport::TempDir &dir)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // Links are checked first, so a link is shown by its target path and never read through.
        if (entry.is_symlink()) {
            files[name] = "(link to " + std::filesystem::read_symlink(entry.path()).string() + ")";
        } else if (entry.is_fifo()) {
            files[name] = "(fifo)";
        } else {
            // A folder is shown as "(folder)" only, so a folder in a file's place still compares.
            files[name] = entry.is_directory() ? "(folder)" : dir.read(name);
        }
    }
    return files;
}

// A player file or record file that is there but cannot be read is never
// taken for an empty one: the run says so and writes nothing, so that no
// child's records go to another and the list is not wiped.
TEST_F(DataFilesTest, UnreadableFilesStopEveryWriteOfTheRun)
{
    namespace fs = std::filesystem;
    const struct
    {
        const char *name;
        const char *file;
        bool folder; // a folder in the file's place; else the file at mode 000
        const char *line;
    } cases[] = {
        {"Player3.dat is a folder", "Player3.dat", true, "Player3.dat：読み書きできませんでした。"},
        {"Player3.dat may not be read", "Player3.dat", false,
         "Player3.dat：書きこみ・読みこみが許可されていません。"},
        {"a record file may not be read", "Kiroku31.dat", false,
         "Kiroku31.dat：書きこみ・読みこみが許可されていません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        AppState run;
        run.programDir = folder.path();
        folder.write("Player3.dat", player("A").encode() + player("B").encode());
        folder.write("Kiroku30.dat", exam(1, true));
        folder.write("Kiroku31.dat", exam(1, true) + exam(2, true));
        folder.write("Order3.dat", std::string(160, '\0'));
        if (c.folder) {
            fs::remove(folder.file(c.file));
            fs::create_directory(folder.file(c.file));
        } else {
            // Mode 000 makes the file unopenable for anyone but root.
            fs::permissions(folder.file(c.file), fs::perms::none);
            // If the file opens anyway, the run has root's rights, so the case is skipped after
            // the permissions are put back.
            if (std::ifstream(folder.file(c.file)).is_open()) {
                // Root reads it all the same; the run as another user
                // covers this case.
                fs::permissions(folder.file(c.file), fs::perms::owner_all);
                continue;
            }
        }
        drill::loadDataFiles(run);
        // The snapshot is taken after the load, since the load may make missing files. Everything
        // after it must change nothing.
        const auto before = folderBytes(folder);
        EXPECT_TRUE(drill::writesRefused(run));
        EXPECT_EQ(run.unreadableFiles, std::vector<std::string> {c.line});
        // The message is the file's line, the refused-writes message and the folder's path, joined
        // by CRLF.
        EXPECT_EQ(drill::unreadableFilesMessage(run),
                  std::string(c.line) + "\r\n" + drill::dataWritesRefusedMessage + "\r\n"
                      + folder.path());

        std::string error;
        EXPECT_FALSE(drill::savePlayers(run, &error));
        EXPECT_EQ(error, drill::dataWritesRefusedMessage);
        EXPECT_FALSE(drill::addPlayer(run, "C"));
        EXPECT_FALSE(drill::renamePlayer(run, 1, "D"));
        EXPECT_FALSE(drill::removePlayer(run, 1));
        EXPECT_FALSE(drill::saveTopicOrder(run));
        // An empty name back means nothing was set aside.
        EXPECT_TRUE(drill::setRecordsAside(run, 1, {}).empty());
        run.currentPlayer = 1;
        run.drillMode = DrillMode::Exam;
        run.currentTopic = 2;
        EXPECT_FALSE(drill::appendStudyRecord(run, true, {}, &error));
        EXPECT_EQ(error, drill::dataWritesRefusedMessage);
        EXPECT_EQ(folderBytes(folder), before);
        // Puts back the owner's permissions on the spoiled entry before the next case.
        fs::permissions(folder.file(c.file), fs::perms::owner_all);
    }
}

// A data file that is no ordinary file of the folder (a link to a file
// elsewhere, a dangling link, a FIFO) or a damaged player file (more than
// five records, a record without a name) is said like an unreadable one:
// the start does not wait, nothing is written in the run, nothing outside
// the folder changes or is made, and no unnamed player is shown.
TEST_F(DataFilesTest, LinksFifosAndDamagedPlayerFilesAreSaidAndNeverWritten)
{
    namespace fs = std::filesystem;
    const std::string other = "Player3.dat：読み書きできませんでした。";
    const struct
    {
        const char *name;
        std::function<void(testsupport::TempDir &, testsupport::TempDir &)> spoil;
        const char *line;
        int players;
    } cases[] = {
        {"a record file linked to a file elsewhere",
         [](testsupport::TempDir &folder, testsupport::TempDir &outside) {
             fs::remove(folder.file("Kiroku30.dat"));
             fs::create_symlink(outside.file("other.dat"), folder.file("Kiroku30.dat"));
         },
         "Kiroku30.dat：読み書きできませんでした。", 3},
        {"a dangling link as a record file",
         [](testsupport::TempDir &folder, testsupport::TempDir &outside) {
             fs::remove(folder.file("Kiroku32.dat"));
             fs::create_symlink(outside.file("made.dat"), folder.file("Kiroku32.dat"));
         },
         "Kiroku32.dat：読み書きできませんでした。", 3},
        {"a FIFO as a record file",
         [](testsupport::TempDir &folder, testsupport::TempDir &) {
             fs::remove(folder.file("Kiroku31.dat"));
             ASSERT_EQ(mkfifo(folder.file("Kiroku31.dat").c_str(), 0644), 0);
         },
         "Kiroku31.dat：読み書きできませんでした。", 3},
        {"the player file linked to a file elsewhere",
         [](testsupport::TempDir &folder, testsupport::TempDir &outside) {
             outside.write("other.dat", folder.read("Player3.dat"));
             fs::remove(folder.file("Player3.dat"));
             fs::create_symlink(outside.file("other.dat"), folder.file("Player3.dat"));
         },
         other.c_str(), 0},
        {"six players",
         [](testsupport::TempDir &folder, testsupport::TempDir &) {
             folder.write(
                 "Player3.dat",
                 concat({player("A").encode(), player("B").encode(), player("C").encode(),
                         player("D").encode(), player("E").encode(), player("F").encode()}));
         },
         other.c_str(), 5},
        {"a player without a name",
         [](testsupport::TempDir &folder, testsupport::TempDir &) {
             folder.write(
                 "Player3.dat",
                 concat({player("A").encode(), player("").encode(), player("C").encode()}));
         },
         other.c_str(), 1},
        {"a name of filling spaces only",
         [](testsupport::TempDir &folder, testsupport::TempDir &) {
             folder.write(
                 "Player3.dat",
                 concat({player("A").encode(), player("B").encode(), player("      ").encode()}));
         },
         other.c_str(), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        testsupport::TempDir outside;
        // 45 bytes outside the folder, a link target that must stay as it is whatever the load
        // does.
        outside.write("other.dat", std::string(45, 'o'));
        folder.write("Player3.dat",
                     concat({player("A").encode(), player("B").encode(), player("C").encode()}));
        folder.write("Kiroku30.dat", exam(1, true));
        folder.write("Kiroku31.dat", exam(1, true) + exam(2, true));
        folder.write("Kiroku32.dat", "");
        c.spoil(folder, outside);
        const auto outsideBefore = folderBytes(outside);
        const auto before = folderBytes(folder);

        AppState run;
        run.programDir = folder.path();
        drill::loadDataFiles(run);
        EXPECT_TRUE(drill::writesRefused(run));
        EXPECT_EQ(run.unreadableFiles, std::vector<std::string> {c.line});
        // With a record file spoiled all three players are shown, with a linked player file none,
        // with six players the first five, with a nameless second player only A, and with a blank
        // third only A and B.
        EXPECT_EQ(run.playerCount, c.players);
        for (int slot = 1; slot <= run.playerCount; ++slot) {
            // No player with an empty or spaces-only name is shown.
            EXPECT_FALSE(datafiles::withoutFillingSpaces(run.players[slot].Name).empty());
        }
        run.currentPlayer = 1;
        run.drillMode = DrillMode::Exam;
        run.currentTopic = 2;
        EXPECT_FALSE(drill::appendStudyRecord(run, true, {}));
        EXPECT_FALSE(drill::savePlayers(run));
        EXPECT_FALSE(drill::saveTopicOrder(run));
        // What was there stays as it was; only missing files of the folder
        // were made, empty, as at every start.
        for (const auto &[name, bytes] : folderBytes(folder)) {
            // Entries that were there keep their bytes, and any file made since is empty.
            EXPECT_EQ(bytes, before.count(name) ? before.at(name) : std::string()) << name;
        }
        // Nothing outside the folder was written or made, the dangling link's target included.
        EXPECT_EQ(folderBytes(outside), outsideBefore);
    }
}

// The stations ship with the program; an installed copy's folder holds them
// as a link to the shipped file, which is read as it is (and a FIFO in its
// place neither holds the start nor counts as a data file).
TEST_F(DataFilesTest, TheShippedStationsAreReadThroughALink)
{
    testsupport::TempDir shipped;
    PlaceRecord first, second;
    first.X = 120;
    first.Y = 45;
    second.X = 300;
    second.Y = 7;
    shipped.write("place3.dat", first.encode() + second.encode());
    // The folder's place3.dat is a link to the shipped file in another folder.
    std::filesystem::create_symlink(shipped.file("place3.dat"), dir.file("place3.dat"));
    drill::loadDataFiles(state);
    EXPECT_EQ(state.places[1], first);
    EXPECT_EQ(state.places[2], second);
    // Unlike a linked player or record file, a linked place3.dat does not refuse writes.
    EXPECT_FALSE(drill::writesRefused(state));

    std::filesystem::remove(dir.file("place3.dat"));
    ASSERT_EQ(mkfifo(dir.file("place3.dat").c_str(), 0644), 0);
    // The load returns though nothing writes to the FIFO, and the places stay empty.
    AppState fifo = freshLoad();
    EXPECT_EQ(fifo.places[1], PlaceRecord {});
    EXPECT_FALSE(drill::writesRefused(fifo));
}

// The counters at the start come from a streamed read of each record file;
// they equal what the whole records, read and counted one by one, give.
TEST_F(DataFilesTest, StreamedCountersEqualThoseOfTheWholeRecords)
{
    std::string many;
    for (int n = 0; n < 100000; ++n) {
        // Kind cycles 1, 2, 3, so a third of the records are ignored. Topic runs 0 to 41, taking
        // in values outside 1 to 40, and every fourth group of three records is failed. 100000
        // records make 3,000,000 bytes.
        many += study(1 + n % 3, n % 42, (n / 3) % 4 == 0 ? 0 : -1);
    }
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one exam", exam(40, true)},
        {"torn tail", exam(3, true) + practice(2, true) + exam(4, false).substr(0, 17)},
        {"many records, torn", many + "tail"},
        {"many records", many},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        folder.write("Player3.dat", player("A").encode());
        folder.write("Kiroku30.dat", c.bytes);
        AppState run;
        run.programDir = folder.path();
        drill::loadDataFiles(run);
        ASSERT_EQ(run.playerCount, 1);
        EXPECT_FALSE(drill::writesRefused(run));

        PlayerRecord whole = player("A");
        const datafiles::WholeRecords records
            = datafiles::readWholeRecords(folder.file("Kiroku30.dat"), StudyRecord::length);
        // Only whole records count: with "tail" added, 3000004 / 30 still gives 100000.
        EXPECT_EQ(records.records.size(), c.bytes.size() / StudyRecord::length);
        for (const std::string &bytes : records.records) {
            // Counts one whole record at a time, as the reference for the streamed count.
            drill::applyStudyRecord(whole, *StudyRecord::decode(bytes));
        }
        EXPECT_EQ(countersOf(run.players[1]), countersOf(whole));
        EXPECT_EQ(folder.read("Kiroku30.dat"), c.bytes);
    }
}

// The player file is written only when its bytes change: nothing to lose,
// and nothing to fail in a folder that cannot be written.
TEST_F(DataFilesTest, AnUnchangedPlayerFileIsLeftAlone)
{
    writePlayers({player("A"), player("B")});
    dir.write("Kiroku30.dat", "");
    dir.write("Kiroku31.dat", "");
    drill::loadDataFiles(state);
    {
        testsupport::FileCallLog log;
        EXPECT_TRUE(drill::savePlayers(state));
        // The bytes equal what is on disk, so no file call names Player3.dat.
        EXPECT_TRUE(log.about("Player3.dat").empty());
    }
    state.players[2].Name = "C";
    testsupport::FileCallLog log;
    EXPECT_TRUE(drill::savePlayers(state));
    ASSERT_EQ(log.about("Player3.dat").size(), 1u);
    // The only call naming Player3.dat is a rename, so the new bytes reach it by a rename onto it,
    // not by writing into it.
    EXPECT_EQ(log.about("Player3.dat")[0].op, "rename");
    EXPECT_EQ(dir.read("Player3.dat"), player("A").encode() + player("C").encode());
}

// Records left in a slot's file by a child whose name was lost go aside
// under a name that says what they are; nothing is deleted.
TEST_F(DataFilesTest, RecordsSetAsideKeepTheirBytesUnderANameThatSaysWhatTheyAre)
{
    drill::loadDataFiles(state);
    const forms::LocalDateTime today {2026, 12, 13, 9, 30, 0};
    for (const char *expected :
         {"Kiroku31.dat.前の記録-20261213", "Kiroku31.dat.前の記録-20261213-2"}) {
        // Each round writes different bytes: two records followed by the expected name as a tail.
        const std::string records = exam(3, true) + practice(4, false) + expected;
        dir.write("Kiroku31.dat", records);
        // The count is the two records plus whatever whole 30-byte pieces the name's bytes make.
        EXPECT_EQ(drill::wholeRecordCount(state, 2),
                  static_cast<std::int64_t>(records.size() / 30));
        std::string error;
        // The name is the record file's name, a fixed part and today's date. In the second round
        // that name is taken, so -2 is added.
        EXPECT_EQ(drill::setRecordsAside(state, 2, today, &error), expected) << error;
        EXPECT_FALSE(dir.exists("Kiroku31.dat"));
        EXPECT_EQ(dir.read(expected), records);
        // The slot has no record file left, so it counts 0.
        EXPECT_EQ(drill::wholeRecordCount(state, 2), 0);
    }
}

// On a USB stick (FAT, exFAT) there are no hard links, and some file systems
// do not take a rename that refuses to replace either: the old records go
// aside all the same, a name already taken is never replaced, and the new
// player starts with a record file of its own.
TEST(DataFilesOnSticksTest, APlayerIsAddedOverOldRecordsWithoutHardLinks)
{
    struct Case
    {
        const char *what;
        bool noReplaceUnknown;
    };
    for (const Case c : {Case {"FAT", false}, Case {"no RENAME_NOREPLACE", true}}) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        AppState state;
        state.programDir = dir.path();
        dir.write("Player3.dat", player("A").encode());
        dir.write("Kiroku30.dat", exam(1, true));
        const std::string old = exam(3, true) + practice(4, false);
        dir.write("Kiroku31.dat", old);
        // This name is already taken, so the new aside name must get -2.
        dir.write("Kiroku31.dat.前の記録-20261213", "set aside earlier today");
        drill::loadDataFiles(state);
        ASSERT_EQ(state.playerCount, 1);

        // Every link and linkat call fails with EPERM while this object lives, as on a file system
        // without hard links.
        const testsupport::FailingCalls noLinks({"link", "linkat"}, EPERM);
        std::optional<testsupport::FailingCalls> noFlag;
        if (c.noReplaceUnknown) {
            // The second case also makes renameat2 fail with EINVAL, as where its no-replace flag
            // is not known.
            noFlag.emplace(std::vector<std::string> {"renameat2"}, EINVAL);
        }
        std::string error;
        EXPECT_EQ(drill::setRecordsAside(state, 2, {2026, 12, 13, 9, 30, 0}, &error),
                  "Kiroku31.dat.前の記録-20261213-2")
            << error;
        ASSERT_TRUE(drill::addPlayer(state, "B", &error)) << error;
        // A link was tried and failed, so the way without links was taken.
        EXPECT_GT(noLinks.failed(), 0);

        // The file of the same name set aside earlier keeps its bytes.
        EXPECT_EQ(dir.read("Kiroku31.dat.前の記録-20261213"), "set aside earlier today");
        EXPECT_EQ(dir.read("Kiroku31.dat.前の記録-20261213-2"), old);
        EXPECT_TRUE(dir.exists("Kiroku31.dat"));
        // B gets an empty record file of its own, not the old records.
        EXPECT_EQ(dir.read("Kiroku31.dat"), "");
        AppState fresh;
        fresh.programDir = dir.path();
        drill::loadDataFiles(fresh);
        ASSERT_EQ(fresh.playerCount, 2);
        EXPECT_EQ(fresh.players[2].Name, "B");
        // A fresh load counts B with no records.
        EXPECT_EQ(drill::wholeRecordCount(fresh, 2), 0);
    }
}

TEST(DrillStateTest, ClearDrillStateKeepsTheLastDraws)
{
    AppState s;
    for (int n = 1; n <= 10; ++n) {
        for (int j = 1; j <= 5; ++j) {
            s.problemValue[j][n] = 100 * j + n;
        }
        for (int k = 1; k <= 2; ++k) {
            s.givenAnswer[k][n] = "12";
            s.correctAnswer[k][n] = "13";
        }
        s.problemText[n] = "1 + 2 =";
        s.problemSummary[n] = "x";
        s.problemTopic[n] = 7;
        s.problemRight[n] = -1;
    }
    // lastDraw must survive the clear, while every problem table goes back to the default of a new
    // AppState.
    s.lastDraw = {0.5, 0.25, 0.125, 1, 2, 3};

    drill::clearDrillState(s);

    AppState empty;
    EXPECT_TRUE(s.problemValue == empty.problemValue);
    EXPECT_TRUE(s.givenAnswer == empty.givenAnswer);
    EXPECT_TRUE(s.correctAnswer == empty.correctAnswer);
    EXPECT_TRUE(s.problemText == empty.problemText);
    EXPECT_TRUE(s.problemSummary == empty.problemSummary);
    EXPECT_TRUE(s.problemTopic == empty.problemTopic);
    EXPECT_TRUE(s.problemRight == empty.problemRight);
    EXPECT_TRUE((s.lastDraw == std::array<double, 6> {0.5, 0.25, 0.125, 1, 2, 3}));
}

TEST(DrillStateTest, OrderPosition)
{
    AppState s;
    // Only three entries filled; the rest hold topic 0.
    s.topicOrder[1].Topic = 12;
    s.topicOrder[2].Topic = 5;
    s.topicOrder[3].Topic = 12;
    // 12 sits at positions 1 and 3, and the first is returned. A topic not in the table gives 0,
    // and so do -1, 41 and even 0, which the unfilled entries hold.
    const std::pair<int, int> cases[] = {{12, 1}, {5, 2}, {7, 0}, {0, 0}, {-1, 0}, {41, 0}};
    for (const auto &[topic, position] : cases) {
        EXPECT_EQ(drill::orderPosition(s, topic), position) << topic;
    }
    for (int n = 1; n <= 40; ++n) {
        s.topicOrder[n].Topic = static_cast<std::int16_t>(41 - n);
    }
    // In reversed order, 40 is at position 1 and 1 is at 40.
    EXPECT_EQ(drill::orderPosition(s, 40), 1);
    EXPECT_EQ(drill::orderPosition(s, 1), 40);
    EXPECT_EQ(drill::orderPosition(s, 0), 0);
}

} // namespace
