#include "drill/screens/screens.h"

#include "drill/core/app_state.h"
#include "drill/generators/topics.h"
#include "drill/papers/frm_calc.h"
#include "drill/papers/frm_division.h"
#include "drill/papers/frm_multiple.h"
#include "drill/problem/frm_mondai1.h"
#include "drill/screens/frm_chooser.h"
#include "drill/screens/frm_finale.h"
#include "drill/screens/frm_map.h"
#include "drill/screens/frm_menu.h"
#include "drill/screens/frm_saiten1.h"
#include "drill/screens/frm_select.h"
#include "drill/screens/frm_settings.h"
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
    m_app.create<FrmSettings>(*this).show();
}

void Screens::showMap()
{
    m_app.create<FrmMap>(*this).show();
}

void Screens::showFinale()
{
    m_app.create<FrmFinale>(*this).show();
}

void Screens::showProblemScreen()
{
    if (problemScreenFor(m_state.currentTopic) == ProblemScreen::Fraction) {
        m_app.create<PendingScreen>(*this, "frmMondai2").show();
        return;
    }
    m_app.create<FrmMondai1>(*this).show();
}

void Screens::showGrading()
{
    m_app.create<FrmSaiten1>(*this).show();
}

bool Screens::scratchPapersAvailable() const
{
    return false;
}

void Screens::showScratchPaper(FrmMondai1 &, int, const std::string &, const std::string &,
                               const std::string &)
{ }

} // namespace drill
