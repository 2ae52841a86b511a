/*
 * Exercises RecordWriter and RecordReader, which turn a fixed-length record into a string of bytes
 * and back. The writer appends fields back to back: 16-bit little-endian integers, text as a
 * 16-bit count followed by its bytes, and fixed fields that are cut at a CP932 character boundary
 * or filled with spaces. Unwritten bytes stay zero. The reader must take fields in the same order.
 * It clamps damaged counts and raises an overrun flag, after which every read gives nothing.
 */
#include "platform/byte_fields.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::RecordReader;
using platform::RecordWriter;
using testsupport::bytes;
using testsupport::hex;

TEST(RecordWriter, LaysFieldsOutBackToBackLittleEndianAndZeroFilled)
{
    // 300 becomes 2C 01 and -2 becomes FE FF. "ab" becomes 02 00 61 62, and "xyz" in 4 becomes 78
    // 79 7A 20. Two raw bytes follow, for 14 bytes in all; the last 2 of the 16 stay zero.
    RecordWriter writer(16);
    writer.putInt16(300);
    writer.putInt16(-2);
    writer.putText("ab");
    writer.putFixed("xyz", 4);
    writer.putBytes(bytes({0x00, 0x7F}));
    EXPECT_EQ(writer.position(), 14u);
    EXPECT_EQ(hex(writer.record()),
              hex(bytes({0x2C, 0x01, 0xFE, 0xFF, 0x02, 0x00, 0x61, 0x62, 0x78, 0x79, 0x7A, 0x20,
                         0x00, 0x7F, 0x00, 0x00})));
}

TEST(RecordWriter, FixedTextIsCutAtACharacterBoundaryOrFilledWithSpaces)
{
    RecordWriter writer(8);
    // Width 3 holds "あ" (2 bytes) but not the first byte of "い", so the cut falls after "あ" and a
    // space fills the third byte.
    writer.putFixed(bytes({0x82, 0xA0, 0x82, 0xA2}), 3); // "あい"
    writer.putFixed("ab", 5);
    EXPECT_EQ(hex(writer.record()), hex(bytes({0x82, 0xA0, 0x20, 0x61, 0x62, 0x20, 0x20, 0x20})));
}

TEST(RecordWriter, FieldsPastTheRecordLengthAreCut)
{
    RecordWriter writer(4);
    // The count 6 is written whole even though only "ab" fits in the 4 bytes.
    writer.putText("abcdef");
    EXPECT_EQ(hex(writer.record()), hex(bytes({0x06, 0x00, 0x61, 0x62})));
}

TEST(RecordReader, ReadsBackWhatTheWriterWrote)
{
    const std::string name = bytes({0x83, 0x6B, 0x83, 0x7D, 0x83, 0x8D}); // "ヌマロ"
    RecordWriter writer(32);
    writer.putInt16(-32768);
    writer.putInt16(32767);
    writer.putText(name);
    writer.putText("");
    writer.putFixed("Lv", 4);

    RecordReader reader(writer.record());
    EXPECT_EQ(reader.int16(), -32768);
    EXPECT_EQ(reader.int16(), 32767);
    EXPECT_EQ(hex(reader.text()), hex(name));
    EXPECT_EQ(reader.text(), "");
    // A fixed field comes back with its padding spaces, not trimmed.
    EXPECT_EQ(reader.fixed(4), "Lv  ");
    // Both stand at 18: 2 + 2 + (2 + 6) + 2 + 4.
    EXPECT_EQ(reader.position(), writer.position());
    EXPECT_FALSE(reader.overrun());
}

TEST(RecordReader, SignedAndUnsignedViewsOfTheSameBytes)
{
    // FF FF reads as 65535 unsigned and as -1 signed. 00 80 is 0x8000 in little-endian order,
    // which reads as -32768.
    RecordReader reader(bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80}));
    EXPECT_EQ(reader.uint16(), 65535);
    EXPECT_EQ(reader.int16(), -1);
    EXPECT_EQ(reader.int16(), -32768);
    EXPECT_FALSE(reader.overrun());
}

TEST(RecordReader, ReadsPastTheEndGiveNothingAndMarkTheOverrun)
{
    const struct
    {
        const char *name;
        std::string record;
        std::function<bool(RecordReader &)> read; // true when the result is "nothing"
    } cases[] = {
        {"int16 of one byte", bytes({0x05}), [](RecordReader &r) { return r.int16() == 0; }},
        {"uint16 of nothing", "", [](RecordReader &r) { return r.uint16() == 0; }},
        {"text without a count", bytes({0x05}), [](RecordReader &r) { return r.text().empty(); }},
        {"fixed longer than what is left", "ab",
         [](RecordReader &r) { return r.fixed(3).empty(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordReader reader(c.record);
        EXPECT_TRUE(c.read(reader));
        EXPECT_TRUE(reader.overrun());
        // Once past the end, everything else reads as nothing too.
        EXPECT_EQ(reader.int16(), 0);
        EXPECT_EQ(reader.fixed(1), "");
        // After an overrun the reader stands at the end of the record.
        EXPECT_EQ(reader.position(), c.record.size());
    }
}

TEST(RecordReader, TextCountIsClampedToWhatTheRecordHolds)
{
    // A damaged count of 65535 must not read beyond the record.
    RecordReader reader(bytes({0xFF, 0xFF, 0x61, 0x62}));
    // The damaged count 65535 is clamped to the 2 bytes left, giving "ab". The overrun flag still
    // rises, and the position ends at 4.
    EXPECT_EQ(reader.text(), "ab");
    EXPECT_TRUE(reader.overrun());
    EXPECT_EQ(reader.position(), 4u);
}

TEST(RecordReader, ExactFitIsNoOverrun)
{
    RecordReader reader(bytes({0x02, 0x00, 0x61, 0x62, 0x63}));
    // Count 2 plus "ab" leaves exactly "c" for fixed(1). Ending exactly at the record's end is not
    // an overrun.
    EXPECT_EQ(reader.text(), "ab");
    EXPECT_EQ(reader.fixed(1), "c");
    EXPECT_FALSE(reader.overrun());
}

} // namespace
