#include "drill/screens/frm_settings.h"

#include "drill/core/data_files.h"
#include "drill/core/settings.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "platform/cp932.h"
#include "platform/file_error_words.h"
#include "platform/file_ops.h"
#include "platform/numbers.h"
#include "platform/profile_file.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace drill {

namespace {

using forms::colors::white;
using forms::colors::yellow;

constexpr int pageCount = 3;

// The spaces between a topic's name and its number push the number out of
// the visible width of the list; "適用" reads it back from there.
constexpr std::size_t orderNumberGap = 50;

// Where the controls of the shown page lie: the page chooser on the left,
// the page itself on the right, the buttons along the bottom.
constexpr int pageLeft = 2880;
constexpr int buttonTop = 6000;
constexpr int buttonWidth = 1455;
constexpr int buttonHeight = 495;

// The names are stored filled with half-width spaces; what the adult typed
// counts without surrounding half-width spaces.
std::string trimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The name as the player record holds it: Shift-JIS filled with half-width
// spaces to exactly 12 bytes. The caller has checked that it fits.
std::string storedName(const std::string &trimmed)
{
    std::string bytes = platform::toCp932(trimmed).value_or(std::string());
    bytes.resize(PlayerRecord::maxNameBytes, ' ');
    return bytes;
}

int wholeNumber(double value)
{
    // Far outside every bound, so clamping first changes no decision and
    // keeps the conversion defined.
    return static_cast<int>(platform::roundHalfEven(std::clamp(value, -1e6, 1e6)));
}

void letter(forms::Control &c, double size, bool bold)
{
    c.setFontSize(size);
    c.setFontBold(bold);
    c.setTag("1");
}

} // namespace

FrmSettings::FrmSettings(forms::Application &app, Screens &screens)
    : Form(app, "frmSettings")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblSubtitle(add<forms::Label>("lblSubtitle"))
    , fraPage(add<forms::Frame>("fraPage"))
    , optPage(*this, "optPage")
    , fraAction(add<forms::Frame>("fraAction"))
    , optAction(*this, "optAction")
    , lblName(add<forms::Label>("lblName"))
    , txtName(add<forms::TextBox>("txtName"))
    , lstNames(add<forms::ListBox>("lstNames"))
    , lblLimit(add<forms::Label>("lblLimit"))
    , txtLimit(add<forms::TextBox>("txtLimit"))
    , cmdLimitUp(add<forms::Button>("cmdLimitUp"))
    , cmdLimitDown(add<forms::Button>("cmdLimitDown"))
    , lblPass(add<forms::Label>("lblPass"))
    , cboPass(add<forms::ComboBox>("cboPass"))
    , lblAlarm(add<forms::Label>("lblAlarm"))
    , txtAlarm(add<forms::TextBox>("txtAlarm"))
    , cmdAlarmUp(add<forms::Button>("cmdAlarmUp"))
    , cmdAlarmDown(add<forms::Button>("cmdAlarmDown"))
    , lstOrder(add<forms::ListBox>("lstOrder"))
    , cmdUp(add<forms::Button>("cmdUp"))
    , cmdDown(add<forms::Button>("cmdDown"))
    , cmdApply(*this, "cmdApply")
    , cmdCancel(add<forms::Button>("cmdCancel"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , cmdPrints(add<forms::Button>("cmdPrints"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);

    auto label = [](forms::Label &l, int left, int top, int width, int height, const char *text,
                    forms::Color color, double size) {
        l.move(left, top, width, height);
        l.setCaption(text);
        l.setForeColor(color);
        l.setBackStyle(forms::BackStyle::Transparent);
        letter(l, size, true);
    };
    label(lblTitle, 240, 120, 4575, 495, messageTitle, yellow, 18);
    label(lblSubtitle, 240, 660, 6015, 375, "この画面は、大人にやってもらおうね。", white, 12);

    placeFrame(fraPage, 240, 1200, 2415, 1815, "設定内容");
    const char *pageCaptions[pageCount] = {"名前の登録", "既定値の設定", "出題順の設定"};
    for (int i = 0; i < pageCount; ++i) {
        placeOption(optPage.add(i), fraPage, 240, 360 + 480 * i, 2055, pageCaptions[i]);
    }

    auto button
        = [](forms::Button &b, int left, int top, int width, int height, const char *caption) {
              b.move(left, top, width, height);
              b.setCaption(caption);
              letter(b, 12, true);
          };
    auto box = [](forms::Control &c, int left, int top, int width, int height) {
        c.move(left, top, width, height);
        letter(c, 12, false);
    };

    // Names page.
    placeFrame(fraAction, pageLeft, 1200, 6375, 855, "処理");
    const char *actionCaptions[] = {"追加", "変更", "削除"};
    for (int i = 0; i < 3; ++i) {
        placeOption(optAction.add(i), fraAction, 360 + 2040 * i, 360, 1575, actionCaptions[i]);
    }
    label(lblName, pageLeft, 2400, 1095, 375, "名前", white, 12);
    box(txtName, pageLeft + 1200, 2340, 3255, 450);
    box(lstNames, pageLeft + 1200, 2940, 3255, 1935);
    // A screen reader reads each box by the label beside it.
    txtName.setAccessibleName("名前");
    lstNames.setAccessibleName("登録した名前");

    // Defaults page: labels in one column, the boxes and their steppers in
    // the next.
    constexpr int valueLeft = pageLeft + 4560;
    auto defaultsRow = [&](forms::Label &l, const char *caption, forms::Control &value,
                           int valueWidth, int top) {
        label(l, pageLeft, top + 60, 4455, 375, caption, white, 12);
        box(value, valueLeft, top, valueWidth, 450);
    };
    defaultsRow(lblLimit, "制限時間(分）", txtLimit, 855, 1320);
    button(cmdLimitUp, valueLeft + 960, 1320, 495, 450, "+");
    button(cmdLimitDown, valueLeft + 1500, 1320, 495, 450, "-");
    defaultsRow(lblPass, "合格点", cboPass, 1335, 2160);
    defaultsRow(lblAlarm, "連続使用警告ﾒｯｾｰｼﾞ表示時間(分）", txtAlarm, 855, 3000);
    button(cmdAlarmUp, valueLeft + 960, 3000, 495, 450, "+");
    button(cmdAlarmDown, valueLeft + 1500, 3000, 495, 450, "-");
    txtLimit.setAccessibleName(lblLimit.caption());
    cboPass.setAccessibleName(lblPass.caption());
    txtAlarm.setAccessibleName(lblAlarm.caption());
    txtLimit.setAlignment(forms::Alignment::Right);
    txtAlarm.setAlignment(forms::Alignment::Right);
    cboPass.setTypingAllowed(true);
    for (const char *mark : {"60", "70", "80", "90", "100"}) {
        cboPass.addItem(mark);
    }

    // Order page: a topic name is 45 half-width places wide; about twelve
    // topics show at a time.
    box(lstOrder, pageLeft, 1200, 5775, 3855);
    lstOrder.setAccessibleName("出題順");
    button(cmdUp, pageLeft + 5895, 2520, 495, 495, "▲");
    button(cmdDown, pageLeft + 5895, 3240, 495, 495, "▼");

    for (int i = 0; i < pageCount; ++i) {
        button(cmdApply.add(i), 4680, buttonTop, buttonWidth, buttonHeight, "適用");
    }
    button(cmdCancel, 6240, buttonTop, buttonWidth, buttonHeight, "ｷｬﾝｾﾙ");
    button(cmdHelp, 7800, buttonTop, buttonWidth, buttonHeight, "ﾍﾙﾌﾟ");
    cmdCancel.setCancel(true);
    button(cmdPrints, 240, 3240, 2415, buttonHeight, "プリント");

    for (int i = 0; i < pageCount; ++i) {
        optPage(i).onClick = [this, i] { showPage(i); };
    }
    lstNames.onClick = [this] { nameChosen(); };
    cmdLimitUp.onClick = [this] { step(txtLimit, +1, maxLimitTime); };
    cmdLimitDown.onClick = [this] { step(txtLimit, -1, maxLimitTime); };
    cmdAlarmUp.onClick = [this] { step(txtAlarm, +1, maxAlarmTime); };
    cmdAlarmDown.onClick = [this] { step(txtAlarm, -1, maxAlarmTime); };
    cmdUp.onClick = [this] { moveUp(); };
    cmdDown.onClick = [this] { moveDown(); };
    cmdApply(NamesPage).onClick = [this] { applyNames(); };
    cmdApply(DefaultsPage).onClick = [this] { applyDefaults(); };
    cmdApply(OrderPage).onClick = [this] { applyOrder(); };
    cmdCancel.onClick = [this] { cancel(); };
    cmdHelp.onClick = [this] { help(); };
    cmdPrints.onClick = [this] { m_screens.showPrints(*this); };
}

void FrmSettings::onLoad()
{
    layoutScreen();
    fillNames();

    txtLimit.setText(platform::decimal(m_state.settings.limitTime));
    txtAlarm.setText(platform::decimal(m_state.settings.alarmTime));
    // 65 selects "60" and 75 "80": the position is rounded halves to even.
    const int position = wholeNumber((m_state.settings.passMark - minPassMark) / 10.0);
    if (position >= 0 && position < cboPass.listCount()) {
        cboPass.selectItem(position);
    }

    for (int i = 1; i <= topicCount; ++i) {
        const int topic = m_state.topicOrder[static_cast<std::size_t>(i)].Topic;
        lstOrder.addItem(topicName(topic) + std::string(orderNumberGap, ' ')
                             + platform::zeroPadded(topic, 2),
                         topic);
    }

    // No drill runs while this screen is open, so the players' progress
    // stands still and the lock is worked out once. Progress names the topic
    // passed last; what is locked is the road up to where that topic stands
    // in the order (once the order has been changed, its number is not its
    // position).
    m_lockedPositions = 0;
    for (int s = 1; s <= m_state.playerCount; ++s) {
        m_lockedPositions = std::max<int>(
            m_lockedPositions,
            orderPosition(m_state, m_state.players[static_cast<std::size_t>(s)].Progress));
    }

    const PrintOffers &offers = m_screens.printOffers();
    cmdPrints.setVisible(offers.printWorksheet || offers.saveWorksheet);

    optPage(NamesPage).setValue(true);
    showPage(NamesPage);
}

bool FrmSettings::onCloseRequest()
{
    // The close box acts as "ｷｬﾝｾﾙ".
    cancel();
    return false;
}

void FrmSettings::cancel()
{
    // What was applied stays applied; only unapplied moves of the order are
    // lost with the screen.
    m_screens.showMenu();
    unload();
}

void FrmSettings::help()
{
    setHelpContextId(helpTopics[m_page]);
    sendKey(forms::Key::F1);
}

void FrmSettings::showPage(int page)
{
    m_page = page;
    auto showAll = [](std::initializer_list<forms::Control *> controls, bool shown) {
        for (forms::Control *c : controls) {
            c->setVisible(shown);
        }
    };
    showAll({&fraAction, &lblName, &txtName, &lstNames}, page == NamesPage);
    showAll({&lblLimit, &txtLimit, &cmdLimitUp, &cmdLimitDown, &lblPass, &cboPass, &lblAlarm,
             &txtAlarm, &cmdAlarmUp, &cmdAlarmDown},
            page == DefaultsPage);
    showAll({&lstOrder, &cmdUp, &cmdDown}, page == OrderPage);
    for (int i = 0; i < pageCount; ++i) {
        cmdApply(i).setVisible(i == page);
    }
    // F1 pressed anywhere on the page opens the same topic as "ﾍﾙﾌﾟ".
    setHelpContextId(helpTopics[page]);
}

void FrmSettings::refuse(const char *text, forms::Control *focus)
{
    if (focus) {
        focus->setFocus();
    }
    msgBox(text, forms::MsgButtons::Ok, messageTitle);
}

// --- names page ----------------------------------------------------------------

void FrmSettings::fillNames()
{
    lstNames.clear();
    for (int s = 1; s <= m_state.playerCount; ++s) {
        lstNames.addItem(playerNameText(m_state.players[static_cast<std::size_t>(s)]));
    }
}

void FrmSettings::nameChosen()
{
    const int index = lstNames.listIndex();
    if (index < 0) {
        return;
    }
    txtName.setText(trimSpaces(lstNames.list(index)));
    m_chosenSlot = index + 1;
}

void FrmSettings::applyNames()
{
    // A name typed with a separate voiced sound mark ("か" + U+3099) is the
    // same name as the composed one, which Shift-JIS can hold.
    const std::string typed = platform::composeKana(txtName.text());
    const std::string trimmed = trimSpaces(typed);
    if (trimmed.empty()) {
        refuse("名前を入力あるいは選択してください。", &txtName);
        return;
    }
    const bool adding = optAction(AddAction).value();
    const bool changing = optAction(ChangeAction).value();
    const bool deleting = optAction(DeleteAction).value();
    // A name goes into the player file as Shift-JIS; a character without a
    // Shift-JIS form would be lost there, so it is refused where it is typed.
    // Control characters (tab, escape, NUL ...) have a Shift-JIS form but
    // are no part of a name.
    if ((adding || changing)
        && (!platform::fitsCp932(trimmed) || platform::hasControlCharacter(trimmed))) {
        refuse("この文字は名前に使えません。", &txtName);
        return;
    }
    if (adding) {
        addName(trimmed);
    } else if (changing) {
        changeName(typed);
    } else if (deleting) {
        deleteName(typed);
    } else {
        refuse("処理を選択してください。");
    }
}

bool FrmSettings::nameFits(const std::string &trimmed)
{
    const auto length = platform::cp932Length(trimmed);
    if (!length || *length > PlayerRecord::maxNameBytes) {
        refuse("名前は全角で６文字、半角で１２文字以内で入力してください。", &txtName);
        return false;
    }
    return true;
}

// Changing or deleting needs a player chosen from the list (or just added);
// a slot that a deletion has emptied holds no one to change or delete.
bool FrmSettings::slotChosen()
{
    if (m_chosenSlot < 1 || m_chosenSlot > m_state.playerCount) {
        refuse("名前を入力あるいは選択してください。", &lstNames);
        return false;
    }
    return true;
}

void FrmSettings::addName(const std::string &trimmed)
{
    if (m_state.playerCount >= maxPlayers) {
        refuse("既に５人登録されています。追加の前に削除を行ってください。");
        return;
    }
    if (!nameFits(trimmed)) {
        return;
    }
    std::string error;
    if (writesRefused(m_state)) {
        msgBox("名前を登録できませんでした。\r\n" + std::string(dataWritesRefusedMessage),
               forms::MsgButtons::Ok, messageTitle);
        return;
    }
    // The slot's record file may still hold the records of a child whose
    // name was lost (a damaged or removed Player3.dat): keeping them brings
    // that child back; otherwise they go aside, never away.
    const int slot = m_state.playerCount + 1;
    if (const std::int64_t left = wholeRecordCount(m_state, slot); left > 0) {
        const std::string file = recordFileName(slot);
        const forms::LocalDateTime today = app().clock().localNow();
        const std::string aside = file + ".前の記録-" + today.stamp().substr(0, 8);
        const forms::MsgAnswer keep = msgBox(
            "「" + file + "」に、前に登録されていた人のせいせきが " + std::to_string(left)
                + " 回分のこっています。\r\n" + "このせいせきを「" + trimmed
                + "」さんのせいせきとして使いますか？\r\n\r\n"
                + "「いいえ」を選ぶと、前のせいせきは「" + aside
                + "」という名前で同じフォルダに残し、「" + trimmed + "」さんは新しく始めます。",
            forms::MsgButtons::YesNo, messageTitle);
        if (keep != forms::MsgAnswer::Yes
            && setRecordsAside(m_state, slot, today, &error).empty()) {
            msgBox("名前を登録できませんでした。\r\n" + error, forms::MsgButtons::Ok, messageTitle);
            return;
        }
    }
    if (!addPlayer(m_state, storedName(trimmed), &error)) {
        msgBox("名前を登録できませんでした。\r\n" + error, forms::MsgButtons::Ok, messageTitle);
        return;
    }
    lstNames.addItem(
        playerNameText(m_state.players[static_cast<std::size_t>(m_state.playerCount)]));
    txtName.setText("");
    m_chosenSlot = m_state.playerCount;
}

void FrmSettings::changeName(const std::string &typed)
{
    if (!slotChosen()) {
        return;
    }
    const PlayerRecord &player = m_state.players[static_cast<std::size_t>(m_chosenSlot)];
    if (trimSpaces(playerNameText(player)) == typed) {
        refuse("名前が変更されていません。", &txtName);
        return;
    }
    const std::string trimmed = trimSpaces(typed);
    if (!nameFits(trimmed)) {
        return;
    }
    // Only the name changes, in the player file at once.
    std::string error;
    const bool saved = renamePlayer(m_state, m_chosenSlot, storedName(trimmed), &error);
    txtName.setText("");
    fillNames();
    if (!saved) {
        // The old name is kept, and the list shows it again.
        msgBox("名前を保存できませんでした。\r\n" + error, forms::MsgButtons::Ok, messageTitle);
        return;
    }
    msgBox("名前の変更が終了しました。", forms::MsgButtons::Ok, messageTitle);
}

void FrmSettings::deleteName(const std::string &typed)
{
    if (!slotChosen()) {
        return;
    }
    const PlayerRecord &player = m_state.players[static_cast<std::size_t>(m_chosenSlot)];
    if (trimSpaces(playerNameText(player)) != typed) {
        refuse("名前が変更されています。", &lstNames);
        return;
    }
    if (msgBox("１回削除するとデータを戻せません。いいですか？", forms::MsgButtons::YesNo,
               messageTitle)
        != forms::MsgAnswer::Yes) {
        return;
    }
    std::string error;
    if (!removePlayer(m_state, m_chosenSlot, &error)) {
        // The list shows what memory holds now, whether the removal was
        // refused outright or stopped on the way.
        fillNames();
        msgBox("名前を削除できませんでした。" + (error.empty() ? "" : "\r\n" + error),
               forms::MsgButtons::Ok, messageTitle);
        return;
    }
    txtName.setText("");
    fillNames();
}

// --- defaults page -------------------------------------------------------------

void FrmSettings::step(forms::TextBox &box, int delta, int upper)
{
    const int value = wholeNumber(platform::leadingNumber(box.text()));
    int next = value;
    if (delta > 0) {
        if (value >= upper) {
            return;
        }
        next = std::max(value + 1, 1);
    } else {
        if (value <= 1) {
            return;
        }
        next = std::min(value - 1, upper);
    }
    box.setText(platform::decimal(next));
}

void FrmSettings::applyDefaults()
{
    const auto limit = platform::parseNumber(txtLimit.text());
    if (!limit || wholeNumber(*limit) < minLimitTime || wholeNumber(*limit) > maxLimitTime) {
        refuse("制限時間の値が正しくありません。", &txtLimit);
        return;
    }
    // The pass mark and the warning time are checked before rounding.
    const auto pass = platform::parseNumber(cboPass.text());
    if (!pass || *pass < minPassMark || *pass > maxPassMark) {
        refuse("合格点の値が正しくありません。", &cboPass);
        return;
    }
    const auto alarm = platform::parseNumber(txtAlarm.text());
    if (!alarm || *alarm < minAlarmTime || *alarm > maxAlarmTime) {
        refuse("連続使用時警告メッセージ表示時間の値が正しくありません。", &txtAlarm);
        return;
    }

    AppSettings &settings = m_state.settings;
    settings.alarmTime = static_cast<std::int16_t>(wholeNumber(*alarm));
    settings.limitTime = static_cast<std::int16_t>(wholeNumber(*limit));
    settings.passMark = static_cast<std::int16_t>(wholeNumber(*pass));

    // Without a folder for the settings (the start said so) nothing is
    // written, never into the current folder; the new values are in force
    // for this run all the same. The profile's directory may not exist yet
    // on a fresh system; the write below reports it when it still cannot be
    // made.
    if (m_state.windowsDir.empty()) {
        msgBox("設定を保存できませんでした。\r\n" + std::string(noSettingsFolderMessage),
               forms::MsgButtons::Ok, messageTitle);
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(m_state.windowsDir, ignored);
    platform::ProfileFile profile(platform::joinPath(m_state.windowsDir, m_state.profileFile));
    // The values are written as the adult typed or chose them, all three in
    // one replacement of the file: a kill cannot keep some and lose others.
    int failure = 0;
    if (!profile.write(profileSection,
                       {{"LimitTime3", txtLimit.text()},
                        {"PassMark3", cboPass.text()},
                        {"AlarmTime", txtAlarm.text()}})) {
        failure = profile.errorNumber() != 0 ? profile.errorNumber() : -1;
    }
    if (failure != 0) {
        // The new values are in force for this run all the same.
        if (failure > 0) {
            platform::logFileError("numaro3", "cannot write", profile.path(), failure);
        }
        msgBox("設定を保存できませんでした。\r\n"
                   + profileErrorLine(profile.path(), failure > 0 ? failure : 0),
               forms::MsgButtons::Ok, messageTitle);
        return;
    }
    msgBox("既定値の変更を行いました。", forms::MsgButtons::Ok, messageTitle);
}

// --- order page ----------------------------------------------------------------

// The first lockedPositions positions hold topics someone has already passed
// in this lap; moving them, or moving anything into them, would make a
// player skip or repeat a topic.

void FrmSettings::moveUp()
{
    const int p = lstOrder.listIndex();
    if (p < 0) {
        refuse("順序を変更する問題を選択してください。", &lstOrder);
    } else if (p == 0) {
        refuse("これ以上、上に移動できません。");
    } else if (p > m_lockedPositions) {
        swapOrderItems(p, p - 1);
    } else {
        refuse("すでに回答を済ませた人がいるので変更できません。");
    }
}

void FrmSettings::moveDown()
{
    const int p = lstOrder.listIndex();
    if (p < 0) {
        refuse("順序を変更する問題を選択してください。", &lstOrder);
    } else if (p == lstOrder.listCount() - 1) {
        refuse("これ以上、下に移動できません。");
    } else if (p >= m_lockedPositions) {
        swapOrderItems(p, p + 1);
    } else {
        refuse("すでに回答を済ませた人がいるので変更できません。");
    }
}

// Moves the item at from to to and back, keeping it selected.
void FrmSettings::swapOrderItems(int from, int to)
{
    const std::string text = lstOrder.list(from);
    const long data = lstOrder.itemData(from);
    lstOrder.setList(from, lstOrder.list(to));
    lstOrder.setItemData(from, lstOrder.itemData(to));
    lstOrder.setList(to, text);
    lstOrder.setItemData(to, data);
    lstOrder.setListIndex(to);
}

void FrmSettings::applyOrder()
{
    if (writesRefused(m_state)) {
        msgBox("出題順を保存できませんでした。\r\n" + std::string(dataWritesRefusedMessage),
               forms::MsgButtons::Ok, messageTitle);
        return;
    }
    for (int i = 0; i < lstOrder.listCount() && i < topicCount; ++i) {
        const std::string &text = lstOrder.list(i);
        const std::string_view number
            = std::string_view(text).substr(text.size() >= 2 ? text.size() - 2 : 0);
        m_state.topicOrder[static_cast<std::size_t>(i + 1)].Topic
            = static_cast<std::int16_t>(wholeNumber(platform::leadingNumber(number)));
    }
    std::string error;
    if (!saveTopicOrder(m_state, &error)) {
        msgBox("出題順を保存できませんでした。\r\n" + error, forms::MsgButtons::Ok, messageTitle);
        return;
    }
    msgBox("出題順の変更を行いました。", forms::MsgButtons::Ok, messageTitle);
}

} // namespace drill
