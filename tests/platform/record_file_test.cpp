/*
 * Tests of RecordFile, which reads and writes a file as numbered records of one fixed length, and
 * of readDataFile and the rights that new data files get. Each test builds files in a TempDir,
 * opens them with a record length, then reads, writes or appends by record number (counted from 1)
 * and compares the bytes on disk, often through hex so zero bytes show. Records are kept whole: a
 * write is cut or zero-filled to the record length, and trailing bytes short of a record are not
 * counted. Some tests drop root rights to check permissions, or hook a system call with BeforeCall
 * so that a second writer runs in the middle of the first one's write.
 */
#include "platform/record_file.h"

#include "platform/file_ops.h"
#include "platform/profile_file.h"
#include "support/file_calls.h"
#include "support/temp_dir.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <limits>
#include <sys/stat.h>

namespace {

using platform::RecordFile;
using testsupport::bytes;
using testsupport::hex;
using testsupport::TempDir;

// Opening a missing file creates it empty, so count is 0 and even record 1 reads as none.
TEST(RecordFile, OpeningCreatesAnEmptyFile)
{
    TempDir dir;
    RecordFile file;
    ASSERT_TRUE(file.open(dir.file("scores.dat"), 8)) << file.error();
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(dir.exists("scores.dat"));
    EXPECT_EQ(dir.read("scores.dat"), "");
    EXPECT_EQ(file.count(), 0);
    EXPECT_FALSE(file.read(1).has_value());
}

TEST(RecordFile, WritesAtTheRecordPositionCuttingOrFillingTheRecord)
{
    TempDir dir;
    RecordFile file;
    // With length 4, record n starts at byte (n - 1) * 4: record 3 starts at 8.
    ASSERT_TRUE(file.open(dir.file("scores.dat"), 4));
    // Writing record 3 first leaves records 1 and 2 as zero bytes.
    ASSERT_TRUE(file.write(3, "AB")) << file.error();
    // Seven bytes are cut to "abcd" at offset 0; "AB" above was filled to "AB\0\0" at offset 8,
    // and the untouched bytes 4 to 7 read as zeros, 12 bytes in all.
    ASSERT_TRUE(file.write(1, "abcdefg")) << file.error();
    file.close();

    EXPECT_EQ(hex(dir.read("scores.dat")),
              hex(bytes({0x61, 0x62, 0x63, 0x64, 0x00, 0x00, 0x00, 0x00, 0x41, 0x42, 0x00, 0x00})));
    // Reopening reads the file back: 12 bytes / 4 gives 3 records, so record 4 is past the end.
    ASSERT_TRUE(file.open(dir.file("scores.dat"), 4));
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.read(1), "abcd");
    EXPECT_EQ(file.read(2), std::string(4, '\0'));
    EXPECT_EQ(file.read(3), bytes({0x41, 0x42, 0x00, 0x00}));
    EXPECT_FALSE(file.read(4).has_value());
}

TEST(RecordFile, OverwritingARecordLeavesItsNeighboursAlone)
{
    TempDir dir;
    dir.write("scores.dat", "111222333");
    RecordFile file;
    ASSERT_TRUE(file.open(dir.file("scores.dat"), 3));
    // Record 2 of length 3 covers bytes 3 to 5; "xy" is filled to "xy\0" there while "111" and
    // "333" stay.
    ASSERT_TRUE(file.write(2, "xy"));
    file.close();
    EXPECT_EQ(hex(dir.read("scores.dat")), hex(std::string("111xy") + '\0' + "333"));
}

TEST(RecordFile, APartialLastRecordReadsAsNone)
{
    TempDir dir;
    dir.write("scores.dat", "aaaabbbbcc");
    RecordFile file;
    ASSERT_TRUE(file.open(dir.file("scores.dat"), 4));
    // 10 bytes / 4 is 2 whole records; the two trailing bytes "cc" are not a record, so record 3
    // reads as none.
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(file.read(2), "bbbb");
    EXPECT_FALSE(file.read(3).has_value());
}

TEST(RecordFile, RecordNumbersOutsideTheFileAreRefused)
{
    TempDir dir;
    dir.write("scores.dat", "aaaabbbb");
    RecordFile file;
    ASSERT_TRUE(file.open(dir.file("scores.dat"), 4));
    // Zero, negatives and both ends of int64; with length 4 the offset of the largest number would
    // lie far outside the int64 range, and each must still be refused with an error and leave the
    // file as it was.
    const std::int64_t numbers[] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t n : numbers) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(file.read(n).has_value());
        EXPECT_FALSE(file.write(n, "zzzz"));
        EXPECT_FALSE(file.error().empty());
    }
    file.close();
    EXPECT_EQ(dir.read("scores.dat"), "aaaabbbb");
}

TEST(RecordFile, FailsCleanlyWhenTheFileCannotBeOpened)
{
    TempDir dir;
    dir.write("plain", "x");
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    const std::string cases[] = {
        dir.file("plain/scores.dat"), // inside a file
        dir.file("missing/scores.dat"), // in a missing directory
        dir.file("folder"), // a directory
    };
    // Each path fails at open, and the object then acts as if nothing were open: reads give none,
    // writes fail and count is 0.
    for (const std::string &path : cases) {
        SCOPED_TRACE(path);
        RecordFile file;
        EXPECT_FALSE(file.open(path, 4));
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(file.error().empty());
        EXPECT_FALSE(file.read(1).has_value());
        EXPECT_FALSE(file.write(1, "abcd"));
        EXPECT_EQ(file.count(), 0);
    }
}

TEST(RecordFile, ReadOnlyProgramDirectoryCanStillBeRead)
{
    TempDir dir;
    const std::string program = dir.file("program");
    ASSERT_EQ(mkdir(program.c_str(), 0755), 0);
    dir.write("program/Order3.dat", "aaaabbbb");
    ASSERT_EQ(chmod((program + "/Order3.dat").c_str(), 0444), 0);
    ASSERT_EQ(chmod(program.c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

    // The lambda returns an empty string when every step held and a message otherwise; a nullopt
    // result means root rights could not be dropped, which skips the test below.
    const std::optional<std::string> failure = platformtest::runWithoutPrivileges([&] {
        RecordFile file;
        // The file is 0444 in a 0555 folder, yet open must succeed so that the records can be
        // read.
        if (!file.open(program + "/Order3.dat", 4)) {
            return "open failed: " + file.error();
        }
        if (file.count() != 2 || file.read(2) != "bbbb") {
            return std::string("the records could not be read");
        }
        if (file.write(1, "zzzz")) {
            return std::string("a write succeeded");
        }
        if (file.error().empty()) {
            return std::string("a failed write left no error");
        }
        if (file.read(1) != "aaaa") {
            return std::string("the failed write changed the file");
        }
        // A file that is missing cannot be created there.
        RecordFile missing;
        // A missing file in the read-only folder cannot be created, so this open must fail and
        // leave an error.
        if (missing.open(program + "/Scores.dat", 4) || missing.error().empty()) {
            return std::string("a file was created in a read-only directory");
        }
        return std::string();
    });
    // Writable again, so that the temporary directory can be removed also
    // when the tests run without root rights.
    chmod(program.c_str(), 0755);
    if (!failure) {
        GTEST_SKIP() << "cannot drop root rights to test permissions";
    }
    EXPECT_EQ(*failure, "");
}

TEST(RecordFile, AppendGoesAfterTheLastWholeRecordCuttingATornOne)
{
    TempDir dir;
    const std::pair<const char *, const char *> cases[] = {
        {"", "xyz"},
        {"abc", "abcxyz"},
        {"abcdef", "abcdefxyz"},
        {"abcdefgh", "abcdefxyz"}, // "gh" is a torn record
        {"a", "xyz"},
    };
    for (const auto &[before, after] : cases) {
        SCOPED_TRACE(before);
        dir.write("scores.dat", before);
        RecordFile file;
        ASSERT_TRUE(file.open(dir.file("scores.dat"), 3));
        // The returned number is the new record's, the file's final size / 3: "abcdefgh" keeps two
        // whole records, the torn "gh" is cut and "xyz" becomes record 3 at byte 6; "a" holds no
        // whole record, so "xyz" is record 1.
        EXPECT_EQ(file.append("xyz"), static_cast<std::int64_t>(std::string(after).size() / 3));
        file.close();
        EXPECT_EQ(dir.read("scores.dat"), after);
    }
}

TEST(RecordFile, ReopeningSwitchesFiles)
{
    TempDir dir;
    dir.write("a.dat", "aa");
    dir.write("b.dat", "bbbb");
    RecordFile file;
    ASSERT_TRUE(file.open(dir.file("a.dat"), 2));
    // The second open replaces the first file, so the write below changes only b.dat.
    ASSERT_TRUE(file.open(dir.file("b.dat"), 2));
    EXPECT_EQ(file.count(), 2);
    ASSERT_TRUE(file.write(1, "cc"));
    file.close();
    EXPECT_EQ(dir.read("a.dat"), "aa");
    EXPECT_EQ(dir.read("b.dat"), "ccbb");
}

TEST(RecordFile, ZeroRecordLengthIsRefused)
{
    TempDir dir;
    RecordFile file;
    // A length of 0 can hold no record, and open refuses it with an error.
    EXPECT_FALSE(file.open(dir.file("scores.dat"), 0));
    EXPECT_FALSE(file.error().empty());
    EXPECT_EQ(file.count(), 0);
}

// A data file is an ordinary file of its folder and nothing else: a link to
// a file elsewhere, a dangling link and a FIFO are each refused at once (no
// waiting on the FIFO), with a reason, and nothing outside the folder is
// changed or made, neither by opening for records nor by reading whole.
TEST(RecordFile, OnlyAnOrdinaryFileIsOpened)
{
    struct Case
    {
        const char *what;
        int errorNumber;
        std::function<void(TempDir &, TempDir &)> make;
    };
    const Case cases[] = {
        {"link to a file elsewhere", ELOOP,
         [](TempDir &dir, TempDir &outside) {
             outside.write("real.dat", std::string(45, 'r'));
             ASSERT_EQ(symlink(outside.file("real.dat").c_str(), dir.file("Kiroku30.dat").c_str()),
                       0);
         }},
        {"dangling link", ELOOP,
         [](TempDir &dir, TempDir &outside) {
             ASSERT_EQ(symlink(outside.file("made.dat").c_str(), dir.file("Kiroku30.dat").c_str()),
                       0);
         }},
        {"FIFO", platform::notOrdinaryFile,
         [](TempDir &dir, TempDir &) {
             ASSERT_EQ(mkfifo(dir.file("Kiroku30.dat").c_str(), 0644), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TempDir outside;
        c.make(dir, outside);
        const std::vector<std::string> outsideBefore
            = platformtest::directoryEntries(outside.path());

        RecordFile file;
        EXPECT_FALSE(file.open(dir.file("Kiroku30.dat"), 30));
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.errorNumber(), c.errorNumber);
        EXPECT_NE(file.error().find("Kiroku30.dat"), std::string::npos) << file.error();
        // Append on an object that failed to open gives 0, which is never a record number.
        EXPECT_EQ(file.append(std::string(30, 'x')), 0);

        // Preset to "kept" to show that a failing readDataFile leaves its output string alone.
        std::string bytes = "kept";
        int errorNumber = 0;
        EXPECT_FALSE(platform::readDataFile(dir.file("Kiroku30.dat"), bytes, 1000, &errorNumber));
        EXPECT_EQ(errorNumber, c.errorNumber);
        EXPECT_EQ(bytes, "kept");

        // Nothing may appear outside; following the dangling link would create made.dat there.
        EXPECT_EQ(platformtest::directoryEntries(outside.path()), outsideBefore);
        if (!outsideBefore.empty()) {
            EXPECT_EQ(outside.read("real.dat"), std::string(45, 'r'));
        }
    }
}

TEST(RecordFile, ReadDataFileRefusesAFileLargerThanAsked)
{
    TempDir dir;
    dir.write("NUMARO.DAT", std::string(101, 'a'));
    std::string bytes;
    int errorNumber = 0;
    // The limit is inclusive: 101 bytes fail with EFBIG at a limit of 100 and are read at 101; a
    // missing file gives ENOENT and is not created.
    EXPECT_FALSE(platform::readDataFile(dir.file("NUMARO.DAT"), bytes, 100, &errorNumber));
    EXPECT_EQ(errorNumber, EFBIG);
    EXPECT_TRUE(platform::readDataFile(dir.file("NUMARO.DAT"), bytes, 101, &errorNumber));
    EXPECT_EQ(bytes, std::string(101, 'a'));
    EXPECT_FALSE(platform::readDataFile(dir.file("missing.dat"), bytes, 100, &errorNumber));
    EXPECT_EQ(errorNumber, ENOENT);
    EXPECT_FALSE(dir.exists("missing.dat"));
}

// Two writers on one file (the folder lock keeps a second one away, but
// should it ever fail): the second one's record goes in while the first is
// about to write, and neither is written over.
TEST(RecordFile, TwoWritersAppendingAtOnceKeepBothRecordsWhole)
{
    TempDir dir;
    dir.write("Kiroku30.dat", "aaa");
    RecordFile first;
    RecordFile second;
    ASSERT_TRUE(first.open(dir.file("Kiroku30.dat"), 3));
    ASSERT_TRUE(second.open(dir.file("Kiroku30.dat"), 3));
    std::int64_t secondNumber = 0;
    // Just before the first writer's write call reaches Kiroku30.dat, the second appends "sss";
    // the first's "fff" must then land after it as record 3, so the first's end of file must be
    // the one at the time of its write, not one it found before.
    const testsupport::BeforeCall meanwhile({"write", "pwrite"}, "/Kiroku30.dat",
                                            [&] { secondNumber = second.append("sss"); });
    EXPECT_EQ(first.append("fff"), 3);
    EXPECT_TRUE(meanwhile.fired());
    EXPECT_EQ(secondNumber, 2);
    EXPECT_EQ(dir.read("Kiroku30.dat"), "aaasssfff");
    // The descriptor writes at its offsets again after an append.
    EXPECT_TRUE(first.write(1, "AAA"));
    EXPECT_EQ(first.read(3), "fff");
    EXPECT_EQ(dir.read("Kiroku30.dat"), "AAAsssfff");
}

// Every file the programs make gets the rights of any new file, 0666 less
// the umask: in a folder a group shares (umask 002) the next one of the
// group can add to it.
TEST(DataFileRights, NewFilesGetTheRightsOfTheUmask)
{
    // file names the entry whose rights are checked; make creates it and reports whether that
    // succeeded.
    struct Case
    {
        const char *what;
        const char *file;
        std::function<bool(const TempDir &)> make;
    };
    const Case cases[] = {
        {"record file", "Kiroku30.dat",
         [](const TempDir &dir) { return RecordFile().open(dir.file("Kiroku30.dat"), 30); }},
        {"player file", "Player3.dat",
         [](const TempDir &dir) {
             return platform::replaceFileAtomically(dir.file("Player3.dat"), "players");
         }},
        {"profile", "NUMARO.DAT",
         [](const TempDir &dir) {
             return platform::ProfileFile(dir.file("NUMARO.DAT")).write("Numaro3", "Level", "2");
         }},
        {"lock file of the profile", ".NUMARO.DAT.lock",
         [](const TempDir &dir) {
             // One profile write makes the profile and its lock file both; this case checks the
             // lock file's rights.
             return platform::ProfileFile(dir.file("NUMARO.DAT")).write("Numaro3", "Level", "2");
         }},
    };
    // umask 002 must give 0664 and 022 must give 0644, 0666 less the mask.
    for (const mode_t mask : {mode_t(002), mode_t(022)}) {
        // The umask is shared by the whole process, so the old one is put back after each round.
        const mode_t old = umask(mask);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", umask " + std::to_string(mask));
            TempDir dir;
            EXPECT_TRUE(c.make(dir));
            struct stat info = {};
            ASSERT_EQ(stat(dir.file(c.file).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
        }
        umask(old);
    }
}

} // namespace
