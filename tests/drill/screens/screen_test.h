#pragma once

#include "support/harness.h"

#include "drill/core/app_state.h"
#include "drill/screens/screens.h"

namespace testsupport {

// A harness with the drill program's state and screens, its program
// directory being the harness's temporary one.
class DrillHarness : public Harness
{
public:
    DrillHarness()
        : screens(app(), state)
    {
        state.programDir = programDir().path();
        state.windowsDir = windowsDir().path();
        app().setMessageTitle("ヌマロになれるかな!?");
        app().setHelpFile(programDir().file("NUMARO3.HLP"));
    }

    // A registered player, name as typed (stored filled to 12 bytes).
    void addPlayer(const std::string &asciiName)
    {
        drill::PlayerRecord p;
        p.Name = asciiName + std::string(12 - asciiName.size(), ' ');
        state.players[static_cast<std::size_t>(++state.playerCount)] = p;
    }

    drill::AppState state;
    drill::Screens screens;
};

} // namespace testsupport
