/*
 * The first screen of the tool, which runs in three stages on the one form. The constructor builds
 * every control, with the product buttons, prompts and grid hidden. proceed swaps the explanation
 * for the buttons of the installed school years. chooseProduct stores the product code in the
 * shared ToolState, reads that product's city and player tables and fills the grid. choosePlayer
 * then tests the clicked player's records, stores the chosen row and name, shows the details
 * screen and unloads this one, so it depends on chooseProduct having run first.
 */
#include "kiroku/core/f_gakunen_player_sel.h"

#include "forms/application.h"
#include "forms/text_utils.h"
#include "kiroku/core/tool_screens.h"
#include "kiroku/core/tool_state.h"
#include "platform/cp932.h"
#include "platform/numbers.h"

#include <cmath>

namespace kiroku {

namespace {

constexpr const char *noExamRecordsMessage
    = "試験モードでの記録がない為、送付用ファイルを作成できません。";
constexpr const char *noRecordsMessage = "学習の記録がない為、送付用ファイルを作成できません。";

// The position of one explanation label in twips; every label is 375 high.
struct Explanation
{
    int left;
    int top;
    int width;
    const char *caption;
};

// Nine rows, the number the constructor's loop reads; the empty caption keeps a blank line between
// paragraphs.
const Explanation explanations[] = {
    {120, 360, 9255, "このソフトは、成績の記録を作者に送る為のものです。"},
    {120, 720, 9375, "お送りいただいた成績の記録は、作者が集計して、internet上の"},
    {120, 1080, 9255, "専用のページで公開いたします。"},
    {120, 1440, 9135, ""},
    {120, 2040, 9495, "お子さんの学習意欲向上のために、全国のカズリン・ヌマロ"},
    {120, 2400, 9615, "にチャレンジしている仲間達と競いあってみませんか？"},
    {240, 2760, 9615, "成績の記録を送る場合は、「続ける」ボタンを押してください。"},
    {120, 3360, 9615, "アクセス方法を、お知りになりたい方は、"},
    {0, 3720, 9615, "「アクセス方法」ボタンを押してください。"},
};

// Trims the blanks that fill a city name's field.
std::string trimSpaces(std::string_view bytes)
{
    // A field of blanks only gives the empty text; for "  AB " first is 2 and last is 3, so two
    // bytes are kept.
    const std::size_t first = bytes.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = bytes.find_last_not_of(' ');
    return std::string(bytes.substr(first, last - first + 1));
}

// Every control on this screen gets its size and weight here and is tagged "1".
void setLettering(forms::Control &c, double size, bool bold)
{
    c.setFontSize(size);
    c.setFontBold(bold);
    c.setTag("1");
}

} // namespace

FGakunenPlayerSel::FGakunenPlayerSel(forms::Application &app, ToolScreens &screens)
    : Form(app, "F_Gakunen_Player_Sel")
    , lblSetsumei(*this, "lbl_Setsumei")
    , cmdJikkou(add<forms::Button>("Cmd_jikkou"))
    , cmdVelta(add<forms::Button>("cmd_VELTA"))
    , cmdCancel(add<forms::Button>("cmd_Cancel"))
    , cmdGakunen(*this, "Cmd_Gakunen")
    , cmdSgakunen(*this, "Cmd_Sgakunen")
    , label1(add<forms::Label>("Label1"))
    , label2(add<forms::Label>("Label2"))
    , grdPlayer(add<forms::Grid>("Grd_Player"))
    , m_screens(screens)
    , m_state(screens.state())
{
    // With no close box, a close can only arrive through onCloseRequest, which asks the same
    // question as cmdCancel.
    setCaption(toolCaption);
    setCloseBox(false);
    // The system's window colours, not the drill program's blue.
    setBackColor(forms::colors::buttonFace);

    for (int i = 0; i < 9; ++i) {
        const Explanation &e = explanations[i];
        forms::Label &label = lblSetsumei.add(i);
        label.move(e.left, e.top, e.width, 375);
        label.setCaption(e.caption);
        setLettering(label, 13.8, true);
    }

    auto bottomButton = [](forms::Button &b, int left, int width, const char *caption) {
        b.move(left, 6240, width, 495);
        b.setCaption(caption);
        setLettering(b, 13.8, true);
    };
    // All three buttons share the top 6240 and the height 495 through the lambda.
    bottomButton(cmdJikkou, 840, 1695, "続ける");
    bottomButton(cmdVelta, 2760, 2895, "アクセス方法");
    bottomButton(cmdCancel, 5880, 1695, "中止");
    cmdVelta.setHelpContextId(49);

    // One row per school year, 840 twips apart: for k = 2 both buttons sit at top 2760 and read
    // year 3 as a full-width digit. Each lambda captures its own k, so cmdGakunen buttons choose
    // codes 1 upward and cmdSgakunen buttons codes 11 upward.
    for (int k = 0; k < schoolYears; ++k) {
        const std::string digit = forms::fullWidthDigit(platform::decimal(k + 1));
        forms::Button &kazrin = cmdGakunen.add(k);
        kazrin.move(840, 1080 + 840 * k, 3495, 735);
        kazrin.setCaption("カズリン（小" + digit + "）");
        setLettering(kazrin, 13.8, true);
        // Hidden until proceed shows the installed ones.
        kazrin.setVisible(false);
        kazrin.onClick = [this, k] { chooseProduct(k + 1); };

        forms::Button &numaro = cmdSgakunen.add(k);
        numaro.move(4920, 1080 + 840 * k, 3495, 735);
        numaro.setCaption("ヌマロ（小" + digit + "）");
        setLettering(numaro, 13.8, true);
        numaro.setVisible(false);
        numaro.onClick = [this, k] { chooseProduct(k + 11); };
    }

    label1.move(360, 10, 9135, 375);
    label1.setCaption("だれのデータを送りますか？");
    setLettering(label1, 12, true);
    label1.setVisible(false);
    // Above the grid's top edge (the design's 500 lets the grid cover the
    // foot of the lettering).
    label2.move(360, 440, 9255, 280);
    label2.setCaption("名前をマウスで押してください。");
    setLettering(label2, 12, true);
    label2.setVisible(false);

    // One heading row and ten player rows, with the No column fixed.
    grdPlayer.move(360, 720, 8532, 5052);
    grdPlayer.setAccessibleName("名前の一覧");
    grdPlayer.setRows(11);
    grdPlayer.setCols(5);
    grdPlayer.setFixedRows(1);
    grdPlayer.setFixedCols(1);
    setLettering(grdPlayer, 12, false);
    grdPlayer.setVisible(false);

    cmdJikkou.onClick = [this] { proceed(); };
    // The click goes out as the F1 key of this form rather than calling anything itself.
    cmdVelta.onClick = [this] { sendKey(forms::Key::F1); };
    cmdCancel.onClick = [this] { cancel(); };
    grdPlayer.onClick = [this] { choosePlayer(); };
}

void FGakunenPlayerSel::onLoad()
{
    // The grid is hidden again on every load, so the screen reopens at its explanation stage even
    // after a player was chosen.
    grdPlayer.setVisible(false);
    layoutScreen();
}

bool FGakunenPlayerSel::onCloseRequest()
{
    cancel();
    // The form never closes this way; the tool ends only through cancel's Yes.
    return false;
}

void FGakunenPlayerSel::proceed()
{
    cmdJikkou.setVisible(false);
    cmdVelta.setVisible(false);
    for (const auto &[index, label] : lblSetsumei) {
        label->setVisible(false);
    }
    // The installed flags are indexed by school year from 1, the buttons from 0, hence y and i -
    // 1.
    for (int i = 1; i <= schoolYears; ++i) {
        const auto y = static_cast<std::size_t>(i);
        cmdGakunen(i - 1).setVisible(m_state.installedKazrin[y]);
        cmdSgakunen(i - 1).setVisible(m_state.installedNumaro[y]);
    }
    label1.setCaption("カズリン・ヌマロの成績送付用ファイルを作ります。");
    label2.setCaption("学年のボタンを押してください。");
    label1.setVisible(true);
    label2.setVisible(true);
}

void FGakunenPlayerSel::chooseProduct(int code)
{
    // Stored before the lookup, so choosePlayer later looks up the same product.
    m_state.productCode = code;
    if (const std::optional<Product> product = findProduct(code)) {
        // Errors from both readers go to reportReaderError.
        const ErrorSink report = [this](const FileError &e) { reportReaderError(e); };
        m_cities = readCityTable(m_state.programDir, *product, report);
        m_players = readPlayerTable(m_state.programDir, *product, report);
        fillGrid(*product);
    }
    // If the code names no product, the tables are not read, yet the buttons are still hidden and
    // the grid shown.
    for (int k = 0; k < schoolYears; ++k) {
        cmdGakunen(k).setVisible(false);
        cmdSgakunen(k).setVisible(false);
    }
    grdPlayer.setVisible(true);
    label1.setCaption("だれのデータを送りますか？");
    label2.setCaption("名前をマウスで押してください。");
}

void FGakunenPlayerSel::fillGrid(const Product &product)
{
    const int w = grdPlayer.width();
    // Int(W × a × b), multiplied in that order.
    const auto part
        = [w](double a, double b = 1.0) { return static_cast<int>(std::floor(w * a * b)); };
    switch (product.layout) {
    case PlayerLayout::KazrinLower:
        grdPlayer.setColWidth(0, part(0.1, 0.97));
        grdPlayer.setColWidth(1, part(0.2, 0.97));
        grdPlayer.setColWidth(2, part(0.1, 0.97));
        grdPlayer.setColWidth(4, part(0.1, 0.97));
        // Column 3 takes what the floored parts leave: for w = 8532 the KazrinLower parts are 827,
        // 1655, 827 and 827, and column 3 gets 8532 - 4266 = 4266.
        grdPlayer.setColWidth(3, w - part(0.5));
        break;
    case PlayerLayout::KazrinMiddle:
    case PlayerLayout::KazrinUpper:
        grdPlayer.setColWidth(0, part(0.1));
        grdPlayer.setColWidth(1, part(0.2));
        grdPlayer.setColWidth(2, part(0.1));
        grdPlayer.setColWidth(4, part(0.1));
        grdPlayer.setColWidth(3, w - part(0.5));
        break;
    case PlayerLayout::Numaro:
        grdPlayer.setColWidth(0, part(0.2));
        grdPlayer.setColWidth(1, part(0.2));
        grdPlayer.setColWidth(2, part(0.2));
        grdPlayer.setColWidth(4, part(0.2));
        grdPlayer.setColWidth(3, w - part(0.8));
        break;
    }
    // Eleven rows at a twelfth of the height each: a height of 5052 gives rows of 421.
    const int rowHeight = static_cast<int>(platform::roundHalfEven(grdPlayer.height() / 12.0));
    for (int r = 0; r < grdPlayer.rows(); ++r) {
        grdPlayer.setRowHeight(r, rowHeight);
    }

    grdPlayer.setTextMatrix(0, 0, "No");
    grdPlayer.setTextMatrix(0, 1, "名前");
    grdPlayer.setTextMatrix(0, 2, "周回数");
    grdPlayer.setTextMatrix(0, 3, product.isKazrin() ? "都市名" : "レベル");
    grdPlayer.setTextMatrix(0, 4, "終了");
    // Centred in every row, the heading included.
    for (int c : {0, 2, 4}) {
        for (int r = 0; r < grdPlayer.rows(); ++r) {
            grdPlayer.setCellAlignment(r, c, forms::Alignment::Center);
        }
    }
    // Row k shows m_players[k - 1]; names are stored in CP932 and converted for display.
    for (int k = 1; k <= listedPlayers(); ++k) {
        const ProductPlayer &p = m_players[static_cast<std::size_t>(k - 1)];
        grdPlayer.setTextMatrix(k, 0, platform::decimal(k));
        grdPlayer.setTextMatrix(k, 1, platform::fromCp932(p.name));
        grdPlayer.setTextMatrix(k, 2, platform::decimal(p.laps));
        grdPlayer.setTextMatrix(k, 3, progressText(product, p));
        // Only a product with a goal can mark a player as finished, and only at exactly that
        // progress.
        grdPlayer.setTextMatrix(k, 4, product.goal && p.progress == *product.goal ? "○" : "");
    }
}

std::string FGakunenPlayerSel::progressText(const Product &product, const ProductPlayer &player)
{
    // Progress 0 reads as the start for every product.
    if (player.progress == 0) {
        return "スタート";
    }
    if (!product.isKazrin()) {
        // The level as the number is printed: a blank stands where a minus
        // sign would.
        return (player.progress > 0 ? " " : "") + platform::decimal(player.progress);
    }
    // City progress runs from 1 to citySlots; anything outside is reported as a subscript error
    // and shows nothing.
    if (player.progress < 1 || player.progress > product.citySlots) {
        reportReaderError({errorSubscriptOutOfRange, {}, {}, 0, {}});
        return {};
    }
    // A city the file did not supply has no name.
    const auto index = static_cast<std::size_t>(player.progress - 1);
    // Progress 5 names m_cities[4].
    return index < m_cities.size() ? platform::fromCp932(trimSpaces(m_cities[index].name))
                                   : std::string();
}

std::optional<std::string> FGakunenPlayerSel::recordTestMessage(const Product &product,
                                                                const ProductPlayer &player)
{
    // Each layout decides by different fields: marker1 alone, progress alone, or both markers
    // together.
    switch (product.layout) {
    case PlayerLayout::KazrinLower:
        return player.marker1 == 0 ? std::optional<std::string>(noExamRecordsMessage)
                                   : std::nullopt;
    case PlayerLayout::KazrinMiddle:
        return player.progress == 0 ? std::optional<std::string>(noExamRecordsMessage)
                                    : std::nullopt;
    case PlayerLayout::KazrinUpper:
    case PlayerLayout::Numaro:
        return player.marker1 == 0 && player.marker2 == 0
            ? std::optional<std::string>(noRecordsMessage)
            : std::nullopt;
    }
    // Reached only by a layout value outside the four cases.
    return std::nullopt;
}

void FGakunenPlayerSel::choosePlayer()
{
    // A click on the heading row leaves the current row where it was; it
    // must choose no one.
    const int r = grdPlayer.mouseRow() < grdPlayer.fixedRows() ? 0 : grdPlayer.row();
    // Rows past the listed players are empty and choose no one.
    if (r <= 0 || r > listedPlayers()) {
        return;
    }
    const std::optional<Product> product = findProduct(m_state.productCode);
    if (!product) {
        return;
    }
    // The row is stored before the record test, so a refused player still changes selectedRow.
    m_state.selectedRow = r;
    const ProductPlayer &player = m_players[static_cast<std::size_t>(r - 1)];
    if (const std::optional<std::string> message = recordTestMessage(*product, player)) {
        msgBox(*message, forms::MsgButtons::Ok, std::string_view(toolCaption));
        return;
    }
    m_state.selectedPlayerName = player.name;
    // The next screen is shown before this one unloads.
    m_screens.showDetails();
    unload();
}

void FGakunenPlayerSel::cancel()
{
    if (msgBox("処理を中止していいですか？", forms::MsgButtons::YesNo,
               std::string_view(toolCaption))
        == forms::MsgAnswer::Yes) {
        app().end();
    }
}

void FGakunenPlayerSel::reportReaderError(const FileError &error)
{
    // These boxes name no caption: they carry the application title.
    // The number alone tells a parent nothing: a file's error also names
    // the file and says in a few words what went wrong (the message of a
    // missing file does both already).
    const std::string_view title = applicationTitle;
    // Logged before any box is shown.
    logFileError(error);
    // A missing file gets two boxes, one naming the file and one with the error number; any other
    // error gets one box from errorOccurredText.
    if (error.number == errorFileNotFound) {
        msgBox(error.title + "がありません。", forms::MsgButtons::Ok, title);
        msgBox("エラー 53: ファイルが見つかりません.", forms::MsgButtons::Ok, title);
    } else {
        msgBox(errorOccurredText(error), forms::MsgButtons::Ok, title);
    }
}

} // namespace kiroku
