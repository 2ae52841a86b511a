// A close request from the window manager on every screen and stage of the
// tool: it acts as the screen's back, cancel or end button, and the tool
// ends only through its own end, never merely because its windows have
// gone.

#include "kiroku_test.h"

#include "forms/form.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::details;
using testsupport::KirokuHarness;
using testsupport::selection;

namespace {

constexpr const char *cancelQuestion = "処理を中止していいですか？";
constexpr const char *endMessage = "それでは、記録ファイルの送付をお願いいたします。\r"
                                   "今後とも、カズリン・ヌマロをご愛用ください。";

// A form of the test's own, loaded and hidden for the whole run: unloading
// the tool's screens is then never the unloading of the program's last
// form, so the program has ended only when the tool itself ended it.
class Bystander : public forms::Form
{
public:
    explicit Bystander(forms::Application &app)
        : Form(app, "Bystander")
    { }
};

void addBystander(KirokuHarness &k)
{
    k.app().dispatch([&k] {
        Bystander &bystander = k.app().create<Bystander>();
        k.app().show(bystander);
        k.app().hide(bystander);
    });
}

class CloseRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        h.install("Numaro3.EXE", "Player3.dat", testsupport::numaroPlayer(1, 5, "たろう", 2, 3));
        h.programDir().write("Kiroku30.dat", std::string(60, 'k'));
        addBystander(h);
        ASSERT_TRUE(h.start());
    }

    void toDetails()
    {
        h.openProduct("ヌマロ（小３）");
        h.choosePlayer(1);
        ASSERT_EQ(h.activeForm(), details);
        h.type(details, "Txt_Name", "山田");
        h.type(details, "Txt_Jyuusho", "大阪市");
    }

    void makeFiles()
    {
        h.host().expectMessage();
        h.host().expectMessage(forms::MsgAnswer::No);
        h.click(details, "\"送付用ファイル作成\"");
        ASSERT_TRUE(h.isShown(details, "Cmd_End"));
        h.takeMessages();
    }

    KirokuHarness h;
};

// The selection screen has no close box; a close request all the same is
// 中止 with its question, at each of its stages: No keeps the stage, Yes
// ends the tool.
TEST_F(CloseRequestTest, OnTheSelectionScreenItIsCancelWithItsQuestion)
{
    struct Stage
    {
        const char *name;
        std::function<void(KirokuHarness &)> reach;
        const char *shownControl;
    };
    const std::vector<Stage> stages = {
        {"explanation", [](KirokuHarness &) {}, "Cmd_jikkou"},
        {"product choice", [](KirokuHarness &k) { k.click(selection, "\"続ける\""); },
         "Cmd_Sgakunen(2)"},
        {"player list", [](KirokuHarness &k) { k.click(selection, "\"ヌマロ（小３）\""); },
         "Grd_Player"},
    };
    for (const Stage &stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.reach(h);
        ASSERT_TRUE(h.isShown(selection, stage.shownControl));

        h.host().expectMessage(forms::MsgAnswer::No);
        h.closeBox(selection);
        EXPECT_TRUE(testsupport::lastMessageIs(h, cancelQuestion, "カズリン・ヌマロチャレンジ"));
        EXPECT_FALSE(h.app().hasEnded());
        EXPECT_TRUE(h.formVisible(selection));
        EXPECT_TRUE(h.isShown(selection, stage.shownControl));
    }
    h.host().expectMessage(forms::MsgAnswer::Yes);
    h.closeBox(selection);
    EXPECT_TRUE(h.app().hasEnded());
    EXPECT_TRUE(h.host().quitCalled());
}

// Before the files are made, closing the details screen ends the tool with
// nothing written.
TEST_F(CloseRequestTest, OnTheDetailsScreenAtTheInputItEndsTheToolWritingNothing)
{
    toDetails();
    h.closeBox(details);
    EXPECT_TRUE(h.app().hasEnded());
    EXPECT_TRUE(h.host().quitCalled());
    EXPECT_TRUE(h.takeMessages().empty());
    EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
    EXPECT_FALSE(h.programDir().exists("Souhu952.dat"));
}

// Once the files are made, closing the details screen is 終了: its words,
// then the end, with both files in place.
TEST_F(CloseRequestTest, OnTheDetailsScreenWhenDoneItIsTheEndButton)
{
    toDetails();
    makeFiles();
    h.host().expectMessage();
    h.closeBox(details);
    const auto shown = h.takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, endMessage);
    EXPECT_TRUE(h.app().hasEnded());
    EXPECT_EQ(h.programDir().read("Souhu951.dat").size(), 532u);
    EXPECT_EQ(h.programDir().read("Souhu952.dat"), std::string(60, 'k'));
}

// The tool's other ways out end it as well, not merely leave it without a
// window: 終了, and 中止 answered Yes.
TEST_F(CloseRequestTest, TheEndAndCancelButtonsEndTheTool)
{
    toDetails();
    makeFiles();
    h.host().expectMessage();
    h.click(details, "\"終了\"");
    EXPECT_TRUE(h.app().hasEnded());

    KirokuHarness other;
    other.install("Numaro3.EXE", "Player3.dat", "");
    addBystander(other);
    ASSERT_TRUE(other.start());
    other.host().expectMessage(forms::MsgAnswer::Yes);
    other.click(selection, "\"中止\"");
    EXPECT_TRUE(other.app().hasEnded());
}

// 戻る goes back to a fresh selection screen: the tool goes on.
TEST_F(CloseRequestTest, BackFromTheDetailsKeepsTheToolRunning)
{
    toDetails();
    h.click(details, "\"戻る\"");
    EXPECT_FALSE(h.app().hasEnded());
    EXPECT_EQ(h.activeForm(), selection);
}

} // namespace
