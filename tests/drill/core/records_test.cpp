/*
 * Pins the fixed-length byte layouts of PlayerRecord, StudyRecord, TopicOrderEntry and
 * PlaceRecord. Each encode is compared byte for byte with a golden little-endian form, and the
 * golden bytes must decode back to an equal record. Player name tests cover the name byte count at
 * bytes 6–7, zero fill after a short name, reading at most 12 bytes for a damaged count, and
 * cutting long CP932 names without splitting a two-byte character. Other tests cover stamp padding
 * and truncation to 16 bytes, and decode returning nothing for inputs of the wrong size.
 */
#include "drill/core/records.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using drill::PlaceRecord;
using drill::PlayerRecord;
using drill::StudyRecord;
using drill::TopicOrderEntry;
using testsupport::bytes;
using testsupport::hex;

// "やまだはなこ" and "ゆき" in CP932.
const std::string sixFullWidth
    = bytes({0x82, 0xE2, 0x82, 0xDC, 0x82, 0xBE, 0x82, 0xCD, 0x82, 0xC8, 0x82, 0xB1});
// Each full-width CP932 character is two bytes, so six fill the 12-byte name field and two take 4.
const std::string twoFullWidth = bytes({0x82, 0xE4, 0x82, 0xAB});

// Writes the record, compares every byte with the golden form, and reads the
// golden form back into the same record.
template<typename Record> void expectGolden(const Record &record, const std::string &golden)
{
    // Guards the test data itself before anything is compared.
    ASSERT_EQ(golden.size(), Record::length) << "fixture itself is wrong";
    const std::string written = record.encode();
    EXPECT_EQ(written, golden) << "written: " << hex(written) << "\nexpected: " << hex(golden);
    // Decodes the golden bytes rather than the written ones, so a wrong encode cannot mask a
    // decode fault.
    const auto read = Record::decode(golden);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == record) << "read back differs from " << hex(golden);
}

// Layout: Reserved, Laps, Progress and the name byte count, then 12 name bytes and four counters,
// every number a 16-bit little-endian value; -2 is written FE FF and 300 is 2C 01.
TEST(PlayerRecordTest, TwelveByteNameFillsTheRecordExactly)
{
    PlayerRecord p;
    p.Reserved = -2;
    p.Laps = 3;
    p.Progress = 17;
    p.Name = sixFullWidth;
    p.PracticeCount = 300;
    p.PracticePassed = 250;
    p.ExamCount = 45;
    p.ExamPassed = 41;
    expectGolden(p,
                 bytes({0xFE, 0xFF, 0x03, 0x00, 0x11, 0x00, 0x0C, 0x00, // Reserved Laps Progress n
                        0x82, 0xE2, 0x82, 0xDC, 0x82, 0xBE, 0x82, 0xCD, 0x82, 0xC8,
                        0x82, 0xB1, 0x2C, 0x01, 0xFA, 0x00, 0x2D, 0x00, 0x29, 0x00}));
}

// A 4-byte name puts the counters at bytes 12 to 19, right after it, and the 8 bytes left over are
// zero; 0x1234 is written 34 12 and -1 is written FF FF.
TEST(PlayerRecordTest, ShortNameEndsTheFieldsAtByteTwentyAndZeroFills)
{
    PlayerRecord p;
    p.Laps = 1;
    p.Progress = 39;
    p.Name = twoFullWidth;
    p.PracticeCount = 2;
    p.PracticePassed = 1;
    p.ExamCount = 0x1234;
    p.ExamPassed = -1;
    const std::string golden = bytes({0x00, 0x00, 0x01, 0x00, 0x27, 0x00, 0x04, 0x00, //
                                      0x82, 0xE4, 0x82, 0xAB, //
                                      0x02, 0x00, 0x01, 0x00, 0x34, 0x12, 0xFF, 0xFF, //
                                      0,    0,    0,    0,    0,    0,    0,    0});
    expectGolden(p, golden);
    EXPECT_EQ(p.encode().substr(20), std::string(8, '\0'));
}

// With a name count of 0 the counters start at byte 8, so ExamCount's 05 00 lands at bytes 12–13.
TEST(PlayerRecordTest, EmptyNameReadsAndWrites)
{
    PlayerRecord p;
    p.ExamCount = 5;
    expectGolden(p, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, //
                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A damaged count must neither crash nor read beyond the record: the name is
// its first 12 bytes and the counters stand where a 12-byte name puts them.
TEST(PlayerRecordTest, NameCountAboveTwelveReadsTwelveBytes)
{
    for (int count : {13, 28, 200, 0xFFFF}) {
        SCOPED_TRACE(count);
        // The count is split into its low and high bytes, so 0xFFFF gives FF FF.
        std::string record = bytes({0x01, 0x00, 0x02, 0x00, 0x03, 0x00, count & 0xFF, count >> 8})
            + "ABCDEFGHIJKL" + bytes({0x0A, 0x00, 0x0B, 0x00, 0x0C, 0x00, 0x0D, 0x00});
        const auto p = PlayerRecord::decode(record);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->Reserved, 1);
        EXPECT_EQ(p->Laps, 2);
        EXPECT_EQ(p->Progress, 3);
        EXPECT_EQ(p->Name, "ABCDEFGHIJKL");
        EXPECT_EQ(p->PracticeCount, 10);
        EXPECT_EQ(p->PracticePassed, 11);
        EXPECT_EQ(p->ExamCount, 12);
        EXPECT_EQ(p->ExamPassed, 13);
    }
}

TEST(PlayerRecordTest, LongNameIsWrittenAsTwelveBytesOnACharacterBoundary)
{
    struct Case
    {
        std::string name;
        std::string stored;
    };
    // The third name is "A" plus six full-width characters, 13 bytes. Cutting at 12 would end on a
    // lead byte, so that byte becomes a space.
    const Case cases[] = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKL"},
        {sixFullWidth + twoFullWidth, sixFullWidth},
        // The sixth full-width character would be cut in half: its lead byte
        // must not be stored alone.
        {"A" + sixFullWidth, "A" + sixFullWidth.substr(0, 10) + " "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(hex(c.name));
        PlayerRecord p;
        p.Name = c.name;
        p.ExamPassed = 7;
        const std::string written = p.encode();
        ASSERT_EQ(written.size(), PlayerRecord::length);
        // The stored count is always 12 here, and ExamPassed lands at bytes 26–27 as with any full
        // name.
        EXPECT_EQ(written.substr(6, 2), bytes({0x0C, 0x00})) << hex(written);
        EXPECT_EQ(written.substr(8, 12), c.stored) << hex(written);
        EXPECT_EQ(written.substr(26, 2), bytes({0x07, 0x00})) << hex(written);
    }
}

// Layout: Kind, Topic, a 16-byte stamp, then ProblemCount, AnsweredCount, RightCount,
// ElapsedSeconds and Passed, each 16-bit little-endian; 754 is written F2 02.
TEST(StudyRecordTest, FullRecord)
{
    StudyRecord s;
    s.Kind = 1;
    s.Topic = 40;
    s.Stamp = "20260401 091502 ";
    s.ProblemCount = 10;
    s.AnsweredCount = 9;
    s.RightCount = 8;
    s.ElapsedSeconds = 754;
    s.Passed = -1;
    expectGolden(s, bytes({0x01, 0x00, 0x28, 0x00, // Kind Topic
                           '2',  '0',  '2',  '6',  '0',  '4',  '0', '1', //
                           ' ',  '0',  '9',  '1',  '5',  '0',  '2', ' ', // Stamp
                           0x0A, 0x00, 0x09, 0x00, 0x08, 0x00, //
                           0xF2, 0x02, 0xFF, 0xFF}));
}

TEST(StudyRecordTest, StampIsAlwaysSixteenBytes)
{
    StudyRecord s;
    s.Kind = 2;
    s.Stamp = "2026";
    // A short stamp is padded with spaces to 16 bytes.
    EXPECT_EQ(s.encode().substr(4, 16), "2026" + std::string(12, ' '));
    s.Stamp = "20260401 091502 and more";
    const std::string written = s.encode();
    EXPECT_EQ(written.size(), StudyRecord::length);
    EXPECT_EQ(written.substr(4, 16), "20260401 091502 ");
    // The longer stamp is cut at 16 bytes, and the counters after it, left at their defaults, are
    // all zero bytes.
    EXPECT_EQ(written.substr(20), std::string(10, '\0')) << hex(written);
}

TEST(SmallRecordsTest, TopicOrderEntry)
{
    TopicOrderEntry e;
    // 0x0102 is written low byte first, as 02 01.
    e.Reserved = 0x0102;
    e.Topic = 23;
    expectGolden(e, bytes({0x02, 0x01, 0x17, 0x00}));
}

TEST(SmallRecordsTest, PlaceRecord)
{
    PlaceRecord p;
    p.Reserved = 0;
    p.X = 412;
    p.Y = -5;
    // 412 is written 9C 01 and -5 is written FB FF.
    expectGolden(p, bytes({0x00, 0x00, 0x9C, 0x01, 0xFB, 0xFF}));
}

// Sizes of zero and one off either side of each record's length must all fail to decode.
TEST(RecordsTest, PartialOrOversizedBytesAreNoRecord)
{
    for (std::size_t size : {0, 1, 27, 29}) {
        EXPECT_FALSE(PlayerRecord::decode(std::string(size, '\0')).has_value()) << size;
    }
    for (std::size_t size : {0, 29, 31}) {
        EXPECT_FALSE(StudyRecord::decode(std::string(size, '\0')).has_value()) << size;
    }
    for (std::size_t size : {0, 3, 5}) {
        EXPECT_FALSE(TopicOrderEntry::decode(std::string(size, '\0')).has_value()) << size;
    }
    for (std::size_t size : {0, 5, 7}) {
        EXPECT_FALSE(PlaceRecord::decode(std::string(size, '\0')).has_value()) << size;
    }
}

} // namespace
