/*
 * Plays the lap celebration once and then hands control back. The constructor lays out the sun and
 * its rays, the pad, the rocket with its two hidden flight pictures, the trail and the labels, and
 * arms a 100 ms timer. The first tick runs launch, which stops the timer and moves the rocket up
 * and across with a pause between steps. It then greets the player by name, opens the menu,
 * unloads this form and offers the lap certificate. Closing is refused throughout, so the sequence
 * always reaches its end.
 */
#include "drill/screens/frm_finale.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "platform/file_ops.h"

#include <iterator>

namespace drill {

namespace {

using forms::colors::blue;
using forms::colors::white;

constexpr forms::Color darkRed = forms::Color::rgb(192, 0, 0);
constexpr forms::Color grey = forms::Color::rgb(128, 128, 128);

struct Ray
{
    int x1, y1, x2, y2;
};

// Each ray is a line from (x1, y1) to (x2, y2); the length of this table decides how many linRay
// controls the constructor creates.
constexpr Ray rays[] = {
    {240, 240, 1080, 840},    {1440, 120, 1560, 600},   {2160, 120, 1920, 720},
    {2880, 600, 2280, 960},   {2280, 1320, 3120, 1440}, {2160, 1800, 2760, 2040},
    {1680, 1920, 1800, 2520}, {720, 2400, 1200, 1920},  {240, 1560, 960, 1320},
};
constexpr int rayCount = static_cast<int>(std::size(rays));

// Where the rocket climbs and then flies along the trail.
constexpr int rocketLeft = 3840;
constexpr int rocketTop = 5160;
constexpr int cruisingTop = 1920;
// The trail runs along the middle of the rocket's flight (480 high).
constexpr int trailY = 2160;

// Builds a control array with elements 0 to count - 1, used for the rays and the two flight
// pictures.
template<class T>
forms::ControlArray<T> controlArray(forms::Form &form, const char *name, int count)
{
    forms::ControlArray<T> controls(form, name);
    for (int i = 0; i < count; ++i) {
        controls.add(i);
    }
    return controls;
}

} // namespace

FrmFinale::FrmFinale(forms::Application &app, Screens &screens)
    : Form(app, "frmFinale")
    , shpSun(add<forms::Shape>("shpSun"))
    , linRay(controlArray<forms::Line>(*this, "linRay", rayCount))
    , shpPad(add<forms::Shape>("shpPad"))
    , imgRocket(add<forms::Image>("Img_Rocket"))
    , image1(controlArray<forms::Image>(*this, "Image1", 2))
    , linTrail(add<forms::Line>("linTrail"))
    , lblSetsumei(add<forms::Label>("lbl_setsumei"))
    , lblName(add<forms::Label>("lblName"))
    , timer1(add<forms::Timer>("Timer1"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);
    setBackColor(forms::colors::screenBlue);
    // With no close box, only onCloseRequest stands between the desktop and an early close, and it
    // refuses.
    setCloseBox(false);

    shpSun.move(960, 720, 1335, 1095);
    shpSun.setShape(forms::ShapeType::Circle);
    shpSun.setFilled(true);
    shpSun.setFillColor(forms::colors::red);
    shpSun.setBorderWidth(0);
    for (int i = 0; i < rayCount; ++i) {
        const Ray &ray = rays[i];
        linRay(i).setPoints(ray.x1, ray.y1, ray.x2, ray.y2);
        linRay(i).setBorderColor(darkRed);
        linRay(i).setBorderWidth(5);
    }

    shpPad.move(3120, 5520, 4215, 615);
    shpPad.setShape(forms::ShapeType::Rectangle);
    shpPad.setFilled(true);
    shpPad.setFillColor(grey);
    shpPad.setBorderColor(grey);

    // The rocket starts standing on the pad at rocketTop; launch climbs it from there.
    imgRocket.move(rocketLeft, rocketTop, 480, 480);
    imgRocket.setPicture({picture("rocket.png")});
    // The rocket's pictures in flight, kept out of sight along the top edge.
    const char *flying[] = {"rocket_fly1.png", "rocket_fly2.png"};
    for (int i = 0; i < 2; ++i) {
        image1(i).move(480 * i, 0, 480, 480);
        image1(i).setPicture({picture(flying[i])});
        image1(i).setVisible(false);
    }

    linTrail.setPoints(2400, trailY, 8160, trailY);
    linTrail.setBorderColor(white);
    linTrail.setBorderWidth(5);
    linTrail.setVisible(false);

    lblSetsumei.move(360, 6240, 8895, 495);
    lblSetsumei.setForeColor(white);
    lblSetsumei.setAlignment(forms::Alignment::Center);
    lblSetsumei.setBackStyle(forms::BackStyle::Transparent);
    lblSetsumei.setFontSize(17.25);
    lblSetsumei.setTag("1");

    lblName.move(2400, 2160, 5775, 2175);
    lblName.setForeColor(blue);
    lblName.setBackColor(white);
    lblName.setBackStyle(forms::BackStyle::Opaque);
    lblName.setFontSize(18);
    lblName.setTag("1");
    lblName.setVisible(false);

    // The first tick after loading starts the launch; launch turns the timer off at once.
    timer1.setInterval(100);
    timer1.setEnabled(true);
    timer1.onTimer = [this] { launch(); };
}

// Pictures are looked up by file name in the program directory.
std::string FrmFinale::picture(const char *file) const
{
    return platform::joinPath(m_state.programDir, file);
}

void FrmFinale::onLoad()
{
    layoutScreen();
}

bool FrmFinale::onCloseRequest()
{
    // The launch plays to its end; the menu follows by itself.
    return false;
}

void FrmFinale::launch()
{
    // Stopped before the first pause, so that the sequence runs only once.
    timer1.setEnabled(false);
    lblSetsumei.setCaption("ロケットの発しゃだ！");
    pause(4);

    // The climb rises 600 a step (5160, 4560, 3960, 3360, 2760), then 840 to cruisingTop at 1920.
    // It swaps to the first flight picture at 3360 and the second at the top.
    imgRocket.setTop(rocketTop);
    pause(3);
    imgRocket.setTop(4560);
    pause(3);
    imgRocket.setTop(3960);
    pause(3);
    imgRocket.setPicture(image1(0).picture());
    imgRocket.setTop(3360);
    pause(3);
    imgRocket.setTop(2760);
    pause(3);
    imgRocket.setPicture(image1(1).picture());
    imgRocket.setTop(cruisingTop);

    // Seven steps of 600 carry the rocket from rocketLeft 3840 to 8280.
    for (int left : {4680, 5280, 5880, 6480, 7080, 7680, 8280}) {
        pause(3);
        imgRocket.setLeft(left);
    }

    linTrail.setVisible(true);
    pause(3);

    // The name label opens at the trail's left end (2400, 2160), so the trail is hidden as the
    // name appears.
    lblName.setCaption("  " + m_state.currentPlayerName
                       + "\r\n\r\n    ヌマロだよ\r\n\r\n      おめでとう！");
    linTrail.setVisible(false);
    lblName.setVisible(true);
    pause(15);

    // The player slot is taken before the menu opens and this form unloads, and that slot is what
    // the certificate offer receives.
    const int slot = m_state.currentPlayer;
    m_screens.showMenu();
    unload();
    m_screens.offerLapCertificate(slot);
}

} // namespace drill
