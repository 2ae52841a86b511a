/*
 * A form that shows the program caption, a title, a note in large letters and a "もどる" button; the
 * button, the Escape key (as the cancel button) and the close box all lead back to the menu and
 * unload this form.
 */
#include "drill/screens/pending_screen.h"

#include "drill/core/start_up.h"
#include "drill/screens/screen_style.h"
#include "drill/screens/screens.h"

namespace drill {

PendingScreen::PendingScreen(forms::Application &app, Screens &screens, std::string name)
    : Form(app, std::move(name))
    , m_screens(screens)
{
    setCaption(programCaption);
    placeTitle(add<forms::Label>("lblTitle"));
    placeLabel(add<forms::Label>("lblNote"), 960, 2880, 7800, 495,
               "このがめんは、まだ じゅんびちゅうです。", 15);
    auto &back = add<forms::Button>("cmdBack");
    placeButton(back, 7110, 5760, 1455, 495, "もどる", 12);
    back.setCancel(true);
    back.onClick = [this] { this->back(); };
}

void PendingScreen::onLoad()
{
    layoutScreen();
}

bool PendingScreen::onCloseRequest()
{
    // The close box takes the same road as "もどる" and returns false, as the settings screen does.
    back();
    return false;
}

void PendingScreen::back()
{
    m_screens.showMenu();
    unload();
}

} // namespace drill
