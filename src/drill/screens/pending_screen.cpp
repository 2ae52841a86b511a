#include "drill/screens/pending_screen.h"

#include "drill/core/start_up.h"
#include "drill/screens/screens.h"

namespace drill {

PendingScreen::PendingScreen(forms::Application &app, Screens &screens, std::string name)
    : Form(app, std::move(name))
    , m_screens(screens)
{
    setCaption(programCaption);
    auto &title = add<forms::Label>("lblTitle");
    title.move(240, 120, 4575, 495);
    title.setCaption(messageTitle);
    title.setForeColor(forms::colors::yellow);
    title.setFontSize(18);
    title.setFontBold(true);
    title.setTag("1");
    auto &note = add<forms::Label>("lblNote");
    note.move(960, 2880, 7800, 495);
    note.setCaption("このがめんは、まだ じゅんびちゅうです。");
    note.setForeColor(forms::colors::white);
    note.setFontSize(15);
    note.setFontBold(true);
    note.setTag("1");
    auto &back = add<forms::Button>("cmdBack");
    back.move(7110, 5760, 1455, 495);
    back.setCaption("もどる");
    back.setFontSize(12);
    back.setFontBold(true);
    back.setTag("1");
    back.setCancel(true);
    back.onClick = [this] { this->back(); };
}

void PendingScreen::onLoad()
{
    layoutScreen();
}

bool PendingScreen::onCloseRequest()
{
    back();
    return false;
}

void PendingScreen::back()
{
    m_screens.showMenu();
    unload();
}

} // namespace drill
