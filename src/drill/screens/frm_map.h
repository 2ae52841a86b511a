#pragma once

#include "drill/screens/pending_screen.h"

namespace drill {

class Screens;

// frmMap, the island map: where the player stands before an exam and the station reached after a
// passed one.
class FrmMap : public PendingScreen
{
public:
    FrmMap(forms::Application &app, Screens &screens);
};

} // namespace drill
