#include "screen_test.h"

#include "drill/prints/worksheet.h"
#include "drill/screens/frm_finale.h"
#include "drill/screens/frm_print.h"
#include "drill/screens/frm_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using testsupport::DrillHarness;

namespace {

constexpr const char *settings = "frmSettings";
constexpr const char *prints = "frmPrint";
constexpr const char *title = "ヌマロになれるかな!?";

// What a press asked for: the button, topic, count, answers, answers only.
using Asked = std::tuple<std::string, int, int, bool, bool>;

// A harness whose program can print and save worksheets; what was asked of
// it is kept, and each answer is the message words given in `answer`.
class PrintsTest : public ::testing::Test
{
protected:
    void offerWorksheets()
    {
        drill::PrintOffers offers;
        offers.printWorksheet = [this](const drill::WorksheetRequest &r) {
            asked.emplace_back("print", r.topic, r.count, r.answers, r.answersOnly);
            seeds.push_back(r.seed);
            return answer;
        };
        offers.saveWorksheet = [this](const drill::WorksheetRequest &r) {
            asked.emplace_back("save", r.topic, r.count, r.answers, r.answersOnly);
            seeds.push_back(r.seed);
            return answer;
        };
        h.screens.setPrintOffers(offers);
    }

    void openPrints()
    {
        h.screens.showSettings();
        ASSERT_TRUE(h.isShown(settings, "cmdPrints"));
        h.click(settings, "\"プリント\"");
        ASSERT_TRUE(h.formVisible(prints));
    }

    std::string number() { return h.control(prints, "txtNumber").text(); }

    DrillHarness h;
    std::vector<Asked> asked;
    std::vector<std::uint64_t> seeds;
    std::string answer;
};

TEST_F(PrintsTest, TheSettingsOfferPrintsOnlyWhenTheProgramCanMakeThem)
{
    h.screens.showSettings();
    EXPECT_FALSE(h.isShown(settings, "cmdPrints"));
    h.click(settings, "cmdCancel");

    offerWorksheets();
    h.screens.showSettings();
    EXPECT_EQ(h.caption(settings, "cmdPrints"), "プリント");
    // On every page, beside the page chooser.
    for (int page = 0; page < 3; ++page) {
        h.click(settings, "optPage(" + std::to_string(page) + ")");
        EXPECT_TRUE(h.isShown(settings, "cmdPrints"));
    }
}

TEST_F(PrintsTest, TheChoiceReachesThePrinterAndThePdf)
{
    offerWorksheets();
    openPrints();
    // The first topic, ten problems and the answers unless changed.
    EXPECT_EQ(h.form(prints).caption(), h.form(settings).caption());
    auto &list = static_cast<forms::ListBox &>(h.control(prints, "lstTopic"));
    ASSERT_EQ(list.listCount(), 40);
    EXPECT_EQ(list.list(0), "01  ２けたまでのかけ算(あん算)");
    EXPECT_EQ(list.list(39), "40  その他の問題のふくしゅう");
    h.click(prints, "\"印刷\"");

    struct Case
    {
        int index;
        const char *count;
        const char *answers;
        const char *button;
        Asked want;
    };
    const Case cases[] = {
        {13, "20問", "つけない", "PDFで保存", {"save", 14, 20, false, false}},
        {30, "30問", "つける", "印刷", {"print", 31, 30, true, false}},
        {39, "10問", "つける", "PDFで保存", {"save", 40, 10, true, false}},
        {2, "10問", "答えだけ", "印刷", {"print", 3, 10, true, true}},
    };
    for (const Case &c : cases) {
        h.select(prints, "lstTopic", c.index);
        h.click(prints, '"' + std::string(c.count) + '"');
        h.click(prints, '"' + std::string(c.answers) + '"');
        h.click(prints, '"' + std::string(c.button) + '"');
    }
    const std::vector<Asked> want = {
        {"print", 1, 10, true, false}, cases[0].want, cases[1].want, cases[2].want, cases[3].want};
    EXPECT_EQ(asked, want);
    EXPECT_TRUE(h.takeMessages().empty()); // done, or given up
    EXPECT_TRUE(h.formVisible(prints));

    // What could not be done is said, and the choice stays for another try.
    answer = "ほぞんできませんでした。";
    h.host().expectMessage();
    h.click(prints, "\"PDFで保存\"");
    EXPECT_TRUE(testsupport::lastMessageIs(h, "ほぞんできませんでした。", title));
    EXPECT_EQ(asked.back(), (Asked {"save", 3, 10, true, true}));
}

// Saving and printing give the same paper: the sheet, and the number that
// names it, stay until a new one is asked for.
TEST_F(PrintsTest, TheSheetStaysUntilANewOneIsAskedFor)
{
    offerWorksheets();
    openPrints();
    EXPECT_EQ(h.caption(prints, "cmdNew"), "新しい問題");
    const std::string first = number();
    ASSERT_TRUE(drill::parseSheetNumber(first)) << first;
    h.click(prints, "\"PDFで保存\"");
    h.click(prints, "\"印刷\"");
    ASSERT_EQ(seeds.size(), 2u);
    EXPECT_EQ(seeds[0], seeds[1]);
    EXPECT_GE(seeds[0], 1u);
    EXPECT_LE(seeds[0], drill::largestChosenSeed);
    EXPECT_EQ(first, "1-10-" + std::to_string(seeds[0]));

    // Another topic or count is another sheet of the same seed.
    h.select(prints, "lstTopic", 22);
    h.click(prints, "\"20問\"");
    EXPECT_EQ(number(), "23-20-" + std::to_string(seeds[0]));

    // A new sheet: another seed, kept again for every press.
    h.click(prints, "\"新しい問題\"");
    EXPECT_NE(number(), "23-20-" + std::to_string(seeds[0]));
    h.click(prints, "\"印刷\"");
    h.click(prints, "\"印刷\"");
    ASSERT_EQ(seeds.size(), 4u);
    EXPECT_NE(seeds[2], seeds[0]);
    EXPECT_EQ(seeds[3], seeds[2]);
    EXPECT_EQ(number(), "23-20-" + std::to_string(seeds[2]));
    EXPECT_TRUE(h.takeMessages().empty());
}

// The number of a sheet printed earlier, typed in, gives that sheet again
// or its answers alone; a number that is none is said, and nothing printed.
TEST_F(PrintsTest, ANumberTypedInGivesThatSheetOrItsAnswers)
{
    offerWorksheets();
    openPrints();
    h.type(prints, "txtNumber", "No. ２３－２０－４８２１３");
    EXPECT_EQ(static_cast<forms::ListBox &>(h.control(prints, "lstTopic")).listIndex(), 22);
    EXPECT_TRUE(static_cast<forms::OptionButton &>(h.control(prints, "optCount(1)")).value());
    h.click(prints, "\"答えだけ\"");
    h.click(prints, "\"印刷\"");
    h.click(prints, "\"つける\"");
    h.click(prints, "\"PDFで保存\"");
    const std::vector<Asked> want = {{"print", 23, 20, true, true}, {"save", 23, 20, true, false}};
    EXPECT_EQ(asked, want);
    EXPECT_EQ(seeds, (std::vector<std::uint64_t> {48213, 48213}));

    for (const char *wrong : {"23-20", "41-10-5", "23-15-5", "abc"}) {
        SCOPED_TRACE(wrong);
        h.type(prints, "txtNumber", wrong);
        h.host().expectMessage();
        h.click(prints, "\"印刷\"");
        EXPECT_TRUE(testsupport::lastMessageIs(
            h, "プリントの番号が 読めません。\r\n「23-20-48213」のように 入れてください。", title));
        EXPECT_EQ(asked.size(), 2u);
    }
    // Choosing again writes a good number into the box.
    h.select(prints, "lstTopic", 4);
    EXPECT_EQ(number(), "5-20-48213");
}

TEST_F(PrintsTest, LeavingReturnsToTheSettingsAsTheyWere)
{
    offerWorksheets();
    h.addPlayer("taro");
    for (const char *leave : {"button", "close box", "Esc"}) {
        SCOPED_TRACE(leave);
        h.screens.showSettings();
        // An order moved and not applied is still there after the prints.
        h.click(settings, "\"出題順の設定\"");
        h.select(settings, "lstOrder", 5);
        h.click(settings, "\"▲\"");
        auto &order = static_cast<forms::ListBox &>(h.control(settings, "lstOrder"));
        const std::vector<std::string> moved = order.items();
        h.click(settings, "\"プリント\"");
        EXPECT_FALSE(h.formVisible(settings));
        ASSERT_TRUE(h.formVisible(prints));
        if (std::string(leave) == "button") {
            h.click(prints, "\"もどる\"");
        } else if (std::string(leave) == "close box") {
            h.closeBox(prints);
        } else {
            h.key(prints, forms::Key::Escape);
        }
        EXPECT_FALSE(h.formLoaded(prints));
        ASSERT_TRUE(h.formVisible(settings));
        EXPECT_EQ(h.activeForm(), settings);
        EXPECT_EQ(order.items(), moved);
        EXPECT_EQ(order.listIndex(), 4);
        EXPECT_EQ(h.caption(settings, "lstNames"), "");
        h.click(settings, "\"ｷｬﾝｾﾙ\"");
        EXPECT_TRUE(h.formVisible("frmMenu"));
        h.click("frmMenu", "cmdSettings");
        ASSERT_TRUE(h.formVisible(settings));
        EXPECT_EQ(static_cast<forms::ListBox &>(h.control(settings, "lstNames")).listCount(), 1);
        h.click(settings, "\"ｷｬﾝｾﾙ\"");
        h.form("frmMenu").unload();
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(PrintsTest, HelpOpensThePageOfThePrints)
{
    offerWorksheets();
    openPrints();
    h.click(prints, "\"ﾍﾙﾌﾟ\"");
    h.key(prints, forms::Key::F1);
    ASSERT_EQ(h.host().helps().size(), 2u);
    for (const auto &help : h.host().helps()) {
        EXPECT_EQ(help.topic, 324);
    }
    EXPECT_TRUE(h.formVisible(prints));
}

// For a teacher: the class sheet, then the file offered to be opened; a
// message of the program's is said; giving up says nothing.
TEST_F(PrintsTest, TheClassSheetIsSavedAndOfferedToBeOpened)
{
    offerWorksheets();
    openPrints();
    EXPECT_FALSE(h.control(prints, "cmdClass").enabled());
    h.click(prints, "cmdBack");
    h.click(settings, "cmdCancel");

    drill::PrintOffers::Saved result;
    int asks = 0;
    std::vector<std::string> opened;
    drill::PrintOffers offers;
    offers.saveWorksheet = [](const drill::WorksheetRequest &) { return std::string(); };
    offers.classSheet = [&] {
        ++asks;
        return result;
    };
    offers.openSaved = [&](const std::string &path) { opened.push_back(path); };
    h.screens.setPrintOffers(offers);
    openPrints();
    EXPECT_EQ(h.caption(prints, "cmdClass"), "クラスのせいせき");

    for (const forms::MsgAnswer open : {forms::MsgAnswer::No, forms::MsgAnswer::Yes}) {
        result = {"/home/t/クラスのせいせき.pdf", {}};
        h.host().expectMessage(open);
        h.click(prints, "cmdClass");
        EXPECT_TRUE(testsupport::lastMessageIs(h,
                                               "クラスのせいせきを保存しました。\r\n/home/t/"
                                               "クラスのせいせき.pdf\r\nひらいて見ますか？",
                                               title));
    }
    EXPECT_EQ(opened, std::vector<std::string> {"/home/t/クラスのせいせき.pdf"});

    const std::size_t said = h.host().messages().size();
    result = {};
    h.click(prints, "cmdClass");
    EXPECT_EQ(h.host().messages().size(), said);

    result = {{}, "このフォルダと、その中のフォルダには、子どもの記録が見つかりませんでした。"};
    h.host().expectMessage();
    h.click(prints, "cmdClass");
    EXPECT_TRUE(testsupport::lastMessageIs(h, result.error, title));
    EXPECT_EQ(asks, 4);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(h.formVisible(prints));

    // A program that cannot open files still says where the sheet went, in
    // one box.
    offers.openSaved = nullptr;
    h.screens.setPrintOffers(offers);
    result = {"/home/t/3nen.pdf", {}};
    const std::size_t before = h.host().messages().size();
    h.host().expectMessage();
    h.click(prints, "cmdClass");
    EXPECT_EQ(h.host().messages().size(), before + 1);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "ほぞんしました。\r\n/home/t/3nen.pdf", title));
    EXPECT_EQ(opened.size(), 1u);
}

// The finale ends at the main menu; over it, the certificate of the lap
// just completed is offered, and saved only when the answer is はい.
TEST(LapCertificateOffer, AfterTheFinaleTheLapsCertificateIsOffered)
{
    for (const forms::MsgAnswer answer : {forms::MsgAnswer::Yes, forms::MsgAnswer::No}) {
        SCOPED_TRACE(answer == forms::MsgAnswer::Yes ? "yes" : "no");
        DrillHarness h;
        h.addPlayer("taro");
        h.addPlayer("hanako");
        h.state.players[2].Laps = 2;
        h.state.currentPlayer = 2;
        h.state.currentPlayerName = "hanako      ";
        std::vector<std::tuple<int, std::string, int>> saved;
        drill::PrintOffers offers;
        offers.lapCertificate = [&](int slot, const std::string &name, int lap) {
            saved.emplace_back(slot, name, lap);
            return std::string("ほぞんできませんでした。");
        };
        h.screens.setPrintOffers(offers);

        h.host().expectMessage(answer);
        if (answer == forms::MsgAnswer::Yes) {
            h.host().expectMessage();
        }
        h.screens.showFinale();
        h.advanceBy(12000);
        EXPECT_TRUE(h.formVisible("frmMenu"));
        EXPECT_FALSE(h.formLoaded("frmFinale"));
        const auto messages = h.takeMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].text,
                  "しょうじょうを ほぞんしますか？\r\n（大人の人と いっしょに やろうね。）");
        EXPECT_EQ(messages[0].title, title);
        EXPECT_EQ(messages[0].buttons, forms::MsgButtons::YesNo);
        if (answer == forms::MsgAnswer::Yes) {
            EXPECT_EQ(saved, (std::vector<std::tuple<int, std::string, int>> {{2, "hanako", 2}}));
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1].text, "ほぞんできませんでした。");
        } else {
            EXPECT_TRUE(saved.empty());
            EXPECT_EQ(messages.size(), 1u);
        }
    }
}

} // namespace
