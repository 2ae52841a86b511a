// The records of a class read from a tree of program folders and submission
// pairs: counted as the program's own start counts them, every file that
// cannot be read said, nothing created or changed.

#include "support/temp_dir.h"

#include "drill/classview/class_records.h"
#include "drill/core/data_files.h"
#include "kiroku/core/submission_files.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using drill::ClassChild;
using drill::ClassProblem;
using drill::ClassRecords;
using drill::ClassSource;
using drill::PlayerRecord;
using drill::StudyRecord;

std::string cp932(const std::string &utf8)
{
    return *platform::toCp932(utf8);
}

// A player as the settings store it: the CP932 name filled with spaces.
std::string player(const std::string &name)
{
    PlayerRecord p;
    p.Name = platform::cp932Fixed(cp932(name), 12);
    return p.encode();
}

std::string record(int kind, int topic, const std::string &stamp, int right, bool passed)
{
    return StudyRecord {static_cast<std::int16_t>(kind),
                        static_cast<std::int16_t>(topic),
                        stamp,
                        10,
                        10,
                        static_cast<std::int16_t>(right),
                        300,
                        static_cast<std::int16_t>(passed ? -1 : 0)}
        .encode();
}

// Laps, progress, exams and practice of every kind: a lap completed, a
// failed exam, practice passed and failed.
std::string someRecords(int seed)
{
    std::string bytes;
    for (int topic = 1; topic <= 40; ++topic) {
        bytes += record(1, topic, "20260401 090000 ", 8, true);
    }
    for (int n = 0; n < seed; ++n) {
        bytes += record(1, n + 1, "20260501 090000 ", 7, true);
        bytes += record(2, 30 + n, "20260502 090000 ", 3, false);
        bytes += record(1, n + 2, "20260503 090000 ", 2, false);
    }
    bytes += record(2, 5, "20260504 090000 ", 10, true);
    return bytes;
}

std::string submissionDetails(int product, const std::string &name, const std::string &sender)
{
    kiroku::PersonalDetails details;
    details.productCode = product;
    details.playerName = cp932(name);
    details.senderName = cp932(sender);
    std::string bytes = kiroku::personalDetailsRecord(details);
    bytes.resize(kiroku::personalDetailsRecordLength, '\0');
    return bytes;
}

void put(const std::string &root, const std::string &rel, const std::string &bytes)
{
    const fs::path path = fs::path(root) / rel;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry of a tree with its size and time of change.
std::map<std::string, std::string> snapshot(const std::string &root)
{
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        struct stat info = {};
        ::lstat(it->path().c_str(), &info);
        entries[it->path().string()] = std::to_string(info.st_size) + ":"
            + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + ":"
            + std::to_string(info.st_mode);
    }
    return entries;
}

std::vector<const ClassChild *> named(const ClassRecords &records, const std::string &name)
{
    std::vector<const ClassChild *> found;
    for (const ClassChild &child : records.children) {
        if (child.name == name) {
            found.push_back(&child);
        }
    }
    return found;
}

std::string reasonFor(const ClassRecords &records, const std::string &path)
{
    std::string reasons;
    for (const ClassProblem &problem : records.problems) {
        if (problem.path == path) {
            reasons += problem.reason;
        }
    }
    return reasons;
}

// The counters the program's own start gives the player in slot of folder
// (a start that may write nothing there, so it creates nothing either).
PlayerRecord startCounts(const std::string &folder, int slot)
{
    drill::AppState state;
    state.programDir = folder;
    state.folderLockProblem = "read only";
    drill::loadDataFiles(state);
    return state.players[static_cast<std::size_t>(slot)];
}

void expectStartCounts(const ClassChild &child)
{
    SCOPED_TRACE(child.place + " " + child.name);
    const PlayerRecord counted = startCounts(child.folder, child.slot);
    EXPECT_EQ(child.laps, counted.Laps);
    EXPECT_EQ(child.progress, counted.Progress);
    EXPECT_EQ(child.examCount, counted.ExamCount);
    EXPECT_EQ(child.examPassed, counted.ExamPassed);
    EXPECT_EQ(child.practiceCount, counted.PracticeCount);
    EXPECT_EQ(child.practicePassed, counted.PracticePassed);
}

class ClassTree : public ::testing::Test
{
protected:
    testsupport::TempDir dir;
    testsupport::TempDir outside;
    std::string root;

    void SetUp() override
    {
        root = dir.path() + "/3nen1kumi";
        // The folder given itself is a program folder: two players, the
        // second's record file ending in part of a record (being written).
        put(root, "Player3.dat", player("さくら") + player("ゆうと"));
        put(root, "Kiroku30.dat", someRecords(3));
        put(root, "Kiroku31.dat", someRecords(1) + "torn");
        // One at the deepest level searched, one below it.
        put(root, "a/b/c/d/Player3.dat", player("ｹﾝﾀ"));
        put(root, "a/b/c/d/Kiroku30.dat", someRecords(5));
        put(root, "a/b/c/d/e/Player3.dat", player("とおすぎ"));
        // A submission pair of this program, of the same name as a child of
        // the folder given; a pair of another product; half pairs.
        put(root, "souhu/Souhu951.dat", submissionDetails(13, "さくら", "さくらの母"));
        put(root, "souhu/Souhu952.dat", someRecords(2));
        put(root, "other/Souhu951.dat", submissionDetails(11, "ほか", "ほかの人"));
        put(root, "other/Souhu952.dat", someRecords(2));
        put(root, "lone1/Souhu951.dat", submissionDetails(13, "ひとり", ""));
        put(root, "lone2/Souhu952.dat", someRecords(1));
        // A record file that is a folder, one that is a FIFO.
        put(root, "bad/Player3.dat", player("あお") + player("みどり"));
        fs::create_directories(root + "/bad/Kiroku30.dat");
        ::mkfifo((root + "/bad/Kiroku31.dat").c_str(), 0644);
        // A torn and a damaged player file.
        put(root, "torn/Player3.dat", player("きれた") + "torn");
        put(root, "damaged/Player3.dat", player("こわれ") + PlayerRecord {}.encode());
        // Links: a folder and a player file outside the tree, a player file
        // within it.
        put(outside.path(), "Player3.dat", player("そと"));
        fs::create_directory_symlink(outside.path(), root + "/outlink");
        fs::create_directories(root + "/filelink");
        fs::create_symlink(outside.path() + "/Player3.dat", root + "/filelink/Player3.dat");
        fs::create_directories(root + "/innerlink");
        fs::create_symlink(root + "/Player3.dat", root + "/innerlink/Player3.dat");
    }
};

TEST_F(ClassTree, EveryChildIsCountedAsTheProgramCountsItAndEveryProblemIsSaid)
{
    const auto before = snapshot(dir.path());
    const ClassRecords records = drill::readClass({root});
    EXPECT_EQ(snapshot(dir.path()), before);

    std::vector<std::string> rows;
    for (const ClassChild &child : records.children) {
        rows.push_back(child.name + "@" + child.place);
    }
    EXPECT_EQ(rows,
              (std::vector<std::string> {"あお@bad", "きれた@torn", "ｹﾝﾀ@a/b/c/d", "こわれ@damaged",
                                         "さくら@3nen1kumi", "さくら@souhu", "みどり@bad",
                                         "ゆうと@3nen1kumi"}));

    for (const ClassChild &child : records.children) {
        if (child.source == ClassSource::ProgramFolder) {
            expectStartCounts(child);
        }
    }
    const ClassChild &sakura = *named(records, "さくら")[0];
    EXPECT_EQ(sakura.laps, 1);
    EXPECT_EQ(sakura.progress, 3);
    EXPECT_EQ(sakura.placeName, "黄色のバスていに行くとちゅう");
    EXPECT_EQ(sakura.examCount, 46);
    EXPECT_EQ(sakura.practicePassed, 1);
    EXPECT_EQ(sakura.senderName, "");
    EXPECT_EQ(sakura.slot, 1);

    // The submission's child is counted from its copy of the records.
    const ClassChild &sent = *named(records, "さくら")[1];
    EXPECT_EQ(sent.source, ClassSource::Submission);
    EXPECT_EQ(sent.senderName, "さくらの母");
    EXPECT_EQ(sent.laps, 1);
    EXPECT_EQ(sent.progress, 2);
    EXPECT_EQ(sent.examCount, 44);
    EXPECT_EQ(sent.examPassed, 42);
    EXPECT_EQ(sent.practiceCount, 3);
    EXPECT_EQ(sent.practicePassed, 1);
    EXPECT_EQ(sent.slot, 0);

    // The torn record is not counted and is no problem: a file being
    // written is read as far as its whole records go.
    EXPECT_FALSE(named(records, "ゆうと")[0]->recordsUnreadable);
    EXPECT_EQ(reasonFor(records, "Kiroku31.dat"), "");

    EXPECT_TRUE(named(records, "あお")[0]->recordsUnreadable);
    EXPECT_TRUE(named(records, "みどり")[0]->recordsUnreadable);
    const std::map<std::string, std::string> expected = {
        {"a/b/c/d/e", "フォルダが深すぎるので、読みませんでした。"},
        {"bad/Kiroku30.dat", "ふつうのファイルではないので、読めませんでした。"},
        {"bad/Kiroku31.dat", "ふつうのファイルではないので、読めませんでした。"},
        {"damaged/Player3.dat", "こわれています（名前のない記録か、多すぎる記録があります）。"},
        {"filelink/Player3.dat", "このフォルダの外を指すリンクなので、読みませんでした。"},
        {"innerlink/Player3.dat", "リンクなので、読みませんでした。"},
        {"lone1/Souhu951.dat", "となりに Souhu952.dat がないので、読めませんでした。"},
        {"lone2/Souhu952.dat", "となりに Souhu951.dat がないので、読めませんでした。"},
        {"other/Souhu951.dat",
         "ほかのソフト（製品番号 11）の送付ファイルなので、読みませんでした。"},
        {"outlink", "このフォルダの外を指すリンクなので、読みませんでした。"},
        {"torn/Player3.dat", "最後の記録がとちゅうで切れています。"},
    };
    std::map<std::string, std::string> found;
    for (const ClassProblem &problem : records.problems) {
        EXPECT_EQ(problem.given, 0);
        found[problem.path] += problem.reason;
    }
    EXPECT_EQ(found, expected);
}

TEST_F(ClassTree, SeveralFoldersAreReadEachWithItsOwnPlaces)
{
    const ClassRecords records
        = drill::readClass({root + "/a", root + "/souhu", dir.file("none"), root + "/Player3.dat"});
    ASSERT_EQ(records.children.size(), 3u);
    EXPECT_EQ(records.children[0].name, "ｹﾝﾀ");
    EXPECT_EQ(records.children[0].given, 0);
    EXPECT_EQ(records.children[0].place, "b/c/d");
    EXPECT_EQ(records.children[1].name, "さくら");
    EXPECT_EQ(records.children[1].given, 1);
    EXPECT_EQ(records.children[1].place, "souhu");
    // d/e is within reach of a/.
    EXPECT_EQ(records.children[2].name, "とおすぎ");
    EXPECT_EQ(records.children[2].place, "b/c/d/e");
    ASSERT_EQ(records.problems.size(), 2u);
    EXPECT_EQ(records.problems[0].given, 2);
    EXPECT_EQ(records.problems[0].path, dir.file("none"));
    EXPECT_EQ(records.problems[0].reason, "見つかりません。");
    EXPECT_EQ(records.problems[1].given, 3);
    EXPECT_EQ(records.problems[1].reason, "フォルダではないので、読めませんでした。");
}

// A folder given twice, or inside another folder given, is read once.
TEST_F(ClassTree, AFolderReachedTwiceIsReadOnce)
{
    const ClassRecords once = drill::readClass({root});
    const ClassRecords twice = drill::readClass({root, root + "/a", root});
    EXPECT_EQ(twice.children.size(), once.children.size());
    EXPECT_EQ(twice.problems.size(), once.problems.size());
}

// Per topic: the drills, the latest and the best right answers, whether an
// exam was passed; a damaged record counts in the counters as at the start
// but not in the topics. The latest drill is the latest stamp.
TEST(ClassRecords, TopicsAndTheLatestDrill)
{
    const testsupport::TempDir dir;
    put(dir.path(), "Player3.dat", player("はな"));
    StudyRecord damaged {1, 7, "20270101 000000 ", 0, 0, 0, 0, -1}; // no problem count
    put(dir.path(), "Kiroku30.dat",
        record(2, 7, "20260410 100000 ", 6, false) + record(1, 7, "20260412 101500 ", 9, true)
            + record(2, 7, "20260411 093000 ", 4, false) + damaged.encode()
            + record(2, 8, "2026xx12 101500 ", 10, true)
            + record(3, 9, "20290101 000000 ", 5, true));
    const ClassRecords records = drill::readClass({dir.path()});
    ASSERT_EQ(records.children.size(), 1u);
    const ClassChild &hana = records.children[0];
    EXPECT_EQ(hana.examCount, 2);
    EXPECT_EQ(hana.examPassed, 2);
    EXPECT_EQ(hana.progress, 7);
    EXPECT_EQ(hana.topics[7].drills, 3);
    EXPECT_EQ(hana.topics[7].latest, 4);
    EXPECT_EQ(hana.topics[7].best, 9);
    EXPECT_TRUE(hana.topics[7].examPassed);
    EXPECT_EQ(hana.topics[8].drills, 1);
    EXPECT_FALSE(hana.topics[8].examPassed);
    EXPECT_EQ(hana.topics[9].drills, 0);
    EXPECT_EQ(hana.latestStamp, "20270101 000000");
    EXPECT_EQ(drill::latestDateText(hana), "2027/01/01");
    EXPECT_EQ(hana.place, fs::path(dir.path()).filename().string());
    EXPECT_TRUE(records.problems.empty());
}

// A removal of a player cut short lists one player twice, one copy without
// its record file: that copy is left out, as the start finishes the removal.
TEST(ClassRecords, TheCopyOfAnInterruptedRemovalIsLeftOut)
{
    const testsupport::TempDir dir;
    put(dir.path(), "Player3.dat", player("いち") + player("に") + player("に"));
    put(dir.path(), "Kiroku30.dat", someRecords(1));
    put(dir.path(), "Kiroku31.dat", someRecords(2));
    const ClassRecords records = drill::readClass({dir.path()});
    ASSERT_EQ(records.children.size(), 2u);
    EXPECT_EQ(records.children[1].name, "に");
    EXPECT_EQ(records.children[1].slot, 2);
    EXPECT_EQ(records.children[1].examCount, 44);
}

// The drill program removes the first of two players while the class is
// read: the records read meanwhile are read again, and no child's records
// come under another child's name.
TEST(ClassRecords, PlayersThatChangeMeanwhileAreReadAgain)
{
    const testsupport::TempDir dir;
    put(dir.path(), "Player3.dat", player("いち") + player("に"));
    put(dir.path(), "Kiroku30.dat", someRecords(1));
    put(dir.path(), "Kiroku31.dat", someRecords(3));
    int reads = 0;
    drill::setBetweenClassPlayerAndRecordReads([&] {
        if (++reads == 1) {
            fs::remove(dir.file("Kiroku30.dat"));
            put(dir.path(), "Player3.dat.new", player("に"));
            fs::rename(dir.file("Player3.dat.new"), dir.file("Player3.dat"));
            fs::rename(dir.file("Kiroku31.dat"), dir.file("Kiroku30.dat"));
        }
    });
    const ClassRecords records = drill::readClass({dir.path()});
    drill::setBetweenClassPlayerAndRecordReads({});
    EXPECT_EQ(reads, 2);
    ASSERT_EQ(records.children.size(), 1u);
    EXPECT_EQ(records.children[0].name, "に");
    EXPECT_EQ(records.children[0].examCount, 46);
    EXPECT_TRUE(records.problems.empty());

    // Players that keep changing: the folder is said, and none of it shown.
    drill::setBetweenClassPlayerAndRecordReads([&] {
        ++reads;
        put(dir.path(), "Player3.dat.new", player("に") + player(std::to_string(reads)));
        fs::rename(dir.file("Player3.dat.new"), dir.file("Player3.dat"));
    });
    const ClassRecords changing = drill::readClass({dir.path()});
    drill::setBetweenClassPlayerAndRecordReads({});
    EXPECT_TRUE(changing.children.empty());
    ASSERT_EQ(changing.problems.size(), 1u);
    EXPECT_EQ(changing.problems[0].path, "Player3.dat");
    EXPECT_EQ(
        changing.problems[0].reason,
        "読んでいる間に名前の登録が変わり続けたので、読めませんでした。もう一度ためしてください。");
}

// Where permissions apply (not as root): a folder and a record file that
// may not be read.
TEST(ClassRecords, UnreadableFolderAndRecordFileAreSaid)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const testsupport::TempDir dir;
    put(dir.path(), "Player3.dat", player("はな"));
    put(dir.path(), "Kiroku30.dat", someRecords(1));
    put(dir.path(), "closed/Player3.dat", player("とじた"));
    ::chmod(dir.file("Kiroku30.dat").c_str(), 0);
    ::chmod(dir.file("closed").c_str(), 0);
    const ClassRecords records = drill::readClass({dir.path()});
    ::chmod(dir.file("closed").c_str(), 0755);
    ASSERT_EQ(records.children.size(), 1u);
    EXPECT_TRUE(records.children[0].recordsUnreadable);
    EXPECT_EQ(reasonFor(records, "Kiroku30.dat"), "書きこみ・読みこみが許可されていません。");
    EXPECT_EQ(reasonFor(records, "closed"), "書きこみ・読みこみが許可されていません。");
}

} // namespace
