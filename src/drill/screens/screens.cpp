#include "drill/screens/screens.h"

#include "drill/core/app_state.h"
#include "drill/generators/topics.h"
#include "drill/screens/frm_chooser.h"
#include "drill/screens/frm_menu.h"
#include "drill/screens/frm_select.h"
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
    m_app.create<FrmSelect>(*this).show();
}

void Screens::showChooser()
{
    m_app.create<FrmChooser>(*this).show();
}

void Screens::showScores()
{
    m_app.create<PendingScreen>(*this, "frmSeiseki1").show();
}

void Screens::showSettings()
{
    m_app.create<PendingScreen>(*this, "frmSettings").show();
}

void Screens::showMap()
{
    m_app.create<PendingScreen>(*this, "frmMap").show();
}

void Screens::showProblemScreen()
{
    const bool fraction = problemScreenFor(m_state.currentTopic) == ProblemScreen::Fraction;
    m_app.create<PendingScreen>(*this, fraction ? "frmMondai2" : "frmMondai1").show();
}

} // namespace drill
