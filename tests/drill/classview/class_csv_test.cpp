// The class as a table for a spreadsheet, its exam order and its file.

#include "support/temp_dir.h"

#include "drill/classview/class_csv.h"
#include "drill/core/records.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// Inclusive range: topicsFrom(1, 40) gives the 40 topics 1 to 40. last must not be below first -
// 1.
std::vector<int> topicsFrom(int first, int last)
{
    std::vector<int> topics(static_cast<std::size_t>(last - first + 1));
    std::iota(topics.begin(), topics.end(), first);
    return topics;
}

// Each comma closes one cell, so commas(n) leaves n cells empty after the current one.
std::string commas(int n)
{
    return std::string(static_cast<std::size_t>(n), ',');
}

TEST(ClassCsv, BytesOfASmallClass)
{
    drill::ClassRecords records;
    drill::ClassChild first;
    first.name = "ゆう,\"き\"";
    first.place = "3nen1kumi";
    first.laps = 1;
    first.progress = 2;
    first.placeName = "青いバスてい";
    first.examCount = 45;
    first.examPassed = 42;
    first.practiceCount = 3;
    first.practicePassed = 1;
    first.latestStamp = "20260412 101500";
    // A topic with drills shows its second value in its cell: 7 here, 0 for topic 1 and 10 for
    // topic 3. Topic 2, with nothing set, is an empty cell.
    first.topics[40] = {2, 7, 9, true};
    first.topics[1] = {1, 0, 0, false};
    first.topics[3] = {1, 10, 10, false};
    drill::ClassChild second;
    second.name = "はな";
    second.senderName = "はなの\r\n母";
    second.source = drill::ClassSource::Submission;
    second.place = "souhu";
    second.placeName = "家(スタート)";
    second.recordsUnreadable = true;
    // Rows follow this vector. The second child's records are marked unreadable, which fills the
    // last, note column of its row.
    records.children = {first, second};

    // Topic 40 first, then 1, and the positions left over take the rest in
    // the shipped order.
    const std::string csv = drill::classCsv(records, {40, 1});
    // Each row ends in CRLF. The first name holds a comma and quotes, so it is quoted and each
    // quote is doubled; the sender holding CRLF is quoted too. The stamp shows as the date
    // 2026/04/12. In the first row, commas(37) after the topic-3 cell closes topics 4 to 39 and
    // the note. In the second row, the 40 commas plus the one before the note close the empty date
    // cell and all 40 topic cells.
    const std::string expected = "\xEF\xBB\xBF"
                                 "名前,送った人,場所,周,島,場所の名前,しけん,しけんの合格,"
                                 "れんしゅう,れんしゅうの合格,最後の日,40,1,2,3,4,5,6,7,8,9,10,11,"
                                 "12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,"
                                 "33,34,35,36,37,38,39,注意\r\n"
                                 "\"ゆう,\"\"き\"\"\",,3nen1kumi,1,2,青いバスてい,45,42,3,1,"
                                 "2026/04/12,7,0,,10"
        + commas(37)
        + "\r\n"
          "はな,\"はなの\r\n母\",souhu,0,0,家(スタート),0,0,0,0,"
        + commas(40) + ",記録を最後まで読めませんでした\r\n";
    EXPECT_EQ(csv, expected);
}

// A name a spreadsheet would take for a formula is written as text.
TEST(ClassCsv, ANameLikeAFormulaIsNeverRun)
{
    drill::ClassRecords records;
    // Names starting with =, +, - or @ get a leading apostrophe so the spreadsheet keeps them as
    // text. "ゆう=1" has its = inside and is left as it is, while the sender "=母" is prefixed.
    for (const char *name : {"=HYPERLINK(\"http://x\")", "+1", "-2", "@SUM(A1)", "ゆう=1"}) {
        drill::ClassChild child;
        child.name = name;
        child.senderName = "=母";
        records.children.push_back(child);
    }
    const std::string csv = drill::classCsv(records, {});
    // In the first row the apostrophe goes inside the quotes, ahead of the doubled quotes of the
    // name.
    for (const char *row : {"\"'=HYPERLINK(\"\"http://x\"\")\",'=母,", "'+1,'=母,", "'-2,'=母,",
                            "'@SUM(A1),'=母,", "\r\nゆう=1,'=母,"}) {
        EXPECT_NE(csv.find(row), std::string::npos) << row;
    }
}

TEST(ClassCsv, AnEmptyClassIsItsHeading)
{
    const std::string csv = drill::classCsv({}, {});
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    // There is one CRLF, at the very end, so the heading is the only row.
    EXPECT_EQ(csv.find("\r\n"), csv.size() - 2);
    // With an empty order the topic columns start 1, 2, 3.
    EXPECT_NE(csv.find(",最後の日,1,2,3,"), std::string::npos);
}

TEST(ClassCsv, ExamOrderIsMadeWholeAsTheStartMakesIt)
{
    EXPECT_EQ(drill::wholeExamOrder(std::vector<int> {}), topicsFrom(1, 40));
    std::vector<int> expected = {3, 1, 4, 2};
    for (int topic = 5; topic <= 40; ++topic) {
        expected.push_back(topic);
    }
    // Traced: position 1 keeps 3. The second 3 is a repeat and takes 1, the first topic no valid
    // position names. 41 takes 4, 2 stays, -70000 takes 5, and positions 6 to 40 take 6 to 40.
    EXPECT_EQ(drill::wholeExamOrder(std::vector<int> {3, 3, 41, 2, -70000}), expected);

    const testsupport::TempDir dir;
    EXPECT_EQ(drill::readExamOrder(dir.path()), topicsFrom(1, 40));
    // Reading a missing order file does not create it.
    EXPECT_FALSE(dir.exists("Order3.dat"));
    std::string order;
    for (const int topic : topicsFrom(1, 40)) {
        // Entries holding 40 down to 1, in the entry's own encoding.
        order += drill::TopicOrderEntry {0, static_cast<std::int16_t>(41 - topic)}.encode();
    }
    dir.write("Order3.dat", order);
    EXPECT_EQ(drill::readExamOrder(dir.path()).front(), 40);
    EXPECT_EQ(drill::readExamOrder(dir.path()).back(), 1);
}

TEST(ClassCsv, TheFileIsWrittenOrSaidWhyNot)
{
    const testsupport::TempDir dir;
    std::string error;
    EXPECT_TRUE(drill::writeClassCsv(dir.file("class.csv"), "a,b\r\n", &error));
    EXPECT_EQ(dir.read("class.csv"), "a,b\r\n");
    // A shorter second write leaves none of the first content behind.
    EXPECT_TRUE(drill::writeClassCsv(dir.file("class.csv"), "c\r\n", &error));
    EXPECT_EQ(dir.read("class.csv"), "c\r\n");
    // The parent folder does not exist, and the error names only the file name, not its folder.
    EXPECT_FALSE(drill::writeClassCsv(dir.file("none/class.csv"), "c\r\n", &error));
    EXPECT_EQ(error, "class.csv：見つかりません。");
}

} // namespace
