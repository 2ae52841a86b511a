// F_Souhu: the checks of the details, the two submission files, the closing
// messages and the way out.

#include "kiroku_test.h"

#include "forms/control.h"
#include "support/file_calls.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::details;
using testsupport::KirokuHarness;
using testsupport::selection;

namespace {

// The window caption that the tool's own message boxes carry; the file-error boxes carry a
// different title, which is checked on its own.
constexpr const char *caption = "カズリン・ヌマロチャレンジ";

// The closing messages when the archiver library is missing.
std::string noArchiverMessage(const std::string &dir)
{
    // Lines are joined with "\r", and dir goes in exactly as the caller gives it, with no
    // separator added.
    return "このＰＣには、LHA.dllが存在しませんので、\rLHA.EXEを使用して" + dir
        + "にある以下のファイルを圧縮してから\rバイナリメールでお送りください。\r\r"
          "       Souhu951.dat\r       Souhu952.dat";
}

// What the tool says instead when a submission file could not be made.
std::string notMadeMessage(const std::string &dir)
{
    // Shown in place of the closing boxes whenever a submission file was not made; dir goes in as
    // given.
    return "送付用ファイルを、" + dir + "フォルダに作成できませんでした。\r\r"
        + "フォルダに書きこめるか、ディスクに空きがあるかを確かめて、\r"
          "もう一度「送付用ファイル作成」を押してください。\r"
          "それまでは、送付用ファイルを送らないでください。";
}

// Each test gets a fresh harness h, and openDetails installs the product before start(), so any
// file a test writes beforehand is already there when the tool reads it.
class DetailsTest : public testing::Test
{
protected:
    // The tool started with product 13 whose players are given, at F_Souhu
    // for the player in row.
    void openDetails(const std::string &players, int row = 1)
    {
        // Installing Numaro3.EXE with Player3.dat makes the tool offer product 13, the code later
        // read back at offset 0 and from state.productCode.
        h.install("Numaro3.EXE", "Player3.dat", players);
        // A help file whose only entry is topic 46, the topic the closing question opens when it
        // is answered Yes.
        h.programDir().write("NUMARO3.HLP", "@topic 46 x\n");
        ASSERT_TRUE(h.start());
        h.openProduct("ヌマロ（小３）");
        h.choosePlayer(row);
        ASSERT_EQ(h.activeForm(), details);
    }
    void openDetails() { openDetails(testsupport::numaroPlayer(1, 5, "たろう", 2, 3)); }

    void fillRequired()
    {
        h.type(details, "Txt_Name", "山田");
        h.type(details, "Txt_Jyuusho", "大阪市");
    }

    // Presses 送付用ファイル作成 and answers the two closing boxes.
    void write(forms::MsgAnswer answer = forms::MsgAnswer::No)
    {
        // The first box is the OK notice and takes the default answer; the second is the Yes/No
        // question and takes answer, so the default No opens no help.
        h.host().expectMessage();
        h.host().expectMessage(answer);
        h.click(details, "\"送付用ファイル作成\"");
    }

    std::string written() { return h.programDir().read("Souhu951.dat"); }
    // The signed little-endian 16-bit value at offset in Souhu951.dat: bytes FF FF give -1 and 0D
    // 00 give 13. The file must hold at least offset + 2 bytes.
    int field(std::size_t offset)
    {
        const std::string bytes = written();
        return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset])
                                         | static_cast<unsigned char>(bytes[offset + 1]) << 8);
    }

    KirokuHarness h;
};

TEST_F(DetailsTest, ShowsTheChosenProductAndPlayer)
{
    openDetails();
    EXPECT_EQ(h.form(details).caption(), caption);
    EXPECT_EQ(h.caption(details, "Label3"), "ヌマロ成績記録送付");
    EXPECT_EQ(h.caption(details, "Label2"), "ヌマロでの名前");
    EXPECT_EQ(h.caption(details, "lbl_Gakunen"), "3");
    EXPECT_EQ(h.caption(details, "Lbl_Name"), "たろう");
    // Man and Option2 start out selected; Option1 is the choice that stores -1 at offset 34.
    EXPECT_TRUE(static_cast<forms::OptionButton &>(h.control(details, "Opt_Man")).value());
    EXPECT_TRUE(static_cast<forms::OptionButton &>(h.control(details, "Option2")).value());
    EXPECT_TRUE(h.isShown(details, "cmd_File_write"));
    EXPECT_TRUE(h.isShown(details, "cmd_Cancel"));
    // Cmd_End stays hidden until both files have been made.
    EXPECT_FALSE(h.isShown(details, "Cmd_End"));
}

TEST(KirokuDetails, TheCalculationSeriesIsNamedAsSuch)
{
    KirokuHarness h;
    // A 36-byte player record: the name fills bytes 8 to 17, padded with spaces to 10 bytes, and
    // setting byte 18 to 1 makes the record a listed player.
    std::string upper(36, '\0');
    upper.replace(8, 10, testsupport::sjis("ひろし    "));
    upper[18] = 1; // first record marker
    h.install("Kazrin5.EXE", "Player5.dat", upper);
    ASSERT_TRUE(h.start());
    h.openProduct("カズリン（小５）");
    h.choosePlayer(1);
    EXPECT_EQ(h.caption(details, "Label3"), "カズリン成績記録送付");
    EXPECT_EQ(h.caption(details, "Label2"), "カズリンでの名前");
    EXPECT_EQ(h.caption(details, "lbl_Gakunen"), "5");
    // The name is shown with its padding spaces still on it.
    EXPECT_EQ(h.caption(details, "Lbl_Name"), "ひろし    ");
}

TEST_F(DetailsTest, InputLimitsCountCharacters)
{
    openDetails();
    struct Case
    {
        const char *box;
        std::size_t limit;
    };
    for (const Case &c : {Case {"Txt_Name", 20}, Case {"Txt_Jyuusho", 30}, Case {"Txt_yy", 2},
                          Case {"Txt_mm", 2}, Case {"txt_dd", 2}, Case {"Txt_Comment", 200}}) {
        // The limits count characters, not bytes: each あ is three UTF-8 bytes, so for Txt_yy, with
        // a limit of 2, five are typed and six bytes (two characters) remain.
        std::string typed;
        for (std::size_t i = 0; i < c.limit + 3; ++i) {
            typed += "あ";
        }
        h.type(details, c.box, typed);
        EXPECT_EQ(h.caption(details, c.box), typed.substr(0, c.limit * 3)) << c.box;
    }
}

TEST_F(DetailsTest, WritesTheGoldenPersonalDetailsFile)
{
    openDetails(testsupport::numaroPlayer(0, 3, "やまだたろう", 1, 0));
    std::string comment;
    // 15 × 10 characters = 150, which is within the 200-character limit of the comment box.
    for (int i = 0; i < 15; ++i) {
        comment += "さんすうがすきです。";
    }
    h.type(details, "Txt_Name", "Mさくらだはなこのはは");
    h.click(details, "Opt_Woman");
    h.click(details, "Option2");
    h.type(details, "Txt_yy", "3");
    h.type(details, "Txt_mm", "12");
    h.type(details, "txt_dd", "31");
    h.type(details, "Txt_Jyuusho", "東京都練馬区");
    h.type(details, "Txt_Comment", comment);
    write();
    // The expected bytes come from a fixture and must have the 532-byte length of every personal
    // file written.
    const std::string expected = testsupport::kirokuFixture("Souhu951_expected.dat");
    ASSERT_EQ(expected.size(), 532u);
    EXPECT_EQ(testsupport::hex(written()), testsupport::hex(expected));
}

TEST_F(DetailsTest, ManAndShowaAreMinusOneAndLineBreaksStayAsTyped)
{
    openDetails();
    fillRequired();
    h.click(details, "Option1");
    h.type(details, "Txt_Comment", "a\r\nb");
    write();
    // Offset 32 holds Man, offset 34 holds the Showa choice (Option1); both are stored as -1.
    EXPECT_EQ(field(32), -1);
    EXPECT_EQ(field(34), -1);
    // The comment starts at offset 72, keeps its CRLF as typed, and is padded with spaces after
    // it.
    EXPECT_EQ(written().substr(72, 5), "a\r\nb ");
}

TEST_F(DetailsTest, CopiesTheWholeStudyRecordsOfTheChosenPlayer)
{
    // Three players, with the third chosen; for product 13 that player's study records are read
    // from Kiroku32.dat.
    openDetails(testsupport::numaroPlayer(0, 1, "いち", 1, 0)
                    + testsupport::numaroPlayer(0, 1, "に", 1, 0)
                    + testsupport::numaroPlayer(0, 1, "さん", 1, 4),
                3);
    h.programDir().write("Kiroku32.dat", testsupport::kirokuFixture("Kiroku32.dat"));
    fillRequired();
    write();
    const std::string expected = testsupport::kirokuFixture("Souhu952_expected.dat");
    // 120 bytes: four 30-byte records, copied exactly as they are.
    ASSERT_EQ(expected.size(), 120u);
    EXPECT_EQ(testsupport::hex(h.programDir().read("Souhu952.dat")), testsupport::hex(expected));
    // The product code comes first in the personal file.
    EXPECT_EQ(field(0), 13);
}

TEST(KirokuDetails, EachProductCopiesItsOwnFileWithItsRecordLength)
{
    struct Case
    {
        int code;
        const char *program;
        const char *playerFile;
        std::string player; // one record that passes the record test
        const char *button;
        const char *studyFile;
        std::size_t length;
    };
    // Each record is long enough for its product, with one byte set so that the record counts as a
    // player; c.player + c.player gives two players.
    std::string lower(30, '\0');
    lower[14] = 1; // exam marker after an empty name
    std::string middle(30, '\0');
    middle[4] = 1; // progress
    std::string upper(36, '\0');
    upper[18] = 1;
    const std::string numaro = testsupport::numaroPlayer(0, 0, "", 1, 0);
    const std::vector<Case> cases = {
        {1, "Kazrin1.EXE", "Player1.dat", lower, "カズリン（小１）", "Kiroku10.dat", 32},
        {2, "Kazrin2.EXE", "Player2.dat", lower, "カズリン（小２）", "Kiroku20.dat", 32},
        {4, "Kazrin4.EXE", "Player4.dat", middle, "カズリン（小４）", "Kiroku40.dat", 32},
        {5, "Kazrin5.EXE", "Player5.dat", upper, "カズリン（小５）", "Kiroku50.dat", 30},
        {6, "Kazrin6.EXE", "Player6.dat", upper, "カズリン（小６）", "Kiroku60.dat", 30},
        {11, "Numaro1.EXE", "Player1.dat", numaro, "ヌマロ（小１）", "Kiroku10.dat", 30},
        {12, "Numaro2.EXE", "Player2.dat", numaro, "ヌマロ（小２）", "Kiroku20.dat", 30},
        {14, "Numaro4.EXE", "Player4.dat", numaro, "ヌマロ（小４）", "Kiroku40.dat", 30},
        {16, "Numaro6.EXE", "Player6.dat", numaro, "ヌマロ（小６）", "Kiroku60.dat", 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        KirokuHarness h;
        h.install(c.program, c.playerFile, c.player + c.player);
        // Three whole records and one cut short by a byte.
        std::string records;
        // 4 × length - 1 bytes cycling through A to Z: for length 32 that is 127 bytes, three
        // whole records plus 31 bytes of a fourth.
        for (int i = 0; i < 4 * static_cast<int>(c.length) - 1; ++i) {
            records += static_cast<char>('A' + i % 26);
        }
        h.programDir().write(c.studyFile, records);
        ASSERT_TRUE(h.start());
        h.openProduct(c.button);
        h.choosePlayer(2);
        h.type(details, "Txt_Name", "x");
        h.type(details, "Txt_Jyuusho", "y");
        h.host().expectMessage();
        h.host().expectMessage(forms::MsgAnswer::No);
        h.click(details, "\"送付用ファイル作成\"");
        // Row 2 is the second player: the file of the first stays unread.
        EXPECT_EQ(h.programDir().read("Souhu952.dat"), "");
        EXPECT_EQ(h.takeMessages().size(), 2u);

        KirokuHarness first;
        first.install(c.program, c.playerFile, c.player);
        first.programDir().write(c.studyFile, records);
        ASSERT_TRUE(first.start());
        first.openProduct(c.button);
        first.choosePlayer(1);
        first.type(details, "Txt_Name", "x");
        first.type(details, "Txt_Jyuusho", "y");
        first.host().expectMessage();
        first.host().expectMessage(forms::MsgAnswer::No);
        first.click(details, "\"送付用ファイル作成\"");
        // Only whole records are copied, so for length 32 the copy is the first 96 bytes.
        EXPECT_EQ(first.programDir().read("Souhu952.dat"), records.substr(0, 3 * c.length));
        EXPECT_EQ(first.programDir().read("Souhu951.dat").substr(0, 2), testsupport::le16(c.code));
    }
}

// The study-record file is only read: a missing one stays missing.
TEST_F(DetailsTest, AMissingStudyRecordFileGivesAnEmptyCopyWithoutAMessage)
{
    // Nothing is written to Kiroku30.dat beforehand, so the tool finds no study-record file.
    openDetails();
    fillRequired();
    write();
    EXPECT_EQ(h.takeMessages().size(), 2u);
    EXPECT_TRUE(h.programDir().exists("Souhu952.dat"));
    EXPECT_EQ(h.programDir().read("Souhu952.dat"), "");
    // The tool does not create the study-record file when it is missing.
    EXPECT_FALSE(h.programDir().exists("Kiroku30.dat"));
}

TEST_F(DetailsTest, ChecksTheInputInOrderAndWritesNothingWhenOneFails)
{
    struct Case
    {
        const char *name;
        const char *address;
        const char *yy;
        const char *mm;
        const char *dd;
        const char *message;
    };
    // Each case supplies what the case before it lacked, so the next check in order is the one
    // that fails; the last case shows that an empty year and month pass while a day of 0 is
    // refused.
    const std::vector<Case> cases = {
        {"", "", "99", "99", "99", "名前を入れてください。"},
        {"山田", "", "99", "99", "99", "住所を入れてください。"},
        {"山田", "大阪市", "99", "99", "99", "生年が正しくありません。"},
        {"山田", "大阪市", "1", "99", "99", "月が正しくありません。"},
        {"山田", "大阪市", "1", "1", "99", "日が正しくありません。"},
        {"山田", "大阪市", "", "", "0", "日が正しくありません。"},
    };
    openDetails();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        h.type(details, "Txt_Name", c.name);
        h.type(details, "Txt_Jyuusho", c.address);
        h.type(details, "Txt_yy", c.yy);
        h.type(details, "Txt_mm", c.mm);
        h.type(details, "txt_dd", c.dd);
        h.host().expectMessage();
        h.click(details, "\"送付用ファイル作成\"");
        EXPECT_TRUE(testsupport::lastMessageIs(h, c.message, caption));
        EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
        EXPECT_FALSE(h.programDir().exists("Souhu952.dat"));
        // Refused input stays in the boxes, and the write button stays offered.
        EXPECT_EQ(h.caption(details, "Txt_yy"), c.yy);
        EXPECT_TRUE(h.isShown(details, "cmd_File_write"));
    }
}

TEST(KirokuDetails, DateBoxesAtTheirBounds)
{
    struct Case
    {
        const char *yy;
        const char *mm;
        const char *dd;
        bool showa;
        const char *message; // nullptr: accepted
        std::array<int, 3> stored;
    };
    // Years 1 to 64 are accepted, with 64 accepted under both eras; an empty box stores 0; leading
    // digits count ("1x" gives 1, " 7" gives 7); text with no digits, a blank, 0 and "-1" are
    // refused; months go up to 12 and days up to 31.
    const std::vector<Case> cases = {
        {"64", "", "", false, nullptr, {64, 0, 0}},
        {"64", "", "", true, nullptr, {64, 0, 0}},
        {"65", "", "", false, "生年が正しくありません。", {}},
        {"65", "", "", true, "生年が正しくありません。", {}},
        {"0", "", "", false, "生年が正しくありません。", {}},
        {"x", "", "", false, "生年が正しくありません。", {}},
        {" ", "", "", false, "生年が正しくありません。", {}},
        {"-1", "", "", false, "生年が正しくありません。", {}},
        {"1x", "", "", false, nullptr, {1, 0, 0}},
        {" 7", "", "", false, nullptr, {7, 0, 0}},
        {"", "12", "", false, nullptr, {0, 12, 0}},
        {"", "13", "", false, "月が正しくありません。", {}},
        {"", "", "31", false, nullptr, {0, 0, 31}},
        {"", "", "32", false, "日が正しくありません。", {}},
        {"", "", "", false, nullptr, {0, 0, 0}},
        {"1", "1", "1", false, nullptr, {1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.yy) + "/" + c.mm + "/" + c.dd);
        KirokuHarness h;
        h.install("Numaro3.EXE", "Player3.dat", testsupport::numaroPlayer(0, 1, "a", 1, 0));
        ASSERT_TRUE(h.start());
        h.openProduct("ヌマロ（小３）");
        h.choosePlayer(1);
        h.type(details, "Txt_Name", "x");
        h.type(details, "Txt_Jyuusho", "y");
        if (c.showa) {
            h.click(details, "\"昭和\"");
        }
        h.type(details, "Txt_yy", c.yy);
        h.type(details, "Txt_mm", c.mm);
        h.type(details, "txt_dd", c.dd);
        // The second answer is queued only for accepted dates, since only then are the files
        // written and the Yes/No question shown.
        h.host().expectMessage();
        if (!c.message) {
            h.host().expectMessage(forms::MsgAnswer::No);
        }
        h.click(details, "\"送付用ファイル作成\"");
        if (c.message) {
            EXPECT_TRUE(testsupport::lastMessageIs(h, c.message, caption));
            EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
            continue;
        }
        const std::string bytes = h.programDir().read("Souhu951.dat");
        ASSERT_EQ(bytes.size(), 532u);
        // Bytes 34 to 41 hold the era (-1 for Showa, 0 otherwise), then the year, month and day,
        // each as an int16.
        EXPECT_EQ(bytes.substr(34, 8),
                  testsupport::le16(c.showa ? -1 : 0) + testsupport::le16(c.stored[0])
                      + testsupport::le16(c.stored[1]) + testsupport::le16(c.stored[2]));
    }
}

TEST_F(DetailsTest, BlanksPassAsNameAndAddress)
{
    openDetails();
    // A single space counts as filled in for both the name and the address.
    h.type(details, "Txt_Name", " ");
    h.type(details, "Txt_Jyuusho", " ");
    write();
    // The typed name occupies the 20-byte field at offset 12, padded with spaces.
    EXPECT_EQ(written().substr(12, 20), std::string(20, ' '));
}

TEST_F(DetailsTest, TextThatShiftJisCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *name;
        const char *address;
        const char *comment;
        const char *message;
    };
    // Each case puts a character outside Shift-JIS in one box; the message names that character
    // and the box, and neither file is written.
    const std::vector<Case> cases = {
        {"𠮷田", "大阪市", "", "「𠮷」は姓名に使えない文字です。"},
        {"山田", "大阪市😀", "", "「😀」は住所に使えない文字です。"},
        {"山田", "大阪市", "たのしい🍣", "「🍣」は感想に使えない文字です。"},
    };
    openDetails();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        h.type(details, "Txt_Name", c.name);
        h.type(details, "Txt_Jyuusho", c.address);
        h.type(details, "Txt_Comment", c.comment);
        h.host().expectMessage();
        h.click(details, "\"送付用ファイル作成\"");
        EXPECT_TRUE(testsupport::lastMessageIs(h, c.message, caption));
        EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
        EXPECT_FALSE(h.programDir().exists("Souhu952.dat"));
    }
}

// A kana typed with a separate voiced or semi-voiced sound mark (as some
// input methods give it) is the composed kana, which Shift-JIS holds: it is
// written, not refused and never left out.
TEST_F(DetailsTest, AKanaTypedWithASeparateSoundMarkIsWrittenComposed)
{
    openDetails();
    // U+3099 and U+309A are the combining voiced and semi-voiced sound marks, each following a
    // kana it can combine with.
    h.type(details, "Txt_Name", "か\u3099ん");
    h.type(details, "Txt_Jyuusho", "ふ\u309aん");
    h.type(details, "Txt_Comment", "て\u3099す");
    write();
    // がん is 4 Shift-JIS bytes, and 16 spaces fill out the 20-byte name field.
    EXPECT_EQ(written().substr(12, 20), testsupport::sjis("がん") + std::string(16, ' '));
    // The address starts at offset 42, and the comment at offset 72.
    EXPECT_EQ(written().substr(42, 4), testsupport::sjis("ぷん"));
    EXPECT_EQ(written().substr(72, 4), testsupport::sjis("です"));
}

// A name or an address is one line of visible characters; the comment keeps
// its line breaks.
TEST_F(DetailsTest, ControlCharactersAreRefusedInTheNameAndTheAddress)
{
    struct Case
    {
        const char *name;
        const char *address;
        const char *message; // nothing: the files are written
    };
    // Tab, CRLF, 0x01, DEL and a lone LF are each refused in the name or the address, while the
    // comment typed once before the loop keeps its CRLF through every case.
    const std::vector<Case> cases = {
        {"山田\t花子", "大阪市", "姓名に、改行やタブなどの使えない文字が入っています。"},
        {"山田\r\n", "大阪市", "姓名に、改行やタブなどの使えない文字が入っています。"},
        {"山\x01田", "大阪市", "姓名に、改行やタブなどの使えない文字が入っています。"},
        {"山田", "大阪市\x7f", "住所に、改行やタブなどの使えない文字が入っています。"},
        {"山田", "大阪市\n北区", "住所に、改行やタブなどの使えない文字が入っています。"},
    };
    openDetails();
    h.type(details, "Txt_Comment", "たのしい\r\nです");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        h.type(details, "Txt_Name", c.name);
        h.type(details, "Txt_Jyuusho", c.address);
        h.host().expectMessage();
        h.click(details, "\"送付用ファイル作成\"");
        EXPECT_TRUE(testsupport::lastMessageIs(h, c.message, caption));
        EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
    }
    fillRequired();
    write();
    // Once the name and address are acceptable, the same comment is written with its CRLF intact.
    EXPECT_NE(written().find("\r\n"), std::string::npos);
}

TEST(KirokuDetails, TheClosingMessagesDependOnTheArchiverLibrary)
{
    struct Case
    {
        const char *what;
        bool windowsLibrary;
        bool programLibrary;
        forms::MsgAnswer answer;
        bool helpShown;
    };
    // Only whether a file named UNLHA32.DLL exists matters, in either folder; the help opens only
    // on Yes.
    const std::vector<Case> cases = {
        {"no library, No", false, false, forms::MsgAnswer::No, false},
        {"no library, Yes", false, false, forms::MsgAnswer::Yes, true},
        {"library in the Windows directory, Yes", true, false, forms::MsgAnswer::Yes, true},
        {"library in the program directory, No", false, true, forms::MsgAnswer::No, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KirokuHarness h;
        h.install("Numaro3.EXE", "Player3.dat", testsupport::numaroPlayer(0, 1, "a", 1, 0));
        h.programDir().write("NUMARO3.HLP", "@topic 46 x\n");
        if (c.windowsLibrary) {
            h.windowsDir().write("UNLHA32.DLL", "");
        }
        if (c.programLibrary) {
            h.programDir().write("UNLHA32.DLL", "");
        }
        ASSERT_TRUE(h.start());
        h.openProduct("ヌマロ（小３）");
        h.choosePlayer(1);
        h.type(details, "Txt_Name", "x");
        h.type(details, "Txt_Jyuusho", "y");
        h.host().expectMessage();
        h.host().expectMessage(c.answer);
        h.click(details, "\"送付用ファイル作成\"");

        const auto shown = h.takeMessages();
        ASSERT_EQ(shown.size(), 2u);
        const std::string dir = h.programDir().path();
        // With the library present, the first box tells where the files are; without it, the box
        // asks for them to be compressed with LHA.EXE first.
        if (c.windowsLibrary || c.programLibrary) {
            EXPECT_EQ(shown[0].text,
                      "送付用ファイルの作成が終わりました。\r\r送付用ファイルは、" + dir
                          + "フォルダの \r「Souhu951.dat」と「Souhu952.dat」 です。");
            EXPECT_EQ(shown[1].text,
                      "送付用ファイルは、ＭＡＩＬにて、作者宛にお送りください。\r\r"
                      "送付方法の説明を読みますか？");
        } else {
            EXPECT_EQ(shown[0].text, noArchiverMessage(dir));
            EXPECT_EQ(shown[1].text, "圧縮および送付方法の説明を読みますか？");
        }
        EXPECT_EQ(shown[0].buttons, forms::MsgButtons::Ok);
        EXPECT_EQ(shown[1].buttons, forms::MsgButtons::YesNo);
        EXPECT_EQ(shown[0].title, caption);
        EXPECT_EQ(shown[1].title, caption);
        if (c.helpShown) {
            ASSERT_EQ(h.host().helps().size(), 1u);
            // The help shown is topic 46 of NUMARO3.HLP in the program folder.
            EXPECT_EQ(h.host().helps()[0].topic, 46);
            EXPECT_EQ(h.host().helps()[0].file, h.programDir().file("NUMARO3.HLP"));
        } else {
            EXPECT_TRUE(h.host().helps().empty());
        }
    }
}

TEST_F(DetailsTest, TheDoneStageOffersOnlyTheEnd)
{
    openDetails();
    fillRequired();
    write();
    EXPECT_FALSE(h.isShown(details, "cmd_File_write"));
    EXPECT_FALSE(h.isShown(details, "cmd_Cancel"));
    EXPECT_TRUE(h.isShown(details, "Cmd_End"));
    // tryClick returns false when the button is hidden and cannot be pressed.
    EXPECT_FALSE(h.tryClick(details, "cmd_File_write"));
    // The input stays usable, but nothing writes again.
    EXPECT_TRUE(h.isUsable(details, "Txt_Name"));

    h.host().expectMessage();
    h.click(details, "\"終了\"");
    // 終了 shows the farewell box and then ends the application.
    EXPECT_TRUE(testsupport::lastMessageIs(h,
                                           "それでは、記録ファイルの送付をお願いいたします。\r"
                                           "今後とも、カズリン・ヌマロをご愛用ください。",
                                           caption));
    EXPECT_TRUE(h.app().hasEnded());
}

TEST_F(DetailsTest, BackShowsAFreshSelectionScreenAndLosesTheInput)
{
    openDetails();
    h.type(details, "Txt_Name", "山田");
    h.click(details, "\"戻る\"");
    // 戻る unloads the details form, so what was typed is lost; the product code stays 13, and the
    // selection screen is back at its explanation stage.
    EXPECT_FALSE(h.formLoaded(details));
    EXPECT_EQ(h.activeForm(), selection);
    EXPECT_TRUE(h.isShown(selection, "Cmd_jikkou"));
    EXPECT_TRUE(h.isShown(selection, "lbl_Setsumei(0)"));
    EXPECT_FALSE(h.isShown(selection, "Grd_Player"));
    EXPECT_EQ(h.state.productCode, 13);
    EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));

    h.openProduct("ヌマロ（小３）");
    h.choosePlayer(1);
    // The reopened details screen starts out empty.
    EXPECT_EQ(h.caption(details, "Txt_Name"), "");
}

TEST_F(DetailsTest, TheCloseBoxEndsTheProgramWritingNothing)
{
    openDetails();
    fillRequired();
    // A close request before the files are made ends the program with no box shown and nothing
    // written.
    h.closeBox(details);
    EXPECT_TRUE(h.app().hasEnded());
    EXPECT_TRUE(h.takeMessages().empty());
    EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
}

TEST_F(DetailsTest, ARunReplacesBothFilesOfAnEarlierOne)
{
    // The old files are longer than the new ones, so the 2000 bytes must become 532, which means
    // the file is replaced rather than overwritten in place.
    h.programDir().write("Souhu951.dat", std::string(2000, 'x'));
    h.programDir().write("Souhu952.dat", std::string(2000, 'y'));
    h.programDir().write("Kiroku30.dat", std::string(30, 'z'));
    openDetails();
    fillRequired();
    write();
    EXPECT_EQ(written().size(), 532u);
    EXPECT_EQ(written().find('x'), std::string::npos);
    // Souhu952.dat becomes exactly the 30 bytes of Kiroku30.dat, with nothing of the old file
    // left.
    EXPECT_EQ(h.programDir().read("Souhu952.dat"), std::string(30, 'z'));
}

// Files of an earlier run that may not be written, in a folder that may: the
// new files take their place, and the end says where they are, since both
// hold what was written (read back). Each goes in under a temporary name and
// is renamed into place, Souhu952.dat first and Souhu951.dat last, so that a
// Souhu951.dat always stands beside the Souhu952.dat of its own run.
TEST_F(DetailsTest, ReadOnlyFilesOfAnEarlierRunInAWritableFolderAreReplacedWhole)
{
    h.programDir().write("Souhu951.dat", std::string(532, 'x'));
    h.programDir().write("Souhu952.dat", std::string(90, 'y'));
    h.programDir().write("Kiroku30.dat", std::string(60, 'k'));
    for (const char *name : {"Souhu951.dat", "Souhu952.dat"}) {
        // Only the owner may read, so the old pair cannot be opened for writing, although the
        // folder allows new files.
        std::filesystem::permissions(h.programDir().file(name), std::filesystem::perms::owner_read);
    }
    openDetails();
    fillRequired();
    // The log is made just before the press, so the renames it holds are the ones made while
    // writing.
    testsupport::FileCallLog log;
    write();
    EXPECT_EQ(h.takeMessages().front().text, noArchiverMessage(h.programDir().path()));
    EXPECT_TRUE(h.isShown(details, "Cmd_End"));
    EXPECT_EQ(written().size(), 532u);
    EXPECT_EQ(written().find('x'), std::string::npos);
    EXPECT_EQ(h.programDir().read("Souhu952.dat"), std::string(60, 'k'));
    for (const char *name : {"Souhu951.dat", "Souhu952.dat"}) {
        SCOPED_TRACE(name);
        std::vector<testsupport::FileCall> renames;
        for (const auto &call : log.about(name)) {
            if (call.op == "rename") {
                renames.push_back(call);
            }
        }
        ASSERT_EQ(renames.size(), 1u);
        // rfind(prefix, 0) == 0 checks that the renamed path starts with the dot-prefixed
        // temporary name, for example ".Souhu951.dat.tmp-" in the program folder.
        EXPECT_EQ(renames[0].path.rfind(h.programDir().file(std::string(".") + name + ".tmp-"), 0),
                  0u);
        EXPECT_EQ(renames[0].to, h.programDir().file(name));
    }
    // All renames in the order they happened; Souhu952.dat must come before Souhu951.dat.
    std::vector<std::string> order;
    for (const auto &call : log.calls()) {
        if (call.op == "rename") {
            order.push_back(call.to);
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string> {h.programDir().file("Souhu952.dat"),
                                         h.programDir().file("Souhu951.dat")}));
}

// The new files get the mode of any new file (0666 less the umask), never
// that of the old ones: old files that may only be written would not read
// back, and the tool would refuse to claim files it made right.
TEST_F(DetailsTest, NewFilesGetTheModeOfANewFileNotThatOfTheOldOnes)
{
    struct Umask
    {
        // umask 027 while the test runs, restored by the destructor: 0666 & ~027 = 0640, the mode
        // checked below.
        mode_t saved = ::umask(027);
        ~Umask() { ::umask(saved); }
    } umask;
    h.programDir().write("Souhu951.dat", std::string(532, 'x'));
    h.programDir().write("Souhu952.dat", std::string(90, 'y'));
    for (const char *name : {"Souhu951.dat", "Souhu952.dat"}) {
        // The old files are write-only for their owner, 0200, so a copied mode would leave files
        // that cannot be read back.
        std::filesystem::permissions(h.programDir().file(name),
                                     std::filesystem::perms::owner_write);
    }
    openDetails();
    fillRequired();
    write();
    EXPECT_EQ(h.takeMessages().front().text, noArchiverMessage(h.programDir().path()));
    EXPECT_TRUE(h.isShown(details, "Cmd_End"));
    for (const char *name : {"Souhu951.dat", "Souhu952.dat"}) {
        struct stat st = {};
        ASSERT_EQ(::stat(h.programDir().file(name).c_str(), &st), 0) << name;
        // Masked with 07777 so that the file-type bits are ignored.
        EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
    }
}

// Each file whose writing fails is reported once, by the tool's error number
// with the file's name and what went wrong in Japanese; then the tool says
// the files could not be made and stays at the input, so that they can be
// made again later.
TEST(KirokuDetails, FileErrorsAreReportedOnceAFileAndTheFilesAreNotClaimed)
{
    struct Case
    {
        const char *what;
        std::function<void(KirokuHarness &)> spoil;
        std::vector<std::string> errors;
    };
    // A directory standing where a file is expected makes opening fail with error 75, in a box
    // naming that file.
    const std::vector<Case> cases = {
        {"the study-record file is a directory",
         [](KirokuHarness &h) {
             std::filesystem::create_directory(h.programDir().file("Kiroku30.dat"));
         },
         {"エラー 75 が発生しました.\rKiroku30.dat：読み書きできませんでした。"}},
        {"Souhu952.dat is a directory",
         [](KirokuHarness &h) {
             std::filesystem::create_directory(h.programDir().file("Souhu952.dat"));
         },
         {"エラー 75 が発生しました.\rSouhu952.dat：読み書きできませんでした。"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KirokuHarness local;
        local.install("Numaro3.EXE", "Player3.dat", testsupport::numaroPlayer(0, 1, "a", 1, 0));
        ASSERT_TRUE(local.start());
        local.openProduct("ヌマロ（小３）");
        local.choosePlayer(1);
        c.spoil(local);
        local.type(details, "Txt_Name", "x");
        local.type(details, "Txt_Jyuusho", "y");
        // Every box is answered automatically, so the count is whatever the tool shows: one error
        // box per case plus the not-made box.
        local.host().setAnswerAll(true);
        local.click(details, "\"送付用ファイル作成\"");
        const auto shown = local.takeMessages();
        ASSERT_EQ(shown.size(), c.errors.size() + 1);
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.errors[i]);
            // The error boxes carry their own title, not the window caption.
            EXPECT_EQ(shown[i].title, "カズリン記録送付");
        }
        EXPECT_EQ(shown.back().text, notMadeMessage(local.programDir().path()));
        EXPECT_EQ(shown.back().title, caption);
        // No half of a pair is left either.
        for (const char *name : {"Souhu951.dat", "Souhu952.dat"}) {
            // is_regular_file is used instead of exists, because in the second case a directory of
            // that name is still there.
            EXPECT_FALSE(std::filesystem::is_regular_file(local.programDir().file(name))) << name;
        }
        // The tool stays at the input stage with writing still offered.
        EXPECT_TRUE(local.isShown(details, "cmd_File_write"));
        EXPECT_TRUE(local.isShown(details, "cmd_Cancel"));
        EXPECT_FALSE(local.isShown(details, "Cmd_End"));
    }
}

TEST_F(DetailsTest, AMissingFolderIsReportedAsFileNotFoundWithItsPath)
{
    openDetails();
    fillRequired();
    // The program folder is changed after the details screen has opened, to a folder that does not
    // exist; the error text carries the full path of Souhu951.dat.
    h.state.programDir += "/gone";
    const std::string souhu951 = h.state.programDir + "/Souhu951.dat";
    h.host().setAnswerAll(true, forms::MsgAnswer::No);
    h.click(details, "\"送付用ファイル作成\"");
    const auto shown = h.takeMessages();
    // At least three, since the number of boxes that follow for the second file is not fixed here.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "エラー 53: " + souhu951 + "ファイルが見つかりません.");
    EXPECT_EQ(shown[0].title, "カズリン記録送付");
    EXPECT_EQ(shown.back().text, notMadeMessage(h.state.programDir));
}

// The size limit of this process's files, lowered while it lives: writes
// beyond it fail as on a full disk (for root too).
class FileSizeLimit
{
public:
    // Saves the current limit, ignores SIGXFSZ so that a write past the limit fails with an error
    // instead of ending the process, then lowers only the soft limit; m_set records whether
    // setrlimit succeeded.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // The limit is restored before the signal handler, so no later write past the old limit can
    // meet the default handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // Not copyable, so the saved limit and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_saved {};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

// A disk that fills up while the files are written: each file is named
// with "the disk is full" in Japanese, and the end says the files were not
// made instead of telling where they are.
TEST_F(DetailsTest, ADiskThatFillsUpIsSaidSoAndTheFilesAreNotClaimed)
{
    // 150 bytes are five 30-byte records. Under a 100-byte limit, Souhu951.dat's 532 bytes fail at
    // once, while Souhu952.dat takes three records (90 bytes) and fails at the fourth (120).
    h.programDir().write("Kiroku30.dat", std::string(150, 'k'));
    openDetails();
    fillRequired();
    h.host().setAnswerAll(true, forms::MsgAnswer::No);
    {
        // Souhu951.dat (532 bytes) fails at once, Souhu952.dat at its
        // fourth record.
        const FileSizeLimit limit(100);
        ASSERT_TRUE(limit.set());
        h.click(details, "\"送付用ファイル作成\"");
    }
    // The limit was restored when the block closed, before the boxes are read.
    const auto shown = h.takeMessages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "エラー 61 が発生しました.\rSouhu951.dat：ディスクがいっぱいです。");
    EXPECT_EQ(shown[0].title, "カズリン記録送付");
    EXPECT_EQ(shown[1].text, "エラー 61 が発生しました.\rSouhu952.dat：ディスクがいっぱいです。");
    EXPECT_EQ(shown[2].text, notMadeMessage(h.programDir().path()));
    EXPECT_TRUE(h.isShown(details, "cmd_File_write"));
    EXPECT_FALSE(h.isShown(details, "Cmd_End"));
}

// A folder the tool may not write into, for a user other than root (root
// writes anywhere, so these tests skip as root). The fixture's folder is made
// read-only after the details screen has opened.
class DetailsReadOnlyTest : public DetailsTest
{
protected:
    void SetUp() override
    {
        // An effective user id of 0 is root, for whom permission bits do not block writing.
        if (::geteuid() == 0) {
            GTEST_SKIP() << "root may write into any folder";
        }
    }
    void setWritable(bool writable)
    {
        using std::filesystem::perms;
        // Without write permission the owner has only read and execute, so files in the folder can
        // be read but not created, renamed or deleted.
        std::filesystem::permissions(h.programDir().path(),
                                     writable ? perms::owner_all
                                              : perms::owner_read | perms::owner_exec);
    }
};

// The error of opening a submission file is the folder's refusal (75), not
// "file not found" from the read-only retry; each file is named once, and
// the end does not claim the files are in the folder. Once the folder may
// be written, the same input makes both files.
TEST_F(DetailsReadOnlyTest, AFolderWithoutWritePermissionIsSaidSoAndTheFilesAreNotClaimed)
{
    h.programDir().write("Kiroku30.dat", std::string(30, 'k'));
    openDetails();
    fillRequired();
    setWritable(false);
    h.host().setAnswerAll(true, forms::MsgAnswer::No);
    h.click(details, "\"送付用ファイル作成\"");
    const auto shown = h.takeMessages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text,
              "エラー 75 が発生しました.\r"
              "Souhu951.dat：書きこみ・読みこみが許可されていません。");
    EXPECT_EQ(shown[0].title, "カズリン記録送付");
    EXPECT_EQ(shown[1].text,
              "エラー 75 が発生しました.\r"
              "Souhu952.dat：書きこみ・読みこみが許可されていません。");
    EXPECT_EQ(shown[2].text, notMadeMessage(h.programDir().path()));
    EXPECT_FALSE(h.programDir().exists("Souhu951.dat"));
    EXPECT_FALSE(h.programDir().exists("Souhu952.dat"));
    EXPECT_TRUE(h.isShown(details, "cmd_File_write"));
    EXPECT_FALSE(h.isShown(details, "Cmd_End"));

    setWritable(true);
    // Turning off the automatic answers brings back the queued answers that write() sets up.
    h.host().setAnswerAll(false);
    // The same input, now in a writable folder, makes both files.
    write();
    EXPECT_EQ(h.takeMessages().front().text, noArchiverMessage(h.programDir().path()));
    EXPECT_EQ(written().size(), 532u);
    EXPECT_EQ(h.programDir().read("Souhu952.dat"), std::string(30, 'k'));
    EXPECT_TRUE(h.isShown(details, "Cmd_End"));
}

// Files of an earlier run in a folder that has since become read-only
// cannot be deleted, and the old pair goes before the new one is written:
// Souhu951.dat, the first to go, is named, nothing is offered for sending,
// and the earlier pair stays as it was, whole and of one run.
TEST_F(DetailsReadOnlyTest, FilesOfAnEarlierRunThatCannotBeReplacedAreNotOffered)
{
    // An earlier pair is already in place before the folder becomes read-only.
    h.programDir().write("Souhu951.dat", std::string(532, 'x'));
    h.programDir().write("Souhu952.dat", std::string(90, 'y'));
    h.programDir().write("Kiroku30.dat", std::string(30, 'k'));
    openDetails();
    fillRequired();
    setWritable(false);
    h.host().setAnswerAll(true, forms::MsgAnswer::No);
    h.click(details, "\"送付用ファイル作成\"");
    const auto shown = h.takeMessages();
    // Only two boxes: the error for Souhu951.dat and the not-made message, with no box for
    // Souhu952.dat.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              "エラー 75 が発生しました.\r"
              "Souhu951.dat：書きこみ・読みこみが許可されていません。");
    EXPECT_EQ(shown[1].text, notMadeMessage(h.programDir().path()));
    // Both old files stay exactly as they were.
    EXPECT_EQ(written(), std::string(532, 'x'));
    EXPECT_EQ(h.programDir().read("Souhu952.dat"), std::string(90, 'y'));
}

} // namespace
