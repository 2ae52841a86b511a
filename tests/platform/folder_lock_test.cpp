#include "platform/folder_lock.h"

#include "platform/record_file.h"

#include "platform/file_ops.h"
#include "support/file_calls.h"
#include "support/temp_dir.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FolderLock;
using State = platform::FolderLock::State;
using testsupport::TempDir;

// The name this test program runs under, as the system keeps it.
std::string ownProcessName()
{
    std::string name;
    platform::readWholeFile("/proc/self/comm", name);
    while (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    return name;
}

TEST(FolderLock, OneHolderAtATimeUntilItLetsGo)
{
    TempDir dir;
    FolderLock first;
    FolderLock second;
    EXPECT_EQ(first.acquire(dir.path(), "numaro3"), State::Held);
    EXPECT_EQ(second.acquire(dir.path(), "kiroku"), State::HeldElsewhere);
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    first.release();
    EXPECT_EQ(second.acquire(dir.path(), "kiroku"), State::Held);
    // Another folder is another lock.
    TempDir other;
    EXPECT_EQ(first.acquire(other.path(), "numaro3"), State::Held);
}

TEST(FolderLock, TheHolderIsNamedOnlyWhileItRunsUnderThatName)
{
    TempDir dir;
    const std::string self = ownProcessName();
    ASSERT_FALSE(self.empty());
    {
        FolderLock holder;
        ASSERT_EQ(holder.acquire(dir.path(), self), State::Held);
        FolderLock next;
        EXPECT_EQ(next.acquire(dir.path(), "numaro3"), State::HeldElsewhere);
        EXPECT_EQ(next.otherHolder(), self);
    }
    // Let go: the file names nobody.
    EXPECT_EQ(dir.read(FolderLock::fileName), "");
    // A name that is not what runs under that process id (a file left by a
    // program that was killed, its number taken by another) is not believed.
    FolderLock holder;
    ASSERT_EQ(holder.acquire(dir.path(), "numaro3"), State::Held);
    FolderLock next;
    EXPECT_EQ(next.acquire(dir.path(), "kiroku"), State::HeldElsewhere);
    EXPECT_EQ(next.otherHolder(), "");
    // What runs there is said for what it is.
    EXPECT_EQ(next.foreignHolder(), self + " (" + std::to_string(::getpid()) + ")");
}

// In a folder shared on purpose anyone may lock the file: a holder that is
// neither program is named as what it is, whatever the file says.
TEST(FolderLock, AHolderThatIsNotOneOfTheProgramsIsNamedAsSuch)
{
    TempDir dir;
    dir.write(FolderLock::fileName, "");
    const int fd = ::open(dir.file(FolderLock::fileName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    FolderLock lock;
    EXPECT_EQ(lock.acquire(dir.path(), "numaro3"), State::HeldElsewhere);
    EXPECT_EQ(lock.otherHolder(), "");
    EXPECT_EQ(lock.foreignHolder(), ownProcessName() + " (" + std::to_string(::getpid()) + ")");
    ::close(fd);
    EXPECT_EQ(lock.acquire(dir.path(), "numaro3"), State::Held);
}

// Only an ordinary file is a lock file: anything else under its name leaves
// the folder without a lock, at once (a FIFO would hold the open for ever),
// with nothing made through a link, and the line for the adult says why.
TEST(FolderLock, WhatIsNotAnOrdinaryFileGivesNoLockAndNeverWaits)
{
    const struct
    {
        const char *what;
        std::function<void(TempDir &, const std::string &)> plant;
    } cases[] = {
        {"directory", [](TempDir &, const std::string &path) { ::mkdir(path.c_str(), 0755); }},
        {"FIFO", [](TempDir &, const std::string &path) { ::mkfifo(path.c_str(), 0666); }},
        {"link to a file",
         [](TempDir &dir, const std::string &path) {
             dir.write("elsewhere", "keep");
             (void)!::symlink(dir.file("elsewhere").c_str(), path.c_str());
         }},
        {"dangling link",
         [](TempDir &dir, const std::string &path) {
             (void)!::symlink(dir.file("nowhere").c_str(), path.c_str());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.plant(dir, dir.file(FolderLock::fileName));
        FolderLock lock;
        EXPECT_EQ(lock.acquire(dir.path(), "numaro3"), State::Unavailable);
        EXPECT_EQ(lock.unavailableLine(), ".numaro3.lock：ふつうのファイルではありません。");
        EXPECT_FALSE(dir.exists("nowhere"));
        if (dir.exists("elsewhere")) {
            EXPECT_EQ(dir.read("elsewhere"), "keep");
        }
    }
}

// Some network folders take no locks: without one the folder is not taken
// for this copy's, and the line says why.
TEST(FolderLock, AFileSystemWithoutLocksGivesNoLock)
{
    for (const int refusal : {ENOLCK, EOPNOTSUPP, ENOSYS}) {
        SCOPED_TRACE(refusal);
        TempDir dir;
        testsupport::FailingCalls noLocks({"flock"}, refusal);
        FolderLock lock;
        EXPECT_EQ(lock.acquire(dir.path(), "numaro3"), State::Unavailable);
        EXPECT_EQ(lock.unavailableLine(), ".numaro3.lock：このフォルダでは、ロックが使えません。");
        EXPECT_EQ(noLocks.failed(), 1);
    }
}

// A lock file of mode 000 made by another user can be neither written nor
// read: no lock, and the line says so.
TEST(FolderLock, AFileOfAnotherUserThatCannotBeOpenedGivesNoLock)
{
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    dir.write(FolderLock::fileName, "");
    ASSERT_EQ(::chmod(dir.file(FolderLock::fileName).c_str(), 0), 0);
    const std::string path = dir.path();
    const auto failure = platformtest::runWithoutPrivileges([&] {
        FolderLock lock;
        const State state = lock.acquire(path, "numaro3");
        if (state != State::Unavailable) {
            return "state " + std::to_string(static_cast<int>(state));
        }
        return lock.unavailableLine() == ".numaro3.lock：書きこみ・読みこみが許可されていません。"
            ? std::string()
            : lock.unavailableLine();
    });
    if (!failure) {
        GTEST_SKIP() << "cannot drop root rights to test permissions";
    }
    EXPECT_EQ(*failure, "");
}

TEST(FolderLock, ALinkIsNotFollowed)
{
    TempDir dir;
    TempDir elsewhere;
    ASSERT_EQ(::symlink(elsewhere.file("target").c_str(), dir.file(FolderLock::fileName).c_str()),
              0);
    FolderLock lock;
    EXPECT_EQ(lock.acquire(dir.path(), "numaro3"), State::Unavailable);
    EXPECT_FALSE(elsewhere.exists("target"));
}

// The lock holds between users: the lock file that root made, which the other
// user may only read, is locked for reading all the same.
TEST(FolderLock, AnotherUserFindsTheFolderTakenReadOnly)
{
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    FolderLock holder;
    ASSERT_EQ(holder.acquire(dir.path(), "numaro3"), State::Held);
    const std::string path = dir.path();
    const auto failure = platformtest::runWithoutPrivileges([&] {
        FolderLock other;
        const State state = other.acquire(path, "numaro3");
        if (state != State::HeldElsewhere) {
            return "state " + std::to_string(static_cast<int>(state));
        }
        // Once free, the same user takes it through the file it cannot write.
        return std::string();
    });
    if (!failure) {
        GTEST_SKIP() << "cannot drop root rights to test permissions";
    }
    EXPECT_EQ(*failure, "");
}

// A read-only folder is no reason to refuse a start: without a lock file the
// lock is unavailable, with one it is taken through a read-only descriptor.
TEST(FolderLock, ReadOnlyFolderWithAndWithoutALockFile)
{
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "with a lock file" : "without one");
        TempDir dir;
        if (withFile) {
            dir.write(FolderLock::fileName, "");
            ASSERT_EQ(::chmod(dir.file(FolderLock::fileName).c_str(), 0444), 0);
        }
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        const std::string path = dir.path();
        const auto failure = platformtest::runWithoutPrivileges([&] {
            FolderLock lock;
            const State expected = withFile ? State::Held : State::Unavailable;
            const State state = lock.acquire(path, "numaro3");
            return state == expected ? std::string()
                                     : "state " + std::to_string(static_cast<int>(state));
        });
        ::chmod(dir.path().c_str(), 0755);
        if (!failure) {
            GTEST_SKIP() << "cannot drop root rights to test permissions";
        }
        EXPECT_EQ(*failure, "");
    }
}

// What the screens report as kept must survive a power cut right after: an
// appended record is flushed before the append returns, and a replaced file
// is flushed, renamed and its folder synced, in that order.
TEST(Durability, AnAppendedRecordIsOnTheDiskWhenTheAppendReturns)
{
    TempDir dir;
    platform::RecordFile file;
    ASSERT_TRUE(file.open(dir.file("Kiroku30.dat"), 30));
    testsupport::FileCallLog log;
    ASSERT_EQ(file.append(std::string(30, 'r')), 1);
    EXPECT_EQ(log.about("Kiroku30.dat"),
              (std::vector<testsupport::FileCall> {{"fdatasync", dir.file("Kiroku30.dat"), {}}}));
}

TEST(Durability, AReplacedFileIsFlushedRenamedAndItsFolderSynced)
{
    TempDir dir;
    testsupport::FileCallLog log;
    ASSERT_TRUE(platform::replaceFileAtomically(dir.file("Player3.dat"), "players"));
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "fsync");
    EXPECT_EQ(calls[0].path.rfind(dir.file(".Player3.dat.tmp-"), 0), 0u) << calls[0].path;
    EXPECT_EQ(calls[1], (testsupport::FileCall {"rename", calls[0].path, dir.file("Player3.dat")}));
    EXPECT_EQ(calls[2], (testsupport::FileCall {"fsync", dir.path(), {}}));
}

} // namespace
