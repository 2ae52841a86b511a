#include "platform/file_error_words.h"

#include <cerrno>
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

} // namespace
