#include "platform/profile_file.h"

#include "platform/file_ops.h"
#include "platform/record_file.h"

#include "support/file_calls.h"
#include "support/temp_dir.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using platform::ProfileFile;
using platformtest::directoryEntries;
using platformtest::fixture;
using testsupport::bytes;
using testsupport::hex;
using testsupport::TempDir;

const std::string numaroName = bytes({0x83, 0x6B, 0x83, 0x7D, 0x83, 0x8D}); // "ヌマロ" in CP932

class ProfileFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        original = fixture("profile.ini");
        ASSERT_FALSE(original.empty());
        dir.write("NUMARO.DAT", original);
    }

    TempDir dir;
    std::string original;
    ProfileFile profile {dir.file("NUMARO.DAT")};
};

TEST_F(ProfileFileTest, ReadsValuesOfTheFirstMatchingSectionAndKey)
{
    const struct
    {
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"Numaro3", "UserName", numaroName},
        {"NUMARO3", "username", numaroName},
        {"numaro3", "LEVEL", "3"}, // the later duplicate section says 99
        {"Numaro3", "Empty", ""}, // present but empty: not the default
        {"Sound", "Volume", "8"}, // blanks around names and values
        {"Numaro3", "Quoted", "  spaced value  "},
        {"Numaro3", "Single", "x"},
        {"Numaro3", "Half", "\"abc"}, // one quote is part of the value
        {"Numaro3", "Extra", "(none)"}, // only in the duplicate section
        {"Numaro3", "stray", "(none)"}, // a key before any section belongs to none
        {"Numaro3", "Level=7 was too hard", "(none)"},
        {"Numaro3", "; Level", "(none)"},
        {"Numaro3", "this line has no equals sign", "(none)"},
        {"Sound", "Level", "(none)"},
        {"Missing", "Level", "(none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("[" + c.section + "] " + c.key);
        EXPECT_EQ(hex(profile.read(c.section, c.key, "(none)")), hex(c.value));
    }
}

TEST(ProfileFile, MissingFileGivesTheDefault)
{
    TempDir dir;
    const ProfileFile profile(dir.file("NUMARO.DAT"));
    EXPECT_EQ(profile.read("Numaro3", "Level", "1"), "1");
    EXPECT_EQ(profile.read("Numaro3", "Level", ""), "");
    EXPECT_FALSE(dir.exists("NUMARO.DAT"));
}

TEST(ProfileFile, ValuesAndDefaultsAreCutToTheBuffer)
{
    TempDir dir;
    const std::string longValue(200, 'a');
    const std::string wide = bytes({0x82, 0xA0, 0x82, 0xA0, 0x82, 0xA0}); // "あああ"
    dir.write("NUMARO.DAT", "[S]\r\nlong=" + longValue + "\r\nwide=" + wide + "\r\n");
    const ProfileFile profile(dir.file("NUMARO.DAT"));

    EXPECT_EQ(profile.read("S", "long", ""), std::string(126, 'a'));
    EXPECT_EQ(profile.read("S", "long", "", 10), std::string(9, 'a'));
    EXPECT_EQ(profile.read("S", "long", "", 1), "");
    EXPECT_EQ(profile.read("S", "long", "", 0), "");
    EXPECT_EQ(profile.read("S", "missing", longValue), std::string(126, 'a'));
    // One byte short rather than half a character.
    EXPECT_EQ(hex(profile.read("S", "wide", "", 6)), hex(wide.substr(0, 4)));
    EXPECT_EQ(hex(profile.read("S", "wide", "", 7)), hex(wide));
}

TEST_F(ProfileFileTest, WritesChangeOnlyTheirOwnLines)
{
    // Replaced in place: the key keeps its spelling, its line its LF ending.
    ASSERT_TRUE(profile.write("NUMARO3", "level", "5"));
    // Replaced in place: indentation and blanks around '=' stay.
    ASSERT_TRUE(profile.write("Sound", "volume", "3"));
    // Added after the last line of the section, before the blank line.
    ASSERT_TRUE(profile.write("Sound", "Mute", "1"));
    // Added to the first of two sections of the same name.
    ASSERT_TRUE(profile.write("Numaro3", "Extra", "new"));
    // A new section at the end, after a blank line.
    ASSERT_TRUE(profile.write("Records", "Last", "12"));

    EXPECT_EQ(hex(dir.read("NUMARO.DAT")), hex(fixture("profile_after_writes.ini")));
    EXPECT_EQ(profile.read("numaro3", "level", ""), "5");
    EXPECT_EQ(profile.read("Numaro3", "Extra", ""), "new");
    // Nothing left but the file and the lock file of its writes.
    EXPECT_EQ(directoryEntries(dir.path()),
              (std::vector<std::string> {".NUMARO.DAT.lock", "NUMARO.DAT"}));
}

TEST_F(ProfileFileTest, RewritingTheSameValueKeepsTheFileAsItWas)
{
    ASSERT_TRUE(profile.write("numaro3", "USERNAME", numaroName));
    ASSERT_TRUE(profile.write("Numaro3", "Level", "3"));
    EXPECT_EQ(hex(dir.read("NUMARO.DAT")), hex(original));
}

TEST(ProfileFile, NewSectionsAndKeysGetTheirOwnLines)
{
    const struct
    {
        const char *name;
        std::optional<std::string> before;
        std::string after;
    } cases[] = {
        {"no file", std::nullopt, "[Numaro3]\r\nLevel=2\r\n"},
        {"empty file", "", "[Numaro3]\r\nLevel=2\r\n"},
        {"other section", "[Sound]\r\nVolume=8\r\n",
         "[Sound]\r\nVolume=8\r\n\r\n[Numaro3]\r\nLevel=2\r\n"},
        {"ends with a blank line", "[Sound]\r\nVolume=8\r\n\r\n",
         "[Sound]\r\nVolume=8\r\n\r\n[Numaro3]\r\nLevel=2\r\n"},
        {"last line unended", "[Sound]\nVolume=8",
         "[Sound]\nVolume=8\r\n\r\n[Numaro3]\r\nLevel=2\r\n"},
        {"empty section", "[numaro3]\n\n[Sound]\n", "[numaro3]\nLevel=2\r\n\n[Sound]\n"},
        {"empty section unended", "[NUMARO3]", "[NUMARO3]\r\nLevel=2\r\n"},
        {"section with a key", "[Numaro3]\nName=a", "[Numaro3]\nName=a\r\nLevel=2\r\n"},
        {"unended blank last line", "[Numaro3]\nName=a\n  ", "[Numaro3]\nName=a\nLevel=2\r\n  "},
        {"comment closes the section", "[Numaro3]\r\n; levels 1-5\r\n\r\n",
         "[Numaro3]\r\n; levels 1-5\r\nLevel=2\r\n\r\n"},
        {"key only before any section", "Level=9\r\n", "Level=9\r\n\r\n[Numaro3]\r\nLevel=2\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.before) {
            dir.write("NUMARO.DAT", *c.before);
        }
        ProfileFile profile(dir.file("NUMARO.DAT"));
        ASSERT_TRUE(profile.write("Numaro3", "Level", "2"));
        EXPECT_EQ(hex(dir.read("NUMARO.DAT")), hex(c.after));
        EXPECT_EQ(profile.read("Numaro3", "Level", ""), "2");
    }
}

TEST(ProfileFile, QuotedValuesReadWithoutTheirQuotes)
{
    TempDir dir;
    ProfileFile profile(dir.file("NUMARO.DAT"));
    ASSERT_TRUE(profile.write("S", "k", "\" padded \""));
    EXPECT_EQ(profile.read("S", "k", ""), " padded ");
    ASSERT_TRUE(profile.write("S", "k", "\"\""));
    EXPECT_EQ(profile.read("S", "k", "default"), "");
    ASSERT_TRUE(profile.write("S", "k", "'mixed\""));
    EXPECT_EQ(profile.read("S", "k", ""), "'mixed\"");
}

TEST(ProfileFile, RefusesWritesThatWouldNotReadBack)
{
    TempDir dir;
    ProfileFile profile(dir.file("NUMARO.DAT"));
    const struct
    {
        std::string section;
        std::string key;
        std::string value;
    } cases[] = {
        {"S", "k", "a\r\n[Other]"},
        {"S", "k", "a\nb"},
        {"S\nT", "k", "v"},
        {"S]", "k", "v"},
        {"S", "a=b", "v"},
        {"S", "[k", "v"},
        {"S", ";k", "v"},
        {"", "k", "v"},
        {"S", "", "v"},
        {"S", " ", "v"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(hex(c.section) + " / " + hex(c.key) + " / " + hex(c.value));
        EXPECT_FALSE(profile.write(c.section, c.key, c.value));
    }
    EXPECT_FALSE(dir.exists("NUMARO.DAT"));
}

TEST(ProfileFile, DoubleByteNamesAreNotCaseFolded)
{
    TempDir dir;
    // "ア" is 83 41 and "ヂ" is 83 61: their second bytes are 'A' and 'a'.
    const std::string a = bytes({0x83, 0x41});
    const std::string di = bytes({0x83, 0x61});
    dir.write("NUMARO.DAT", "[" + a + "]\r\nk=1\r\n[" + di + "]\r\nk=2\r\n");
    const ProfileFile profile(dir.file("NUMARO.DAT"));
    EXPECT_EQ(profile.read(a, "K", ""), "1");
    EXPECT_EQ(profile.read(di, "K", ""), "2");
    // "ゾ" is 83 5D, its second byte a closing bracket.
    const std::string zo = bytes({0x83, 0x5D});
    dir.write("NUMARO.DAT", "[" + zo + "x]\r\nk=3\r\n");
    EXPECT_EQ(profile.read(zo + "x", "k", ""), "3");
}

TEST(ProfileFile, GarbageNeverBreaksReadingOrWriting)
{
    TempDir dir;
    // Every byte value, many times over, in an order with many '[', '=',
    // ';' and line breaks in odd places.
    std::string garbage;
    for (unsigned i = 0; i < 8192; ++i) {
        garbage.push_back(static_cast<char>((i * 7919u + i / 13u) & 0xFFu));
    }
    dir.write("NUMARO.DAT", garbage);
    ProfileFile profile(dir.file("NUMARO.DAT"));
    EXPECT_EQ(profile.read("Numaro3", "Level", "1"), "1");
    ASSERT_TRUE(profile.write("Numaro3", "Level", "4"));
    EXPECT_EQ(profile.read("Numaro3", "Level", "1"), "4");
    const std::string after = dir.read("NUMARO.DAT");
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
}

TEST(ProfileFile, FailsCleanlyWhereItCannotWrite)
{
    TempDir dir;
    dir.write("plain", "x");
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    const std::string cases[]
        = {dir.file("missing/NUMARO.DAT"), dir.file("plain/NUMARO.DAT"), dir.file("folder")};
    for (const std::string &path : cases) {
        SCOPED_TRACE(path);
        ProfileFile profile(path);
        EXPECT_FALSE(profile.write("Numaro3", "Level", "2"));
        EXPECT_EQ(profile.read("Numaro3", "Level", "1"), "1");
    }
    EXPECT_EQ(directoryEntries(dir.path()), (std::vector<std::string> {"folder", "plain"}));
}

TEST(ProfileFile, ReadOnlyFileIsReadButNotReplaced)
{
    TempDir dir;
    const std::string windows = dir.file("windows");
    ASSERT_EQ(mkdir(windows.c_str(), 0755), 0);
    dir.write("windows/NUMARO.DAT", "[Numaro3]\r\nLevel=3\r\n");
    ASSERT_EQ(chmod(windows.c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

    const std::optional<std::string> failure = platformtest::runWithoutPrivileges([&] {
        ProfileFile profile(windows + "/NUMARO.DAT");
        if (profile.read("Numaro3", "Level", "") != "3") {
            return std::string("the value could not be read");
        }
        if (profile.write("Numaro3", "Level", "4")) {
            return std::string("a write succeeded");
        }
        if (profile.read("Numaro3", "Level", "") != "3") {
            return std::string("the failed write changed the file");
        }
        return std::string();
    });
    // Writable again, so that the temporary directory can be removed also
    // when the tests run without root rights.
    chmod(windows.c_str(), 0755);
    if (!failure) {
        GTEST_SKIP() << "cannot drop root rights to test permissions";
    }
    EXPECT_EQ(*failure, "");
}

// A profile larger than any real one, or one that is no ordinary file, is
// damaged: every key reads as its default, nothing is written over it, and
// problem() says why. Just at the limit it is still a profile.
TEST(ProfileFile, AnUnusableFileReadsAsDefaultsAndIsNeverWritten)
{
    const std::string entry = "[Numaro3]\r\nLevel=3\r\n";
    std::string large = entry;
    large.resize(ProfileFile::maxFileBytes + 1, ';');
    struct Case
    {
        const char *what;
        int problem;
        std::function<void(TempDir &)> make;
    };
    const Case cases[] = {
        {"over 1 MB", EFBIG, [&](TempDir &dir) { dir.write("NUMARO.DAT", large); }},
        {"FIFO", platform::notOrdinaryFile,
         [](TempDir &dir) { ASSERT_EQ(mkfifo(dir.file("NUMARO.DAT").c_str(), 0644), 0); }},
        {"link", ELOOP,
         [&](TempDir &dir) {
             dir.write("real.ini", entry);
             ASSERT_EQ(symlink("real.ini", dir.file("NUMARO.DAT").c_str()), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir);
        const std::vector<std::string> before = directoryEntries(dir.path());
        ProfileFile profile(dir.file("NUMARO.DAT"));
        EXPECT_EQ(profile.problem(), c.problem);
        EXPECT_EQ(profile.read("Numaro3", "Level", "1"), "1");
        EXPECT_FALSE(profile.write("Numaro3", "Level", "2"));
        EXPECT_EQ(profile.errorNumber(), c.problem);
        EXPECT_EQ(directoryEntries(dir.path()), before);
        if (c.problem == EFBIG) {
            EXPECT_EQ(dir.read("NUMARO.DAT"), large);
        }
        if (c.problem == ELOOP) {
            EXPECT_EQ(dir.read("real.ini"), entry);
        }
    }

    TempDir dir;
    large.resize(ProfileFile::maxFileBytes);
    dir.write("NUMARO.DAT", large);
    ProfileFile atTheLimit(dir.file("NUMARO.DAT"));
    EXPECT_EQ(atTheLimit.problem(), 0);
    EXPECT_EQ(atTheLimit.read("Numaro3", "Level", "1"), "3");
    EXPECT_EQ(ProfileFile(dir.file("missing.ini")).problem(), 0);
}

// Two copies of the programs share one settings folder. The second one
// writes while the first has read the file and is about to rename its new
// one into place; the second waits for the first, reads what it wrote, and
// both keys are kept.
TEST(ProfileFile, TwoCopiesWritingAtOnceKeepBothChanges)
{
    TempDir dir;
    dir.write("NUMARO.DAT", "[Numaro3]\r\nLevel=1\r\n");
    std::mutex m;
    std::condition_variable changed;
    bool secondWaits = false;
    bool secondDone = false;
    std::thread second;
    std::unique_ptr<testsupport::BeforeCall> secondLocks;
    const auto secondWaitsNow = [&] {
        std::lock_guard lock(m);
        secondWaits = true;
        changed.notify_all();
    };
    const testsupport::BeforeCall meanwhile({"rename", "renameat"}, "", [&] {
        // The first copy holds the lock from here on; the second one's first
        // try at it says that it is waiting.
        secondLocks = std::make_unique<testsupport::BeforeCall>(
            std::vector<std::string> {"flock"}, "/.NUMARO.DAT.lock", secondWaitsNow);
        second = std::thread([&] {
            EXPECT_TRUE(ProfileFile(dir.file("NUMARO.DAT")).write("Numaro3", "Sound", "0"));
            std::lock_guard lock(m);
            secondDone = true;
            changed.notify_all();
        });
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return secondWaits || secondDone; });
    });
    ProfileFile first(dir.file("NUMARO.DAT"));
    EXPECT_TRUE(first.write("Numaro3", "Level", "3"));
    ASSERT_TRUE(second.joinable());
    second.join();
    EXPECT_EQ(dir.read("NUMARO.DAT"), "[Numaro3]\r\nLevel=3\r\nSound=0\r\n");
}

// The temporary file of a write in progress in another copy is never taken
// for one a kill left behind.
TEST(ProfileFile, StaleTemporariesAreRemovedOnlyWhileNoOtherCopyWrites)
{
    TempDir dir;
    dir.write("NUMARO.DAT", "[Numaro3]\r\n");
    dir.write(".NUMARO.DAT.tmp-Ab12Cd", "[Numaro3]\r\nLevel=2\r\n");
    {
        const int held = open(dir.file(".NUMARO.DAT.lock").c_str(), O_RDWR | O_CREAT, 0666);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        EXPECT_EQ(platform::removeStaleProfileTemporaries(dir.path(), "NUMARO.DAT"), 0);
        EXPECT_TRUE(dir.exists(".NUMARO.DAT.tmp-Ab12Cd"));
        close(held);
    }
    EXPECT_EQ(platform::removeStaleProfileTemporaries(dir.path(), "NUMARO.DAT"), 1);
    EXPECT_EQ(directoryEntries(dir.path()),
              (std::vector<std::string> {".NUMARO.DAT.lock", "NUMARO.DAT"}));
}

} // namespace
