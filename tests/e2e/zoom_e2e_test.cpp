// The real programs drawn larger: both start at the zoom kept in NUMARO.DAT,
// every screen of an exam comes at that zoom with none of its texts cut,
// and screenshots of the main screens at 150 % and 200 % are saved for
// review.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace e2e;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string int16Bytes(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A study record: kind (1 exam, 2 practice), topic, right answers of ten.
std::string record(int kind, int topic, int right)
{
    return int16Bytes(kind) + int16Bytes(topic) + "20240501 101500 " + int16Bytes(10)
        + int16Bytes(10) + int16Bytes(right) + int16Bytes(300) + int16Bytes(right >= 6 ? -1 : 0);
}

// What a program started while it lives writes on its error stream goes to
// a file (the child keeps the stream it was started with).
class ErrorsToFile
{
public:
    explicit ErrorsToFile(const std::string &path)
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~ErrorsToFile()
    {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
};

class ZoomedScreens : public testing::TestWithParam<int>
{
protected:
    ZoomedScreens()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
        // A few practices, so that the history table has rows.
        programDir.write("Kiroku30.dat", record(2, 25, 3) + record(2, 25, 7) + record(2, 31, 10));
        // The program directory holds the drill program, for the submission
        // tool.
        programDir.write("numaro3", "");
        windowsDir.write("NUMARO.DAT",
                         "[Numaro3]\r\nWindowZoom=" + std::to_string(GetParam()) + "\r\n");
    }
    std::unique_ptr<ProgramDriver> start(const char *executable)
    {
        ErrorsToFile errors(windowsDir.file("errors.txt"));
        return std::make_unique<ProgramDriver>(executable, programDir.path(), windowsDir.path());
    }
    // Saves the form's window for review and checks that it has the zoom's
    // size.
    void shoot(ProgramDriver &app, const std::string &form, const std::string &name)
    {
        const std::string path = screenshotPath((name + "_" + std::to_string(GetParam())).c_str());
        ASSERT_EQ(app.ask("screenshot " + form + " " + path), "ok");
        EXPECT_EQ(QImage(QString::fromStdString(path)).size(),
                  QSize(648 * GetParam() / 100, 488 * GetParam() / 100))
            << name;
    }
    void answerProducts(ProgramDriver &app, int wrong)
    {
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            answerProduct(app, n == wrong);
            if (n == 1) {
                shoot(app, "frmMondai1", "zoom_problem");
            }
            ASSERT_EQ(app.ask("click frmMondai1 cmdNextMondai"), "ok");
        }
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_P(ZoomedScreens, AnExamAndTheScoreTablesAtTheKeptZoom)
{
    auto app = start(NUMARO3_PATH);
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
    shoot(*app, "frmMenu", "zoom_menu");

    // The score tables.
    ASSERT_EQ(app->ask("click frmMenu cmdScores"), "ok");
    ASSERT_EQ(app->waitFor("controls frmSeiseki1"), "ok");
    shoot(*app, "frmSeiseki1", "zoom_scores");
    ASSERT_EQ(app->ask("select frmSeiseki1 msgSeiseki 1"), "ok");
    ASSERT_EQ(app->waitFor("controls frmSeiseki2"), "ok");
    shoot(*app, "frmSeiseki2", "zoom_history");
    ASSERT_EQ(app->ask("close frmSeiseki2"), "ok");
    ASSERT_EQ(app->waitFor("controls frmSeiseki1"), "ok");
    ASSERT_EQ(app->ask("close frmSeiseki1"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");

    // The exam of topic 1 along the island, one answer wrong.
    ASSERT_EQ(app->ask("click frmMenu cmdStudy"), "ok");
    ASSERT_EQ(app->waitFor("controls frmSelect"), "ok");
    ASSERT_EQ(app->ask("click frmSelect optPlayer(0)"), "ok");
    shoot(*app, "frmSelect", "zoom_select");
    ASSERT_EQ(app->ask("click frmSelect \"しけん\""), "ok");
    ASSERT_EQ(app->waitFor("controls frmMap"), "ok");
    // The map's button appears 1.5 s after it opens.
    sleepMs(1700);
    shoot(*app, "frmMap", "zoom_map");
    ASSERT_EQ(app->waitFor("click frmMap cmdReturn"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    answerProducts(*app, 3);
    EXPECT_EQ(answerBox(*app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
    ASSERT_EQ(app->waitFor("controls frmSaiten1"), "ok");
    ASSERT_EQ(app->ask("click frmSaiten1 cmdSaiten"), "ok");
    sleepMs(5500);
    shoot(*app, "frmSaiten1", "zoom_grading");
    EXPECT_EQ(answerBox(*app), "おめでとう！　ごうかくです。");
    EXPECT_EQ(answerBox(*app), "さあ、ふくしゅうをしましょう。");
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    answerProduct(*app);
    shoot(*app, "frmMondai1", "zoom_review");
    ASSERT_EQ(app->ask("click frmMondai1 cmdAwase"), "ok");
    EXPECT_EQ(answerBox(*app), "ふくしゅうは終わりです。");
    // The marker walks to the first station.
    ASSERT_EQ(app->waitFor("controls frmMap"), "ok");
    sleepMs(1700);
    shoot(*app, "frmMap", "zoom_map_after");
    ASSERT_EQ(app->waitFor("click frmMap cmdReturn"), "ok");
    ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app->ask("click frmMenu \"終わり\""), "ok");
    ASSERT_EQ(app->waitForExit(), 0);

#ifdef KIROKU_PATH
    // The submission tool reads the same file and starts at the same zoom.
    auto tool = start(KIROKU_PATH);
    ASSERT_EQ(tool->waitFor("controls F_Gakunen_Player_Sel"), "ok");
    shoot(*tool, "F_Gakunen_Player_Sel", "zoom_kiroku");
    ASSERT_EQ(tool->ask("close F_Gakunen_Player_Sel"), "ok");
    tool->waitForExit();
#endif

    // No text of any screen had to be cut (the backend says so on its
    // error stream when one does).
    const std::string errors = windowsDir.read("errors.txt");
    EXPECT_EQ(errors.find("does not fit"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedScreens, testing::Values(150, 200),
                         [](const testing::TestParamInfo<int> &zoom) {
                             return "At" + std::to_string(zoom.param);
                         });

} // namespace
