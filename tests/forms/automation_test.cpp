/*
 * Drives the text automation channel against one shown test form and checks its exact replies.
 * AutomationChannel::handle parses a command line and returns reply text plus an optional action;
 * run() performs that action after taking the text, as the backend does, so a click's handler runs
 * only after its reply exists. Replies begin with "ok" or "error <reason>", multi-line listings
 * end with "end", and captions are escaped so each reply line stays one line. MenuForm supplies a
 * button, a disabled button, a label with a line break, a grid, a text box and one control-array
 * element for the commands to act on.
 */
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
    // Every add<> field is initialised before this body runs, and nums(7) is added here, last; the
    // expected controls listing puts cmdNum(7) after all the others, matching that order.
    explicit MenuForm(Application &app)
        : Form(app, "frmMenu")
        , nums(*this, "cmdNum")
    {
        study.setCaption("勉強をする");
        study.onClick = [this] { ++studyClicks; };
        end.setCaption("終わり");
        // Disabled, so a click on it must be refused and its listing shows 0 in the fourth field.
        end.setEnabled(false);
        // The CR LF comes back in listings as the two characters backslash and n.
        note.setCaption("はじめから\r\nもう一度");
        nums.add(7).setCaption("7");
        nums(7).onClick = [this] { msgBox("７をおしたね"); };
        // Two rows by three columns, with the third column left empty, so each grid reply row ends
        // in a tab.
        grid.setRows(2);
        grid.setCols(3);
        grid.setTextMatrix(0, 0, "No");
        grid.setTextMatrix(0, 1, "問題");
        grid.setTextMatrix(1, 0, "1");
        grid.setTextMatrix(1, 1, "36×4=");
        name.setMaxLength(12);
    }
    // Its window may be closed (the default refuses).
    bool onCloseRequest() override { return true; }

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
    // Members initialise in declaration order, so menu exists before channel; showing it makes the
    // forms listing report it visible.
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
        // The action is empty for replies that need no further work, so it is called only when
        // set.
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
    // A forms line is name, tab, then visible or hidden; a controls line is name, kind, visible
    // flag, enabled flag and caption.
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
    // Refused clicks never run the handler, which the unchanged count of 2 below confirms.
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
    // While a box is open every click is refused; only answer reaches the box.
    EXPECT_EQ(run("click frmMenu cmdStudy"), "error a message box is open\n");
    // Only a button the box has can be pressed.
    EXPECT_EQ(run("answer yes"), "error the message box has no button yes\n");
    EXPECT_TRUE(h.host().boxAnswers().empty());
    EXPECT_EQ(run("answer ok"), "ok\n");
    EXPECT_EQ(h.host().boxAnswers(), std::vector<MsgAnswer> {MsgAnswer::Ok});
    h.host().setOpenMessageBox(
        Host::OpenMessageBox {"ヌマロ３", "いいですか？", MsgButtons::YesNo});
    // A Yes/No box refuses ok; each accepted answer is appended to boxAnswers in order, and the
    // box is gone afterwards.
    EXPECT_EQ(run("answer ok"), "error the message box has no button ok\n");
    EXPECT_EQ(run("answer no"), "ok\n");
    EXPECT_EQ(h.host().boxAnswers(), (std::vector<MsgAnswer> {MsgAnswer::Ok, MsgAnswer::No}));
    EXPECT_EQ(run("answer ok"), "error no message box is open\n");
    EXPECT_EQ(run("answer maybe"), "error answer takes ok, yes or no\n");
}

TEST_F(AutomationTest, ClickRepliesBeforeTheHandlerRuns)
{
    // handle alone runs nothing: the reply is ready and no message is shown until the action is
    // called.
    auto reply = channel.handle("click frmMenu cmdNum(7)");
    EXPECT_EQ(reply.text, "ok\n");
    EXPECT_TRUE(h.host().messages().empty());
    h.host().expectMessage();
    reply.action();
    EXPECT_TRUE(testsupport::lastMessageIs(h, "７をおしたね"));
}

TEST_F(AutomationTest, TypesSelectsReadsGridsClosesAndSendsKeys)
{
    // Everything after the control name, spaces included, becomes the text.
    EXPECT_EQ(run("type frmMenu txtName はなこ さん"), "ok\n");
    EXPECT_EQ(menu.name.text(), "はなこ さん");
    EXPECT_EQ(run("grid frmMenu grdScores"), "ok\nNo\t問題\t\n1\t36×4=\t\nend\n");
    // select sets the grid's mouse row; the row argument must be a number.
    EXPECT_EQ(run("select frmMenu grdScores 1"), "ok\n");
    EXPECT_EQ(menu.grid.mouseRow(), 1);
    EXPECT_EQ(run("select frmMenu grdScores x"), "error select takes a number from 0\n");
    EXPECT_EQ(run("key frmMenu F2"), "error unknown key F2\n");
    EXPECT_EQ(run("bogus frmMenu"), "error unknown command bogus\n");
    EXPECT_EQ(run("close frmMenu"), "ok\n");
    // Closing unloads the form because onCloseRequest allows it.
    EXPECT_FALSE(h.formLoaded("frmMenu"));
}

TEST_F(AutomationTest, KeyTakesEveryKeyNameAndHandsTheKeyToTheSender)
{
    struct Case
    {
        const char *name;
        Key key;
    };
    const Case cases[] = {
        {"0", Key::Digit0},
        {"1", Key::Digit1},
        {"2", Key::Digit2},
        {"3", Key::Digit3},
        {"4", Key::Digit4},
        {"5", Key::Digit5},
        {"6", Key::Digit6},
        {"7", Key::Digit7},
        {"8", Key::Digit8},
        {"9", Key::Digit9},
        {"+", Key::Plus},
        {"-", Key::Minus},
        {"*", Key::Multiply},
        {"/", Key::Divide},
        {"=", Key::Equals},
        {".", Key::Point},
        {">", Key::Greater},
        {"<", Key::Less},
        {"BACKSPACE", Key::Backspace},
        {"DELETE", Key::Delete},
        {"ENTER", Key::Enter},
        {"ESC", Key::Escape},
        {"TAB", Key::Tab},
        {"BACKTAB", Key::BackTab},
        {"LEFT", Key::Left},
        {"RIGHT", Key::Right},
        {"UP", Key::Up},
        {"DOWN", Key::Down},
        {"F1", Key::F1},
        {"CTRL+M", Key::QuietMode},
        {"CTRL+PLUS", Key::ZoomIn},
        {"CTRL+MINUS", Key::ZoomOut},
        {"CTRL+0", Key::ZoomReset},
    };
    std::vector<Key> sent;
    channel.setKeySender([&](Form &form, Key key) {
        EXPECT_EQ(&form, &menu);
        sent.push_back(key);
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each name must map to its key and keyName must give the same name back; names are
        // case-sensitive, so ctrl+m is unknown, and so is an empty name.
        EXPECT_EQ(run(std::string("key frmMenu ") + c.name), "ok\n");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), c.key);
        EXPECT_EQ(AutomationChannel::keyName(c.key), c.name);
    }
    // Exactly one key reaches the sender per command.
    EXPECT_EQ(sent.size(), std::size(cases));
    EXPECT_EQ(run("key frmMenu ctrl+m"), "error unknown key ctrl+m\n");
    EXPECT_EQ(run("key frmMenu"), "error unknown key \n");
}

TEST_F(AutomationTest, WithoutASenderAKeyGoesStraightToTheForm)
{
    // Enter presses the active button, as a person's Enter would.
    menu.study.setFocus();
    // Enter on the focused study button clicks it once.
    EXPECT_EQ(run("key frmMenu ENTER"), "ok\n");
    EXPECT_EQ(menu.studyClicks, 1);
}

TEST(AutomationEscape, LineBreaksTabsAndBackslashes)
{
    // CR LF and a lone LF both become backslash n, a tab becomes backslash t and a backslash is
    // doubled, so escaped text holds no raw tab or line break.
    EXPECT_EQ(AutomationChannel::escape("a\r\nb\nc\td\\"), "a\\nb\\nc\\td\\\\");
}

} // namespace
