// The product's data files as both programs see them: the drill program
// writes a record, the submission tool reads the same fields from its bytes,
// and both name the files alike.

#include "datafiles/data_file_names.h"
#include "datafiles/records.h"
#include "datafiles/whole_records.h"
#include "kiroku/core/player_files.h"
#include "kiroku/core/products.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using datafiles::PlayerRecord;
using datafiles::WholeRecords;

// Each case is written with PlayerRecord::encode, decoded back to an equal record, then parsed by
// the submission tool's Numaro layout from the same bytes. The tool's marker1 and marker2 are
// compared with PracticeCount and ExamCount; Reserved, PracticePassed and ExamPassed are set to
// fixed values and only take part in the round trip.
TEST(DataFileLayouts, APlayerWrittenByTheDrillProgramReadsTheSameInTheSubmissionTool)
{
    const struct
    {
        const char *name;
        std::string stored; // CP932 bytes
        // Kept as int so the expected values compare with what the tool returns; 32767 is the
        // largest value the 16-bit fields hold.
        int laps, progress, practice, exams;
    } cases[] = {
        {"no name", "", 0, 0, 0, 0},
        {"four bytes", "taro", 1, 7, 12, 9},
        {"twelve bytes, full-width", "\x82\xbd\x82\xeb\x82\xa4\x20\x20\x20\x20\x20\x20", 3, 39,
         32767, 100},
        {"negative counters", "a", -1, -2, -3, -4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRecord p;
        p.Reserved = 5;
        p.Laps = static_cast<std::int16_t>(c.laps);
        p.Progress = static_cast<std::int16_t>(c.progress);
        p.Name = c.stored;
        p.PracticeCount = static_cast<std::int16_t>(c.practice);
        p.PracticePassed = 1;
        p.ExamCount = static_cast<std::int16_t>(c.exams);
        p.ExamPassed = 2;
        const std::string bytes = p.encode();
        ASSERT_EQ(bytes.size(), PlayerRecord::length);
        EXPECT_EQ(PlayerRecord::decode(bytes), p);

        const kiroku::ProductPlayer seen = kiroku::parsePlayer(kiroku::PlayerLayout::Numaro, bytes);
        EXPECT_EQ(seen.laps, c.laps);
        EXPECT_EQ(seen.progress, c.progress);
        EXPECT_EQ(seen.name, c.stored);
        EXPECT_EQ(seen.marker1, c.practice);
        EXPECT_EQ(seen.marker2, c.exams);
    }
}

TEST(DataFileLayouts, BothProgramsNameTheFilesAlike)
{
    // The tool knows the products of years 1 to 6 as 10 + year, each with five study record slots.
    for (int year = 1; year <= 6; ++year) {
        SCOPED_TRACE(year);
        EXPECT_EQ(datafiles::playerFileName(year), "Player" + std::to_string(year) + ".dat");
        const auto product = kiroku::findProduct(10 + year);
        ASSERT_TRUE(product.has_value());
        EXPECT_EQ(kiroku::playerFileName(product->year), datafiles::playerFileName(year));
        for (int slot = 1; slot <= 5; ++slot) {
            EXPECT_EQ(kiroku::studyFileName(*product, slot),
                      datafiles::studyRecordFileName(year, slot));
        }
    }
    // Year 3 slot 1 is Kiroku30 and slot 5 is Kiroku34: the year, then the slot less one.
    EXPECT_EQ(datafiles::studyRecordFileName(3, 1), "Kiroku30.dat");
    EXPECT_EQ(datafiles::studyRecordFileName(3, 5), "Kiroku34.dat");
    // Only spaces at the end are taken off: a name of spaces alone becomes empty, and a leading
    // space stays.
    EXPECT_EQ(datafiles::withoutFillingSpaces("taro        "), "taro");
    EXPECT_EQ(datafiles::withoutFillingSpaces("            "), "");
    EXPECT_EQ(datafiles::withoutFillingSpaces(" a b "), " a b");
}

// Whole records with what became of the file: missing, read (a torn tail is
// not read, and said), or unreadable, which is never an empty file.
TEST(DataFileLayouts, WholeRecordsSayWhatBecameOfTheFile)
{
    // Records of 30 bytes: three.dat holds exactly 3, torn.dat holds 1 and a 2-byte tail, and
    // folder.dat is a directory, which cannot be read as a file.
    testsupport::TempDir dir;
    dir.write("three.dat", std::string(30, 'a') + std::string(30, 'b') + std::string(30, 'c'));
    dir.write("torn.dat", std::string(30, 'a') + "xx");
    std::filesystem::create_directory(dir.file("folder.dat"));
    const struct
    {
        const char *file;
        std::size_t most;
        bool create;
        WholeRecords::Status status;
        std::size_t records;
        bool torn;
        bool existsAfter;
    } cases[] = {
        {"missing.dat", 0, false, WholeRecords::Status::Missing, 0, false, false},
        {"created.dat", 0, true, WholeRecords::Status::Missing, 0, false, true},
        {"three.dat", 0, false, WholeRecords::Status::Read, 3, false, true},
        {"three.dat", 2, false, WholeRecords::Status::Read, 2, false, true},
        {"torn.dat", 0, false, WholeRecords::Status::Read, 1, true, true},
        {"folder.dat", 0, true, WholeRecords::Status::Unreadable, 0, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " most " + std::to_string(c.most));
        const WholeRecords read
            = datafiles::readWholeRecords(dir.file(c.file), 30, c.most, c.create);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.records.size(), c.records);
        EXPECT_EQ(read.tornTail, c.torn);
        EXPECT_EQ(std::filesystem::exists(dir.file(c.file)), c.existsAfter);
        if (c.status == WholeRecords::Status::Unreadable) {
            EXPECT_NE(read.errorNumber, 0);
        }
    }
    // Reading leaves the torn file at its 32 bytes: the tail is reported, not cut off.
    EXPECT_EQ(dir.read("torn.dat").size(), 32u);
}

} // namespace
