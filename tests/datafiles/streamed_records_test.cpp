// Record files read as a stream, block by block, hand on the same records as
// a whole read, across block boundaries and with a torn tail.

#include "datafiles/whole_records.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using datafiles::WholeRecords;

// Builds count records of length bytes each, filled with a letter that cycles a to z. The first
// two bytes hold n's low and high byte, so records up to n = 65535 all differ; for n = 300 those
// bytes are 44 and 1. length must be at least 2.
std::string records(int count, std::size_t length)
{
    std::string bytes;
    for (int n = 0; n < count; ++n) {
        std::string record(length, static_cast<char>('a' + n % 26));
        record[0] = static_cast<char>(n & 0xFF);
        record[1] = static_cast<char>((n >> 8) & 0xFF);
        bytes += record;
    }
    return bytes;
}

TEST(StreamedRecords, HandOnWhatTheWholeReadReads)
{
    const struct
    {
        const char *name;
        std::size_t length;
        std::string bytes;
    } cases[] = {
        {"empty", 30, ""},
        {"torn only", 30, "abc"},
        {"one record", 30, records(1, 30)},
        {"many records across blocks", 30, records(5000, 30)},
        {"many records, torn tail", 30, records(5000, 30) + "torn"},
        {"records longer than a block", 70000, records(3, 70000) + "x"},
    };
    // Each case gets its own folder, so a file from one case never feeds another.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        dir.write("Kiroku30.dat", c.bytes);
        // The whole read is the reference: the stream must give the same records, the same count
        // and the same torn-tail flag.
        const WholeRecords whole = datafiles::readWholeRecords(dir.file("Kiroku30.dat"), c.length);
        std::vector<std::string> streamed;
        // emplace_back copies each view into a string, so the vector keeps the bytes after the
        // callback returns. In the last case the file is 3 × 70000 + 1 = 210001 bytes: three
        // records and a one-byte torn tail.
        const datafiles::StreamedRecords stream = datafiles::streamRecords(
            dir.file("Kiroku30.dat"), c.length,
            [&](std::string_view record) { streamed.emplace_back(record); });
        EXPECT_EQ(stream.status, WholeRecords::Status::Read);
        EXPECT_EQ(stream.count, static_cast<std::int64_t>(whole.records.size()));
        EXPECT_EQ(stream.tornTail, whole.tornTail);
        EXPECT_TRUE(streamed == whole.records);
        // Reading must leave the file exactly as written, torn tail included.
        EXPECT_EQ(dir.read("Kiroku30.dat"), c.bytes);
    }
}

TEST(StreamedRecords, MissingLinkedAndFifoFiles)
{
    testsupport::TempDir dir;
    int handed = 0;
    const auto count = [&](std::string_view) { ++handed; };

    // A missing file is Missing, not an error, and the callback is not called.
    EXPECT_EQ(datafiles::streamRecords(dir.file("Kiroku30.dat"), 30, count).status,
              WholeRecords::Status::Missing);
    EXPECT_FALSE(dir.exists("Kiroku30.dat"));
    // With the extra true argument a missing file is still Missing, and the path still reads as
    // empty afterwards.
    EXPECT_EQ(datafiles::streamRecords(dir.file("Kiroku30.dat"), 30, count, true).status,
              WholeRecords::Status::Missing);
    EXPECT_EQ(dir.read("Kiroku30.dat"), "");

    testsupport::TempDir outside;
    outside.write("other.dat", records(2, 30));
    // Three entries that are not ordinary files of the folder: a link to a real file outside, a
    // link to a file that does not exist, and a FIFO.
    std::filesystem::create_symlink(outside.file("other.dat"), dir.file("Kiroku31.dat"));
    std::filesystem::create_symlink(outside.file("made.dat"), dir.file("Kiroku32.dat"));
    ASSERT_EQ(mkfifo(dir.file("Kiroku33.dat").c_str(), 0644), 0);
    for (const char *name : {"Kiroku31.dat", "Kiroku32.dat", "Kiroku33.dat"}) {
        SCOPED_TRACE(name);
        const datafiles::StreamedRecords stream
            = datafiles::streamRecords(dir.file(name), 30, count, true);
        // With the true argument each one is Unreadable with an error number set. The FIFO case
        // returns instead of waiting for a writer.
        EXPECT_EQ(stream.status, WholeRecords::Status::Unreadable);
        EXPECT_NE(stream.errorNumber, 0);
    }
    // No record was handed on from any refused file, not even the two readable records behind the
    // first link.
    EXPECT_EQ(handed, 0);
    // Following the dangling link did not create its target.
    EXPECT_FALSE(outside.exists("made.dat"));
    EXPECT_EQ(outside.read("other.dat"), records(2, 30));
}

} // namespace
