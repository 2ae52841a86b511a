/*
 * Builds the worksheet screen and keeps the choice on screen in step with the sheet number box.
 * The topic list and count options, together with m_seed (drawn anew by newSheet), make up the
 * number that showNumber writes into the box. Typing in the box works the other way: numberTyped
 * parses it and, when it parses, sets the list, the count and the seed. The print, save and
 * class-sheet buttons call the functions Screens offers and are enabled only where an offer
 * exists. Leaving runs the onBack callback, then unloads.
 */
#include "drill/screens/frm_print.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/prints/worksheet.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "platform/numbers.h"

#include <optional>
#include <utility>

namespace drill {

namespace {

// The five foot buttons share this top and height in one row.
constexpr int buttonTop = 6000;
constexpr int buttonHeight = 495;

} // namespace

FrmPrint::FrmPrint(forms::Application &app, Screens &screens, std::function<void()> onBack)
    : Form(app, "frmPrint")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblSubtitle(add<forms::Label>("lblSubtitle"))
    , lblTopic(add<forms::Label>("lblTopic"))
    , lstTopic(add<forms::ListBox>("lstTopic"))
    , fraCount(add<forms::Frame>("fraCount"))
    , optCount(*this, "optCount")
    , fraAnswers(add<forms::Frame>("fraAnswers"))
    , optAnswers(*this, "optAnswers")
    , lblNumber(add<forms::Label>("lblNumber"))
    , txtNumber(add<forms::TextBox>("txtNumber"))
    , cmdNew(add<forms::Button>("cmdNew"))
    , cmdClass(add<forms::Button>("cmdClass"))
    , cmdPrint(add<forms::Button>("cmdPrint"))
    , cmdSave(add<forms::Button>("cmdSave"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , m_screens(screens)
    , m_back(std::move(onBack))
{
    setCaption(programCaption);

    placeTitle(lblTitle);
    lblTitle.setCaption("プリント");
    placeLabel(lblSubtitle, 240, 660, 6015, 375, "この画面は、大人にやってもらおうね。");
    placeLabel(lblTopic, 240, 1200, 5775, 375, "問題の種類");
    placeLabel(lblNumber, 240, 5340, 1815, 375, "プリントの番号");
    // A screen reader reads each box by the label beside it.
    lstTopic.setAccessibleName(lblTopic.caption());
    txtNumber.setAccessibleName(lblNumber.caption());
    for (forms::Label *l : {&lblTitle, &lblSubtitle, &lblTopic, &lblNumber}) {
        l->setBackStyle(forms::BackStyle::Transparent);
    }
    lstTopic.move(240, 1620, 5775, 3495);
    lstTopic.setFontSize(12);
    lstTopic.setTag("1");

    placeFrame(fraCount, 6360, 1200, 3015, 1815, "問題の数");
    const char *countCaptions[] = {"10問", "20問", "30問"};
    // Option i stands for counts[i] (10, 20, 30), at tops 360, 840 and 1320 within the frame.
    for (int i = 0; i < 3; ++i) {
        placeOption(optCount.add(i), fraCount, 240, 360 + 480 * i, 2535, countCaptions[i]);
    }
    placeFrame(fraAnswers, 6360, 3240, 3015, 1815, "答えのページ");
    placeOption(optAnswers.add(0), fraAnswers, 240, 360, 2535, "つける");
    placeOption(optAnswers.add(1), fraAnswers, 240, 840, 2535, "つけない");
    placeOption(optAnswers.add(2), fraAnswers, 240, 1320, 2535, "答えだけ");

    // The sheet's number, as printed at the foot of its pages, and a new
    // sheet of the same choice.
    txtNumber.move(2100, 5280, 2175, 450);
    txtNumber.setFontSize(12);
    txtNumber.setTag("1");
    txtNumber.setMaxLength(40);
    placeButton(cmdNew, 4380, 5265, 1635, 480, "新しい問題", 12);

    // Where the settings have "ｷｬﾝｾﾙ" and "ﾍﾙﾌﾟ", the way back and the help.
    // For a teacher: the sheet of a whole class, from a folder of records.
    placeButton(cmdClass, 240, buttonTop, 2280, buttonHeight, "クラスのせいせき", 11);
    placeButton(cmdPrint, 2640, buttonTop, 1455, buttonHeight, "印刷", 12);
    placeButton(cmdSave, 4200, buttonTop, 1935, buttonHeight, "PDFで保存", 12);
    placeButton(cmdBack, 6240, buttonTop, 1455, buttonHeight, "もどる", 12);
    placeButton(cmdHelp, 7800, buttonTop, 1455, buttonHeight, "ﾍﾙﾌﾟ", 12);
    // The cancel button makes Escape act as もどる.
    cmdBack.setCancel(true);

    // The offer is looked up on each click, not kept from construction.
    cmdPrint.onClick = [this] { make(m_screens.printOffers().printWorksheet); };
    cmdSave.onClick = [this] { make(m_screens.printOffers().saveWorksheet); };
    cmdBack.onClick = [this] { back(); };
    cmdNew.onClick = [this] { newSheet(); };
    cmdClass.onClick = [this] { classSheet(); };
    // A new topic or count rewrites the number with the same seed; the answer options are not part
    // of the number, so they have no handler.
    lstTopic.onClick = [this] { showNumber(); };
    for (int i = 0; i < 3; ++i) {
        optCount(i).onClick = [this] { showNumber(); };
    }
    txtNumber.onChange = [this] { numberTyped(); };
    // F1 anywhere on the screen opens the same page.
    setHelpContextId(helpTopic);
    cmdHelp.onClick = [this] { sendKey(forms::Key::F1); };
}

void FrmPrint::onLoad()
{
    layoutScreen();
    for (int t = 1; t <= topicCount; ++t) {
        // Items read as "01  title" and carry the topic number as data; list index 0 is topic 1.
        lstTopic.addItem(platform::zeroPadded(t, 2) + "  " + topicTitle(t), t);
    }
    lstTopic.setListIndex(0);
    optCount(0).setValue(true);
    optAnswers(0).setValue(true);

    // Drawn after the defaults are set, so the box shows a number at once.
    newSheet();

    const PrintOffers &offers = m_screens.printOffers();
    cmdPrint.setEnabled(static_cast<bool>(offers.printWorksheet));
    cmdSave.setEnabled(static_cast<bool>(offers.saveWorksheet));
    cmdClass.setEnabled(static_cast<bool>(offers.classSheet));
}

void FrmPrint::classSheet()
{
    const PrintOffers &offers = m_screens.printOffers();
    if (!offers.classSheet) {
        return;
    }
    const PrintOffers::Saved saved = offers.classSheet();
    if (!saved.error.empty()) {
        msgBox(saved.error, forms::MsgButtons::Ok, messageTitle);
        return;
    }
    // An empty path with no error means nothing was saved, and nothing is shown.
    if (saved.path.empty()) {
        return;
    }
    // One box says where the sheet was saved and, where the desktop can,
    // offers to open it.
    if (!offers.openSaved) {
        msgBox("ほぞんしました。\r\n" + saved.path, forms::MsgButtons::Ok, messageTitle);
        return;
    }
    if (msgBox("クラスのせいせきを保存しました。\r\n" + saved.path + "\r\nひらいて見ますか？",
               forms::MsgButtons::YesNo, messageTitle)
        == forms::MsgAnswer::Yes) {
        offers.openSaved(saved.path);
    }
}

bool FrmPrint::onCloseRequest()
{
    // The close box leaves as "もどる" does.
    back();
    return false;
}

int FrmPrint::chosenTopic() const
{
    const int index = lstTopic.listIndex();
    // No selection (index -1) gives 0; otherwise the item data, which is the topic number.
    return index < 0 ? 0 : static_cast<int>(lstTopic.itemData(index));
}

int FrmPrint::chosenCount() const
{
    for (int i = 0; i < 3; ++i) {
        if (optCount(i).value()) {
            return counts[i];
        }
    }
    // If no option is set, the count falls back to 10.
    return counts[0];
}

bool FrmPrint::answersChosen() const
{
    // Only つけない leaves the answers out, so 答えだけ counts as answers chosen, with answersOnlyChosen
    // also true.
    return !optAnswers(1).value();
}

bool FrmPrint::answersOnlyChosen() const
{
    return optAnswers(2).value();
}

void FrmPrint::newSheet()
{
    // A seed short enough to be typed back from the paper, drawn from the
    // clock: every new sheet is another.
    app().randomize();
    // Truncating rnd times largestChosenSeed and adding 1 gives a seed from 1 up; for example rnd
    // 0.25 gives 1 plus a quarter of largestChosenSeed, rounded down.
    m_seed = 1
        + static_cast<std::uint64_t>(app().random().rnd() * static_cast<double>(largestChosenSeed));
    showNumber();
}

void FrmPrint::showNumber()
{
    WorksheetRequest request;
    request.topic = chosenTopic();
    request.count = chosenCount();
    request.seed = m_seed;
    // While no topic is chosen, the box is left empty rather than showing a number.
    txtNumber.setText(request.topic == 0 ? std::string() : sheetNumber(request));
}

void FrmPrint::numberTyped()
{
    const std::optional<WorksheetRequest> typed = parseSheetNumber(txtNumber.text());
    // Text that does not parse leaves the choice and the seed as they are.
    if (!typed) {
        return;
    }
    // topic - 1 as the list index relies on the list holding topics 1 to topicCount in order.
    lstTopic.setListIndex(typed->topic - 1);
    for (int i = 0; i < 3; ++i) {
        // A count matching none of counts clears all three options, and chosenCount then falls
        // back to 10.
        optCount(i).setValue(counts[i] == typed->count);
    }
    m_seed = typed->seed;
}

void FrmPrint::make(const Offer &offer)
{
    if (!offer) {
        return;
    }
    const int topic = chosenTopic();
    if (topic == 0) {
        lstTopic.setFocus();
        msgBox("問題の種類を選んでください。", forms::MsgButtons::Ok, messageTitle);
        return;
    }
    // A number typed into the box that is none: it is not guessed at.
    if (!parseSheetNumber(txtNumber.text())) {
        txtNumber.setFocus();
        msgBox("プリントの番号が 読めません。\r\n「23-20-48213」のように 入れてください。",
               forms::MsgButtons::Ok, messageTitle);
        return;
    }
    // Built from the controls and m_seed rather than by reparsing the box; after numberTyped the
    // two agree.
    WorksheetRequest request;
    request.topic = topic;
    request.count = chosenCount();
    request.seed = m_seed;
    request.answers = answersChosen();
    request.answersOnly = answersOnlyChosen();
    const std::string message = offer(request);
    // An empty message means there is nothing to report.
    if (!message.empty()) {
        msgBox(message, forms::MsgButtons::Ok, messageTitle);
    }
}

void FrmPrint::back()
{
    // The callback may be empty; when set, it runs before unload so the previous screen is shown
    // first.
    if (m_back) {
        m_back();
    }
    unload();
}

} // namespace drill
