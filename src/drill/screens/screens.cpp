#include "drill/screens/screens.h"

#include "drill/screens/frm_menu.h"
#include "drill/screens/pending_screen.h"
#include "forms/application.h"

namespace drill {

Screens::Screens(forms::Application &app, AppState &state)
    : m_app(app)
    , m_state(state)
{ }

void Screens::showMenu()
{
    m_app.create<FrmMenu>(*this).show();
}

void Screens::showPlayerSelect()
{
    m_app.create<PendingScreen>(*this, "frmSelect").show();
}

void Screens::showScores()
{
    m_app.create<PendingScreen>(*this, "frmSeiseki1").show();
}

void Screens::showSettings()
{
    m_app.create<PendingScreen>(*this, "frmSettings").show();
}

} // namespace drill
