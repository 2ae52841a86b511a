#pragma once

#include "drill/core/records.h"
#include "forms/control_array.h"
#include "forms/form.h"

#include <string>

namespace drill {

class Screens;
struct AppState;

// frmMap, the island map of the exam road: before an exam it shows where the
// current player stands and where the next pass leads; after a passed exam
// the station just reached with its message; after a whole lap it announces
// the end of the adventure and hands over to the finale by itself.
class FrmMap : public forms::Form
{
public:
    FrmMap(forms::Application &app, Screens &screens);

    void onLoad() override;
    // The map is left through its button only (or by itself after a lap):
    // there is no close box, and a close request from the system is refused.
    bool onCloseRequest() override;

    // Station 0 is the player's house, which has no record of its own.
    static constexpr int homeX = 9120;
    static constexpr int homeY = 1920;

    int lapTicks() const { return m_lapTicks; }

    // The island is made first so that it lies under everything else.
    forms::Image &imgIsland;
    forms::Image &imgDisp;
    forms::ControlArray<forms::Image> imgPic;
    forms::Label &lblForward;
    forms::Label &lblNext3;
    forms::Label &lblMsg;
    forms::ControlArray<forms::Image> imgLine;
    forms::Image &imgBear;
    forms::Image &imgPig;
    forms::Image &imgCat;
    forms::Image &imgDog;
    forms::Image &imgCoara;
    forms::Button &cmdReturn;
    forms::Timer &timer1;

private:
    void tick();
    void firstTick();
    void enterStation();
    void fillQueue();
    void walkOverTheBridge();
    void lapTick();
    void blink();
    void leave();

    bool lapCompleted() const;
    const PlayerRecord &player() const;
    void putMarker(int station);
    std::string picture(const char *file) const;

    Screens &m_screens;
    AppState &m_state;
    int m_mapStation = 0;
    int m_blinkPhase = 0;
    int m_lapTicks = 0;
};

} // namespace drill
