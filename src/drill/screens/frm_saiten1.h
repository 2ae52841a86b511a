#pragma once

#include "drill/screens/pending_screen.h"

namespace drill {

class Screens;

// frmSaiten1, grading: marks the ten problems, scores them against the pass mark, records the drill
// and leads on.
class FrmSaiten1 : public PendingScreen
{
public:
    FrmSaiten1(forms::Application &app, Screens &screens);
};

} // namespace drill
