#include "drill/screens/frm_print.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "platform/numbers.h"

#include <utility>

namespace drill {

namespace {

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
    for (forms::Label *l : {&lblTitle, &lblSubtitle, &lblTopic}) {
        l->setBackStyle(forms::BackStyle::Transparent);
    }
    lstTopic.move(240, 1620, 5775, 3855);
    lstTopic.setFontSize(12);
    lstTopic.setTag("1");

    placeFrame(fraCount, 6360, 1200, 3015, 1815, "問題の数");
    const char *countCaptions[] = {"10問", "20問", "30問"};
    for (int i = 0; i < 3; ++i) {
        placeOption(optCount.add(i), fraCount, 240, 360 + 480 * i, 2535, countCaptions[i]);
    }
    placeFrame(fraAnswers, 6360, 3240, 3015, 1335, "答えのページ");
    placeOption(optAnswers.add(0), fraAnswers, 240, 360, 2535, "つける");
    placeOption(optAnswers.add(1), fraAnswers, 240, 840, 2535, "つけない");

    // Where the settings have "ｷｬﾝｾﾙ" and "ﾍﾙﾌﾟ", the way back and the help.
    placeButton(cmdPrint, 2640, buttonTop, 1455, buttonHeight, "印刷", 12);
    placeButton(cmdSave, 4200, buttonTop, 1935, buttonHeight, "PDFで保存", 12);
    placeButton(cmdBack, 6240, buttonTop, 1455, buttonHeight, "もどる", 12);
    placeButton(cmdHelp, 7800, buttonTop, 1455, buttonHeight, "ﾍﾙﾌﾟ", 12);
    cmdBack.setCancel(true);

    cmdPrint.onClick = [this] { make(m_screens.printOffers().printWorksheet); };
    cmdSave.onClick = [this] { make(m_screens.printOffers().saveWorksheet); };
    cmdBack.onClick = [this] { back(); };
    // F1 anywhere on the screen opens the same page.
    setHelpContextId(helpTopic);
    cmdHelp.onClick = [this] { sendKey(forms::Key::F1); };
}

void FrmPrint::onLoad()
{
    layoutScreen();
    for (int t = 1; t <= topicCount; ++t) {
        lstTopic.addItem(platform::zeroPadded(t, 2) + "  " + topicTitle(t), t);
    }
    lstTopic.setListIndex(0);
    optCount(0).setValue(true);
    optAnswers(0).setValue(true);

    const PrintOffers &offers = m_screens.printOffers();
    cmdPrint.setEnabled(static_cast<bool>(offers.printWorksheet));
    cmdSave.setEnabled(static_cast<bool>(offers.saveWorksheet));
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
    return index < 0 ? 0 : static_cast<int>(lstTopic.itemData(index));
}

int FrmPrint::chosenCount() const
{
    for (int i = 0; i < 3; ++i) {
        if (optCount(i).value()) {
            return counts[i];
        }
    }
    return counts[0];
}

bool FrmPrint::answersChosen() const
{
    return !optAnswers(1).value();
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
    const std::string message = offer(topic, chosenCount(), answersChosen());
    if (!message.empty()) {
        msgBox(message, forms::MsgButtons::Ok, messageTitle);
    }
}

void FrmPrint::back()
{
    if (m_back) {
        m_back();
    }
    unload();
}

} // namespace drill
