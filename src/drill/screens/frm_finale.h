#pragma once

#include "drill/screens/pending_screen.h"

namespace drill {

class Screens;

// frmFinale, the finale of a completed lap: a rocket launch, then the menu.
class FrmFinale : public PendingScreen
{
public:
    FrmFinale(forms::Application &app, Screens &screens);
};

} // namespace drill
