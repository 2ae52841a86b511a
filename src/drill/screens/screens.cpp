#include "drill/screens/screens.h"

#include "drill/screens/frm_menu.h"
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

} // namespace drill
