/*
 * Each show call has the application create a fresh screen, passing this object so the new screen
 * can reach the shared state and the other screen.
 */
#include "kiroku/core/tool_screens.h"

#include "forms/application.h"
#include "kiroku/core/f_gakunen_player_sel.h"
#include "kiroku/core/f_souhu.h"

namespace kiroku {

ToolScreens::ToolScreens(forms::Application &app, ToolState &state)
    : m_app(app)
    , m_state(state)
{ }

void ToolScreens::showSelection()
{
    m_app.create<FGakunenPlayerSel>(*this).show();
}

void ToolScreens::showDetails()
{
    m_app.create<FSouhu>(*this).show();
}

} // namespace kiroku
