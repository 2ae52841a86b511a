/*
 * Builds and runs the main menu. The constructor lays out the island, labels, menu buttons, help
 * and speaker, plus six hidden source images whose pictures one visible figure copies, and wires
 * clicks to Screens and the timers to tick and tourStep. A 50 ms tick counter cycles from 0 to
 * lastTick; on fixed counts it starts a tour along the stations (once per run, then by chance) or
 * a random flight along one of four fixed paths. Tour steps and flights switch the tick timer off
 * while they run and back on when done. Ending always goes through endProgram, which saves the
 * players first.
 */
#include "drill/screens/frm_menu.h"

#include "drill/core/data_files.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "platform/file_ops.h"
#include "platform/numbers.h"

namespace drill {

// The island comes first, then rocket, help and speaker-on, then the six figures in their array
// order; the speaker-off picture is not among them.
std::vector<std::string> menuPictures::firstShown()
{
    std::vector<std::string> files = {island, rocket, help, soundOn};
    files.insert(files.end(), figures.begin(), figures.end());
    return files;
}

namespace {

// Where the figure lands on each flight, in order (left, top in twips).
struct FlightPath
{
    std::vector<std::pair<int, int>> points;
};

// which is static_cast<int>(Flight), so the table order must stay A, B, C, D and which must be 0
// to 3, as there is no bounds check; path B is path A reversed.
const FlightPath &flightPath(int which)
{
    static const FlightPath paths[] = {
        {{{5520, 5040}, {6120, 4680}, {6720, 4920}, {6600, 4200}, {6000, 3840}}},
        {{{6000, 3840}, {6600, 4200}, {6720, 4920}, {6120, 4680}, {5520, 5040}}},
        {{{120, 720}, {720, 1080}, {720, 1800}, {120, 2160}, {120, 2880}}},
        {{{9000, 120},
          {8160, 120},
          {7680, 600},
          {7200, 480},
          {6360, 360},
          {5880, 960},
          {5160, 240}}},
    };
    return paths[which];
}

// Station 0, the player's house, has no record of its own.
constexpr int homeX = 9120;
constexpr int homeY = 1920;

// Rounds half to even, so 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2; every random choice below
// depends on this.
int rounded(double value)
{
    return static_cast<int>(platform::roundHalfEven(value));
}

} // namespace

FrmMenu::FrmMenu(forms::Application &app, Screens &screens)
    : Form(app, "frmMenu")
    , imgIsland(add<forms::Image>("imgIsland"))
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblSubtitle(add<forms::Label>("lblSubtitle"))
    , lblVersion(add<forms::Label>("lblVersion"))
    , imgRocket(add<forms::Image>("imgRocket"))
    , imgFigure(add<forms::Image>("imgFigure"))
    , imgBus(add<forms::Image>("imgBus"))
    , imgShip(add<forms::Image>("imgShip"))
    , imgFace(add<forms::Image>("imgFace"))
    , imgRabbit(add<forms::Image>("imgRabbit"))
    , imgPenguin(add<forms::Image>("imgPenguin"))
    , imgBird(add<forms::Image>("imgBird"))
    , cmdStudy(add<forms::Button>("cmdStudy"))
    , cmdScores(add<forms::Button>("cmdScores"))
    , cmdSettings(add<forms::Button>("cmdSettings"))
    , cmdEnd(add<forms::Button>("cmdEnd"))
    , cmdHelp(add<forms::Button>("cmdHelp"))
    , imgSound(add<forms::Image>("imgSound"))
    , lblNoPlayers(add<forms::Label>("lblNoPlayers"))
    , tmrTick(add<forms::Timer>("tmrTick"))
    , tmrTour(add<forms::Timer>("tmrTour"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);

    // The island covers the whole 9690 by 7320 twip form and stretches its picture to fit.
    imgIsland.move(0, 0, 9690, 7320);
    imgIsland.setStretch(true);

    placeTitle(lblTitle);
    placeLabel(lblSubtitle, 240, 600, 4095, 375, "ぽこぽこじま  ぼうけん", 15);
    placeLabel(lblVersion, 6840, 6240, 2655, 255, "", 12);

    imgRocket.move(2040, 5120, 480, 480);
    imgRocket.setPicture({picture(menuPictures::rocket)});
    // The figure stays hidden until a tour step or flight gives it a picture and a place; only its
    // size matters here.
    imgFigure.move(0, 0, 480, 480);
    imgFigure.setVisible(false);
    // The pictures the moving figure copies, kept out of sight along the
    // top edge.
    const std::pair<forms::Image *, const char *> sources[] = {
        {&imgBus, menuPictures::figures[0]},     {&imgShip, menuPictures::figures[1]},
        {&imgFace, menuPictures::figures[2]},    {&imgRabbit, menuPictures::figures[3]},
        {&imgPenguin, menuPictures::figures[4]}, {&imgBird, menuPictures::figures[5]},
    };
    // The sources sit side by side 480 twips apart: bus at 0, ship at 480, and so on to the bird
    // at 2400.
    int left = 0;
    for (const auto &[image, file] : sources) {
        image->move(left, 0, 480, 480);
        image->setPicture({picture(file)});
        image->setVisible(false);
        left += 480;
    }

    auto button = [](forms::Button &b, int top, const char *caption) {
        placeButton(b, 7560, top, 1815, 480, caption, 9.75);
    };
    button(cmdStudy, 3600, "勉強をする");
    button(cmdScores, 4080, "せいせきを見る");
    button(cmdSettings, 4560, "設定を変える");
    button(cmdEnd, 5040, "終わり");
    cmdHelp.move(8760, 3000, 495, 375);
    cmdHelp.setPicture({picture(menuPictures::help)});
    cmdHelp.setAccessibleName("ヘルプ");
    // In the sea of the lower right corner, below the version, where nothing
    // of the island or the menu lies and no figure flies.
    imgSound.move(8880, 6660, 495, 375);
    // Along the top edge, right of the title, above the station names of the
    // picture: why 勉強をする and せいせきを見る are grey.
    placeLabel(lblNoPlayers, 4830, 150, 4860, 300,
               "おとなの人に、「設定を変える」で名前を登録してもらおう。", 9);
    lblNoPlayers.setVisible(false);

    // 50 ms ticks over the 481 counts 0 to 480 make one schedule cycle of about 24 seconds; the
    // tour timer waits until startTour.
    tmrTick.setInterval(50);
    tmrTick.setEnabled(true);
    tmrTour.setInterval(800);
    tmrTour.setEnabled(false);

    // Each navigation shows the next screen before the menu unloads itself.
    cmdStudy.onClick = [this] {
        m_screens.showPlayerSelect();
        unload();
    };
    cmdScores.onClick = [this] {
        m_screens.showScores();
        unload();
    };
    cmdSettings.onClick = [this] {
        m_screens.showSettings();
        unload();
    };
    cmdEnd.onClick = [this] { endProgram(); };
    // Neither the menu nor its help button has a topic: the help opens at
    // its contents.
    cmdHelp.onClick = [this] { sendKey(forms::Key::F1); };
    imgSound.onClick = [this] { m_screens.toggleQuietMode(); };
    tmrTick.onTimer = [this] { tick(); };
    tmrTour.onTimer = [this] { tourStep(); };
}

std::string FrmMenu::picture(const char *file) const
{
    return platform::joinPath(m_state.programDir, file);
}

void FrmMenu::showSoundState()
{
    imgSound.setPicture(
        {picture(m_state.settings.quietMode ? menuPictures::soundOff : menuPictures::soundOn)});
    imgSound.setAccessibleName(m_state.settings.quietMode ? "おと: なし" : "おと: あり");
}

void FrmMenu::onLoad()
{
    showSoundState();
    const std::int64_t now = app().clock().nowMs();
    // A negative start time means unset, so it is taken only on the first load and the alarm
    // measures from the first menu shown.
    if (m_state.useStartTime < 0) {
        m_state.useStartTime = now;
    }
    imgIsland.setPicture({picture(menuPictures::island)});
    lblVersion.setCaption("Ver " + m_state.versionText);
    layoutScreen();
    // Resetting the counter restarts the animation schedule on each load.
    m_menuTick = 0;
    const bool anyPlayer = m_state.playerCount > 0;
    cmdStudy.setEnabled(anyPlayer);
    cmdScores.setEnabled(anyPlayer);
    lblNoPlayers.setVisible(!anyPlayer);
    // Integer division truncates, so 119,999 ms is 1 minute. The alarm needs strictly more than
    // alarmTime: with 30 it first shows at 31 minutes, and again on every later load.
    const std::int64_t minutes = (now - m_state.useStartTime) / 60000;
    if (minutes > m_state.settings.alarmTime) {
        msgBox("はじめてから、 " + platform::decimal(m_state.settings.alarmTime)
               + " 分 いじょうすぎたよ。\r\n" + "もう、やめようね。");
    }
}

bool FrmMenu::onCloseRequest()
{
    // The close box (or the system closing the window) acts as the end
    // button.
    endProgram();
    // Refusing the close keeps the window; endProgram has already unloaded it and ended the
    // application.
    return false;
}

void FrmMenu::endProgram()
{
    std::string error;
    // A failed save only reports its error; the program ends anyway.
    if (!savePlayers(m_state, &error)) {
        msgBox("名前の記録を保存できませんでした。\r\n" + error);
    }
    unload();
    app().end();
}

void FrmMenu::tick()
{
    // The counter is incremented before the switch and wraps to 0 after lastTick, so count 0 is
    // reached only after a wrap.
    m_menuTick = m_menuTick == lastTick ? 0 : m_menuTick + 1;
    switch (m_menuTick) {
    case firstTourTick:
        if (!m_state.tourShown) {
            m_state.tourShown = true;
            startTour();
        }
        break;
    case chanceTourTick:
        app().randomize();
        // rounded(r * 3) is 1 only when r * 3 lies above 0.5 and below 1.5: for example 1.2 starts
        // a tour, 0.5 and 1.5 do not.
        if (rounded(app().random().rnd() * 3) == 1) {
            startTour();
        }
        break;
    case 88:
    case 167:
    case 291:
    case 408: {
        app().randomize();
        // Draws 0 to 3 pick D, C, B and A; 4 and 5 fall to default and nothing flies. For example,
        // r * 5 = 2.5 rounds to 2 (B), while 3.5 rounds to 4 (none).
        switch (rounded(app().random().rnd() * 5)) {
        case 0:
            fly(Flight::D);
            break;
        case 1:
            fly(Flight::C);
            break;
        case 2:
            fly(Flight::B);
            break;
        case 3:
            fly(Flight::A);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void FrmMenu::startTour()
{
    // The tick timer keeps running until the first tourStep switches it off.
    m_tourStation = 0;
    tmrTour.setEnabled(true);
}

void FrmMenu::tourStep()
{
    tmrTick.setEnabled(false);
    imgFigure.setVisible(false);
    const int station = m_tourStation;
    // Stations 2 to 8 show the bus, 9 to 15 the ship, 34 to 37 the face, and all others the
    // rabbit.
    const forms::Image *source = &imgRabbit;
    if (station >= 2 && station <= 8) {
        source = &imgBus;
    } else if (station >= 9 && station <= 15) {
        source = &imgShip;
    } else if (station >= 34 && station <= 37) {
        source = &imgFace;
    }
    imgFigure.setPicture(source->picture());
    if (station == 0) {
        imgFigure.move(homeX, homeY);
    } else {
        // Indexed by station number, so places needs entries up to index 40.
        const PlaceRecord &place = m_state.places[static_cast<std::size_t>(station)];
        imgFigure.move(place.X, place.Y);
    }
    imgFigure.setVisible(true);
    // At station 40 the figure stays for a pause of 3, hides, the tour stops, and after 1 more the
    // tick counter resumes from where it stood.
    if (station == 40) {
        pause(3);
        imgFigure.setVisible(false);
        m_tourStation = 0;
        tmrTour.setEnabled(false);
        pause(1);
        tmrTick.setEnabled(true);
    } else {
        ++m_tourStation;
    }
}

void FrmMenu::fly(Flight flight)
{
    tmrTick.setEnabled(false);
    app().randomize();
    const double r = app().random().rnd();
    const forms::Image *source = &imgRabbit;
    switch (flight) {
    case Flight::A:
        // With half-even rounding, r * 2 up to 0.5 gives 0, the penguin; above that the rabbit.
        source = rounded(r * 2) != 0 ? &imgRabbit : &imgPenguin;
        break;
    case Flight::B:
    case Flight::D:
        source = rounded(r * 2) != 0 ? &imgRabbit : &imgBird;
        break;
    case Flight::C:
        // rounded(r * 3) is 3 only when r * 3 exceeds 2.5; that case keeps the figure's previous
        // picture.
        switch (rounded(r * 3)) {
        case 0:
            source = &imgBird;
            break;
        case 1:
            source = &imgRabbit;
            break;
        case 2:
            source = &imgPenguin;
            break;
        default:
            source = nullptr; // the picture the figure had last
            break;
        }
        break;
    }
    if (source) {
        imgFigure.setPicture(source->picture());
    }
    // A pause of 5 before the first point; each point then shows for 3, the last for 5, with the
    // figure hidden in between.
    pause(5);
    const auto &points = flightPath(static_cast<int>(flight)).points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        imgFigure.move(points[i].first, points[i].second);
        imgFigure.setVisible(true);
        pause(i + 1 == points.size() ? 5 : 3);
        imgFigure.setVisible(false);
    }
    tmrTick.setEnabled(true);
}

} // namespace drill
