#include "drill/screens/frm_map.h"

#include "drill/core/app_state.h"
#include "drill/core/score_texts.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "platform/file_ops.h"
#include "platform/numbers.h"

#include <array>

namespace drill {

namespace {

using forms::colors::black;
using forms::colors::blue;
using forms::colors::red;
using forms::colors::white;

// Which message element a station's text goes to: the upper line serves the
// first half of the road, the lower block the island beyond the bridge.
enum class MessageLine { Upper, Lower };

struct StationEntry
{
    MessageLine line;
    const char *text;
    int picture; // index into Img_Pic
    forms::Color blink; // the dot's second colour (the first is red)
};

// Pictures of Img_Pic: on foot, on the bus, on the ship, in the gondola.
constexpr int walk = 0;
constexpr int bus = 1;
constexpr int ship = 2;
constexpr int gondola = 3;

constexpr const char *toPalmTree = "次は、やしの木をめざそう";
constexpr const char *overTheBridge = "はしをわたって\r\nぽこぽこ島へ行こう";
constexpr const char *lapMessage
    = "やった。とうとう\r\nぽこぽこじまのぼうけん\r\nにせいこうしたぞ。";

// Stations 0 to 39, the places a player can stand before the next exam.
// At 16 to 20 no dot is shown, so their blink colour is never used.
const std::array<StationEntry, 40> stationTable = {{
    {MessageLine::Upper, "しまぼうけんのスタートだ", walk, white}, // 0
    {MessageLine::Upper, "バスていに行ってバスにのろう", walk, blue}, // 1
    {MessageLine::Upper, "次はきいろのバスていだ", bus, blue}, // 2
    {MessageLine::Upper, "次はきいろのバスていだ", bus, blue}, // 3
    {MessageLine::Upper, "次はみどりのバスていだ", bus, blue}, // 4
    {MessageLine::Upper, "次はみどりのバスていだ", bus, blue}, // 5
    {MessageLine::Upper, "次は赤のバスていだ", bus, blue}, // 6
    {MessageLine::Upper, "次は赤のバスていだ", bus, blue}, // 7
    {MessageLine::Upper, "次に船にのって向こう岸に行こう", bus, white}, // 8
    {MessageLine::Upper, "次は岩をめざそう", ship, white}, // 9
    {MessageLine::Upper, "次は岩をめざそう", ship, white}, // 10
    {MessageLine::Upper, "次は小島によろう", ship, white}, // 11
    {MessageLine::Upper, "次は小島によろう", ship, white}, // 12
    {MessageLine::Upper, "次は向こう岸だ", ship, white}, // 13
    {MessageLine::Upper, "次は向こう岸だ", ship, white}, // 14
    {MessageLine::Upper, "次ははしをわたってぽこぽこ島へ", ship, white}, // 15
    {MessageLine::Upper, "はしまであと５人", walk, white}, // 16
    {MessageLine::Upper, "はしまであと４人", walk, white}, // 17
    {MessageLine::Upper, "はしまであと３人", walk, white}, // 18
    {MessageLine::Upper, "はしまであと２人", walk, white}, // 19
    {MessageLine::Upper, "はしまであと１人", walk, white}, // 20
    {MessageLine::Lower, overTheBridge, walk, white}, // 21
    {MessageLine::Lower, toPalmTree, walk, white}, // 22
    {MessageLine::Lower, toPalmTree, walk, white}, // 23
    {MessageLine::Lower, "次は、みずうみをめざそう", walk, white}, // 24
    {MessageLine::Lower, "次は、みずうみをめざそう", walk, white}, // 25
    {MessageLine::Lower, "次は、学校をめざそう", walk, white}, // 26
    {MessageLine::Lower, "次は、学校をめざそう", walk, white}, // 27
    {MessageLine::Lower, "次は、学校をめざそう", walk, white}, // 28
    {MessageLine::Lower, "次は、みさきをめざそう", walk, white}, // 29
    {MessageLine::Lower, "\r\n\r\n次は、みさきをめざそう", walk, white}, // 30
    {MessageLine::Lower, "\r\n\r\n次は、かんらん車に行こう", walk, white}, // 31
    {MessageLine::Lower, "\r\n\r\n次は、かんらん車に行こう", walk, white}, // 32
    {MessageLine::Lower, "\r\n\r\n次は、かんらん車に行こう", walk, blue}, // 33
    {MessageLine::Lower, "かんらん車で１周しよう", gondola, blue}, // 34
    {MessageLine::Lower, "少し上にきたかな", gondola, blue}, // 35
    {MessageLine::Lower, "一番上にきたよ", gondola, blue}, // 36
    {MessageLine::Lower, "もうすぐ地面につくよ", gondola, white}, // 37
    {MessageLine::Lower, "いよいよロケット発しゃ台だ", walk, white}, // 38
    {MessageLine::Lower, "いよいよロケット発しゃ台だ", walk, white}, // 39
}};

// The stations where the player waits in the queue before the bridge.
constexpr int firstQueueStation = 16;
constexpr int lastQueueStation = 20;
constexpr int bridgeHead = 21;
constexpr int bridgeEnd = 22;
constexpr int launchPad = 40;

// The queue slots, nearest the bridge first.
constexpr int queueSlots = 5;

forms::ControlArray<forms::Image> imageArray(forms::Form &form, const char *name, int count)
{
    forms::ControlArray<forms::Image> images(form, name);
    for (int i = 0; i < count; ++i) {
        images.add(i);
    }
    return images;
}

void letter(forms::Label &label, double size)
{
    label.setFontSize(size);
    label.setFontBold(true);
    label.setBackStyle(forms::BackStyle::Transparent);
    label.setTag("1");
}

} // namespace

FrmMap::FrmMap(forms::Application &app, Screens &screens)
    : Form(app, "frmMap")
    , imgIsland(add<forms::Image>("Img_Island"))
    , imgDisp(add<forms::Image>("Img_Disp"))
    , imgPic(imageArray(*this, "Img_Pic", 4))
    , lblForward(add<forms::Label>("lbl_forward"))
    , lblNext3(add<forms::Label>("lblNext3"))
    , lblMsg(add<forms::Label>("lbl_msg"))
    , imgLine(imageArray(*this, "Img_Line", queueSlots))
    , imgBear(add<forms::Image>("Img_Bear"))
    , imgPig(add<forms::Image>("Img_Pig"))
    , imgCat(add<forms::Image>("Img_Cat"))
    , imgDog(add<forms::Image>("Img_Dog"))
    , imgCoara(add<forms::Image>("Img_Coara"))
    , cmdReturn(add<forms::Button>("cmdReturn"))
    , timer1(add<forms::Timer>("Timer1"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);
    // Where the picture is missing the sea-blue of the screens stays, and
    // the marker and the messages still show on it.
    setBackColor(forms::colors::screenBlue);
    setCloseBox(false);

    imgIsland.move(0, 0, 9690, 7320);
    imgIsland.setStretch(true);
    imgDisp.move(0, 0, 480, 480);
    imgDisp.setVisible(false);

    // The pictures the marker and the queue copy, kept out of sight along
    // the top edge.
    int left = 0;
    auto source = [&left, this](forms::Image &image, const char *file) {
        image.move(left, 0, 480, 480);
        image.setPicture({picture(file)});
        image.setVisible(false);
        left += 480;
    };
    source(imgPic(walk), "marker_walk.png");
    source(imgPic(bus), "marker_bus.png");
    source(imgPic(ship), "marker_ship.png");
    source(imgPic(gondola), "marker_gondola.png");
    source(imgBear, "animal_bear.png");
    source(imgPig, "animal_pig.png");
    source(imgCat, "animal_cat.png");
    source(imgDog, "animal_dog.png");
    source(imgCoara, "animal_koala.png");

    lblForward.move(0, 0, 255, 255);
    letter(lblForward, 12);
    lblForward.setVisible(false);
    lblNext3.move(4920, 1920, 4575, 375);
    lblNext3.setForeColor(black);
    letter(lblNext3, 12);
    lblMsg.move(5760, 5040, 3735, 1455);
    letter(lblMsg, 13.5);

    const int queueTops[queueSlots] = {2640, 2160, 1800, 1440, 1080};
    for (int i = 0; i < queueSlots; ++i) {
        imgLine(i).move(i == 0 ? 240 : 120, queueTops[i], 480, 480);
    }

    cmdReturn.move(7920, 3120, 1215, 495);
    cmdReturn.setFontSize(12);
    cmdReturn.setFontBold(true);
    cmdReturn.setTag("1");
    cmdReturn.setVisible(false);

    timer1.setEnabled(false);

    cmdReturn.onClick = [this] { leave(); };
    timer1.onTimer = [this] { tick(); };
}

std::string FrmMap::picture(const char *file) const
{
    return platform::joinPath(m_state.programDir, file);
}

const PlayerRecord &FrmMap::player() const
{
    static const PlayerRecord nobody;
    if (m_state.currentPlayer < 1 || m_state.currentPlayer > maxPlayers) {
        return nobody;
    }
    return m_state.players[static_cast<std::size_t>(m_state.currentPlayer)];
}

bool FrmMap::lapCompleted() const
{
    // Only passing topic 40 brings a player back to 0 after an exam.
    return player().Progress == 0 && m_state.mapVisit == 2;
}

void FrmMap::putMarker(int station)
{
    if (station == 0) {
        imgDisp.move(homeX, homeY);
        return;
    }
    const PlaceRecord &place = m_state.places[static_cast<std::size_t>(station)];
    imgDisp.move(place.X, place.Y);
}

void FrmMap::onLoad()
{
    layoutScreen();
    timer1.setEnabled(false);

    const std::string island = picture("Numaro3.bmp");
    if (platform::fileExists(island)) {
        imgIsland.setPicture({island});
    }
    lblForward.setVisible(false);

    // Progress only holds 0 to 39 once recomputed from the records; a value
    // from a damaged record file must still never index outside the table.
    const int progress = player().Progress;
    m_mapStation = progress > 0 && progress < static_cast<int>(stationTable.size()) ? progress : 0;
    putMarker(m_mapStation);
    // What the marker on the picture shows, for a screen reader.
    imgIsland.setAccessibleName("いま " + platform::decimal(m_mapStation)
                                + "ばんめ: " + stationPlaceName(m_mapStation));

    timer1.setInterval(500);
    timer1.setEnabled(true);
    m_blinkPhase = 0;
    m_lapTicks = 0;

    cmdReturn.setCaption(m_state.mapVisit == 1 ? "スタート" : "もどる");
    // Enter presses it, whichever way it leads; Esc only when it leads back.
    cmdReturn.setDefault(true);
    cmdReturn.setCancel(m_state.mapVisit != 1);
    cmdReturn.setVisible(false);
}

bool FrmMap::onCloseRequest()
{
    // No close box, but the desktop may still close the window. Once the
    // button shows "もどる" that is what closing does; before, and when the
    // button starts the exam, the map stays.
    if (cmdReturn.isCancel() && cmdReturn.isUsable()) {
        leave();
    }
    return false;
}

void FrmMap::tick()
{
    if (m_blinkPhase == 0) {
        firstTick();
    } else if (lapCompleted()) {
        lapTick();
    } else {
        blink();
    }
}

void FrmMap::firstTick()
{
    if (lapCompleted()) {
        // The timer rests while the pause lets other events through, so that
        // no second tick starts inside this one.
        timer1.setEnabled(false);
        m_lapTicks = 0;
        lblMsg.setCaption(lapMessage);
        putMarker(launchPad);
        pause(7);
        timer1.setEnabled(true);
    } else {
        const PlaceRecord &next = m_state.places[static_cast<std::size_t>(m_mapStation + 1)];
        lblForward.setCaption("●");
        lblForward.setAccessibleName("つぎの ばしょ");
        lblForward.setForeColor(white);
        lblForward.move(next.X + 80, next.Y + 80);
        lblForward.setVisible(true);
        enterStation();
    }
    // A completed lap stands at station 0 and walks on foot.
    imgDisp.setPicture(
        imgPic(stationTable[static_cast<std::size_t>(m_mapStation)].picture).picture());
    imgDisp.setVisible(true);
    timer1.setInterval(1000);
    m_blinkPhase = 1;
}

void FrmMap::enterStation()
{
    const StationEntry &entry = stationTable[static_cast<std::size_t>(m_mapStation)];
    const bool queue = m_mapStation >= firstQueueStation && m_mapStation <= lastQueueStation;
    if (queue) {
        // Waiting in the queue there is nothing to point at: no dot, no
        // blinking, and the button is offered at once.
        lblForward.setVisible(false);
        timer1.setEnabled(false);
        fillQueue();
    }
    if (m_mapStation == bridgeEnd && m_state.mapVisit == 2) {
        walkOverTheBridge();
        return;
    }
    (entry.line == MessageLine::Upper ? lblNext3 : lblMsg).setCaption(entry.text);
    if (queue) {
        cmdReturn.setVisible(true);
    }
}

void FrmMap::fillQueue()
{
    // The animals still ahead of the player, the one nearest the bridge in
    // slot 0; the koala is always the last of them.
    const forms::Image *animals[queueSlots] = {&imgBear, &imgPig, &imgCat, &imgDog, &imgCoara};
    const int waiting = lastQueueStation + 1 - m_mapStation;
    for (int slot = 0; slot < waiting; ++slot) {
        imgLine(slot).setPicture(animals[queueSlots - waiting + slot]->picture());
    }
}

void FrmMap::walkOverTheBridge()
{
    lblForward.setVisible(false);
    timer1.setEnabled(false);
    lblMsg.setCaption(overTheBridge);
    putMarker(bridgeHead);
    imgDisp.setPicture(imgPic(stationTable[bridgeEnd].picture).picture());
    imgDisp.setVisible(true);
    pause(5);
    imgDisp.move(480, 2480);
    for (int x : {960, 1440, 2040}) {
        pause(3);
        imgDisp.setLeft(x);
    }
    pause(5);
    putMarker(bridgeEnd);
    timer1.setEnabled(true);
    lblMsg.setCaption(toPalmTree);
    lblForward.setVisible(true);
}

void FrmMap::lapTick()
{
    timer1.setInterval(100);
    ++m_lapTicks;
    // At least one tick even for a lap count that a damaged record file has
    // left at 0 or below, so that the finale always comes.
    if (m_lapTicks >= player().Laps) {
        timer1.setEnabled(false);
        pause(3);
        m_screens.showFinale();
        unload();
    }
}

void FrmMap::blink()
{
    const StationEntry &entry = stationTable[static_cast<std::size_t>(m_mapStation)];
    if (m_blinkPhase == 1) {
        cmdReturn.setVisible(true);
        lblForward.setForeColor(red);
        m_blinkPhase = 2;
    } else {
        lblForward.setForeColor(entry.blink);
        m_blinkPhase = 1;
    }
}

void FrmMap::leave()
{
    cmdReturn.setVisible(false);
    if (m_state.mapVisit == 1) {
        m_screens.showProblemScreen();
    } else {
        m_screens.showMenu();
    }
    unload();
}

} // namespace drill
