/*
 * Tests the finale screen by running it on the harness's fake clock and sampling its controls
 * while it pauses. FinaleHarness::watch posts lookAgain to the host's input queue, and lookAgain
 * posts itself again after each look until the finale unloads, so the callback runs once per
 * handled step. The first test logs only changes to the rocket, caption and trail and compares
 * them with a fixed timeline. The others check the closing name text and that close-box or Escape
 * presses never end the screen before its 11050 ms run reaches the menu.
 */
#include "screen_test.h"

#include "drill/screens/frm_finale.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char *finale = "frmFinale";
constexpr std::int64_t step = 150; // one step of a pause

class FinaleHarness : public testsupport::DrillHarness
{
public:
    FinaleHarness()
    {
        addPlayer("hanako");
        state.currentPlayer = 1;
        // The name is padded with trailing spaces, and the closing-message test expects that
        // padding to reach the label unchanged.
        state.currentPlayerName = "hanako      ";
    }

    forms::Control &c(const std::string &name) { return control(finale, name); }
    std::string file(const char *name) { return programDir().file(name); }

    // Runs look at every event handled while the finale pauses. Events are
    // handled after each step of a pause, so a change is seen one step after
    // it was made: look is given the time of that step's start.
    void watch(std::function<void(std::int64_t changedBy)> look)
    {
        m_look = std::move(look);
        // The first look runs only when the host handles input, which happens during the finale's
        // pauses.
        host().postInput([this] { lookAgain(); });
    }

private:
    void lookAgain()
    {
        // Stops posting once the finale has unloaded, so the queue drains and the look no longer
        // reads a form that is gone.
        if (!formLoaded(finale)) {
            return;
        }
        // Subtracting one step reports the time the change was made, not the time it was seen.
        m_look(clock().nowMs() - step);
        host().postInput([this] { lookAgain(); });
    }
    std::function<void(std::int64_t)> m_look;
};

// One sample of the rocket: its time, position and short picture name. The defaulted == lets whole
// vectors of samples be compared, and PrintTo makes gtest print failures readably.
struct RocketAt
{
    std::int64_t by;
    int left;
    int top;
    const char *picture;
    bool operator==(const RocketAt &) const = default;
};

void PrintTo(const RocketAt &r, std::ostream *os)
{
    *os << r.by << ": " << r.left << "," << r.top << " " << r.picture;
}

TEST(FinaleScreen, TheRocketRisesFliesRightAndTheNameIsCongratulated)
{
    FinaleHarness h;
    h.screens.showFinale();
    EXPECT_EQ(h.form(finale).caption(), "ヌマロ３");
    EXPECT_EQ(h.form(finale).backColor(), forms::Color::rgb(0, 128, 255));
    EXPECT_EQ(h.c("Img_Rocket").picture().path, h.file("rocket.png"));
    EXPECT_FALSE(h.c("Image1(0)").visible());
    EXPECT_FALSE(h.c("Image1(1)").visible());
    EXPECT_FALSE(h.c("lblName").visible());
    EXPECT_FALSE(h.c("linTrail").visible());
    // The trail runs along the middle of the rocket's flight.
    const auto &trailLine = static_cast<const forms::Line &>(h.c("linTrail"));
    EXPECT_EQ((std::array {trailLine.x1(), trailLine.y1(), trailLine.x2(), trailLine.y2()}),
              (std::array {2400, 2160, 8160, 2160}));
    EXPECT_EQ(h.c("lbl_setsumei").caption(), "");

    // Maps a picture path back to its file name; any other picture gives "?", so the comparison
    // fails visibly.
    auto pictureName = [&](const std::string &path) {
        for (const char *name : {"rocket.png", "rocket_fly1.png", "rocket_fly2.png"}) {
            if (path == h.file(name)) {
                return name;
            }
        }
        return "?";
    };
    std::vector<RocketAt> rocket;
    std::int64_t captionBy = -1;
    std::vector<std::pair<std::int64_t, bool>> trail;
    h.watch([&](std::int64_t by) {
        forms::Control &r = h.c("Img_Rocket");
        const RocketAt now {by, r.left(), r.top(), pictureName(r.picture().path)};
        // A sample is kept only when the position or picture changes, so the expected list holds
        // changes rather than every step.
        if (rocket.empty() || rocket.back().left != now.left || rocket.back().top != now.top
            || std::string(rocket.back().picture) != now.picture) {
            rocket.push_back(now);
        }
        if (captionBy < 0 && h.c("lbl_setsumei").caption() == "ロケットの発しゃだ！") {
            captionBy = by;
        }
        const bool shown = h.c("linTrail").visible();
        // Only changes of visibility are logged, and the first entry is logged only once the trail
        // appears.
        if (trail.empty() ? shown : trail.back().second != shown) {
            trail.emplace_back(by, shown);
        }
        // The name and the trail must never be visible at once.
        EXPECT_FALSE(h.c("lblName").visible() && shown);
    });
    // The screen's pauses advance the fake clock themselves, so this single call runs the finale
    // through to the menu.
    h.advanceBy(100);

    EXPECT_EQ(captionBy, 100);
    // The rocket rises 600 twips per change from top 5160 to 2760, then 840 to 1920. It then moves
    // right 840 to 4680 and 600 each change after that, up to 8280. The picture switches to
    // rocket_fly1 at 2650 and to rocket_fly2 at 3850.
    const std::vector<RocketAt> expected = {
        {100, 3840, 5160, "rocket.png"},       {1450, 3840, 4560, "rocket.png"},
        {2050, 3840, 3960, "rocket.png"},      {2650, 3840, 3360, "rocket_fly1.png"},
        {3250, 3840, 2760, "rocket_fly1.png"}, {3850, 3840, 1920, "rocket_fly2.png"},
        {4450, 4680, 1920, "rocket_fly2.png"}, {5050, 5280, 1920, "rocket_fly2.png"},
        {5650, 5880, 1920, "rocket_fly2.png"}, {6250, 6480, 1920, "rocket_fly2.png"},
        {6850, 7080, 1920, "rocket_fly2.png"}, {7450, 7680, 1920, "rocket_fly2.png"},
        {8050, 8280, 1920, "rocket_fly2.png"},
    };
    EXPECT_EQ(rocket, expected);
    // The trail shows for pause(3), then the name takes its place.
    EXPECT_EQ(trail, (std::vector<std::pair<std::int64_t, bool>> {{8050, true}, {8650, false}}));

    // pause(15) on the closing message, then the menu: about eleven seconds.
    EXPECT_EQ(h.clock().nowMs(), 11050);
    EXPECT_FALSE(h.formLoaded(finale));
    EXPECT_TRUE(h.formVisible("frmMenu"));
}

TEST(FinaleScreen, TheClosingMessageKeepsTheNameAsStored)
{
    struct Case
    {
        const char *stored;
    };
    for (Case t : {Case {"hanako      "}, Case {"たろう      "}}) {
        SCOPED_TRACE(t.stored);
        FinaleHarness h;
        h.state.currentPlayerName = t.stored;
        h.screens.showFinale();
        std::string shown;
        h.watch([&](std::int64_t) {
            if (h.c("lblName").visible()) {
                shown = h.c("lblName").caption();
            }
        });
        h.advanceBy(100);
        // Two spaces, the stored name with its padding, then CRLF-separated lines.
        EXPECT_EQ(shown,
                  std::string("  ") + t.stored
                      + "\r\n\r\n    ヌマロだよ\r\n\r\n      おめでとう！");
    }
}

TEST(FinaleScreen, CannotBeLeftEarly)
{
    FinaleHarness h;
    h.screens.showFinale();
    EXPECT_FALSE(h.form(finale).closeBox());
    h.closeBox(finale);
    h.key(finale, forms::Key::Escape);
    EXPECT_TRUE(h.formVisible(finale));
    int asked = 0;
    h.watch([&](std::int64_t) {
        // On the 21st look, mid-pause, the close box and Escape are tried again.
        if (asked++ == 20) {
            h.closeBox(finale);
            h.key(finale, forms::Key::Escape);
        }
    });
    h.advanceBy(100);
    EXPECT_GT(asked, 20);
    // The same end time as an undisturbed run shows that neither attempt shortened the finale.
    EXPECT_EQ(h.clock().nowMs(), 11050);
    EXPECT_TRUE(h.formVisible("frmMenu"));
}

} // namespace
