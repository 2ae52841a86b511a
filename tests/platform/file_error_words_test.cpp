#include "platform/file_error_words.h"
#include "platform/record_file.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(FileErrorWords, EachErrorNumberFallsIntoItsKindAndNamesTheFileWithoutItsFolder)
{
    const struct
    {
        int error;
        const char *line;
    } cases[] = {
        {ENOSPC, "Kiroku30.dat：ディスクがいっぱいです。"},
        {EDQUOT, "Kiroku30.dat：ディスクがいっぱいです。"},
        {EACCES, "Kiroku30.dat：書きこみ・読みこみが許可されていません。"},
        {EROFS, "Kiroku30.dat：書きこみ・読みこみが許可されていません。"},
        {ENOENT, "Kiroku30.dat：見つかりません。"},
        {EIO, "Kiroku30.dat：読み書きできませんでした。"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::fileErrorLine("/home/a/numaro/Kiroku30.dat", c.error), c.line)
            << c.error;
    }
    EXPECT_EQ(platform::fileErrorLine("Player3.dat", ENOENT), "Player3.dat：見つかりません。");
}

// The system's words for an error number, but a FIFO, device or folder
// where a data file should be is said as such (its error number would read
// "Is a directory"), also on standard error.
TEST(FileErrorWords, NotAnOrdinaryFileIsSaidAsSuch)
{
    EXPECT_EQ(platform::errorDescription(platform::notOrdinaryFile), "not an ordinary file");
    EXPECT_EQ(platform::errorDescription(ENOENT), std::strerror(ENOENT));
    ::testing::internal::CaptureStderr();
    platform::logFileError("numaro3", "cannot read", "/a/Kiroku30.dat", platform::notOrdinaryFile);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "numaro3: cannot read /a/Kiroku30.dat: not an ordinary file\n");
}

} // namespace
