/*
 * Tests the settings screen and its three pages: names, defaults and topic order. The helpers
 * register players with CP932 names padded to twelve bytes, set the identity topic order, type and
 * apply a name, and check that exactly one message with the screen's title was shown. Tests click,
 * type and press keys through DrillHarness. They then compare the state in memory (players,
 * settings, topicOrder), the list contents, and the files in the program and settings directories.
 * Each expected message box is announced with host().expectMessage, optionally with its answer,
 * before the action that raises it. Player slots count from 1 and list positions from 0.
 */
#include "screen_test.h"
#include "support/file_calls.h"

#include "drill/core/data_files.h"
#include "drill/generators/topics.h"
#include "drill/screens/frm_settings.h"
#include "platform/cp932.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using forms::MsgAnswer;
using forms::MsgButtons;
using testsupport::DrillHarness;

namespace {

// Name of the screen under test, used for every control lookup in this file.
constexpr const char *form = "frmSettings";
// Every message box of this screen carries this title, and lblTitle shows it too.
constexpr const char *title = "ヌマロになれるかな!?";

drill::FrmSettings &screen(DrillHarness &h)
{
    // Casts to the concrete screen type so tests can reach its controls and its chosenSlot and
    // lockedPositions accessors.
    return static_cast<drill::FrmSettings &>(h.form(form));
}

std::string cp932(std::string_view utf8)
{
    // value() assumes the text has a CP932 form. The helpers only pass names that do.
    return platform::toCp932(utf8).value();
}

// A registered player whose name may hold full-width characters.
void registerPlayer(DrillHarness &h, std::string_view utf8, std::int16_t progress = 0)
{
    drill::PlayerRecord p;
    p.Name = cp932(utf8);
    // Pads to twelve bytes of CP932. Each full-width character takes two bytes, so "はなこ" takes six
    // bytes and gets six spaces.
    p.Name.resize(12, ' ');
    p.Progress = progress;
    // The pre-increment puts the first registered player into slot 1 and each later one right
    // after the last.
    h.state.players[static_cast<std::size_t>(++h.state.playerCount)] = p;
}

std::vector<std::string> storedNames(const DrillHarness &h)
{
    std::vector<std::string> names;
    // Slots run from 1 to playerCount inclusive.
    for (int s = 1; s <= h.state.playerCount; ++s) {
        names.push_back(h.state.players[static_cast<std::size_t>(s)].Name);
    }
    return names;
}

// The identity order 1..40, as it ships.
void shippedOrder(DrillHarness &h)
{
    for (int i = 1; i <= 40; ++i) {
        h.state.topicOrder[static_cast<std::size_t>(i)].Topic = static_cast<std::int16_t>(i);
    }
}

// Types into the name box, picks the action (none when empty) and applies.
void applyName(DrillHarness &h, std::string_view action, std::string_view typed)
{
    // An empty action clicks no option, which is how the "no option chosen" refusals are reached.
    if (!action.empty()) {
        h.click(form, "\"" + std::string(action) + "\"");
    }
    h.type(form, "txtName", typed);
    // cmdApply(0) is the apply button of the names page.
    h.click(form, "cmdApply(0)");
}

// The one message shown since the last look, as text, title and buttons.
::testing::AssertionResult shownOnce(DrillHarness &h, std::string_view text,
                                     MsgButtons buttons = MsgButtons::Ok)
{
    // takeMessages empties the log, so each call sees only the messages shown since the previous
    // one.
    const auto messages = h.takeMessages();
    if (messages.size() != 1) {
        return ::testing::AssertionFailure() << messages.size() << " messages were shown";
    }
    // Text, title and buttons must all match. The failure message shows only text and title.
    if (messages[0].text != text || messages[0].title != title || messages[0].buttons != buttons) {
        return ::testing::AssertionFailure()
            << "shown: \"" << messages[0].text << "\" titled \"" << messages[0].title << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Types into the pass-mark box. While the runtime's combo box still reports
// the list box kind, typeText refuses it; the text is then set as typing
// sets it.
void typePassMark(DrillHarness &h, std::string_view text)
{
    forms::ComboBox &combo = screen(h).cboPass;
    if (!h.app().typeText(combo, text)) {
        combo.setText(text);
        // Typed text selects no list entry, so the index is cleared as typing would clear it.
        combo.setListIndex(-1);
    }
}

std::string activeControl(DrillHarness &h)
{
    const forms::Control *c = screen(h).activeControl();
    // An empty string stands for no active control, so it never equals a control's name.
    return c ? c->displayName() : std::string();
}

// --- opening, pages, help, leaving ---------------------------------------------------

TEST(SettingsScreen, OpensOnTheNamesPageWithTheStateShown)
{
    DrillHarness h;
    h.addPlayer("taro");
    registerPlayer(h, "はなこ", 7);
    registerPlayer(h, "jiro", 3);
    // The first three fields are the time limit, pass mark and alarm time, as the boxes checked
    // below show.
    h.state.settings = {30, 80, 45, 0};
    shippedOrder(h);
    // Swapping positions 1 and 5 puts topic 5 first and topic 1 at position 5. The list must
    // follow the order, not the topic numbers.
    std::swap(h.state.topicOrder[1], h.state.topicOrder[5]);
    h.screens.showSettings();
    drill::FrmSettings &s = screen(h);

    EXPECT_EQ(s.caption(), "ヌマロ３");
    EXPECT_EQ(h.caption(form, "lblTitle"), title);
    EXPECT_EQ(s.lblTitle.foreColor(), forms::colors::yellow);
    EXPECT_EQ(s.lblTitle.font().size, 18);
    EXPECT_EQ(h.caption(form, "lblSubtitle"), "この画面は、大人にやってもらおうね。");
    EXPECT_EQ(s.lstNames.items(),
              (std::vector<std::string> {"taro        ", "はなこ      ", "jiro        "}));
    EXPECT_EQ(s.txtLimit.text(), "30");
    EXPECT_EQ(s.txtAlarm.text(), "45");
    EXPECT_EQ(s.cboPass.text(), "80");
    EXPECT_EQ(s.cboPass.items(), (std::vector<std::string> {"60", "70", "80", "90", "100"}));
    ASSERT_EQ(s.lstOrder.listCount(), 40);
    // Each entry is the topic name, 50 spaces and the topic number in two digits. itemData holds
    // the topic number.
    EXPECT_EQ(s.lstOrder.list(0), drill::topicName(5) + std::string(50, ' ') + "05");
    EXPECT_EQ(s.lstOrder.itemData(0), 5);
    EXPECT_EQ(s.lstOrder.list(39), drill::topicName(40) + std::string(50, ' ') + "40");
    EXPECT_EQ(s.lstOrder.itemData(39), 40);
    // The player furthest along decides the lock. はなこ has passed topic 7, which still stands at
    // position 7, so positions 1 to 7 are locked, not 3 as jiro alone would give.
    EXPECT_EQ(s.lockedPositions(), 7);
    // Zero means no player is chosen when the screen opens.
    EXPECT_EQ(s.chosenSlot(), 0);
    EXPECT_TRUE(s.optPage(0).value());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.optAction(i).value()) << i;
    }
}

TEST(SettingsScreen, EachPageOptionShowsExactlyItsControlsAndItsOwnApplyButton)
{
    const std::vector<std::string> names
        = {"fraAction", "optAction(0)", "txtName", "lblName", "lstNames", "cmdApply(0)"};
    const std::vector<std::string> defaults
        = {"lblLimit", "txtLimit", "cmdLimitUp", "cmdLimitDown", "lblPass",    "cboPass",
           "lblAlarm", "txtAlarm", "cmdAlarmUp", "cmdAlarmDown", "cmdApply(1)"};
    const std::vector<std::string> order = {"lstOrder", "cmdUp", "cmdDown", "cmdApply(2)"};
    struct Case
    {
        const char *option;
        const std::vector<std::string> *shown;
    };
    DrillHarness h;
    h.screens.showSettings();
    // The names page is clicked last to show that switching back restores its controls after the
    // other pages.
    for (const Case &c : {Case {"\"既定値の設定\"", &defaults}, Case {"\"出題順の設定\"", &order},
                          Case {"\"名前の登録\"", &names}}) {
        SCOPED_TRACE(c.option);
        h.click(form, c.option);
        for (const auto *page : {&names, &defaults, &order}) {
            for (const std::string &name : *page) {
                EXPECT_EQ(h.isShown(form, name), page == c.shown) << name;
            }
        }
        EXPECT_TRUE(h.isShown(form, "\"ｷｬﾝｾﾙ\""));
        EXPECT_TRUE(h.isShown(form, "\"ﾍﾙﾌﾟ\""));
        // The apply button's caption is checked with each page shown.
        EXPECT_EQ(h.caption(form, "cmdApply(0)"), "適用");
    }
    // The three apply buttons share one place.
    const auto &s = screen(h);
    // All three apply buttons sit at the same left and top, so only the shown one is seen.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(s.cmdApply(i).left(), s.cmdApply(0).left());
        EXPECT_EQ(s.cmdApply(i).top(), s.cmdApply(0).top());
    }
}

TEST(SettingsScreen, HelpOpensTheTopicOfTheShownPage)
{
    DrillHarness h;
    h.screens.showSettings();
    struct Case
    {
        const char *option;
        int topic;
    };
    // Each page has its own help topic, 321 to 323, in the help file in the program directory.
    for (Case c : {Case {"\"名前の登録\"", 321}, Case {"\"既定値の設定\"", 322},
                   Case {"\"出題順の設定\"", 323}}) {
        h.click(form, c.option);
        h.click(form, "\"ﾍﾙﾌﾟ\"");
        ASSERT_FALSE(h.host().helps().empty());
        EXPECT_EQ(h.host().helps().back().topic, c.topic) << c.option;
        EXPECT_EQ(h.host().helps().back().file, h.programDir().file("NUMARO3.HLP"));
    }
}

TEST(SettingsScreen, CancelEscAndTheCloseBoxShowTheMenu)
{
    // Each way of leaving gets a fresh harness, so one leaving cannot affect the next.
    for (const char *how : {"cancel", "esc", "close box"}) {
        SCOPED_TRACE(how);
        DrillHarness h;
        h.screens.showSettings();
        if (std::string_view(how) == "cancel") {
            h.click(form, "\"ｷｬﾝｾﾙ\"");
        } else if (std::string_view(how) == "esc") {
            h.key(form, forms::Key::Escape);
        } else {
            h.closeBox(form);
        }
        EXPECT_FALSE(h.formLoaded(form));
        EXPECT_TRUE(h.formVisible("frmMenu"));
        // Leaving asks nothing, even though changes are dropped.
        EXPECT_TRUE(h.takeMessages().empty());
    }
}

// --- names page ---------------------------------------------------------------------

TEST(SettingsNames, ChoosingANameFromTheListPutsItInTheBoxWithoutSpaces)
{
    DrillHarness h;
    h.addPlayer("taro");
    registerPlayer(h, "はなこ");
    h.screens.showSettings();
    // List position 1 is slot 2. The box gets the name with its trailing padding removed.
    h.select(form, "lstNames", 1);
    EXPECT_EQ(screen(h).txtName.text(), "はなこ");
    EXPECT_EQ(screen(h).chosenSlot(), 2);
}

// Every refusal of the names page, in the order of its checks; none of them
// changes a player or a file.
TEST(SettingsNames, EveryRefusalShowsItsMessageAndChangesNothing)
{
    struct Case
    {
        const char *label;
        int players;
        int choose; // list position, -1 for none
        const char *action; // "" for none
        std::string typed;
        const char *message;
        // An empty string also marks the cases where the focus is not checked.
        const char *focus; // "" when the screen leaves the focus alone
    };
    const char *enterName = "名前を入力あるいは選択してください。";
    const char *tooLong = "名前は全角で６文字、半角で１２文字以内で入力してください。";
    const char *fivePlayers = "既に５人登録されています。追加の前に削除を行ってください。";
    const char *noCp932 = "この文字は名前に使えません。";
    // The cases fix the order of the checks. An empty name is refused before a missing option. A
    // name without a CP932 form is refused before the five-player limit. The five-player limit
    // comes before the length check. Change and delete without a chosen name ask for a name.
    const Case cases[] = {
        {"empty", 1, -1, "追加", "", enterName, "txtName"},
        {"only spaces", 1, -1, "変更", "   ", enterName, "txtName"},
        {"empty before no option", 1, -1, "", "", enterName, "txtName"},
        {"sixth player", 5, -1, "追加", "jiro", fivePlayers, ""},
        {"sixth player before length", 5, -1, "追加", "abcdefghijklm", fivePlayers, ""},
        {"7 full-width", 1, -1, "追加", "あいうえおかき", tooLong, "txtName"},
        {"13 half-width", 1, -1, "追加", "abcdefghijklm", tooLong, "txtName"},
        {"change to 13 half-width", 1, 0, "変更", "abcdefghijklm", tooLong, "txtName"},
        {"unchanged", 2, 1, "変更", "hanako", "名前が変更されていません。", "txtName"},
        {"edited before delete", 2, 1, "削除", "hanak", "名前が変更されています。", "lstNames"},
        {"no option", 1, -1, "", "jiro", "処理を選択してください。", ""},
        {"no Shift-JIS form", 1, -1, "追加", "이름", noCp932, "txtName"},
        {"no Shift-JIS form before sixth", 5, -1, "追加", "😀", noCp932, "txtName"},
        {"no Shift-JIS form on change", 1, 0, "変更", "ta😀ro", noCp932, "txtName"},
        // Control characters have a Shift-JIS form but are no part of a name.
        {"tab", 1, -1, "追加", "ta\tro", noCp932, "txtName"},
        {"0x01", 1, -1, "追加", "\x01jiro", noCp932, "txtName"},
        {"escape", 1, -1, "追加", "jiro\x1b", noCp932, "txtName"},
        {"delete", 1, -1, "追加", "ji\x7fro", noCp932, "txtName"},
        {"NUL", 1, -1, "追加", std::string("ji\0ro", 5), noCp932, "txtName"},
        {"U+0085", 1, -1, "追加", "ji\u0085ro", noCp932, "txtName"},
        {"tab on change", 1, 0, "変更", "ta\tro", noCp932, "txtName"},
        // A separate voiced mark that has nothing to go with.
        {"lone voiced mark", 1, -1, "追加", "a\u3099", noCp932, "txtName"},
        {"none chosen to change", 1, -1, "変更", "jiro", enterName, ""},
        {"none chosen to delete", 1, -1, "削除", "taro", enterName, ""},
    };
    // At most five players are registered, so these names cover every case.
    const char *registered[] = {"taro", "hanako", "ken", "mai", "yui"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        DrillHarness h;
        for (int i = 0; i < c.players; ++i) {
            h.addPlayer(registered[i]);
        }
        h.screens.showSettings();
        if (c.choose >= 0) {
            h.select(form, "lstNames", c.choose);
        }
        // Snapshots taken before applying, to show that the refusal changes neither the players
        // nor the chosen slot.
        const auto before = storedNames(h);
        const int chosenBefore = screen(h).chosenSlot();
        h.host().expectMessage();
        applyName(h, c.action, c.typed);
        EXPECT_TRUE(shownOnce(h, c.message));
        if (*c.focus) {
            EXPECT_EQ(activeControl(h), c.focus);
        }
        EXPECT_EQ(storedNames(h), before);
        EXPECT_EQ(screen(h).chosenSlot(), chosenBefore);
        EXPECT_EQ(screen(h).lstNames.listCount(), c.players);
        EXPECT_EQ(screen(h).txtName.text(), c.typed);
        // A new player would get the record file numbered by the current player count,
        // Kiroku31.dat for one player. That file must not appear.
        EXPECT_EQ(h.programDir().exists("Kiroku3" + std::to_string(c.players) + ".dat"), false);
    }
}

TEST(SettingsNames, AddStoresTheTrimmedNameFilledToTwelveBytes)
{
    struct Case
    {
        const char *typed;
        const char *shown; // as the list shows the stored name
    };
    // Names are trimmed and padded to twelve bytes. Half-width katakana take one byte each, so
    // "ｹﾝ" gets ten spaces and "ｶﾞｸ" (three characters with its separate mark) gets nine.
    for (Case c : {Case {"あいうえおか", "あいうえおか"}, Case {"abcdefghijkl", "abcdefghijkl"},
                   Case {"  taro  ", "taro        "}, Case {"ｹﾝ", "ｹﾝ          "},
                   // Typed with separate (combining) voiced sound marks: stored
                   // in the composed form that Shift-JIS holds.
                   Case {"か\u3099な", "がな        "}, Case {"ハ\u309Aンタ\u3099", "パンダ      "},
                   Case {"ウ\u3099ィ", "ヴィ        "}, Case {"ｶﾞｸ", "ｶﾞｸ         "}}) {
        SCOPED_TRACE(c.typed);
        DrillHarness h;
        h.addPlayer("yui");
        h.screens.showSettings();
        applyName(h, "追加", c.typed);
        EXPECT_TRUE(h.takeMessages().empty());
        ASSERT_EQ(h.state.playerCount, 2);
        EXPECT_EQ(h.state.players[2].Name, cp932(c.shown));
        EXPECT_EQ(h.state.players[2].Name.size(), 12u);
        EXPECT_EQ(screen(h).lstNames.items(), (std::vector<std::string> {"yui         ", c.shown}));
        EXPECT_EQ(screen(h).txtName.text(), "");
        // The added player becomes the chosen slot.
        EXPECT_EQ(screen(h).chosenSlot(), 2);
        // Slot 2's record file is Kiroku31.dat, numbered from 0, and it starts empty.
        EXPECT_TRUE(h.programDir().exists("Kiroku31.dat"));
        EXPECT_EQ(h.programDir().read("Kiroku31.dat"), "");
    }
}

// The slot a new player takes may hold the records of a child whose name was
// lost. The adult is asked: keep them for the new name (a way to bring that
// child back), or start empty with the old records set aside, never deleted.
TEST(SettingsNames, RecordsLeftInTheSlotAreKeptOrSetAsideAsTheAdultSays)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "set aside");
        DrillHarness h;
        // The wall clock's date is used in the name of the set-aside file.
        h.clock().setWallStart({2026, 12, 13, 10, 0, 0});
        h.addPlayer("taro");
        h.programDir().write("Kiroku30.dat", "");
        std::string left;
        // Three whole records. The two-byte tail is not a whole record, so the question counts 3.
        for (int n = 0; n < 3; ++n) {
            drill::StudyRecord r;
            r.Kind = 1;
            r.Topic = static_cast<std::int16_t>(n + 1);
            r.Stamp = "20261201 100000 ";
            r.Passed = -1;
            left += r.encode();
        }
        h.programDir().write("Kiroku31.dat", left + "xx"); // and a torn tail
        h.screens.showSettings();
        // Yes keeps the records for the new name. No moves them to the set-aside file.
        h.host().expectMessage(keep ? forms::MsgAnswer::Yes : forms::MsgAnswer::No);
        applyName(h, "追加", "じろう");
        EXPECT_TRUE(shownOnce(
            h,
            "「Kiroku31.dat」に、前に登録されていた人のせいせきが 3 回分のこっています。\r\n"
            "このせいせきを「じろう」さんのせいせきとして使いますか？\r\n\r\n"
            "「いいえ」を選ぶと、前のせいせきは「Kiroku31.dat.前の記録-"
            "20261213」という名前で同じフォ"
            "ルダに残し、「じろう」さんは新しく始めます。",
            MsgButtons::YesNo));
        ASSERT_EQ(h.state.playerCount, 2);
        EXPECT_EQ(h.state.players[2].Name, cp932("じろう      "));
        // The score table counts the kept records at once, not only after
        // a new start: level, exams and passed exams of じろう.
        h.screens.showScores();
        const auto &table = static_cast<forms::Grid &>(h.control("frmSeiseki1", "msgSeiseki"));
        const std::string counted = keep ? "3" : "0";
        EXPECT_EQ(table.textMatrix(2, 4), counted);
        EXPECT_EQ(table.textMatrix(2, 5), counted);
        EXPECT_EQ(table.textMatrix(2, 2), keep ? "3" : "0");
        // Opens the settings screen again so the next add goes through its names page.
        h.screens.showSettings();
        if (keep) {
            EXPECT_EQ(h.programDir().read("Kiroku31.dat"), left + "xx");
            EXPECT_FALSE(h.programDir().exists("Kiroku31.dat.前の記録-20261213"));
        } else {
            EXPECT_EQ(h.programDir().read("Kiroku31.dat"), "");
            EXPECT_EQ(h.programDir().read("Kiroku31.dat.前の記録-20261213"), left + "xx");
        }
        // A slot whose file holds no whole record asks nothing.
        h.programDir().write("Kiroku32.dat", "xx");
        // The third player's record file is Kiroku32.dat, which holds only the torn tail.
        applyName(h, "追加", "さぶろう");
        EXPECT_TRUE(h.takeMessages().empty());
        EXPECT_EQ(h.state.playerCount, 3);
    }
}

// A run that could not read a data file at its start keeps nothing: every
// apply of the names and the order says so and changes nothing.
TEST(SettingsNames, AfterAFileCouldNotBeReadNothingIsWritten)
{
    DrillHarness h;
    h.addPlayer("taro");
    // Any entry in unreadableFiles makes the screen refuse every write to the data files.
    h.state.unreadableFiles = {"Player3.dat：読み書きできませんでした。"};
    shippedOrder(h);
    h.screens.showSettings();
    // The shared refusal text follows a first line that names the action.
    const std::string refused = drill::dataWritesRefusedMessage;
    h.host().expectMessage();
    applyName(h, "追加", "jiro");
    EXPECT_TRUE(shownOnce(h, "名前を登録できませんでした。\r\n" + refused));
    EXPECT_EQ(h.state.playerCount, 1);
    h.click(form, "\"出題順の設定\"");
    h.select(form, "lstOrder", 3);
    // Moves the topic at list position 3 up in the list only. Memory changes only when the order
    // is applied.
    h.click(form, "cmdUp");
    h.host().expectMessage();
    h.click(form, "cmdApply(2)");
    EXPECT_TRUE(shownOnce(h, "出題順を保存できませんでした。\r\n" + refused));
    EXPECT_EQ(h.state.topicOrder[3].Topic, 3);
    // Neither the player file nor the order file was created.
    EXPECT_TRUE(std::filesystem::is_empty(h.programDir().path()));
}

TEST(SettingsNames, ChangeRenamesAndKeepsTheRecords)
{
    DrillHarness h;
    h.addPlayer("taro");
    h.addPlayer("hanako");
    // Marks the record so the test can see that a rename keeps it.
    h.state.players[2].ExamCount = 4;
    h.screens.showSettings();
    h.select(form, "lstNames", 1);
    h.host().expectMessage();
    // The surrounding spaces are trimmed before storing.
    applyName(h, "変更", " はなちゃん ");
    EXPECT_TRUE(shownOnce(h, "名前の変更が終了しました。"));
    EXPECT_EQ(h.state.players[2].Name, cp932("はなちゃん  "));
    EXPECT_EQ(h.state.players[2].ExamCount, 4);
    EXPECT_EQ(screen(h).lstNames.items(),
              (std::vector<std::string> {"taro        ", "はなちゃん  "}));
    EXPECT_EQ(screen(h).txtName.text(), "");
    // The player file follows at once.
    EXPECT_EQ(h.programDir().read("Player3.dat"),
              h.state.players[1].encode() + h.state.players[2].encode());
}

// Four players with records of their own; the second is deleted, then a new
// one is added into the slot the removal emptied.
TEST(SettingsNames, DeletingPlayerTwoOfFourMovesTheOthersAndTheirRecordsUp)
{
    DrillHarness h;
    const char *names[] = {"aki", "ben", "chika", "dai"};
    // Slot s gets the record file Kiroku3(s-1).dat, holding 30×s copies of its own letter. The
    // lengths show which file moved where.
    for (int s = 1; s <= 4; ++s) {
        h.addPlayer(names[s - 1]);
        h.state.players[static_cast<std::size_t>(s)].ExamCount = static_cast<std::int16_t>(s);
        h.programDir().write("Kiroku3" + std::to_string(s - 1) + ".dat",
                             std::string(30 * static_cast<std::size_t>(s), char('A' + s - 1)));
    }
    h.screens.showSettings();
    h.select(form, "lstNames", 1);
    h.host().expectMessage(MsgAnswer::Yes);
    // The typed name matches the chosen one, so the "name has been edited" refusal is not raised.
    applyName(h, "削除", "ben");
    EXPECT_TRUE(shownOnce(h, "１回削除するとデータを戻せません。いいですか？", MsgButtons::YesNo));

    EXPECT_EQ(h.state.playerCount, 3);
    EXPECT_EQ(storedNames(h),
              (std::vector<std::string> {"aki         ", "chika       ", "dai         "}));
    // The players after the deleted one move up a slot and keep their counters.
    EXPECT_EQ(h.state.players[2].ExamCount, 3);
    EXPECT_EQ(h.state.players[3].ExamCount, 4);
    // The vacated slot is reset to a default record.
    EXPECT_EQ(h.state.players[4], drill::PlayerRecord {});
    // ben's file is gone. chika's 90 bytes move to Kiroku31.dat and dai's 120 bytes to
    // Kiroku32.dat, so no Kiroku33.dat is left.
    EXPECT_EQ(h.programDir().read("Kiroku30.dat"), std::string(30, 'A'));
    EXPECT_EQ(h.programDir().read("Kiroku31.dat"), std::string(90, 'C'));
    EXPECT_EQ(h.programDir().read("Kiroku32.dat"), std::string(120, 'D'));
    EXPECT_FALSE(h.programDir().exists("Kiroku33.dat"));
    EXPECT_EQ(screen(h).lstNames.items(),
              (std::vector<std::string> {"aki         ", "chika       ", "dai         "}));
    EXPECT_EQ(screen(h).txtName.text(), "");

    // The new player takes slot 4 and gets an empty Kiroku33.dat.
    applyName(h, "追加", "eri");
    EXPECT_TRUE(h.takeMessages().empty());
    EXPECT_EQ(h.state.playerCount, 4);
    drill::PlayerRecord added;
    added.Name = "eri         ";
    EXPECT_EQ(h.state.players[4], added);
    EXPECT_EQ(h.programDir().read("Kiroku33.dat"), "");
    EXPECT_EQ(screen(h).chosenSlot(), 4);
    // The player file follows every change of the players.
    std::string onDisk;
    for (int s = 1; s <= 4; ++s) {
        onDisk += h.state.players[static_cast<std::size_t>(s)].encode();
    }
    EXPECT_EQ(h.programDir().read("Player3.dat"), onDisk);
}

// The program may be killed right after a deletion, before the end button:
// a new start finds the players that are left, each with its own records.
TEST(SettingsNames, AKillAfterADeletionKeepsEveryoneWithTheirOwnRecords)
{
    DrillHarness h;
    const char *names[] = {"あきら", "ゆうこ", "けんた"};
    std::vector<std::string> records;
    for (int s = 1; s <= 3; ++s) {
        registerPlayer(h, names[s - 1]);
        records.push_back(std::string(30 * static_cast<std::size_t>(s), char('A' + s - 1)));
        // recordFileName gives the same slot-to-file numbering as above, so slot 1 is
        // Kiroku30.dat.
        h.programDir().write(drill::recordFileName(s), records.back());
    }
    // Writes the player file so that a restart has the three players to load.
    ASSERT_TRUE(drill::savePlayers(h.state));
    h.screens.showSettings();
    h.select(form, "lstNames", 0);
    h.host().expectMessage(MsgAnswer::Yes);
    applyName(h, "削除", "あきら");
    EXPECT_TRUE(shownOnce(h, "１回削除するとデータを戻せません。いいですか？", MsgButtons::YesNo));

    // A fresh AppState loading from the same directory stands for a new start without the end
    // button.
    drill::AppState restarted;
    restarted.programDir = h.programDir().path();
    drill::loadDataFiles(restarted);
    ASSERT_EQ(restarted.playerCount, 2);
    EXPECT_EQ(drill::playerNameText(restarted.players[1]), "ゆうこ      ");
    EXPECT_EQ(drill::playerNameText(restarted.players[2]), "けんた      ");
    EXPECT_EQ(h.programDir().read("Kiroku30.dat"), records[1]);
    EXPECT_EQ(h.programDir().read("Kiroku31.dat"), records[2]);
    EXPECT_FALSE(h.programDir().exists("Kiroku32.dat"));
}

TEST(SettingsNames, AnAddThePlayerFileRefusesIsReportedAndNotMade)
{
    DrillHarness h;
    h.addPlayer("aki");
    // The program directory does not exist, so the player file cannot be written.
    h.state.programDir = h.programDir().file("missing");
    h.screens.showSettings();
    h.host().expectMessage();
    applyName(h, "追加", "ben");
    EXPECT_TRUE(shownOnce(h, "名前を登録できませんでした。\r\nPlayer3.dat：見つかりません。"));
    EXPECT_EQ(h.state.playerCount, 1);
    EXPECT_EQ(screen(h).lstNames.items(), (std::vector<std::string> {"aki         "}));
    // The typed name stays in the box after the refusal.
    EXPECT_EQ(screen(h).txtName.text(), "ben");
}

// A name that could not be saved is not used: the old name comes back, in
// memory and on the screen, so that the screens never show a name the
// player file does not hold.
TEST(SettingsNames, ARenameThePlayerFileRefusesIsReportedAndTheOldNameComesBack)
{
    DrillHarness h;
    h.addPlayer("aki");
    // The rename must be undone in memory because the player file cannot be written.
    h.state.programDir = h.programDir().file("missing");
    h.screens.showSettings();
    h.select(form, "lstNames", 0);
    h.host().expectMessage();
    applyName(h, "変更", "akira");
    EXPECT_TRUE(shownOnce(h, "名前を保存できませんでした。\r\nPlayer3.dat：見つかりません。"));
    EXPECT_EQ(storedNames(h), (std::vector<std::string> {"aki         "}));
    EXPECT_EQ(screen(h).lstNames.items(), (std::vector<std::string> {"aki         "}));
    // The score table shows the old name as well.
    h.screens.showScores();
    EXPECT_EQ(static_cast<forms::Grid &>(h.control("frmSeiseki1", "msgSeiseki")).textMatrix(1, 0),
              "aki         ");
}

TEST(SettingsNames, DeleteAnsweredNoChangesNothing)
{
    DrillHarness h;
    h.addPlayer("aki");
    h.addPlayer("ben");
    h.programDir().write("Kiroku30.dat", std::string(30, 'A'));
    h.programDir().write("Kiroku31.dat", std::string(30, 'B'));
    h.screens.showSettings();
    h.select(form, "lstNames", 0);
    // Answering No stops the deletion before any file is touched.
    h.host().expectMessage(MsgAnswer::No);
    applyName(h, "削除", "aki");
    EXPECT_TRUE(shownOnce(h, "１回削除するとデータを戻せません。いいですか？", MsgButtons::YesNo));
    EXPECT_EQ(storedNames(h), (std::vector<std::string> {"aki         ", "ben         "}));
    EXPECT_EQ(h.programDir().read("Kiroku30.dat"), std::string(30, 'A'));
    EXPECT_EQ(h.programDir().read("Kiroku31.dat"), std::string(30, 'B'));
    EXPECT_EQ(screen(h).lstNames.listCount(), 2);
    EXPECT_EQ(screen(h).txtName.text(), "aki");
}

TEST(SettingsNames, ADeletionTheProgramDirectoryRefusesIsReported)
{
    DrillHarness h;
    h.addPlayer("aki");
    h.addPlayer("ben");
    h.state.programDir = h.programDir().file("missing");
    h.screens.showSettings();
    h.select(form, "lstNames", 0);
    h.host().expectMessage(MsgAnswer::Yes);
    // Two messages are announced: the Yes/No question, then the failure report.
    h.host().expectMessage();
    applyName(h, "削除", "aki");
    const auto messages = h.takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "名前を削除できませんでした。\r\nPlayer3.dat：見つかりません。");
    EXPECT_EQ(messages[1].title, title);
    EXPECT_EQ(h.state.playerCount, 2);
    EXPECT_EQ(screen(h).lstNames.items(),
              (std::vector<std::string> {"aki         ", "ben         "}));
}

// --- defaults page ---------------------------------------------------------------------

TEST(SettingsDefaults, PlusAndMinusStepWithinTheirBounds)
{
    struct Case
    {
        const char *button;
        const char *box;
        const char *before;
        const char *after;
    };
    // The limit runs from 1 to 60 and the alarm from 1 to 100. A value above the range steps down
    // to the top value (75 becomes 60), and an empty box steps up to 1.
    const Case cases[] = {
        {"cmdLimitUp", "txtLimit", "20", "21"},    {"cmdLimitUp", "txtLimit", "59", "60"},
        {"cmdLimitUp", "txtLimit", "60", "60"},    {"cmdLimitDown", "txtLimit", "2", "1"},
        {"cmdLimitDown", "txtLimit", "1", "1"},    {"cmdLimitDown", "txtLimit", "75", "60"},
        {"cmdAlarmUp", "txtAlarm", "99", "100"},   {"cmdAlarmUp", "txtAlarm", "100", "100"},
        {"cmdAlarmDown", "txtAlarm", "2", "1"},    {"cmdAlarmDown", "txtAlarm", "1", "1"},
        {"cmdAlarmDown", "txtAlarm", "100", "99"}, {"cmdAlarmUp", "txtAlarm", "", "1"},
    };
    DrillHarness h;
    h.screens.showSettings();
    h.click(form, "\"既定値の設定\"");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.before);
        h.type(form, c.box, c.before);
        h.click(form, c.button);
        EXPECT_EQ(h.caption(form, c.box), c.after);
    }
    EXPECT_TRUE(h.takeMessages().empty());
}

TEST(SettingsDefaults, ApplyRefusesTheFirstValueOutOfRangeAndChangesNothing)
{
    struct Case
    {
        const char *limit;
        const char *pass;
        const char *alarm;
        const char *message;
    };
    const char *badLimit = "制限時間の値が正しくありません。";
    const char *badPass = "合格点の値が正しくありません。";
    const char *badAlarm = "連続使用時警告メッセージ表示時間の値が正しくありません。";
    // The values are checked in the order limit, pass mark, alarm, and only the first failure is
    // reported. For example, "0", "55" and "0" are all invalid, yet only the limit is named.
    const Case cases[] = {
        {"0", "55", "0", badLimit},    {"61", "80", "60", badLimit},
        {"0.5", "80", "60", badLimit}, {"x", "80", "60", badLimit},
        {"60", "55", "0", badPass},    {"60", "101", "60", badPass},
        {"60", "abc", "60", badPass},  {"60", "59.9", "60", badPass},
        {"60", "100", "0", badAlarm},  {"60", "100", "101", badAlarm},
        {"60", "100", "", badAlarm},   {"60", "100", "100.4", badAlarm},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.limit) + " " + c.pass + " " + c.alarm);
        DrillHarness h;
        h.state.settings = {20, 70, 60, 0};
        h.screens.showSettings();
        h.click(form, "\"既定値の設定\"");
        h.type(form, "txtLimit", c.limit);
        typePassMark(h, c.pass);
        h.type(form, "txtAlarm", c.alarm);
        h.host().expectMessage();
        h.click(form, "cmdApply(1)");
        EXPECT_TRUE(shownOnce(h, c.message));
        EXPECT_EQ(h.state.settings.limitTime, 20);
        EXPECT_EQ(h.state.settings.passMark, 70);
        EXPECT_EQ(h.state.settings.alarmTime, 60);
        // A refused apply writes no settings file.
        EXPECT_FALSE(h.windowsDir().exists("NUMARO.DAT"));
    }
}

TEST(SettingsDefaults, ApplyTakesTheValuesAndWritesTheThreeKeysAsTyped)
{
    struct Case
    {
        const char *limit;
        const char *pass;
        const char *alarm;
        int limitTime;
        int passMark;
        int alarmTime;
    };
    for (Case c : {Case {"60", "100", "100", 60, 100, 100}, Case {"1", "60", "1", 1, 60, 1},
                   Case {"0.6", "75", "2.5", 1, 75, 2}}) {
        SCOPED_TRACE(c.limit);
        DrillHarness h;
        h.screens.showSettings();
        h.click(form, "\"既定値の設定\"");
        h.type(form, "txtLimit", c.limit);
        typePassMark(h, c.pass);
        h.type(form, "txtAlarm", c.alarm);
        h.host().expectMessage();
        // Records the file calls made while applying, to count the renames of the settings file.
        testsupport::FileCallLog log;
        h.click(form, "cmdApply(1)");
        EXPECT_TRUE(shownOnce(h, "既定値の変更を行いました。"));
        // All three in one replacement of the file: a kill keeps all or none.
        int renames = 0;
        for (const auto &call : log.about("NUMARO.DAT")) {
            renames += call.op == "rename";
        }
        EXPECT_EQ(renames, 1);
        EXPECT_EQ(h.state.settings.limitTime, c.limitTime);
        EXPECT_EQ(h.state.settings.passMark, c.passMark);
        EXPECT_EQ(h.state.settings.alarmTime, c.alarmTime);
        // The settings file holds one section and three keys, with CRLF line ends.
        EXPECT_EQ(h.windowsDir().read("NUMARO.DAT"),
                  std::string("[Numaro3]\r\nLimitTime3=") + c.limit + "\r\nPassMark3=" + c.pass
                      + "\r\nAlarmTime=" + c.alarm + "\r\n");
    }
}

TEST(SettingsDefaults, APassMarkTypedAs75IsStoredAndTheNextOpeningShows80)
{
    DrillHarness h;
    h.screens.showSettings();
    h.click(form, "\"既定値の設定\"");
    typePassMark(h, "75");
    h.host().expectMessage();
    h.click(form, "cmdApply(1)");
    EXPECT_TRUE(shownOnce(h, "既定値の変更を行いました。"));
    EXPECT_EQ(h.state.settings.passMark, 75);
    h.click(form, "\"ｷｬﾝｾﾙ\"");
    h.screens.showSettings();
    // The stored 75 is shown as the nearest list entry, 80, at index 2.
    EXPECT_EQ(screen(h).cboPass.text(), "80");
    EXPECT_EQ(screen(h).cboPass.listIndex(), 2);
}

TEST(SettingsDefaults, ThePassMarkBoxSelectsTheRoundedPosition)
{
    struct Case
    {
        std::int16_t passMark;
        int index;
        const char *text;
    };
    // Values between entries go to a list entry, and the halves go to the even ten: 65→60, 75→80,
    // 85→80, 95→100. Values outside 60–100 select nothing and show an empty box.
    for (Case c :
         {Case {60, 0, "60"}, Case {65, 0, "60"}, Case {75, 2, "80"}, Case {85, 2, "80"},
          Case {95, 4, "100"}, Case {100, 4, "100"}, Case {50, -1, ""}, Case {110, -1, ""}}) {
        SCOPED_TRACE(c.passMark);
        DrillHarness h;
        h.state.settings.passMark = c.passMark;
        h.screens.showSettings();
        EXPECT_EQ(screen(h).cboPass.listIndex(), c.index);
        EXPECT_EQ(screen(h).cboPass.text(), c.text);
    }
}

TEST(SettingsDefaults, TheProfileDirectoryIsMadeWhenMissingAndAFailedWriteIsReported)
{
    DrillHarness h;
    // A settings directory two levels deep that does not exist yet, which apply must create.
    h.state.windowsDir = h.windowsDir().file("not/yet");
    h.screens.showSettings();
    h.click(form, "\"既定値の設定\"");
    h.type(form, "txtLimit", "30");
    h.host().expectMessage();
    h.click(form, "cmdApply(1)");
    EXPECT_TRUE(shownOnce(h, "既定値の変更を行いました。"));
    EXPECT_TRUE(h.windowsDir().exists("not/yet/NUMARO.DAT"));

    // A file where the directory should be: nothing can be written there.
    h.windowsDir().write("blocked", "");
    h.state.windowsDir = h.windowsDir().file("blocked");
    h.type(form, "txtLimit", "40");
    h.host().expectMessage();
    h.click(form, "cmdApply(1)");
    EXPECT_TRUE(shownOnce(h, "設定を保存できませんでした。\r\nblocked：フォルダではありません。"));
    // The value takes effect for this run even though it could not be saved.
    EXPECT_EQ(h.state.settings.limitTime, 40);
}

// No folder for the settings (no home): nothing is written, never into the
// current folder; the values are in force for this run.
TEST(SettingsDefaults, WithoutASettingsFolderNothingIsWrittenIntoTheCurrentFolder)
{
    DrillHarness h;
    testsupport::TempDir current;
    const std::filesystem::path before = std::filesystem::current_path();
    // Runs from an empty temporary directory to show that nothing is written into the current
    // directory.
    std::filesystem::current_path(current.path());
    // An empty settings directory means there is no folder for the settings.
    h.state.windowsDir.clear();
    h.screens.showSettings();
    h.click(form, "\"既定値の設定\"");
    h.type(form, "txtLimit", "30");
    h.host().expectMessage();
    h.click(form, "cmdApply(1)");
    // The directory is restored before the checks so that a failed check cannot leave it changed.
    std::filesystem::current_path(before);
    EXPECT_TRUE(
        shownOnce(h,
                  "設定を保存できませんでした。\r\n設定を入れておくフォルダが見つからないので、"
                  "今回は、はじめの設定で動き、設定を保存しません。"));
    EXPECT_EQ(h.state.settings.limitTime, 30);
    EXPECT_TRUE(std::filesystem::is_empty(current.path()));
}

// --- order page ----------------------------------------------------------------------

// Moves of the item at position from with one of the arrow buttons; where
// it is refused, the message and an unchanged list.
TEST(SettingsOrder, ItemsMoveOnlyOutsideThePositionsAlreadyPassed)
{
    struct Case
    {
        // aki has passed topic 1 and ben the given topic. ben decides the lock.
        int progress; // of the one player; 0: no player at all
        int from;
        const char *button;
        std::optional<int> to;
        const char *message;
    };
    const char *locked = "すでに回答を済ませた人がいるので変更できません。";
    const char *top = "これ以上、上に移動できません。";
    const char *bottom = "これ以上、下に移動できません。";
    // With progress 3, list positions 0 to 2 are locked, and position 3 may not move up into them.
    // At the ends, the top or bottom message comes before the lock message. Without players
    // nothing is locked.
    const Case cases[] = {
        {3, 0, "cmdUp", {}, top},       {3, 0, "cmdDown", {}, locked},
        {3, 2, "cmdUp", {}, locked},    {3, 2, "cmdDown", {}, locked},
        {3, 3, "cmdUp", {}, locked},    {3, 3, "cmdDown", 4, ""},
        {3, 4, "cmdUp", 3, ""},         {3, 4, "cmdDown", 5, ""},
        {3, 39, "cmdDown", {}, bottom}, {3, 39, "cmdUp", 38, ""},
        {0, 0, "cmdUp", {}, top},       {0, 0, "cmdDown", 1, ""},
        {0, 1, "cmdUp", 0, ""},         {0, 39, "cmdDown", {}, bottom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " " + std::to_string(c.from) + " " + c.button);
        DrillHarness h;
        shippedOrder(h);
        if (c.progress > 0) {
            registerPlayer(h, "aki", 1);
            registerPlayer(h, "ben", static_cast<std::int16_t>(c.progress));
        }
        h.screens.showSettings();
        h.click(form, "\"出題順の設定\"");
        h.select(form, "lstOrder", c.from);
        const auto before = screen(h).lstOrder.items();
        if (!c.to) {
            h.host().expectMessage();
        }
        h.click(form, c.button);
        const auto &list = screen(h).lstOrder;
        if (c.to) {
            EXPECT_TRUE(h.takeMessages().empty());
            EXPECT_EQ(list.listIndex(), *c.to);
            EXPECT_EQ(list.list(*c.to), before[static_cast<std::size_t>(c.from)]);
            EXPECT_EQ(list.list(c.from), before[static_cast<std::size_t>(*c.to)]);
            // Under the identity order, the topic equals the list position plus one, so the two
            // items trade topic numbers.
            EXPECT_EQ(list.itemData(*c.to), c.from + 1);
            EXPECT_EQ(list.itemData(c.from), *c.to + 1);
        } else {
            EXPECT_TRUE(shownOnce(h, c.message));
            EXPECT_EQ(list.items(), before);
            EXPECT_EQ(list.listIndex(), c.from);
        }
        // Moves are made in the list only, and topicOrder stays unchanged until apply.
        EXPECT_EQ(h.state.topicOrder[static_cast<std::size_t>(c.from + 1)].Topic, c.from + 1);
    }
}

// Progress names the topic passed last, not its position: once the order has
// been changed, the road is locked up to where that topic stands.
TEST(SettingsOrder, TheLockFollowsWhereThePassedTopicStandsInTheOrder)
{
    const char *locked = "すでに回答を済ませた人がいるので変更できません。";
    const struct
    {
        int progress;
        int lockedPositions;
        int from;
        const char *button;
        bool moves;
    } cases[] = {
        // Topic 3 stands at position 10: the child has passed positions 1
        // to 10, and none of them may move.
        {3, 10, 5, "cmdUp", false},
        {3, 10, 9, "cmdDown", false},
        {3, 10, 10, "cmdDown", true},
        // Topic 10 stands at position 3: what comes after it is still open.
        {10, 3, 3, "cmdDown", true},
        {10, 3, 5, "cmdUp", true},
        {10, 3, 2, "cmdDown", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " " + std::to_string(c.from) + " " + c.button);
        DrillHarness h;
        shippedOrder(h);
        // Puts topic 3 at position 10 and topic 10 at position 3.
        std::swap(h.state.topicOrder[3], h.state.topicOrder[10]);
        registerPlayer(h, "aki", static_cast<std::int16_t>(c.progress));
        h.screens.showSettings();
        EXPECT_EQ(screen(h).lockedPositions(), c.lockedPositions);
        h.click(form, "\"出題順の設定\"");
        h.select(form, "lstOrder", c.from);
        const auto before = screen(h).lstOrder.items();
        if (!c.moves) {
            h.host().expectMessage();
        }
        h.click(form, c.button);
        if (c.moves) {
            EXPECT_TRUE(h.takeMessages().empty());
            EXPECT_NE(screen(h).lstOrder.items(), before);
        } else {
            EXPECT_TRUE(shownOnce(h, locked));
            EXPECT_EQ(screen(h).lstOrder.items(), before);
        }
    }
}

TEST(SettingsOrder, ArrowsWithNothingSelectedAskForAnItem)
{
    DrillHarness h;
    shippedOrder(h);
    h.screens.showSettings();
    h.click(form, "\"出題順の設定\"");
    // With nothing selected, each arrow asks for an item and moves the focus to the list.
    for (const char *button : {"\"▲\"", "\"▼\""}) {
        h.host().expectMessage();
        h.click(form, button);
        EXPECT_TRUE(shownOnce(h, "順序を変更する問題を選択してください。")) << button;
        EXPECT_EQ(activeControl(h), "lstOrder");
    }
}

TEST(SettingsOrder, ApplyWritesTheListedOrderToMemoryAndOrder3)
{
    DrillHarness h;
    shippedOrder(h);
    // A nonzero Reserved value at position 2 that must survive into the file.
    h.state.topicOrder[2].Reserved = 9;
    h.screens.showSettings();
    h.click(form, "\"出題順の設定\"");
    // Topic 1 goes down to the third position, topic 40 up by one.
    h.select(form, "lstOrder", 0);
    // Two moves down take topic 1 from position 1 to 3, giving 2, 3, 1. Topic 40 then moves up
    // one, giving ..., 38, 40, 39.
    h.click(form, "\"▼\"");
    h.click(form, "\"▼\"");
    h.select(form, "lstOrder", 39);
    h.click(form, "\"▲\"");
    h.host().expectMessage();
    h.click(form, "cmdApply(2)");
    EXPECT_TRUE(shownOnce(h, "出題順の変更を行いました。"));

    std::vector<int> expected;
    for (int t : {2, 3, 1}) {
        expected.push_back(t);
    }
    for (int t = 4; t <= 38; ++t) {
        expected.push_back(t);
    }
    expected.push_back(40);
    expected.push_back(39);
    std::string golden;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(h.state.topicOrder[i + 1].Topic, expected[i]) << i + 1;
        // Each position takes four bytes: the Reserved value, then the topic. Position 2 keeps its
        // 9.
        golden += testsupport::bytes({i == 1 ? 9 : 0, 0, expected[i], 0});
    }
    EXPECT_EQ(testsupport::hex(h.programDir().read("Order3.dat")), testsupport::hex(golden));
}

// A damaged order file: the page shows the order in use, where the shipped
// topic stands in for every entry that names no topic; the file changes only
// when the order is applied.
TEST(SettingsOrder, EntriesWithoutATopicOrRepeatedShowTheOrderInUse)
{
    DrillHarness h;
    std::string order;
    // Five entries only: topic 5, three values that name no topic (0, 99, -1), and a repeated 5.
    for (int topic : {5, 0, 99, -1, 5}) {
        drill::TopicOrderEntry e;
        e.Topic = static_cast<std::int16_t>(topic);
        order += e.encode();
    }
    h.programDir().write("Order3.dat", order);
    drill::loadDataFiles(h.state);
    h.screens.showSettings();
    h.click(form, "\"出題順の設定\"");
    const auto &list = screen(h).lstOrder;
    ASSERT_EQ(list.listCount(), 40);
    // After topic 5, the entries without a usable topic take the unused topics from the smallest
    // up: 1, 2, 3, 4, then 6.
    const int shown[] = {5, 1, 2, 3, 4, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.itemData(i), shown[i]) << i;
        EXPECT_EQ(list.list(i).substr(list.list(i).size() - 2),
                  (shown[i] < 10 ? "0" : "") + std::to_string(shown[i]))
            << i;
    }
    // Loading and showing the page leave the damaged file unchanged.
    EXPECT_EQ(h.programDir().read("Order3.dat"), order);
    h.host().expectMessage();
    h.click(form, "cmdApply(2)");
    EXPECT_TRUE(shownOnce(h, "出題順の変更を行いました。"));
    // Apply writes the full order: 40 entries of four bytes.
    EXPECT_EQ(h.programDir().read("Order3.dat").size(), 160u);
}

TEST(SettingsOrder, MovesNotAppliedAreLostWithTheScreen)
{
    DrillHarness h;
    shippedOrder(h);
    h.screens.showSettings();
    h.click(form, "\"出題順の設定\"");
    h.select(form, "lstOrder", 0);
    h.click(form, "\"▼\"");
    // Cancel drops the move. Memory, the order file and the next opening show the shipped order.
    h.click(form, "\"ｷｬﾝｾﾙ\"");
    EXPECT_EQ(h.state.topicOrder[1].Topic, 1);
    EXPECT_FALSE(h.programDir().exists("Order3.dat"));
    h.screens.showSettings();
    EXPECT_EQ(screen(h).lstOrder.itemData(0), 1);
}

} // namespace
