// Saving a worksheet on the real numaro3: 設定 → プリント → PDFで保存, the
// place chosen in the program's own file dialog. The program says that the
// sheet was saved and where; giving up in the dialog says nothing.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace e2e;

// Waits for a file dialog; its title, or empty when none came.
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

TEST(SavingEndToEnd, ASavedWorksheetSaysWhereItWent)
{
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
    testsupport::TempDir out;
    shipInto(programDir);

    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(app.waitFor("controls frmMenu", 20000), "ok");
    ASSERT_EQ(app.ask("click frmMenu \"設定を変える\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmSettings"), "ok");
    ASSERT_EQ(app.ask("click frmSettings \"プリント\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmPrint"), "ok");

    ASSERT_EQ(app.ask("click frmPrint \"PDFで保存\""), "ok");
    EXPECT_EQ(waitForDialog(app), "プリントを ほぞん");
    ASSERT_EQ(app.ask("filedialog " + out.file("sheet"), 60000), "ok");
    EXPECT_EQ(answerBox(app, "ok"), "ほぞんしました。\\n" + out.file("sheet.pdf"));
    ASSERT_TRUE(out.exists("sheet.pdf"));
    EXPECT_EQ(out.read("sheet.pdf").rfind("%PDF", 0), 0u);

    // Given up: no box, the screen as it was.
    ASSERT_EQ(app.ask("click frmPrint \"PDFで保存\""), "ok");
    EXPECT_EQ(waitForDialog(app), "プリントを ほぞん");
    ASSERT_EQ(app.ask("filedialog cancel", 60000), "ok");
    ASSERT_EQ(app.waitFor("controls frmPrint"), "ok");
    EXPECT_EQ(app.ask("msgbox"), "ok none");

    EXPECT_EQ(app.ask("click frmPrint \"もどる\""), "ok");
    EXPECT_EQ(app.ask("click frmSettings cmdCancel"), "ok");
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    EXPECT_EQ(app.ask("click frmMenu \"終わり\""), "ok");
    EXPECT_EQ(app.waitForExit(20000), 0);
}

} // namespace
