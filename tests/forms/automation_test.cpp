#include "support/harness.h"

#include "forms/automation.h"
#include "forms/control_array.h"

#include <gtest/gtest.h>

using namespace forms;
using testsupport::Harness;

namespace {

class MenuForm : public Form
{
public:
    explicit MenuForm(Application &app)
        : Form(app, "frmMenu")
        , nums(*this, "cmdNum")
    {
        study.setCaption("勉強をする");
        study.onClick = [this] { ++studyClicks; };
        end.setCaption("終わり");
        end.setEnabled(false);
        note.setCaption("はじめから\r\nもう一度");
        nums.add(7).setCaption("7");
        nums(7).onClick = [this] { msgBox("７をおしたね"); };
        grid.setRows(2);
        grid.setCols(3);
        grid.setTextMatrix(0, 0, "No");
        grid.setTextMatrix(0, 1, "問題");
        grid.setTextMatrix(1, 0, "1");
        grid.setTextMatrix(1, 1, "36×4=");
        name.setMaxLength(12);
    }
    int studyClicks = 0;
    Button &study = add<Button>("cmdStudy");
    Button &end = add<Button>("cmdEnd");
    Label &note = add<Label>("lblNote");
    ControlArray<Button> nums;
    Grid &grid = add<Grid>("grdScores");
    TextBox &name = add<TextBox>("txtName");
};

class AutomationTest : public ::testing::Test
{
protected:
    AutomationTest()
        : menu(h.app().create<MenuForm>())
        , channel(h.app())
    {
        menu.show();
    }
    // Handles a line and runs its action, as the backend does after writing
    // the reply.
    std::string run(std::string_view line)
    {
        auto reply = channel.handle(line);
        if (reply.action) {
            reply.action();
        }
        return reply.text;
    }
    Harness h;
    MenuForm &menu;
    AutomationChannel channel;
};

TEST_F(AutomationTest, ListsFormsAndControls)
{
    EXPECT_EQ(run("forms"), "ok\nfrmMenu\tvisible\nend\n");
    menu.hide();
    EXPECT_EQ(run("forms"), "ok\nfrmMenu\thidden\nend\n");
    EXPECT_EQ(run("controls frmMenu"),
              "ok\n"
              "cmdStudy\tbutton\t1\t1\t勉強をする\n"
              "cmdEnd\tbutton\t1\t0\t終わり\n"
              "lblNote\tlabel\t1\t1\tはじめから\\nもう一度\n"
              "grdScores\tgrid\t1\t1\t\n"
              "txtName\ttextbox\t1\t1\t\n"
              "cmdNum(7)\tbutton\t1\t1\t7\n"
              "end\n");
}

TEST_F(AutomationTest, ClicksByNameOrCaptionAndRefusesWhatAPersonCannotClick)
{
    EXPECT_EQ(run("click frmMenu cmdStudy"), "ok\n");
    EXPECT_EQ(run("click frmMenu \"勉強をする\""), "ok\n");
    EXPECT_EQ(menu.studyClicks, 2);
    EXPECT_EQ(run("click frmMenu cmdEnd"), "error cmdEnd is disabled\n");
    menu.study.setVisible(false);
    EXPECT_EQ(run("click frmMenu cmdStudy"), "error cmdStudy is hidden\n");
    EXPECT_EQ(run("click frmMenu cmdNope"), "error no control cmdNope on frmMenu\n");
    EXPECT_EQ(run("click frmNope cmdStudy"), "error no loaded form frmNope\n");
    EXPECT_EQ(menu.studyClicks, 2);
}

TEST_F(AutomationTest, ReportsAndAnswersTheOpenMessageBox)
{
    EXPECT_EQ(run("msgbox"), "ok none\n");
    h.host().setOpenMessageBox(
        Host::OpenMessageBox {"ヌマロ３", "勉強する人を\r\nえらんでください。", MsgButtons::Ok});
    EXPECT_EQ(run("msgbox"), "ok\tヌマロ３\t勉強する人を\\nえらんでください。\n");
    EXPECT_EQ(run("click frmMenu cmdStudy"), "error a message box is open\n");
    EXPECT_EQ(run("answer yes"), "ok\n");
    EXPECT_EQ(h.host().boxAnswers(), std::vector<MsgAnswer> {MsgAnswer::Yes});
    EXPECT_EQ(run("answer ok"), "error no message box is open\n");
    EXPECT_EQ(run("answer maybe"), "error answer takes ok, yes or no\n");
}

TEST_F(AutomationTest, ClickRepliesBeforeTheHandlerRuns)
{
    auto reply = channel.handle("click frmMenu cmdNum(7)");
    EXPECT_EQ(reply.text, "ok\n");
    EXPECT_TRUE(h.host().messages().empty());
    h.host().expectMessage();
    reply.action();
    EXPECT_TRUE(testsupport::lastMessageIs(h, "７をおしたね"));
}

TEST_F(AutomationTest, TypesSelectsReadsGridsClosesAndSendsKeys)
{
    EXPECT_EQ(run("type frmMenu txtName はなこ さん"), "ok\n");
    EXPECT_EQ(menu.name.text(), "はなこ さん");
    EXPECT_EQ(run("grid frmMenu grdScores"), "ok\nNo\t問題\t\n1\t36×4=\t\nend\n");
    EXPECT_EQ(run("select frmMenu grdScores 1"), "ok\n");
    EXPECT_EQ(menu.grid.mouseRow(), 1);
    EXPECT_EQ(run("select frmMenu grdScores x"), "error select takes a number from 0\n");
    EXPECT_EQ(run("key frmMenu F2"), "error key takes F1, ESC or ENTER\n");
    EXPECT_EQ(run("bogus frmMenu"), "error unknown command bogus\n");
    EXPECT_EQ(run("close frmMenu"), "ok\n");
    EXPECT_FALSE(h.formLoaded("frmMenu"));
}

TEST(AutomationEscape, LineBreaksTabsAndBackslashes)
{
    EXPECT_EQ(AutomationChannel::escape("a\r\nb\nc\td\\"), "a\\nb\\nc\\td\\\\");
}

} // namespace
