/*
 * Checks the map screen end to end through a drill harness whose fake clock, event queue and form
 * lookup stand in for the desktop. MapHarness gives each of stations 1 to 40 its own coordinates,
 * registers one current player and opens the map with a chosen progress, visit and lap count. Each
 * test then advances the clock and checks the marker, the blinking dot, the two message lines, the
 * queue pictures and the form that follows. While a handler of the map pauses, watch reposts a
 * callback after every handled event, so the marker's moves can be timed step by step.
 */
#include "screen_test.h"

#include "drill/screens/frm_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using forms::Color;
using forms::colors::blue;
using forms::colors::red;
using forms::colors::white;
using Point = std::pair<int, int>;

constexpr const char *map = "frmMap";
// A pause(n) takes n + 1 steps in these tests: pause(7) begun at 500 ms ends at 500 + 8 × 150 =
// 1700.
constexpr std::int64_t step = 150; // one step of a pause

// Every station at a place of its own.
Point place(int k)
{
    // Distinct for every k, so a position tells the station: place(39) is (3900, 3780).
    return {100 * k, 3000 + 20 * k};
}
Point dotAt(int k)
{
    // The dot stands 80 twips right of and below its station, so dotAt(1) is (180, 3100).
    return {place(k).first + 80, place(k).second + 80};
}

// One registered player, the current one, and the map opened for them.
class MapHarness : public testsupport::DrillHarness
{
public:
    MapHarness()
    {
        // Slot 0 stays untouched: station 0, the house, is drawn at (9120, 1920), which no
        // place(k) gives.
        for (int k = 1; k <= 40; ++k) {
            state.places[static_cast<std::size_t>(k)]
                = {0, static_cast<std::int16_t>(place(k).first),
                   static_cast<std::int16_t>(place(k).second)};
        }
        addPlayer("hanako");
        state.currentPlayer = 1;
        // The name is padded with spaces to 12 characters, six letters and six spaces.
        state.currentPlayerName = "hanako      ";
        state.currentTopic = 1;
    }

    // The player and visit must be set before showMap, because the checks below find them already
    // applied once the screen is shown; in these tests visit 1 leads to the スタート button and visit
    // 2 to もどる.
    void open(int progress, int mapVisit, int laps = 0)
    {
        state.players[1].Progress = static_cast<std::int16_t>(progress);
        state.players[1].Laps = static_cast<std::int16_t>(laps);
        state.mapVisit = mapVisit;
        screens.showMap();
    }

    forms::Control &c(const std::string &name) { return control(map, name); }
    // A control's position as (left, top), compared with place and dotAt.
    Point at(const std::string &name) { return {c(name).left(), c(name).top()}; }
    std::string marker() { return c("Img_Disp").picture().path; }
    std::string file(const char *name) { return programDir().file(name); }

    // Runs look at every event handled while a handler of the map pauses, for
    // as long as the map is there. Events are handled after each step of a
    // pause, so a change is seen one step after it was made: look is given
    // the time of that step's start.
    void watch(std::function<void(std::int64_t changedBy)> look)
    {
        m_look = std::move(look);
        // Only the first look is posted here; lookAgain keeps the chain going.
        host().postInput([this] { lookAgain(); });
    }

private:
    // Each call posts the next one, so look runs once per handled event, and the chain ends by
    // itself once the map is unloaded; the harness must outlive the chain because the posted
    // lambdas capture this.
    void lookAgain()
    {
        if (!formLoaded(map)) {
            return;
        }
        // The event is handled only after the step that made the change has elapsed, so one step
        // is taken off to date the change to its step's start.
        m_look(clock().nowMs() - step);
        host().postInput([this] { lookAgain(); });
    }
    std::function<void(std::int64_t)> m_look;
};

TEST(MapScreen, TheFirstExamStartsAtTheHouseAndItsButtonOpensTheProblemScreen)
{
    struct Case
    {
        int topic;
        const char *screen;
    };
    // Topic 1 leads to frmMondai1 and topic 19 to frmMondai2.
    for (Case t : {Case {1, "frmMondai1"}, Case {19, "frmMondai2"}}) {
        SCOPED_TRACE(t.topic);
        MapHarness h;
        h.state.currentTopic = t.topic;
        // Progress 0 places the marker at the house and the dot at station 1.
        h.open(0, 1);
        EXPECT_EQ(h.form(map).caption(), "ヌマロ３");
        EXPECT_EQ(h.at("Img_Disp"), Point(9120, 1920));
        EXPECT_FALSE(h.c("Img_Disp").visible());
        EXPECT_FALSE(h.c("lbl_forward").visible());
        EXPECT_FALSE(h.c("cmdReturn").visible());

        // The marker is hidden until exactly 500 ms and appears at 500.
        h.advanceBy(499);
        EXPECT_FALSE(h.c("Img_Disp").visible());
        h.advanceBy(1);
        EXPECT_TRUE(h.c("Img_Disp").visible());
        EXPECT_EQ(h.at("Img_Disp"), Point(9120, 1920));
        EXPECT_EQ(h.marker(), h.file("marker_walk.png"));
        EXPECT_TRUE(h.c("lbl_forward").visible());
        EXPECT_EQ(h.c("lbl_forward").caption(), "●");
        EXPECT_EQ(h.c("lbl_forward").foreColor(), white);
        EXPECT_EQ(h.at("lbl_forward"), dotAt(1));
        EXPECT_EQ(h.c("lblNext3").caption(), "しまぼうけんのスタートだ");
        EXPECT_EQ(h.c("lbl_msg").caption(), "");

        // Until 1500 ms the button can't be clicked; at 1500 it appears and the dot turns red for
        // the first time.
        h.advanceBy(999);
        EXPECT_FALSE(h.tryClick(map, "cmdReturn"));
        h.advanceBy(1); // 1.5 s after opening
        EXPECT_EQ(h.c("lbl_forward").foreColor(), red);
        // The button is found by its quoted caption rather than its name.
        h.click(map, "\"スタート\"");
        EXPECT_TRUE(h.formVisible(t.screen));
        EXPECT_FALSE(h.formLoaded(map));
    }
}

TEST(MapScreen, BeforeTheLastTopicTheDotStandsOnTheLaunchPad)
{
    MapHarness h;
    h.open(39, 1);
    h.advanceBy(500);
    // The marker stands on the player's progress and the dot on the station after it, here 40.
    EXPECT_EQ(h.at("Img_Disp"), place(39));
    EXPECT_EQ(h.at("lbl_forward"), dotAt(40));
    EXPECT_TRUE(h.c("lbl_forward").visible());
    EXPECT_EQ(h.c("lbl_msg").caption(), "いよいよロケット発しゃ台だ");
    EXPECT_EQ(h.c("lblNext3").caption(), "");
}

TEST(MapScreen, InTheQueueBeforeTheBridgeTheAnimalsWaitAndTheButtonIsThereAtOnce)
{
    struct Case
    {
        int station;
        const char *message;
        std::vector<const char *> queue; // Img_Line(0), (1) …
    };
    // Each station from 16 on drops the first animal of the line, so at station 16 five wait and
    // at 20 one does; the count in the message matches the queue's length.
    const std::vector<Case> cases = {
        {16,
         "はしまであと５人",
         {"animal_bear.png", "animal_pig.png", "animal_cat.png", "animal_dog.png",
          "animal_koala.png"}},
        {17,
         "はしまであと４人",
         {"animal_pig.png", "animal_cat.png", "animal_dog.png", "animal_koala.png"}},
        {18, "はしまであと３人", {"animal_cat.png", "animal_dog.png", "animal_koala.png"}},
        {19, "はしまであと２人", {"animal_dog.png", "animal_koala.png"}},
        {20, "はしまであと１人", {"animal_koala.png"}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.station);
        MapHarness h;
        h.open(t.station, 2);
        h.advanceBy(500);
        EXPECT_EQ(h.c("lblNext3").caption(), t.message);
        EXPECT_EQ(h.c("lbl_msg").caption(), "");
        EXPECT_EQ(h.at("Img_Disp"), place(t.station));
        EXPECT_TRUE(h.c("Img_Disp").visible());
        EXPECT_EQ(h.marker(), h.file("marker_walk.png"));
        // The five slots keep fixed positions whatever the station; a slot beyond the queue shows
        // no picture.
        const Point slots[] = {{240, 2640}, {120, 2160}, {120, 1800}, {120, 1440}, {120, 1080}};
        for (int slot = 0; slot < 5; ++slot) {
            const std::string name = "Img_Line(" + std::to_string(slot) + ")";
            EXPECT_EQ(h.at(name), slots[slot]) << slot;
            EXPECT_EQ(h.c(name).picture().path,
                      static_cast<std::size_t>(slot) < t.queue.size() ? h.file(t.queue[slot]) : "")
                << slot;
        }
        // In the queue, the button shows at 500 ms with no dot and no timer running or due.
        EXPECT_TRUE(h.isShown(map, "\"もどる\""));
        EXPECT_FALSE(h.c("lbl_forward").visible());
        EXPECT_FALSE(h.c("Timer1").enabled());
        EXPECT_FALSE(h.app().nextTimerDueMs().has_value());
        h.click(map, "cmdReturn");
        EXPECT_TRUE(h.formVisible("frmMenu"));
        EXPECT_FALSE(h.formLoaded(map));
    }
}

TEST(MapScreen, AfterTopic22TheMarkerWalksOverTheBridgeThenTheDotBlinks)
{
    MapHarness h;
    h.open(22, 2);
    struct Seen
    {
        std::int64_t by;
        Point marker;
    };
    std::vector<Seen> seen;
    bool dotShown = false;
    std::vector<std::string> messages;
    // Records a marker position only when it differs from the last one, dated to the step that
    // moved it.
    h.watch([&](std::int64_t by) {
        const Point marker = h.at("Img_Disp");
        if (seen.empty() || seen.back().marker != marker) {
            seen.push_back({by, marker});
        }
        dotShown = dotShown || h.c("lbl_forward").visible();
        if (messages.empty() || messages.back() != h.c("lbl_msg").caption()) {
            messages.push_back(h.c("lbl_msg").caption());
        }
        EXPECT_TRUE(h.c("Img_Disp").visible());
        EXPECT_EQ(h.marker(), h.file("marker_walk.png"));
    });
    // The whole walk runs inside the handler's pauses, so this single advance returns at 4100 ms.
    h.advanceBy(500);

    // From the station 21 shown at 500 ms, the first move follows 900 ms later (6 steps) and each
    // later one 600 ms (4 steps).
    const std::vector<std::pair<std::int64_t, Point>> expected = {
        {500, place(21)},     {1400, {480, 2480}},  {2000, {960, 2480}},
        {2600, {1440, 2480}}, {3200, {2040, 2480}},
    };
    // Asserted so that the indexing below stays within seen.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].by, expected[i].first) << i;
        EXPECT_EQ(seen[i].marker, expected[i].second) << i;
    }
    // The dot stays hidden and the lower line unchanged for the whole walk.
    EXPECT_FALSE(dotShown);
    EXPECT_EQ(messages, std::vector<std::string> {"はしをわたって\r\nぽこぽこ島へ行こう"});

    // pause(5) after the last step, then station 22 and blinking.
    EXPECT_EQ(h.clock().nowMs(), 4100);
    // After the walk the marker stands on station 22 and the dot on 23, as without a walk.
    EXPECT_EQ(h.at("Img_Disp"), place(22));
    EXPECT_EQ(h.c("lbl_msg").caption(), "次は、やしの木をめざそう");
    EXPECT_TRUE(h.c("lbl_forward").visible());
    EXPECT_EQ(h.at("lbl_forward"), dotAt(23));
    EXPECT_FALSE(h.c("cmdReturn").visible());
    // The button and the red dot come 1000 ms after the walk ends, at 5100.
    h.advanceBy(999);
    EXPECT_FALSE(h.c("cmdReturn").visible());
    h.advanceBy(1);
    EXPECT_TRUE(h.isShown(map, "\"もどる\""));
    EXPECT_EQ(h.c("lbl_forward").foreColor(), red);
}

TEST(MapScreen, BeforeTopic23ThereIsNoWalk)
{
    MapHarness h;
    // With visit 1 the same progress 22 skips the walk and shows station 22 at once.
    h.open(22, 1);
    h.advanceBy(500);
    EXPECT_EQ(h.clock().nowMs(), 500); // nothing paused
    EXPECT_EQ(h.at("Img_Disp"), place(22));
    EXPECT_EQ(h.c("lbl_msg").caption(), "次は、やしの木をめざそう");
    EXPECT_EQ(h.at("lbl_forward"), dotAt(23));
    EXPECT_TRUE(h.c("lbl_forward").visible());
}

TEST(MapScreen, AfterTopic40TheLapIsAnnouncedAndTheFinaleFollowsAfterLapsTicks)
{
    for (int laps : {1, 3}) {
        SCOPED_TRACE(laps);
        MapHarness h;
        h.open(0, 2, laps);
        bool looked = false;
        // Only the first handled event is checked: it falls in the pause that follows the lap
        // message.
        h.watch([&](std::int64_t) {
            if (!looked) {
                looked = true;
                // During the lap message the marker waits unseen on the pad.
                EXPECT_EQ(h.c("lbl_msg").caption(),
                          "やった。とうとう\r\nぽこぽこじまのぼうけん\r\nにせいこうしたぞ。");
                EXPECT_EQ(h.c("lblNext3").caption(), "");
                EXPECT_FALSE(h.c("Img_Disp").visible());
                EXPECT_EQ(h.at("Img_Disp"), place(40));
            }
        });
        h.advanceBy(500);
        EXPECT_TRUE(looked);
        EXPECT_EQ(h.clock().nowMs(), 1700); // pause(7)
        EXPECT_TRUE(h.c("Img_Disp").visible());
        EXPECT_EQ(h.at("Img_Disp"), place(40));
        EXPECT_EQ(h.marker(), h.file("marker_walk.png"));
        EXPECT_FALSE(h.c("lbl_forward").visible());

        // The last tick comes 1 s later and then (laps - 1) x 0.1 s.
        const std::int64_t lastTick = 2700 + (laps - 1) * 100;
        // Stops one millisecond short of the last tick: 2699 for one lap, 2899 for three.
        h.advanceBy(lastTick - 1 - h.clock().nowMs());
        EXPECT_TRUE(h.formLoaded(map));
        EXPECT_FALSE(h.formLoaded("frmFinale"));
        EXPECT_FALSE(h.c("cmdReturn").visible());
        // Just before the last tick the counter stands at laps − 1.
        EXPECT_EQ(static_cast<drill::FrmMap &>(h.form(map)).lapTicks(), laps - 1);
        h.advanceBy(1);
        // The last tick's handler pauses 600 ms, four steps, before frmFinale shows: 2700 + 600 =
        // 3300 for one lap.
        EXPECT_EQ(h.clock().nowMs(), 3300 + (laps - 1) * 100);
        EXPECT_TRUE(h.formVisible("frmFinale"));
        EXPECT_FALSE(h.formLoaded(map));
    }
}

TEST(MapScreen, TheDotBlinksRedAndTheStationsColourOncePerSecond)
{
    struct Case
    {
        int from;
        int to;
        Color blink;
    };
    // Stations 16 to 20 are left out because in the queue the dot is hidden; station 0 blinks as
    // the house.
    const Case cases[] = {{0, 0, white},   {1, 7, blue},   {8, 15, white},
                          {21, 32, white}, {33, 36, blue}, {37, 39, white}};
    for (const Case &t : cases) {
        for (int station = t.from; station <= t.to; ++station) {
            SCOPED_TRACE(station);
            MapHarness h;
            h.open(station, 1);
            h.advanceBy(500);
            EXPECT_EQ(h.c("lbl_forward").foreColor(), white);
            // Starting white at 500 ms, the dot alternates red and the range's colour each second.
            for (Color expected : {red, t.blink, red, t.blink}) {
                h.advanceBy(1000);
                EXPECT_EQ(h.c("lbl_forward").foreColor(), expected);
            }
            EXPECT_TRUE(h.c("lbl_forward").visible());
        }
    }
}

TEST(MapScreen, TheMarkerRidesWhatTheRoadOffers)
{
    struct Case
    {
        int from;
        int to;
        const char *picture;
    };
    const Case cases[] = {
        {0, 1, "marker_walk.png"},   {2, 8, "marker_bus.png"},       {9, 15, "marker_ship.png"},
        {16, 33, "marker_walk.png"}, {34, 37, "marker_gondola.png"}, {38, 39, "marker_walk.png"},
    };
    for (const Case &t : cases) {
        for (int station = t.from; station <= t.to; ++station) {
            SCOPED_TRACE(station);
            MapHarness h;
            h.open(station, 1);
            h.advanceBy(500);
            EXPECT_EQ(h.marker(), h.file(t.picture));
            // Station 0 puts the marker at the house instead of a place.
            EXPECT_EQ(h.at("Img_Disp"), station == 0 ? Point(9120, 1920) : place(station));
        }
    }
}

TEST(MapScreen, MessagesGoToTheUpperLineBeforeTheBridgeAndBelowAfterIt)
{
    struct Case
    {
        int station;
        const char *upper;
        const char *lower;
    };
    // Up to station 15 messages use the upper line, from 21 the lower line, the other one staying
    // empty.
    const Case cases[] = {
        {1, "バスていに行ってバスにのろう", ""},
        {8, "次に船にのって向こう岸に行こう", ""},
        {15, "次ははしをわたってぽこぽこ島へ", ""},
        {21, "", "はしをわたって\r\nぽこぽこ島へ行こう"},
        {30, "", "\r\n\r\n次は、みさきをめざそう"},
        {33, "", "\r\n\r\n次は、かんらん車に行こう"},
        {36, "", "一番上にきたよ"},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.station);
        MapHarness h;
        h.open(t.station, 2);
        h.advanceBy(500);
        EXPECT_EQ(h.c("lblNext3").caption(), t.upper);
        EXPECT_EQ(h.c("lbl_msg").caption(), t.lower);
        EXPECT_EQ(h.at("lbl_forward"), dotAt(t.station + 1));
    }
}

TEST(MapScreen, ShowsTheCurrentPlayerOnly)
{
    MapHarness h;
    for (const char *name : {"taro", "jiro", "saburo", "shiro"}) {
        h.addPlayer(name);
    }
    // Index 0 is unused; players 1 to 5 get progress 5 to 30, so current player 4 stands on 25.
    const int progress[] = {0, 5, 10, 15, 25, 30};
    for (int s = 1; s <= 5; ++s) {
        h.state.players[static_cast<std::size_t>(s)].Progress
            = static_cast<std::int16_t>(progress[s]);
    }
    h.state.currentPlayer = 4;
    h.state.mapVisit = 1;
    h.screens.showMap();
    h.advanceBy(500);
    EXPECT_EQ(h.at("Img_Disp"), place(25));
    EXPECT_EQ(h.at("lbl_forward"), dotAt(26));
}

TEST(MapScreen, AStationOutsideTheRoadCountsAsTheStart)
{
    // Progress 40 and above, and negative progress, all show the house and the dot at station 1.
    for (int progress : {40, 45, -3}) {
        SCOPED_TRACE(progress);
        MapHarness h;
        h.open(progress, 1);
        h.advanceBy(500);
        EXPECT_EQ(h.at("Img_Disp"), Point(9120, 1920));
        EXPECT_EQ(h.at("lbl_forward"), dotAt(1));
        EXPECT_EQ(h.c("lblNext3").caption(), "しまぼうけんのスタートだ");
    }
}

TEST(MapScreen, WithoutTheIslandPictureTheBlueScreenShows)
{
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        MapHarness h;
        if (present) {
            // A file holding only "BM" is enough for the picture path to be set.
            h.programDir().write("Numaro3.bmp", "BM");
        }
        h.open(3, 1);
        EXPECT_EQ(h.c("Img_Island").picture().path, present ? h.file("Numaro3.bmp") : "");
        // The blue back colour is set whether or not the picture is found.
        EXPECT_EQ(h.form(map).backColor(), Color::rgb(0, 128, 255));
        // The island lies under everything else.
        EXPECT_EQ(h.form(map).controls().front()->name(), "Img_Island");
    }
}

TEST(MapScreen, HasNoCloseBoxAndIsLeftByItsButtonOnly)
{
    // The desktop may still close the window: that goes back once the
    // button leads back, and does nothing else.
    for (bool byCloseRequest : {false, true}) {
        SCOPED_TRACE(byCloseRequest ? "closed by the desktop" : "もどる");
        MapHarness h;
        h.open(5, 2);
        // Before the button shows, a close request is ignored and the map stays.
        EXPECT_FALSE(h.form(map).closeBox());
        h.closeBox(map);
        EXPECT_TRUE(h.formVisible(map));
        // After 1500 ms the もどる button is shown, and from then on a close request leads back just
        // as the button does.
        h.advanceBy(1500);
        if (byCloseRequest) {
            h.closeBox(map);
        } else {
            h.click(map, "\"もどる\"");
        }
        EXPECT_TRUE(h.formVisible("frmMenu"));
        EXPECT_FALSE(h.formLoaded(map));
    }
    // Closing never starts an exam.
    MapHarness h;
    h.open(0, 1);
    h.advanceBy(1500);
    ASSERT_TRUE(h.isUsable(map, "\"スタート\""));
    h.closeBox(map);
    EXPECT_TRUE(h.formVisible(map));
    EXPECT_FALSE(h.formLoaded("frmMondai1"));
}

TEST(MapScreen, EnterPressesItsButtonOnceShownAndEscOnlyWhenItLeadsBack)
{
    {
        SCOPED_TRACE("スタート");
        MapHarness h;
        h.open(0, 1);
        // Enter before the button shows does nothing, and Escape does nothing even once スタート is
        // shown.
        h.key(map, forms::Key::Enter);
        EXPECT_TRUE(h.formVisible(map));
        h.advanceBy(1500);
        h.key(map, forms::Key::Escape);
        EXPECT_TRUE(h.formVisible(map));
        h.key(map, forms::Key::Enter);
        EXPECT_TRUE(h.formVisible("frmMondai1"));
        EXPECT_FALSE(h.formLoaded(map));
    }
    for (forms::Key key : {forms::Key::Enter, forms::Key::Escape}) {
        SCOPED_TRACE("もどる");
        MapHarness h;
        h.open(5, 2);
        // Either key does nothing before 1500 ms and leads back to the menu afterwards.
        h.key(map, key);
        EXPECT_TRUE(h.formVisible(map));
        h.advanceBy(1500);
        h.key(map, key);
        EXPECT_TRUE(h.formVisible("frmMenu"));
        EXPECT_FALSE(h.formLoaded(map));
    }
}

} // namespace
