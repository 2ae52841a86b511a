#include "kiroku/core/f_souhu.h"

#include "forms/application.h"
#include "kiroku/core/products.h"
#include "kiroku/core/submission_files.h"
#include "kiroku/core/tool_screens.h"
#include "kiroku/core/tool_start_up.h"
#include "kiroku/core/tool_state.h"
#include "platform/cp932.h"
#include "platform/numbers.h"

namespace kiroku {

namespace {

// The lettering of the labels the design gives no size: the size of most of
// the screen's other lettering.
constexpr double plainSize = 12;

void letter(forms::Control &c, double size, bool bold)
{
    c.setFontSize(size);
    c.setFontBold(bold);
    c.setTag("1");
}

void place(forms::Control &c, int left, int top, int width, int height, const char *caption,
           double size = plainSize, bool bold = false)
{
    c.move(left, top, width, height);
    c.setCaption(caption);
    letter(c, size, bold);
}

// A date box passes when it is empty or its leading number v is 0 < v < bound.
bool dateBoxPasses(const std::string &text, int bound)
{
    if (text.empty()) {
        return true;
    }
    const double v = platform::leadingNumber(text);
    return v > 0 && v < bound;
}

int dateValue(const std::string &text)
{
    return text.empty() ? 0
                        : static_cast<int>(platform::roundHalfEven(platform::leadingNumber(text)));
}

// The first character of a text that Shift-JIS cannot hold, or nothing.
std::optional<std::string> firstUnfitCharacter(std::string_view utf8)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t next = i + 1;
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) {
            ++next;
        }
        const std::string_view character = utf8.substr(i, next - i);
        if (!platform::fitsCp932(character)) {
            return std::string(character);
        }
        i = next;
    }
    return std::nullopt;
}

bool hasControlCharacter(std::string_view utf8)
{
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

// The text of a box as it goes into the file: a kana typed with a separate
// voiced sound mark ("か" + U+3099) is the composed one, which Shift-JIS
// holds, as the drill program takes a player's name.
std::string typedText(const forms::TextBox &box)
{
    return platform::composeKana(box.text());
}

// The file error reports of the writers. The message of a missing file
// names it and says so in words; any other names the file on a line of its
// own with what went wrong.
std::string writerErrorText(const FileError &error)
{
    if (error.number == errorFileNotFound) {
        return "エラー 53: " + error.path + "ファイルが見つかりません.";
    }
    return errorOccurredText(error);
}

} // namespace

FSouhu::FSouhu(forms::Application &app, ToolScreens &screens)
    : Form(app, "F_Souhu")
    , label3(add<forms::Label>("Label3"))
    , lblGakunen(add<forms::Label>("lbl_Gakunen"))
    , label4(add<forms::Label>("Label4"))
    , label10(add<forms::Label>("Label10"))
    , label11(add<forms::Label>("Label11"))
    , label2(add<forms::Label>("Label2"))
    , lblName(add<forms::Label>("Lbl_Name"))
    , label5(add<forms::Label>("Label5"))
    , txtName(add<forms::TextBox>("Txt_Name"))
    , frame1(add<forms::Frame>("Frame1"))
    , optMan(add<forms::OptionButton>("Opt_Man"))
    , optWoman(add<forms::OptionButton>("Opt_Woman"))
    , label6(add<forms::Label>("Label6"))
    , txtJyuusho(add<forms::TextBox>("Txt_Jyuusho"))
    , frame2(add<forms::Frame>("Frame2"))
    , option1(add<forms::OptionButton>("Option1"))
    , option2(add<forms::OptionButton>("Option2"))
    , txtYy(add<forms::TextBox>("Txt_yy"))
    , label7(add<forms::Label>("Label7"))
    , txtMm(add<forms::TextBox>("Txt_mm"))
    , label8(add<forms::Label>("Label8"))
    , txtDd(add<forms::TextBox>("txt_dd"))
    , label9(add<forms::Label>("Label9"))
    , label1(add<forms::Label>("Label1"))
    , txtComment(add<forms::TextBox>("Txt_Comment"))
    , label13(add<forms::Label>("Label13"))
    , label12(add<forms::Label>("Label12"))
    , label14(add<forms::Label>("Label14"))
    , cmdFileWrite(add<forms::Button>("cmd_File_write"))
    , cmdEnd(add<forms::Button>("Cmd_End"))
    , cmdCancel(add<forms::Button>("cmd_Cancel"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(toolCaption);
    setBackColor(forms::colors::buttonFace);

    // The right-hand controls end at 9600 twips, a margin as wide as the
    // left one, so that nothing is cut off by the window's edge.
    place(label3, 120, 120, 4935, 375, "", 12, true);
    place(lblGakunen, 5160, 120, 375, 375, "", 12, true);
    lblGakunen.setAlignment(forms::Alignment::Right);
    place(label4, 5520, 120, 495, 375, "年", 12, true);
    place(label10, 6120, 120, 612, 372, "");
    label10.setBorderStyle(forms::BorderStyle::Single);
    label10.setBackStyle(forms::BackStyle::Opaque);
    label10.setBackColor(forms::colors::white);
    place(label11, 6840, 120, 2760, 375, "の中をうめてください。");
    place(label2, 240, 600, 4935, 375, "", 12, true);
    place(lblName, 5520, 600, 4080, 375, "", 13.8, true);

    place(label5, 120, 1080, 3015, 330, "姓名(ニックネーム可）");
    place(txtName, 120, 1440, 3015, 495, "", 13.8);
    txtName.setMaxLength(20);
    // A screen reader reads each box by the label above it.
    txtName.setAccessibleName("姓名(ニックネーム可）");

    place(frame1, 3240, 1080, 1575, 855, "性別");
    place(optMan, 120, 360, 675, 375, "男");
    place(optWoman, 840, 360, 675, 375, "女");
    optMan.setContainer(&frame1);
    optWoman.setContainer(&frame1);
    optMan.setValue(true);

    place(label6, 4920, 1080, 4680, 330, "住所(市町村区名まで）");
    place(txtJyuusho, 4920, 1440, 4680, 495, "", 13.8);
    txtJyuusho.setMaxLength(30);
    txtJyuusho.setAccessibleName("住所(市町村区名まで）");

    place(frame2, 120, 2280, 4215, 1575, "生年月日");
    place(option1, 240, 360, 1095, 375, "昭和");
    place(option2, 1440, 360, 1095, 375, "平成");
    option1.setContainer(&frame2);
    option2.setContainer(&frame2);
    option2.setValue(true);
    const struct
    {
        forms::TextBox *box;
        forms::Label *unit;
        const char *caption;
    } dateParts[] = {
        {&txtYy, &label7, "年"},
        {&txtMm, &label8, "月"},
        {&txtDd, &label9, "日　　　　"},
    };
    int left = 240;
    for (const auto &part : dateParts) {
        place(*part.box, left, 960, 495, 405, "", 13.8, true);
        part.box->setMaxLength(2);
        part.box->setContainer(&frame2);
        part.box->setAccessibleName(std::string("生年月日: ")
                                    + (part.unit == &label9 ? "日" : part.caption));
        place(*part.unit, left + 540, 1005, part.unit == &label9 ? 1095 : 375, 375, part.caption);
        part.unit->setContainer(&frame2);
        left += 1200;
    }

    place(label1, 4440, 2040, 5160, 330, "感想(漢字200以内)");
    place(txtComment, 4440, 2400, 5160, 1455, "");
    txtComment.setMultiLine(true);
    txtComment.setVerticalScrollBar(true);
    txtComment.setMaxLength(200);
    txtComment.setAccessibleName("感想(漢字200以内)");

    place(label13, 720, 3960, 8760, 600,
          "以下の情報のみがネットワーク上で公開されます。それ以外の情報は、作者限りとして取り扱"
          "います。",
          12, true);
    label13.setForeColor(forms::colors::red);
    label13.setWordWrap(true);
    place(label12, 1080, 4560, 8400, 600,
          "この画面で入力していただいた姓名、性別、住所およびチャレンジ開始日、現在の到達レベル、"
          "ゴール到達日。",
          10.8);
    label12.setWordWrap(true);
    place(label14, 720, 5280, 8772, 972,
          "点数や時間は、全体の平均を公開することがありますが、一人ひとりの点数や時間は公開しませ"
          "ん。また、点数によって表彰することもありません。");
    label14.setWordWrap(true);

    place(cmdFileWrite, 2400, 6360, 2655, 492, "送付用ファイル作成", 12, true);
    cmdFileWrite.setHelpContextId(46);
    place(cmdEnd, 4080, 6360, 2172, 492, "終了", 12, true);
    cmdEnd.setVisible(false);
    place(cmdCancel, 5160, 6360, 2775, 492, "戻る", 12, true);

    cmdFileWrite.onClick = [this] { writeFiles(); };
    cmdEnd.onClick = [this] { finish(); };
    cmdCancel.onClick = [this] { back(); };
}

void FSouhu::onLoad()
{
    if (m_state.productCode <= 10) {
        label2.setCaption("カズリンでの名前");
        label3.setCaption("カズリン成績記録送付");
        lblGakunen.setCaption(platform::decimal(m_state.productCode));
    } else {
        label2.setCaption("ヌマロでの名前");
        label3.setCaption("ヌマロ成績記録送付");
        lblGakunen.setCaption(platform::decimal(m_state.productCode - 10));
    }
    lblName.setCaption(platform::fromCp932(m_state.selectedPlayerName));
    layoutScreen();
}

std::optional<FSouhu::Refusal> FSouhu::checkInput()
{
    // Only emptiness is asked of the name and the address: blanks pass.
    if (txtName.text().empty()) {
        return Refusal {"名前を入れてください。", &txtName};
    }
    if (txtJyuusho.text().empty()) {
        return Refusal {"住所を入れてください。", &txtJyuusho};
    }
    // The same bound for both eras.
    if (!dateBoxPasses(txtYy.text(), 65)) {
        return Refusal {"生年が正しくありません。", &txtYy};
    }
    if (!dateBoxPasses(txtMm.text(), 13)) {
        return Refusal {"月が正しくありません。", &txtMm};
    }
    if (!dateBoxPasses(txtDd.text(), 32)) {
        return Refusal {"日が正しくありません。", &txtDd};
    }
    // A name or an address is one line of visible characters: a line
    // break, a tab or another control character (pasted in with the text)
    // would show as nothing or break the lines where the makers read them.
    const struct
    {
        forms::TextBox *box;
        const char *field;
    } lines[] = {{&txtName, "姓名"}, {&txtJyuusho, "住所"}};
    for (const auto &l : lines) {
        if (hasControlCharacter(l.box->text())) {
            return Refusal {
                std::string(l.field) + "に、改行やタブなどの使えない文字が入っています。", l.box};
        }
    }
    // The file holds Shift-JIS: a character without a Shift-JIS form would
    // reach the makers garbled, so it is refused before anything is written.
    const struct
    {
        forms::TextBox *box;
        const char *field;
    } texts[] = {{&txtName, "姓名"}, {&txtJyuusho, "住所"}, {&txtComment, "感想"}};
    for (const auto &t : texts) {
        if (const std::optional<std::string> bad = firstUnfitCharacter(typedText(*t.box))) {
            return Refusal {"「" + *bad + "」は" + t.field + "に使えない文字です。", t.box};
        }
    }
    return std::nullopt;
}

void FSouhu::writeFiles()
{
    if (const std::optional<Refusal> refusal = checkInput()) {
        msgBox(refusal->message, forms::MsgButtons::Ok, std::string_view(toolCaption));
        refusal->box->setFocus();
        return;
    }
    // Each text in Shift-JIS, never an empty field in place of one that
    // does not fit (the check above has refused such a text already).
    const std::optional<std::string> sender = platform::toCp932(typedText(txtName));
    const std::optional<std::string> address = platform::toCp932(typedText(txtJyuusho));
    const std::optional<std::string> comment = platform::toCp932(typedText(txtComment));
    if (!sender || !address || !comment) {
        forms::TextBox &box = !sender ? txtName : !address ? txtJyuusho : txtComment;
        msgBox(std::string(!sender        ? "姓名"
                               : !address ? "住所"
                                          : "感想")
                   + "に使えない文字が入っています。",
               forms::MsgButtons::Ok, std::string_view(toolCaption));
        box.setFocus();
        return;
    }
    PersonalDetails details;
    details.productCode = m_state.productCode;
    details.playerName = m_state.selectedPlayerName;
    details.senderName = *sender;
    details.male = optMan.value();
    details.showa = option1.value();
    details.year = dateValue(txtYy.text());
    details.month = dateValue(txtMm.text());
    details.day = dateValue(txtDd.text());
    details.address = *address;
    details.comment = *comment;

    // The writers' reports name no caption: they carry the application title.
    bool failed = false;
    const ErrorSink report = [this, &failed](const FileError &error) {
        failed = true;
        msgBox(writerErrorText(error), forms::MsgButtons::Ok, std::string_view(applicationTitle));
    };
    // Success is what the files hold: both written whole and read back.
    bool written = false;
    if (const std::optional<Product> product = findProduct(m_state.productCode)) {
        written = writeSubmissionFiles(m_state.programDir, details,
                                       studyFileName(*product, m_state.selectedRow),
                                       product->studyRecordLength, report);
    }
    if (failed || !written) {
        // Telling where the files are and how to send them would have the
        // makers sent a file that is missing, old or cut short. The input
        // stays, so that the files can be made once the folder or the disk
        // allows it.
        msgBox("送付用ファイルを、" + m_state.programDir + "フォルダに作成できませんでした。\r\r"
                   + "フォルダに書きこめるか、ディスクに空きがあるかを確かめて、\r"
                   + "もう一度「送付用ファイル作成」を押してください。\r"
                   + "それまでは、送付用ファイルを送らないでください。",
               forms::MsgButtons::Ok, std::string_view(toolCaption));
        return;
    }
    tellHowToSend();
    cmdCancel.setVisible(false);
    cmdFileWrite.setVisible(false);
    cmdEnd.setVisible(true);
    m_done = true;
}

void FSouhu::tellHowToSend()
{
    const std::string_view title = toolCaption;
    const std::string &dir = m_state.programDir;
    forms::MsgAnswer answer;
    if (hasArchiverLibrary(m_state)) {
        msgBox("送付用ファイルの作成が終わりました。\r\r送付用ファイルは、" + dir + "フォルダの \r"
                   + "「Souhu951.dat」と「Souhu952.dat」 です。",
               forms::MsgButtons::Ok, title);
        answer = msgBox("送付用ファイルは、ＭＡＩＬにて、作者宛にお送りください。\r\r"
                        "送付方法の説明を読みますか？",
                        forms::MsgButtons::YesNo, title);
    } else {
        msgBox("このＰＣには、LHA.dllが存在しませんので、\rLHA.EXEを使用して" + dir
                   + "にある以下のファイルを圧縮してから\rバイナリメールでお送りください。\r\r"
                   + "       Souhu951.dat\r       Souhu952.dat",
               forms::MsgButtons::Ok, title);
        answer = msgBox("圧縮および送付方法の説明を読みますか？", forms::MsgButtons::YesNo, title);
    }
    if (answer == forms::MsgAnswer::Yes) {
        // The help opens beside the screen; the screen goes on to its done
        // stage at once.
        setHelpContextId(46);
        sendKey(forms::Key::F1);
    }
}

void FSouhu::finish()
{
    msgBox("それでは、記録ファイルの送付をお願いいたします。\r"
           "今後とも、カズリン・ヌマロをご愛用ください。",
           forms::MsgButtons::Ok, std::string_view(toolCaption));
    app().end();
}

bool FSouhu::onCloseRequest()
{
    // The tool ends only through its end, never by losing its last window:
    // once the files are made, the close box is 終了 with its words; before
    // that, it ends the tool with nothing written.
    if (m_done) {
        finish();
    }
    app().end();
}

void FSouhu::back()
{
    m_screens.showSelection();
    unload();
}

} // namespace kiroku
