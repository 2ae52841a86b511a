// One program folder, one writer: the real programs started twice on the same
// folder, with different temporary directories, as two users, and the drill
// program beside the submission tool. The second one always ends with a word
// and leaves every file of the folder as it was.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr int nobody = 65534;

std::string int16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Every file of the folder but the lock file, with its bytes.
std::map<std::string, std::string> snapshot(const testsupport::TempDir &dir)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != ".numaro3.lock") {
            files[name] = entry.is_regular_file() ? dir.read(name) : "(not a file)";
        }
    }
    return files;
}

// Copies of the program as another user: its own directories, and a copy of
// the executable it can run (the build tree may lie where it cannot enter).
struct OtherUser
{
    OtherUser()
    {
        fs::copy_file(NUMARO3_PATH, bin.file("numaro3"));
        for (const auto *dir : {&home, &bin}) {
            fs::permissions(dir->path(),
                            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                | fs::perms::others_read | fs::perms::others_exec);
        }
        EXPECT_EQ(::chown(home.path().c_str(), nobody, nobody), 0);
    }
    std::unique_ptr<ProgramDriver> start(const testsupport::TempDir &programDir)
    {
        return std::make_unique<ProgramDriver>(bin.file("numaro3"), programDir.path(), home.path(),
                                               home.path(), nobody);
    }
    testsupport::TempDir home;
    testsupport::TempDir bin;
};

class FolderLockEndToEnd : public ::testing::Test
{
protected:
    FolderLockEndToEnd()
    {
        shipInto(programDir);
        // aki and ben, each with a practice record of their own.
        std::string players;
        for (const char *name : {"aki", "ben"}) {
            std::string r = int16(0) + int16(0) + int16(0) + int16(3) + name;
            r.resize(28, '\0');
            players += r;
        }
        programDir.write("Player3.dat", players);
        for (int slot = 0; slot < 2; ++slot) {
            programDir.write("Kiroku3" + std::to_string(slot) + ".dat",
                             int16(2) + int16(1) + "20261201 100000 " + int16(10) + int16(10)
                                 + int16(10) + int16(100 + slot) + int16(-1));
        }
        // The submission tool finds the drill program installed here.
        programDir.write("numaro3", "");
    }

    // The second start must end by itself after its box, leaving the folder
    // as it was; gives the box's text.
    std::string refusedStart(ProgramDriver &second,
                             const std::map<std::string, std::string> &before)
    {
        const std::string box = answerBox(second);
        EXPECT_EQ(second.waitForExit(20000), 0);
        EXPECT_EQ(snapshot(programDir), before);
        return box;
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(FolderLockEndToEnd, ASecondCopyWithAnotherTemporaryDirectoryEndsAndWritesNothing)
{
    ProgramDriver first(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(first.waitFor("controls frmMenu", 20000), "ok");
    const auto before = snapshot(programDir);

    // Its socket lies elsewhere, so the first copy cannot be asked to come to
    // the front: the folder's lock still keeps the second one out.
    testsupport::TempDir otherTmp;
    testsupport::TempDir otherSettings;
    ProgramDriver second(NUMARO3_PATH, programDir.path(), otherSettings.path(), otherTmp.path());
    const std::string box = refusedStart(second, before);
    EXPECT_NE(box.find("ヌマロ３は、このフォルダで、もう動いています。"), std::string::npos) << box;
    EXPECT_NE(box.find(programDir.path()), std::string::npos) << box;

    // The first copy runs on; once it has ended, the folder is free again.
    ASSERT_EQ(first.ask("click frmMenu \"終わり\""), "ok");
    EXPECT_EQ(first.waitForExit(20000), 0);
    ProgramDriver third(NUMARO3_PATH, programDir.path(), otherSettings.path(), otherTmp.path());
    EXPECT_EQ(third.waitFor("controls frmMenu", 20000), "ok");
}

TEST_F(FolderLockEndToEnd, ACopyOfAnotherUserOnTheSameFolderEndsAndWritesNothing)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to start a copy as another user";
    }
    // A folder both may write; the lock file the first copy makes is not
    // writable for the second user, who locks it for reading.
    fs::permissions(programDir.path(), fs::perms::all);
    ProgramDriver first(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(first.waitFor("controls frmMenu", 20000), "ok");
    const auto before = snapshot(programDir);

    OtherUser other;
    auto second = other.start(programDir);
    const std::string box = refusedStart(*second, before);
    EXPECT_NE(box.find("ヌマロ３は、このフォルダで、もう動いています。"), std::string::npos) << box;
    EXPECT_EQ(first.ask("controls frmMenu"), "ok");
}

#ifdef KIROKU_PATH
TEST_F(FolderLockEndToEnd, TheSubmissionToolAndTheDrillProgramNeverShareTheFolder)
{
    {
        ProgramDriver drill(NUMARO3_PATH, programDir.path(), windowsDir.path());
        ASSERT_EQ(drill.waitFor("controls frmMenu", 20000), "ok");
        const auto before = snapshot(programDir);
        ProgramDriver tool(KIROKU_PATH, programDir.path(), windowsDir.path());
        const std::string box = refusedStart(tool, before);
        EXPECT_NE(box.find("ヌマロ３が、このフォルダを使っています。"), std::string::npos) << box;
        ASSERT_EQ(drill.ask("click frmMenu \"終わり\""), "ok");
        EXPECT_EQ(drill.waitForExit(20000), 0);
    }
    ProgramDriver tool(KIROKU_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(tool.waitFor("controls F_Gakunen_Player_Sel", 20000), "ok");
    const auto before = snapshot(programDir);
    ProgramDriver drill(NUMARO3_PATH, programDir.path(), windowsDir.path());
    const std::string box = refusedStart(drill, before);
    EXPECT_NE(box.find("カズリン記録送付が、このフォルダを使っています。"), std::string::npos)
        << box;
}
#endif

// A folder shared by two users (1777) whose lock path is a directory: no copy
// can lock it, so each says why and writes nothing, however many run.
TEST_F(FolderLockEndToEnd, CopiesOnAFolderThatCannotBeLockedSayWhyAndWriteNothing)
{
    fs::permissions(programDir.path(), fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(programDir.file(".numaro3.lock"));
    // A record file the start would make, were it allowed to write.
    fs::remove(programDir.file("Kiroku31.dat"));
    const auto before = snapshot(programDir);

    std::vector<std::unique_ptr<ProgramDriver>> copies;
    copies.push_back(
        std::make_unique<ProgramDriver>(NUMARO3_PATH, programDir.path(), windowsDir.path()));
    std::unique_ptr<OtherUser> other;
    if (::geteuid() == 0) {
        other = std::make_unique<OtherUser>();
        copies.push_back(other->start(programDir));
    }
    for (auto &copy : copies) {
        const std::string box = answerBox(*copy);
        EXPECT_EQ(
            box,
            ".numaro3.lock：ふつうのファイルではありません。\\n"
            "このフォルダをロックできないので、今回は、名前もせいせきも出題順も保存しません。\\n"
                + programDir.path());
        // Drills can still be taken.
        EXPECT_EQ(copy->waitFor("controls frmMenu", 20000), "ok");
    }
    EXPECT_EQ(snapshot(programDir), before);
    for (auto &copy : copies) {
        ASSERT_EQ(copy->ask("click frmMenu \"終わり\""), "ok");
        // The end cannot keep the names either, and says so.
        EXPECT_NE(answerBox(*copy).find("このフォルダをロックできないので"), std::string::npos);
        EXPECT_EQ(copy->waitForExit(20000), 0);
    }
    EXPECT_EQ(snapshot(programDir), before);
}

// A FIFO planted as the lock file by another user, which this one may only
// read, held the start for ever, with no window: the start now says so at
// once.
TEST_F(FolderLockEndToEnd, AFifoAsTheLockFileIsSaidAtOnce)
{
    fs::permissions(programDir.path(), fs::perms::all | fs::perms::sticky_bit);
    ASSERT_EQ(::mkfifo(programDir.file(".numaro3.lock").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(programDir.file(".numaro3.lock").c_str(), 0444), 0);
    const auto before = snapshot(programDir);
    // As root the planter is this test, and the copy runs as another user.
    std::unique_ptr<OtherUser> other;
    std::unique_ptr<ProgramDriver> copy;
    if (::geteuid() == 0) {
        other = std::make_unique<OtherUser>();
        copy = other->start(programDir);
    } else {
        copy = std::make_unique<ProgramDriver>(NUMARO3_PATH, programDir.path(), windowsDir.path());
    }
    const std::string box = answerBox(*copy);
    EXPECT_NE(box.find(".numaro3.lock：ふつうのファイルではありません。"), std::string::npos)
        << box;
    ASSERT_EQ(copy->ask("click frmMenu \"終わり\""), "ok");
    answerBox(*copy);
    EXPECT_EQ(copy->waitForExit(20000), 0);
    EXPECT_EQ(snapshot(programDir), before);
}

// In a folder shared on purpose, a lock held by a process that is neither
// program is said as such (here the test itself holds it).
TEST_F(FolderLockEndToEnd, ALockHeldByAnotherProcessIsSaidAsSuch)
{
    programDir.write(".numaro3.lock", "");
    const int fd = ::open(programDir.file(".numaro3.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    std::string self;
    {
        std::ifstream comm("/proc/self/comm");
        std::getline(comm, self);
    }
    const auto before = snapshot(programDir);
    ProgramDriver copy(NUMARO3_PATH, programDir.path(), windowsDir.path());
    const std::string box = refusedStart(copy, before);
    EXPECT_EQ(box,
              "このフォルダは、ヌマロ３でも記録送付でもないプログラム（" + self + " ("
                  + std::to_string(::getpid())
                  + ")）がロックしています。\\n"
                    "そのプログラムを終わってから、もう一度始めてください。\\n"
                  + programDir.path());
    ::close(fd);
}

// A first copy that does not answer (stopped, or being killed) does not make
// a new start end without a word: the new one waits for the lock and runs
// once the old copy is gone, or says the folder is in use.
TEST_F(FolderLockEndToEnd, AStartBesideACopyThatDoesNotAnswerWaitsForItOrSaysWhy)
{
    auto first
        = std::make_unique<ProgramDriver>(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(first->waitFor("controls frmMenu", 20000), "ok");
    const auto before = snapshot(programDir);
    ASSERT_EQ(::kill(first->pid(), SIGSTOP), 0);
    {
        ProgramDriver second(NUMARO3_PATH, programDir.path(), windowsDir.path());
        const std::string box = refusedStart(second, before);
        EXPECT_NE(box.find("ヌマロ３は、このフォルダで、もう動いています。"), std::string::npos)
            << box;
    }
    // Being ended while the next one starts: the next one runs.
    ProgramDriver third(NUMARO3_PATH, programDir.path(), windowsDir.path());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(first->pid(), SIGKILL), 0);
    first->waitForExit(20000);
    EXPECT_EQ(third.waitFor("controls frmMenu", 20000), "ok");
    ASSERT_EQ(third.ask("click frmMenu \"終わり\""), "ok");
    EXPECT_EQ(third.waitForExit(20000), 0);
}

#ifdef KIROKU_PATH
TEST_F(FolderLockEndToEnd, TheSubmissionToolOnAFolderThatCannotBeLockedSaysWhyAndEnds)
{
    fs::create_directory(programDir.file(".numaro3.lock"));
    programDir.write(".Souhu951.dat.tmp-abc123", "another copy's");
    const auto before = snapshot(programDir);
    ProgramDriver tool(KIROKU_PATH, programDir.path(), windowsDir.path());
    const std::string box = refusedStart(tool, before);
    EXPECT_EQ(box,
              ".numaro3.lock：ふつうのファイルではありません。\\n"
              "このフォルダをロックできないので、送付用ファイルを作れません。\\n"
                  + programDir.path());
}
#endif

} // namespace
