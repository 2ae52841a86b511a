#pragma once

#include "forms/form.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace drill {

// The picture files of the main menu, as it names them.
namespace menuPictures {
inline constexpr const char *island = "Numaro3.bmp";
inline constexpr const char *rocket = "rocket.png";
inline constexpr const char *help = "help.png";
inline constexpr const char *soundOn = "sound_on.png";
inline constexpr const char *soundOff = "sound_off.png";
// The bus, the ship, the face, the rabbit, the penguin and the bird.
inline constexpr std::array<const char *, 6> figures
    = {"fig_bus.png",    "fig_ship.png",    "fig_face.png",
       "fig_rabbit.png", "fig_penguin.png", "fig_bird.png"};

// Those the menu's first window shows, the island first: the program has
// them read while it sets up.
std::vector<std::string> firstShown();
} // namespace menuPictures

class Screens;
struct AppState;

// frmMenu, the main menu: the hub every screen returns to and the only way
// the program ends (saving the player file). A small figure wanders over the
// island picture: a tour along the 40 stations once per run and then by
// chance, and short flights.
class FrmMenu : public forms::Form
{
public:
    FrmMenu(forms::Application &app, Screens &screens);

    void onLoad() override;
    bool onCloseRequest() override;

    // The tick counts of the animation schedule.
    static constexpr int lastTick = 480;
    static constexpr int firstTourTick = 4;
    static constexpr int chanceTourTick = 48;

    // The speaker shows whether the sounds are on (the quiet mode is off).
    void showSoundState();

    int menuTick() const { return m_menuTick; }
    int tourStation() const { return m_tourStation; }

    // The island lies under everything else: it is made first.
    forms::Image &imgIsland;
    forms::Label &lblTitle;
    forms::Label &lblSubtitle;
    forms::Label &lblVersion;
    forms::Image &imgRocket;
    forms::Image &imgFigure;
    forms::Image &imgBus;
    forms::Image &imgShip;
    forms::Image &imgFace;
    forms::Image &imgRabbit;
    forms::Image &imgPenguin;
    forms::Image &imgBird;
    forms::Button &cmdStudy;
    forms::Button &cmdScores;
    forms::Button &cmdSettings;
    forms::Button &cmdEnd;
    forms::Button &cmdHelp;
    // The speaker: a click switches the quiet mode.
    forms::Image &imgSound;
    // Shown only while no player is registered: says who registers them.
    forms::Label &lblNoPlayers;
    forms::Timer &tmrTick;
    forms::Timer &tmrTour;

private:
    enum class Flight { A, B, C, D };
    void tick();
    void tourStep();
    void startTour();
    void fly(Flight flight);
    void endProgram();
    std::string picture(const char *file) const;

    Screens &m_screens;
    AppState &m_state;
    int m_menuTick = 0;
    int m_tourStation = 0;
};

} // namespace drill
