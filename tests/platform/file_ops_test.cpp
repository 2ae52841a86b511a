/*
 * Tests the file helpers on real files in temporary folders. They cover existence checks,
 * case-insensitive lookup, atomic replacement, whole-file reads, remove and rename, path joining,
 * writability checks and moving a file without replacing a taken name. Results are checked on disk
 * with directoryEntries, stat and lstat, so stray temporary files and changes made through links
 * are caught. FailingCalls objects make the named system calls fail with a chosen error number
 * while they live, which steers moveWithoutReplacing onto its fallback paths. runWithoutPrivileges
 * runs a check without root rights and returns no value when it cannot drop them, and the test is
 * then skipped.
 */
#include "platform/file_ops.h"

#include "support/file_calls.h"
#include "support/temp_dir.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::fileExists;
using platform::findFileNoCase;
using platform::isDirectoryWritable;
using platform::joinPath;
using platform::moveWithoutReplacing;
using platform::readWholeFile;
using platform::removeFile;
using platform::renameFile;
using platform::replaceFileAtomically;
using platformtest::directoryEntries;
using testsupport::bytes;
using testsupport::TempDir;

// fileExists is true only for an ordinary file whose own name is not hidden. A link to a file
// counts, but a link to a folder or a dangling link does not. A file inside a hidden folder still
// counts, so only the last name's leading dot matters. A path through a file ("plain.dat/x") is
// false.
TEST(FileOps, FileExistsOnlyForVisibleOrdinaryFiles)
{
    TempDir dir;
    dir.write("plain.dat", "x");
    dir.write(".hidden", "x");
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("plain.dat", dir.file("link-to-file").c_str()), 0);
    ASSERT_EQ(symlink("folder", dir.file("link-to-folder").c_str()), 0);
    ASSERT_EQ(symlink("missing", dir.file("dangling").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file(".config").c_str(), 0755), 0);
    dir.write(".config/inside.dat", "x");

    const struct
    {
        std::string name;
        bool exists;
    } cases[] = {
        {"plain.dat", true},    {".hidden", false},           {"folder", false},
        {"link-to-file", true}, {"link-to-folder", false},    {"dangling", false},
        {"missing", false},     {".config/inside.dat", true}, {"plain.dat/x", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileExists(dir.file(c.name)), c.exists);
    }
}

// Matching is on the whole name, ignoring case. A missing extension finds nothing, a directory
// with a matching name is skipped, and an empty name or a missing folder gives an empty string. A
// trailing slash on the folder does not double the separator in the result.
TEST(FileOps, FindFileNoCaseComparesWholeNamesWithoutCase)
{
    TempDir dir;
    dir.write("NUMARO3.exe", "x");
    dir.write("Order3.dat", "x");
    ASSERT_EQ(mkdir(dir.file("Help").c_str(), 0755), 0);

    EXPECT_EQ(findFileNoCase(dir.path(), "Numaro3.EXE"), dir.file("NUMARO3.exe"));
    EXPECT_EQ(findFileNoCase(dir.path(), "order3.DAT"), dir.file("Order3.dat"));
    EXPECT_EQ(findFileNoCase(dir.path() + "/", "ORDER3.DAT"), dir.file("Order3.dat"));
    EXPECT_EQ(findFileNoCase(dir.path(), "Order3"), "");
    EXPECT_EQ(findFileNoCase(dir.path(), "help"), ""); // a directory is no file
    EXPECT_EQ(findFileNoCase(dir.path(), ""), "");
    EXPECT_EQ(findFileNoCase(dir.file("missing"), "Order3.dat"), "");
}

// These two files differ only in case, which needs a case-sensitive file system. An exact spelling
// is returned first. Otherwise the answer must be the same on every call, and here it is expected
// to be the upper-case file.
TEST(FileOps, FindFileNoCasePrefersTheExactSpelling)
{
    TempDir dir;
    dir.write("place3.dat", "lower");
    dir.write("PLACE3.DAT", "upper");
    EXPECT_EQ(findFileNoCase(dir.path(), "PLACE3.DAT"), dir.file("PLACE3.DAT"));
    EXPECT_EQ(findFileNoCase(dir.path(), "place3.dat"), dir.file("place3.dat"));
    // With no exact match the answer is still always the same one.
    EXPECT_EQ(findFileNoCase(dir.path(), "Place3.Dat"), dir.file("PLACE3.DAT"));
}

// The content holds a NUL byte, CR LF and high bytes, so any text-mode conversion or truncation at
// the NUL would show. After two replacements the folder must hold only the target, which shows the
// temporary file was renamed into place. Replacing with empty content still leaves an existing,
// empty file.
TEST(FileOps, ReplaceFileAtomicallyReplacesAndLeavesNothingBehind)
{
    TempDir dir;
    const std::string content = bytes({0x00, 0x0D, 0x0A, 0xFF, 0x83, 0x6B});
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(dir.file("NUMARO.DAT"), "old", &error)) << error;
    ASSERT_TRUE(replaceFileAtomically(dir.file("NUMARO.DAT"), content, &error)) << error;
    EXPECT_EQ(dir.read("NUMARO.DAT"), content);
    EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string> {"NUMARO.DAT"});

    ASSERT_TRUE(replaceFileAtomically(dir.file("NUMARO.DAT"), "", &error)) << error;
    EXPECT_TRUE(dir.exists("NUMARO.DAT"));
    EXPECT_EQ(dir.read("NUMARO.DAT"), "");
}

// The replacement is a new file, so the old permission bits 0640 must be carried over. Masking
// with 07777 drops the file-type bits of st_mode.
TEST(FileOps, ReplaceFileAtomicallyKeepsTheModeOfTheOldFile)
{
    TempDir dir;
    dir.write("scores.dat", "old");
    ASSERT_EQ(chmod(dir.file("scores.dat").c_str(), 0640), 0);
    ASSERT_TRUE(replaceFileAtomically(dir.file("scores.dat"), "new"));
    struct stat st = {};
    ASSERT_EQ(stat(dir.file("scores.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The name is replaced, never what stands behind it: a link to a file
// elsewhere, a dangling link, a FIFO or a directory is refused, and nothing
// outside changes or is made.
TEST(FileOps, ReplaceFileAtomicallyRefusesAnythingButAnOrdinaryFile)
{
    struct Case
    {
        const char *what;
        std::function<void(TempDir &, TempDir &)> make;
    };
    const Case cases[] = {
        {"link to a file elsewhere",
         [](TempDir &dir, TempDir &outside) {
             outside.write("real.dat", "outside");
             ASSERT_EQ(symlink(outside.file("real.dat").c_str(), dir.file("Player3.dat").c_str()),
                       0);
         }},
        {"dangling link",
         [](TempDir &dir, TempDir &outside) {
             ASSERT_EQ(symlink(outside.file("made.dat").c_str(), dir.file("Player3.dat").c_str()),
                       0);
         }},
        {"FIFO",
         [](TempDir &dir, TempDir &) {
             ASSERT_EQ(mkfifo(dir.file("Player3.dat").c_str(), 0644), 0);
         }},
        {"directory",
         [](TempDir &dir, TempDir &) {
             ASSERT_EQ(mkdir(dir.file("Player3.dat").c_str(), 0755), 0);
         }},
    };
    // Each case gets fresh folders. lstat before and after looks at the entry itself, not its link
    // target, and an unchanged mode and inode mean the name was neither replaced nor removed. The
    // failure must give a message naming the file and a non-zero error number. The outside folder
    // must be unchanged, so the dangling link's target was not created.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TempDir outside;
        c.make(dir, outside);
        struct stat before = {};
        ASSERT_EQ(lstat(dir.file("Player3.dat").c_str(), &before), 0);
        const std::vector<std::string> outsideBefore = directoryEntries(outside.path());
        std::string error;
        int errorNumber = 0;
        EXPECT_FALSE(replaceFileAtomically(dir.file("Player3.dat"), "new", &error, &errorNumber));
        EXPECT_NE(error.find("Player3.dat"), std::string::npos) << error;
        EXPECT_NE(errorNumber, 0);
        struct stat after = {};
        ASSERT_EQ(lstat(dir.file("Player3.dat").c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string> {"Player3.dat"});
        EXPECT_EQ(directoryEntries(outside.path()), outsideBefore);
        // Only the first case writes real.dat, so its content is checked only when the outside
        // folder was not empty.
        if (!outsideBefore.empty()) {
            EXPECT_EQ(outside.read("real.dat"), "outside");
        }
    }
}

TEST(FileOps, ReplaceFileAtomicallyReportsFailure)
{
    TempDir dir;
    dir.write("plain", "x");
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    dir.write("folder/keep", "x");
    // Each path fails for a different reason before anything is written. The second call passes no
    // error string, which shows the out parameter may be left out. The final listings show that no
    // temporary file was left in either folder.
    const std::string cases[] = {
        dir.file("missing/NUMARO.DAT"), // no such directory
        dir.file("plain/NUMARO.DAT"), // a file where a directory should be
        dir.file("folder"), // a directory cannot be replaced by a file
    };
    for (const std::string &path : cases) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(replaceFileAtomically(path, "data", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(replaceFileAtomically(path, "data")); // no error text wanted
    }
    EXPECT_EQ(directoryEntries(dir.path()), (std::vector<std::string> {"folder", "plain"}));
    EXPECT_EQ(directoryEntries(dir.file("folder")), std::vector<std::string> {"keep"});
}

// The content includes NUL and 0x1A. On failure, for a missing file or a directory, the output
// string must keep its previous value rather than be cleared.
TEST(FileOps, ReadWholeFile)
{
    TempDir dir;
    const std::string content = bytes({0x00, 0x01, 0x0D, 0x0A, 0x1A, 0xFF});
    dir.write("data.bin", content);
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);

    std::string read = "previous";
    ASSERT_TRUE(readWholeFile(dir.file("data.bin"), read));
    EXPECT_EQ(read, content);

    read = "previous";
    EXPECT_FALSE(readWholeFile(dir.file("missing"), read));
    EXPECT_FALSE(readWholeFile(dir.file("folder"), read));
    EXPECT_EQ(read, "previous");
}

// renameFile replaces an existing target, so "b" ends up holding "first". Both functions return
// false once the source is gone.
TEST(FileOps, RemoveAndRename)
{
    TempDir dir;
    dir.write("a", "first");
    dir.write("b", "second");
    EXPECT_TRUE(renameFile(dir.file("a"), dir.file("b")));
    EXPECT_EQ(dir.read("b"), "first");
    EXPECT_FALSE(dir.exists("a"));
    EXPECT_FALSE(renameFile(dir.file("a"), dir.file("c")));

    EXPECT_TRUE(removeFile(dir.file("b")));
    EXPECT_FALSE(dir.exists("b"));
    EXPECT_FALSE(removeFile(dir.file("b")));
}

// joinPath drops a trailing slash from the folder and a leading one from the name. "/" plus "etc"
// gives "/etc", and an empty folder gives the name alone.
TEST(FileOps, JoinPathNeverDoublesTheSeparator)
{
    const struct
    {
        std::string dir;
        std::string name;
        std::string joined;
    } cases[] = {
        {"/usr/share/numaro3", "Order3.dat", "/usr/share/numaro3/Order3.dat"},
        {"/usr/share/numaro3/", "Order3.dat", "/usr/share/numaro3/Order3.dat"},
        {"data", "/place3.dat", "data/place3.dat"},
        {"/", "etc", "/etc"},
        {"", "NUMARO.DAT", "NUMARO.DAT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(joinPath(c.dir, c.name), c.joined);
    }
}

// The check must leave no probe file behind, as the listing after it shows. A missing path or a
// plain file is not a writable directory.
TEST(FileOps, IsDirectoryWritable)
{
    TempDir dir;
    dir.write("plain", "x");
    EXPECT_TRUE(isDirectoryWritable(dir.path()));
    EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string> {"plain"});
    EXPECT_FALSE(isDirectoryWritable(dir.file("missing")));
    EXPECT_FALSE(isDirectoryWritable(dir.file("plain")));
}

TEST(FileOps, ReadOnlyDirectoryIsNotWritable)
{
    TempDir dir;
    // program is 0555 inside a 0755 parent. Root passes write-permission checks regardless, so the
    // check runs without privileges. The lambda returns an empty string on success and a message
    // otherwise.
    ASSERT_EQ(mkdir(dir.file("program").c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string program = dir.file("program");
    const std::optional<std::string> failure = platformtest::runWithoutPrivileges([&] {
        return isDirectoryWritable(program) ? std::string("reported writable") : std::string();
    });
    // Writable again, so that the temporary directory can be removed also
    // when the tests run without root rights.
    chmod(program.c_str(), 0755);
    // The skip comes after the chmod, so the mode is restored on every way out of the test.
    if (!failure) {
        GTEST_SKIP() << "cannot drop root rights to test permissions";
    }
    EXPECT_EQ(*failure, "");
}

// A move never replaces a name that is taken, whichever way the file system
// lets the file move: by a hard link, by a rename that refuses to replace
// (FAT and exFAT refuse hard links), or by a rename right after looking
// (where the file system does not take RENAME_NOREPLACE either).
TEST(FileOps, MoveWithoutReplacingNeverReplacesATakenName)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<std::vector<std::string>, int>> refused;
    };
    // Each case lists the calls to refuse and their error number. In the first, nothing is refused
    // and hard links work. Next, link and linkat fail as on FAT or a network share. Last,
    // renameat2 also fails with EINVAL. Both link and linkat are listed, so whichever one the
    // helper uses is refused.
    const Case cases[] = {
        {"hard links", {}},
        {"no hard links (FAT)", {{{"link", "linkat"}, EPERM}}},
        {"no hard links (network share)", {{{"link", "linkat"}, EOPNOTSUPP}}},
        {"no RENAME_NOREPLACE either", {{{"link", "linkat"}, EPERM}, {{"renameat2"}, EINVAL}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The FailingCalls objects live until the iteration ends, so the refusals cover every move
        // in the case.
        std::vector<std::unique_ptr<testsupport::FailingCalls>> refusals;
        for (const auto &[ops, errorNumber] : c.refused) {
            refusals.push_back(std::make_unique<testsupport::FailingCalls>(ops, errorNumber));
        }
        dir.write("old.dat", "old records");
        dir.write("taken.dat", "earlier");
        ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);

        // A regular file and a dangling link both count as taken, and each must give EEXIST.
        // Whether a name is taken is judged by the name itself, not by what a link points to.
        for (const char *taken : {"taken.dat", "dangling"}) {
            int why = 0;
            EXPECT_FALSE(moveWithoutReplacing(dir.file("old.dat"), dir.file(taken), &why));
            EXPECT_EQ(why, EEXIST) << taken;
        }
        EXPECT_EQ(dir.read("old.dat"), "old records");
        EXPECT_EQ(dir.read("taken.dat"), "earlier");
        char target[16] = {};
        // readlink returning 7, the length of "nowhere", shows the link itself was left in place.
        EXPECT_EQ(readlink(dir.file("dangling").c_str(), target, sizeof target - 1), 7);

        int why = 0;
        // A free name succeeds and the source name disappears. Afterwards each refusal must have
        // failed at least once, which proves the intended fallback path actually ran.
        EXPECT_TRUE(moveWithoutReplacing(dir.file("old.dat"), dir.file("aside.dat"), &why)) << why;
        EXPECT_EQ(directoryEntries(dir.path()),
                  (std::vector<std::string> {"aside.dat", "dangling", "taken.dat"}));
        EXPECT_EQ(dir.read("aside.dat"), "old records");
        for (const auto &refusal : refusals) {
            EXPECT_GT(refusal->failed(), 0);
        }
    }
}

// Any other refusal of the link is the answer: nothing moves.
TEST(FileOps, MoveWithoutReplacingReportsOtherFailures)
{
    TempDir dir;
    dir.write("old.dat", "old records");
    // EIO, unlike EPERM or EOPNOTSUPP, does not lead to a rename attempt. The error number comes
    // back in why, and old.dat stays where it is.
    const testsupport::FailingCalls refused({"link", "linkat"}, EIO);
    int why = 0;
    EXPECT_FALSE(moveWithoutReplacing(dir.file("old.dat"), dir.file("aside.dat"), &why));
    EXPECT_EQ(why, EIO);
    EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string> {"old.dat"});
}

} // namespace
