#include "drill/screens/frm_menu.h"

#include "drill/core/data_files.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "forms/application.h"

namespace drill {

FrmMenu::FrmMenu(forms::Application &app, Screens &screens)
    : Form(app, "frmMenu")
    , m_screens(screens)
    , m_title(add<forms::Label>("lblTitle"))
{
    setCaption(programCaption);
    m_title.move(240, 120, 4575, 495);
    m_title.setCaption(messageTitle);
    m_title.setForeColor(forms::colors::yellow);
    m_title.setFontSize(18);
    m_title.setFontBold(true);
    m_title.setTag("1");
}

void FrmMenu::onLoad()
{
    layoutScreen();
}

bool FrmMenu::onCloseRequest()
{
    // The close box acts as the end button.
    endProgram();
    return false;
}

void FrmMenu::endProgram()
{
    std::string error;
    if (!savePlayers(m_screens.state(), &error)) {
        msgBox("名前の記録を保存できませんでした。\r\n" + error);
    }
    unload();
    app().end();
}

} // namespace drill
