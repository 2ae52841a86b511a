// Data files that are no ordinary files of the folder, on the real numaro3:
// a record file linked to a file elsewhere, or a FIFO, is said at the start
// like an unreadable file, the window comes without waiting, a drill taken
// writes nothing, and the file elsewhere stays byte for byte as it was.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Every box that comes within quietMs of the last one, answered; their texts.
std::vector<std::string> answerBoxesUntilQuiet(ProgramDriver &app, int quietMs = 2500)
{
    std::vector<std::string> texts;
    auto last = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - last < std::chrono::milliseconds(quietMs)) {
        const std::string box = app.ask("msgbox");
        if (!box.empty() && box != "ok none") {
            EXPECT_EQ(app.ask("answer ok"), "ok");
            texts.push_back(box.substr(box.rfind('\t') + 1));
            last = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return texts;
}

bool anyContains(const std::vector<std::string> &texts, const std::string &part)
{
    for (const std::string &text : texts) {
        if (text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class UnusableDataFileEndToEnd : public ::testing::Test
{
protected:
    UnusableDataFileEndToEnd()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
        outside.write("other.dat", outsideBytes);
    }

    const std::string outsideBytes = std::string(45, 'o') + "keep";
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
    testsupport::TempDir outside;
};

TEST_F(UnusableDataFileEndToEnd, ALinkedRecordFileIsSaidAndADrillWritesNothing)
{
    fs::create_symlink(outside.file("other.dat"), programDir.file("Kiroku30.dat"));
    const std::string players = programDir.read("Player3.dat");

    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    const std::string start = answerBox(app);
    EXPECT_NE(start.find("Kiroku30.dat：読み書きできませんでした。"), std::string::npos) << start;
    EXPECT_NE(start.find("保存しません"), std::string::npos) << start;

    // A practice of topic 1, every answer right.
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("click frmMenu cmdStudy"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSelect"), "ok");
    ASSERT_EQ(app.ask("click frmSelect optPlayer(0)"), "ok");
    ASSERT_EQ(app.ask("click frmSelect \"れんしゅう\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmChooser"), "ok");
    ASSERT_EQ(app.ask("click frmChooser cmdMondai(0)"), "ok");
    ASSERT_EQ(app.waitFor("controls frmMondai1"), "ok");
    ASSERT_EQ(app.ask("click frmMondai1 cmdNextMondai"), "ok");
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        answerProduct(app);
        ASSERT_EQ(app.ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    answerBox(app);
    ASSERT_EQ(app.waitFor("controls frmSaiten1"), "ok");
    EXPECT_EQ(app.ask("click frmSaiten1 cmdSaiten"), "ok");
    std::vector<std::string> after = {answerBox(app)};
    for (const std::string &text : answerBoxesUntilQuiet(app)) {
        after.push_back(text);
    }
    EXPECT_TRUE(anyContains(after, "保存しません")) << ::testing::PrintToString(after);
    EXPECT_EQ(app.waitFor("controls frmMenu"), "ok") << ::testing::PrintToString(app.send("forms"));
    EXPECT_EQ(app.ask("close frmMenu"), "ok");
    answerBoxesUntilQuiet(app);
    EXPECT_EQ(app.waitForExit(), 0);

    EXPECT_TRUE(fs::is_symlink(programDir.file("Kiroku30.dat")));
    EXPECT_EQ(outside.read("other.dat"), outsideBytes);
    EXPECT_EQ(programDir.read("Player3.dat"), players);
}

TEST_F(UnusableDataFileEndToEnd, AFifoAsARecordFileIsSaidAndTheWindowComes)
{
    // A second player, whose record file is a FIFO.
    std::string second(28, '\0');
    second[6] = 12;
    second.replace(8, 12, "taro        ");
    programDir.write("Player3.dat", programDir.read("Player3.dat") + second);
    ASSERT_EQ(mkfifo(programDir.file("Kiroku31.dat").c_str(), 0644), 0);

    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    const std::string start = answerBox(app);
    EXPECT_NE(start.find("Kiroku31.dat：読み書きできませんでした。"), std::string::npos) << start;
    EXPECT_EQ(app.waitFor("controls frmMenu"), "ok");
    EXPECT_EQ(app.ask("close frmMenu"), "ok");
    const std::vector<std::string> end = answerBoxesUntilQuiet(app);
    EXPECT_TRUE(anyContains(end, "保存しません")) << ::testing::PrintToString(end);
    EXPECT_EQ(app.waitForExit(), 0);
    struct stat st = {};
    ASSERT_EQ(lstat(programDir.file("Kiroku31.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The report of a player whose record file is a FIFO ends with a message
// and status 1; it does not wait on the FIFO.
TEST_F(UnusableDataFileEndToEnd, AReportFromAFifoRecordFileEndsWithStatusOne)
{
    ASSERT_EQ(mkfifo(programDir.file("Kiroku30.dat").c_str(), 0644), 0);
    const std::string pdf = outside.file("x.pdf");
    const std::string err = outside.file("err.txt");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args
        = {NUMARO3_PATH, "--report", "hanako", "--output", pdf, "--program-dir", programDir.path()};
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, NUMARO3_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    bool ended = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended && std::chrono::steady_clock::now() < end) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the report waited on the FIFO";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = outside.read("err.txt");
    EXPECT_NE(said.find("Kiroku30.dat: not an ordinary file"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(pdf));
}

// In a folder a group shares (umask 002), the files the program makes get
// the group's write right like any new file, so the next user of the group
// can add records.
TEST(SharedFolderEndToEnd, FilesTheProgramMakesTakeTheModeOfAnyNewFile)
{
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
    shipInto(programDir);
    writeNewPlayer(programDir);
    fs::remove(programDir.file("Kiroku30.dat"));
    const mode_t previous = ::umask(002);
    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ::umask(previous);
    ASSERT_EQ(app.waitFor("controls frmMenu", 20000), "ok");
    ASSERT_EQ(app.ask("click frmMenu \"終わり\""), "ok");
    EXPECT_EQ(app.waitForExit(20000), 0);
    for (const char *name : {"Kiroku30.dat", ".numaro3.lock"}) {
        struct stat info = {};
        ASSERT_EQ(::stat(programDir.file(name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0664u) << name;
    }
}

} // namespace
