// The tool against files in the exact layouts the drill program writes:
// Player3.dat (PlayerRecord, 28 bytes) and Kiroku3d.dat (StudyRecord, 30
// bytes), built here byte by byte from those layouts.

#include "kiroku_test.h"

#include <gtest/gtest.h>

using testsupport::details;
using testsupport::le16;
using testsupport::selection;

namespace {

// PlayerRecord: Reserved, Laps, Progress, name count, name, PracticeCount,
// PracticePassed, ExamCount, ExamPassed; filled to 28 bytes.
std::string playerRecord(int reserved, int laps, int progress, const std::string &sjisName,
                         int practiceCount, int practicePassed, int examCount, int examPassed)
{
    std::string r = le16(reserved) + le16(laps) + le16(progress)
        + le16(static_cast<int>(sjisName.size())) + sjisName + le16(practiceCount)
        + le16(practicePassed) + le16(examCount) + le16(examPassed);
    r.resize(28, '\x20');
    return r;
}

// StudyRecord: Kind, Topic, Stamp (16), ProblemCount, AnsweredCount,
// RightCount, ElapsedSeconds, Passed.
std::string studyRecord(int kind, int topic, const char *stamp, int answered, int right,
                        int seconds, bool passed)
{
    return le16(kind) + le16(topic) + stamp + le16(10) + le16(answered) + le16(right)
        + le16(seconds) + le16(passed ? -1 : 0);
}

TEST(KirokuWithDrillFiles, ListsLapsAndLevelAndCopiesTheRecordsByteForByte)
{
    testsupport::KirokuHarness h;
    // The first player has only practised; the second has passed every
    // exam once (a lap) and then the exams of topics 1 and 2 again.
    const std::string hanako = testsupport::sjis("はなこ");
    const std::string taro = testsupport::sjis("たろう十二字"); // 12 bytes
    h.programDir().write("Player3.dat",
                         playerRecord(0, 0, 0, hanako, 1, 1, 0, 0)
                             + playerRecord(7, 1, 2, taro, 1, 0, 43, 42));
    std::string records;
    for (int topic = 1; topic <= 40; ++topic) {
        records += studyRecord(1, topic, "20240401 100000 ", 10, 8, 300, true);
    }
    records += studyRecord(2, 12, "20240501 170000 ", 6, 3, 1200, false);
    records += studyRecord(1, 1, "20240502 080000 ", 10, 10, 95, true);
    records += studyRecord(1, 2, "20240503 080000 ", 10, 4, 600, false);
    records += studyRecord(1, 2, "20240504 080000 ", 10, 9, 512, true);
    ASSERT_EQ(records.size(), 44u * 30u);
    h.programDir().write("Kiroku30.dat", studyRecord(2, 3, "20240401 090000 ", 10, 9, 200, true));
    h.programDir().write("Kiroku31.dat", records);
    h.programDir().write("numaro3", "");

    ASSERT_TRUE(h.start());
    h.openProduct("ヌマロ（小３）");
    EXPECT_EQ(h.cell(1, 1), "はなこ");
    EXPECT_EQ(h.cell(1, 3), "スタート");
    EXPECT_EQ(h.cell(2, 1), "たろう十二字");
    EXPECT_EQ(h.cell(2, 2), "1");
    EXPECT_EQ(h.cell(2, 3), " 2");
    EXPECT_EQ(h.cell(2, 4), "");

    h.choosePlayer(2);
    ASSERT_EQ(h.activeForm(), details);
    EXPECT_EQ(h.caption(details, "Lbl_Name"), "たろう十二字");
    h.type(details, "Txt_Name", "山田");
    h.type(details, "Txt_Jyuusho", "札幌市");
    h.host().expectMessage();
    h.host().expectMessage(forms::MsgAnswer::No);
    h.click(details, "\"送付用ファイル作成\"");

    EXPECT_EQ(testsupport::hex(h.programDir().read("Souhu952.dat")), testsupport::hex(records));
    const std::string souhu951 = h.programDir().read("Souhu951.dat");
    ASSERT_EQ(souhu951.size(), 532u);
    EXPECT_EQ(souhu951.substr(0, 2), le16(13));
    // The player's name cut to its 10-byte field.
    EXPECT_EQ(souhu951.substr(2, 10), taro.substr(0, 10));
    // The drill program's files are read, never written.
    EXPECT_EQ(h.programDir().read("Kiroku31.dat"), records);
}

} // namespace
