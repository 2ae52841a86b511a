#include "screen_test.h"

#include "drill/core/records.h"
#include "drill/screens/frm_menu.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>

using testsupport::DrillHarness;

namespace {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MenuTest : public ::testing::Test
{
protected:
    drill::FrmMenu &menu() { return static_cast<drill::FrmMenu &>(h.form("frmMenu")); }
    std::string figurePicture() { return menu().imgFigure.picture().path; }
    std::string file(const char *name) { return h.programDir().file(name); }

    DrillHarness h;
};

TEST_F(MenuTest, ShowsItsControlsAndEnablesStudyAndScoresOnlyWithPlayers)
{
    h.state.versionText = "1.0.3";
    h.screens.showMenu();
    EXPECT_EQ(h.caption("frmMenu", "lblVersion"), "Ver 1.0.3");
    EXPECT_EQ(menu().imgIsland.picture().path, file("Numaro3.bmp"));
    EXPECT_EQ(menu().caption(), "ヌマロ３");
    EXPECT_FALSE(h.isUsable("frmMenu", "cmdStudy"));
    EXPECT_FALSE(h.isUsable("frmMenu", "cmdScores"));
    EXPECT_TRUE(h.isUsable("frmMenu", "cmdSettings"));
    EXPECT_TRUE(h.isUsable("frmMenu", "cmdEnd"));
    EXPECT_FALSE(menu().imgFigure.visible());
    EXPECT_EQ(menu().cmdStudy.font().size, 9); // 9.75 points laid out at 15 twips per pixel
    h.click("frmMenu", "cmdSettings");
    h.addPlayer("taro");
    h.click("frmSettings", "cmdCancel");
    EXPECT_TRUE(h.isUsable("frmMenu", "\"勉強をする\""));
    EXPECT_TRUE(h.isUsable("frmMenu", "\"せいせきを見る\""));
}

TEST_F(MenuTest, WarnsAfterMoreThanTheAlarmTimeOfUseAndAgainAtEveryShowing)
{
    h.state.settings.alarmTime = 60;
    h.screens.showMenu(); // the first showing starts the count
    struct Case
    {
        std::int64_t atMinutes;
        bool warns;
    };
    for (Case c : {Case {59, false}, Case {60, false}, Case {61, true}, Case {75, true}}) {
        SCOPED_TRACE(c.atMinutes);
        h.click("frmMenu", "cmdSettings");
        h.clock().setNowMs(c.atMinutes * 60000 + 30000); // whole minutes count
        h.takeMessages();
        if (c.warns) {
            h.host().expectMessage();
        }
        h.click("frmSettings", "cmdCancel");
        const auto messages = h.takeMessages();
        ASSERT_EQ(messages.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(messages[0].text,
                      "はじめてから、 60 分 いじょうすぎたよ。\r\nもう、やめようね。");
            EXPECT_EQ(messages[0].title, "ヌマロになれるかな!?");
        }
    }
}

TEST_F(MenuTest, TheFirstTourStartsAtTickFourOncePerRunAndWalksAllStations)
{
    for (int k = 1; k <= 40; ++k) {
        h.state.places[static_cast<std::size_t>(k)]
            = {0, static_cast<std::int16_t>(100 * k), static_cast<std::int16_t>(50 * k)};
    }
    h.screens.showMenu();
    h.advanceBy(150);
    EXPECT_EQ(menu().menuTick(), 3);
    EXPECT_FALSE(menu().tmrTour.enabled());
    h.advanceBy(50);
    EXPECT_EQ(menu().menuTick(), 4);
    EXPECT_TRUE(menu().tmrTour.enabled());
    EXPECT_TRUE(h.state.tourShown);

    // One step every 0.8 s from the house over stations 1 to 40.
    h.advanceBy(800);
    EXPECT_TRUE(menu().imgFigure.visible());
    EXPECT_EQ(menu().imgFigure.left(), 9120);
    EXPECT_EQ(menu().imgFigure.top(), 1920);
    EXPECT_EQ(figurePicture(), file("fig_rabbit.png"));
    EXPECT_FALSE(menu().tmrTick.enabled()); // the schedule stands still
    const int tickDuringTour = menu().menuTick();
    for (int station = 1; station <= 40; ++station) {
        SCOPED_TRACE(station);
        h.advanceBy(800);
        EXPECT_EQ(menu().imgFigure.left(), 100 * station);
        EXPECT_EQ(menu().imgFigure.top(), 50 * station);
        const char *expected = station >= 2 && station <= 8 ? "fig_bus.png"
            : station >= 9 && station <= 15                 ? "fig_ship.png"
            : station >= 34 && station <= 37                ? "fig_face.png"
                                                            : "fig_rabbit.png";
        EXPECT_EQ(figurePicture(), file(expected));
        EXPECT_EQ(menu().imgFigure.visible(), station < 40);
    }
    // At station 40: 0.6 s, hidden, 0.3 s, then the schedule goes on.
    EXPECT_FALSE(menu().imgFigure.visible());
    EXPECT_FALSE(menu().tmrTour.enabled());
    EXPECT_TRUE(menu().tmrTick.enabled());
    EXPECT_EQ(menu().menuTick(), tickDuringTour);

    // Back at the menu later in the run: no tour by itself.
    h.click("frmMenu", "cmdSettings");
    h.click("frmSettings", "cmdCancel");
    h.advanceBy(250);
    EXPECT_EQ(menu().menuTick(), 5);
    EXPECT_FALSE(menu().tmrTour.enabled());
}

TEST_F(MenuTest, AnEmptyStationFilePutsTheTourFigureAtTheTopLeft)
{
    h.screens.showMenu();
    h.advanceBy(200 + 800); // tour start, station 0 at the house
    for (int station = 1; station <= 40; ++station) {
        h.advanceBy(800);
        ASSERT_EQ(menu().imgFigure.left(), 0) << station;
        ASSERT_EQ(menu().imgFigure.top(), 0) << station;
    }
}

TEST_F(MenuTest, TheScheduleWrapsAfterTick480AndDrawsTourAndFlights)
{
    h.state.tourShown = true;
    h.screens.showMenu();
    // Tick 48: 0.0 * 3 rounds to 0, no tour. Ticks 88, 167, 291, 408: 0.9 * 5
    // rounds to 4 (no flight); 0.95 * 5 = 4.75 rounds to 5 (no flight).
    h.random().script({0.0, 0.9, 0.95, 0.9, 0.9});
    h.advanceBy(480 * 50);
    EXPECT_EQ(menu().menuTick(), 480);
    EXPECT_EQ(h.random().scripted(), 0u);
    EXPECT_FALSE(menu().tmrTour.enabled());
    h.advanceBy(50);
    EXPECT_EQ(menu().menuTick(), 0);
    // Tick 48 of the next round: 0.5 * 3 = 1.5 rounds to 2 (halves to even):
    // no tour; then 0.4 * 3 = 1.2 rounds to 1 in the round after: a tour.
    h.random().script({0.5});
    h.advanceBy(48 * 50);
    EXPECT_EQ(menu().menuTick(), 48);
    EXPECT_FALSE(menu().tmrTour.enabled());
}

TEST_F(MenuTest, FlightsFollowTheDrawAndTheirPoints)
{
    struct Case
    {
        double flightDraw; // r at the schedule's tick
        double pictureDraw;
        const char *picture;
        std::vector<std::pair<int, int>> points;
    };
    const std::vector<Case> cases = {
        {0.6,
         0.1,
         "fig_penguin.png",
         {{5520, 5040}, {6120, 4680}, {6720, 4920}, {6600, 4200}, {6000, 3840}}},
        {0.4,
         0.9,
         "fig_rabbit.png",
         {{6000, 3840}, {6600, 4200}, {6720, 4920}, {6120, 4680}, {5520, 5040}}},
        {0.2,
         0.0,
         "fig_bird.png",
         {{120, 720}, {720, 1080}, {720, 1800}, {120, 2160}, {120, 2880}}},
        {0.0,
         0.2,
         "fig_bird.png",
         {{9000, 120},
          {8160, 120},
          {7680, 600},
          {7200, 480},
          {6360, 360},
          {5880, 960},
          {5160, 240}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        DrillHarness local;
        local.state.tourShown = true;
        local.screens.showMenu();
        auto &m = static_cast<drill::FrmMenu &>(local.form("frmMenu"));
        local.random().script({0.0, c.flightDraw, c.pictureDraw});
        local.advanceBy(87 * 50);
        // Record where the figure is shown at each handled event.
        std::vector<std::pair<int, int>> seen;
        std::function<void()> watch = [&] {
            if (m.imgFigure.visible()
                && (seen.empty()
                    || seen.back() != std::make_pair(m.imgFigure.left(), m.imgFigure.top()))) {
                seen.emplace_back(m.imgFigure.left(), m.imgFigure.top());
            }
            local.host().postInput(watch);
        };
        local.host().postInput(watch);
        const std::int64_t start = local.clock().nowMs();
        local.advanceBy(50);
        EXPECT_EQ(seen, c.points);
        EXPECT_EQ(m.imgFigure.picture().path, local.programDir().file(c.picture));
        EXPECT_FALSE(m.imgFigure.visible());
        EXPECT_TRUE(m.tmrTick.enabled());
        // pause(5), then pause(3) at every point but the last, pause(5) there.
        const std::int64_t steps = 6 + 4 * static_cast<std::int64_t>(c.points.size() - 1) + 6;
        EXPECT_EQ(local.clock().nowMs() - start, 50 + steps * 150);
    }
}

TEST_F(MenuTest, OverManyFlightsEveryFlightShowsEachOfItsPictures)
{
    // The flight is drawn and its picture picked at one moment of the clock
    // (the fake clock stands still inside the handler, as the real one does
    // within a millisecond): each re-seeding must still start a sequence of
    // its own. The flight is known by its last point.
    const std::map<std::pair<int, int>, std::string> flightOf
        = {{{6000, 3840}, "A"}, {{5520, 5040}, "B"}, {{120, 2880}, "C"}, {{5160, 240}, "D"}};
    const std::set<std::string> expected
        = {"A fig_rabbit.png",  "A fig_penguin.png", "B fig_rabbit.png",
           "B fig_bird.png",    "C fig_bird.png",    "C fig_rabbit.png",
           "C fig_penguin.png", "D fig_rabbit.png",  "D fig_bird.png"};
    h.state.tourShown = true;
    h.screens.showMenu();
    std::set<std::string> seen;
    int flights = 0;
    // Up to about 700 flights; the rarest picture comes in one of sixteen.
    for (int tick = 0; tick < 300 * 481 && seen != expected; ++tick) {
        menu().imgFigure.move(-1, -1);
        h.advanceBy(50);
        const auto it = flightOf.find({menu().imgFigure.left(), menu().imgFigure.top()});
        if (it != flightOf.end()) {
            ++flights;
            const std::string &path = figurePicture();
            seen.insert(it->second + " " + path.substr(path.find_last_of('/') + 1));
        }
    }
    EXPECT_EQ(seen, expected) << "after " << flights << " flights";
}

TEST_F(MenuTest, AButtonPressedDuringAFlightTakesEffectAtOnceAndTheFlightStops)
{
    h.state.tourShown = true;
    h.screens.showMenu();
    h.random().script({0.0, 0.6, 0.1}); // flight A at tick 88
    h.advanceBy(87 * 50);
    h.host().postInput([&] { h.click("frmMenu", "cmdSettings"); });
    h.advanceBy(50);
    EXPECT_FALSE(h.formLoaded("frmMenu"));
    EXPECT_TRUE(h.formVisible("frmSettings"));
    // The flight ended with the menu at its first pause step.
    EXPECT_EQ(h.clock().nowMs(), 88 * 50 + 150);
    EXPECT_FALSE(h.app().nextTimerDueMs().has_value());
}

TEST_F(MenuTest, HelpOpensTheContents)
{
    h.screens.showMenu();
    h.click("frmMenu", "cmdHelp");
    ASSERT_EQ(h.host().helps().size(), 1u);
    EXPECT_EQ(h.host().helps()[0].topic, 0);
    EXPECT_EQ(h.host().helps()[0].file, h.programDir().file("NUMARO3.HLP"));
}

// Both ways of ending write the player file with exactly the players in
// memory: names filled to 12 bytes, counters as they stand.
TEST_F(MenuTest, EndAndTheCloseBoxWriteThePlayerFileExactly)
{
    const std::string golden = testsupport::bytes({
        // Reserved 7, Laps 1, Progress 12, 12 name bytes "hanako" + 6 spaces
        0x07,
        0x00,
        0x01,
        0x00,
        0x0C,
        0x00,
        0x0C,
        0x00,
        'h',
        'a',
        'n',
        'a',
        'k',
        'o',
        ' ',
        ' ',
        ' ',
        ' ',
        ' ',
        ' ',
        // PracticeCount 3, PracticePassed 2, ExamCount 15, ExamPassed 13
        0x03,
        0x00,
        0x02,
        0x00,
        0x0F,
        0x00,
        0x0D,
        0x00,
        // second player "taro" + 8 spaces, all zero
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x0C,
        0x00,
        't',
        'a',
        'r',
        'o',
        ' ',
        ' ',
        ' ',
        ' ',
        ' ',
        ' ',
        ' ',
        ' ',
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
    });
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "end button");
        DrillHarness local;
        local.addPlayer("hanako");
        auto &p = local.state.players[1];
        p.Reserved = 7;
        p.Laps = 1;
        p.Progress = 12;
        p.PracticeCount = 3;
        p.PracticePassed = 2;
        p.ExamCount = 15;
        p.ExamPassed = 13;
        local.addPlayer("taro");
        local.screens.showMenu();
        if (closeBox) {
            local.closeBox("frmMenu");
        } else {
            local.click("frmMenu", "\"終わり\"");
        }
        EXPECT_EQ(testsupport::hex(local.programDir().read("Player3.dat")),
                  testsupport::hex(golden));
        EXPECT_TRUE(local.app().hasEnded());
        EXPECT_TRUE(local.host().quitCalled());
        EXPECT_TRUE(local.app().forms().empty());
    }
}

// The pictures the program reads ahead are those the menu's first window
// shows: the list comes from the menu's own names.
TEST_F(MenuTest, ThePicturesReadAheadAreThoseTheMenuShows)
{
    h.screens.showMenu();
    std::set<std::string> shown;
    for (const auto &c : menu().controls()) {
        if (!c->picture().empty()) {
            shown.insert(c->picture().path);
        }
    }
    const auto ahead = drill::menuPictures::firstShown();
    ASSERT_FALSE(ahead.empty());
    EXPECT_EQ(ahead.front(), "Numaro3.bmp");
    for (const std::string &name : ahead) {
        EXPECT_TRUE(shown.count(file(name.c_str()))) << name;
    }
}

// With no player registered a line says who registers them; it covers no
// button, no lettering of the menu and no station of the island.
TEST_F(MenuTest, WithoutPlayersALineSaysWhoRegistersThem)
{
    const std::string line = "おとなの人に、「設定を変える」で名前を登録してもらおう。";
    for (const bool withPlayer : {false, true}) {
        SCOPED_TRACE(withPlayer ? "a player" : "no player");
        DrillHarness local;
        if (withPlayer) {
            local.addPlayer("taro");
        }
        local.screens.showMenu();
        auto &m = static_cast<drill::FrmMenu &>(local.form("frmMenu"));
        EXPECT_EQ(m.lblNoPlayers.isShown(), !withPlayer);
        EXPECT_EQ(m.lblNoPlayers.caption(), line);
        EXPECT_EQ(m.lblNoPlayers.foreColor(), forms::colors::white);
        EXPECT_TRUE(m.lblNoPlayers.font().bold);
    }
    h.screens.showMenu();
    const forms::Label &l = menu().lblNoPlayers;
    auto overlaps = [&l](int left, int top, int width, int height) {
        return l.left() < left + width && left < l.left() + l.width() && l.top() < top + height
            && top < l.top() + l.height();
    };
    EXPECT_LE(l.left() + l.width(), forms::screenWidthTwips);
    for (const forms::Control *c : std::initializer_list<const forms::Control *> {
             &menu().cmdStudy, &menu().cmdScores, &menu().cmdSettings, &menu().cmdEnd,
             &menu().cmdHelp, &menu().imgSound, &menu().lblTitle, &menu().lblSubtitle,
             &menu().lblVersion}) {
        EXPECT_FALSE(overlaps(c->left(), c->top(), c->width(), c->height())) << c->displayName();
    }
    // The stations of the island that ships, each a 480-twip marker.
    const std::string places = readFile(std::string(NUMARO_PROGRAM_DIR) + "/place3.dat");
    ASSERT_EQ(places.size(), 240u);
    for (std::size_t at = 0; at < places.size(); at += 6) {
        const auto place = drill::PlaceRecord::decode(places.substr(at, 6));
        EXPECT_FALSE(overlaps(place->X, place->Y, 480, 480)) << place->X << "," << place->Y;
    }
}

} // namespace
