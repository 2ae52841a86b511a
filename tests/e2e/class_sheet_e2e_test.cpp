// A teacher on the real numaro3: 設定 → プリント → クラスのせいせき, the
// folder and the place to save chosen in the program's own dialogs, the
// sheet of a class's folders saved, and nothing of the class changed.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

std::string int16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Waits for a file or folder dialog; its title, or empty when none came.
std::string waitForDialog(ProgramDriver &app)
{
    for (int tries = 0; tries < 200; ++tries) {
        // A dialog that is opening keeps the program busy for a while.
        const std::string reply = app.ask("filedialog", 60000);
        if (reply.rfind("ok\t", 0) == 0) {
            return reply.substr(3);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "no file dialog came";
    return {};
}

TEST(ClassSheetEndToEnd, TheButtonSavesTheSheetOfAClassFolder)
{
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
    testsupport::TempDir teacher;
    testsupport::TempDir out;
    shipInto(programDir);
    // Two children's folders, one of them a level deeper.
    for (const char *folder : {"pc1", "2kumi/pc2"}) {
        fs::create_directories(teacher.file(folder));
        std::string record = int16(0) + int16(0) + int16(0) + int16(3) + "aki";
        record.resize(28, '\0');
        teacher.write(std::string(folder) + "/Player3.dat", record);
        teacher.write(std::string(folder) + "/Kiroku30.dat",
                      int16(1) + int16(1) + "20261201 100000 " + int16(10) + int16(10) + int16(9)
                          + int16(100) + int16(-1));
    }

    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(app.waitFor("controls frmMenu", 20000), "ok");
    ASSERT_EQ(app.ask("click frmMenu \"設定を変える\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmSettings"), "ok");
    ASSERT_EQ(app.ask("click frmSettings \"プリント\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmPrint"), "ok");
    ASSERT_EQ(app.ask("click frmPrint \"クラスのせいせき\""), "ok");

    EXPECT_EQ(waitForDialog(app), "クラスのせいせき：記録のあるフォルダ");
    ASSERT_EQ(app.ask("filedialog " + teacher.path(), 60000), "ok");
    EXPECT_EQ(waitForDialog(app), "クラスのせいせきを保存");
    ASSERT_EQ(app.ask("filedialog " + out.file("3nen.pdf"), 60000), "ok");
    EXPECT_EQ(answerBox(app, "no"),
              "クラスのせいせきを保存しました。\\n" + out.file("3nen.pdf")
                  + "\\nひらいて見ますか？");

    ASSERT_TRUE(out.exists("3nen.pdf"));
    EXPECT_EQ(out.read("3nen.pdf").rfind("%PDF", 0), 0u);
    EXPECT_EQ(app.ask("click frmPrint \"もどる\""), "ok");
    EXPECT_EQ(app.ask("click frmSettings cmdCancel"), "ok");
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    EXPECT_EQ(app.ask("click frmMenu \"終わり\""), "ok");
    EXPECT_EQ(app.waitForExit(20000), 0);
}

} // namespace
