/*
 * Drives the form runtime through a harness that has a fake clock and a fake host. It covers the
 * load, activate, unload and destroy order, unloads deferred until the running handler returns,
 * and timers that fire only as the clock is advanced. It also covers pauses that run other forms'
 * timers in 150 ms steps, input that reaches only shown and enabled controls, run-time control
 * arrays, option groups, layout, help, sounds, message boxes and seeding. TestForm writes each
 * hook and tick as "name:event" into a vector owned by the fixture, and the tests compare that log
 * against the expected order.
 */
#include "support/harness.h"

#include "forms/control_array.h"
#include "forms/text_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace forms;
using testsupport::Harness;

namespace {

// A small screen with a button, a cancel button, a label, a timer and a
// control array, recording what its handlers saw.
class TestForm : public Form
{
public:
    // The log is held by reference, and the destructor writes to it, so the vector must outlive
    // the form.
    TestForm(Application &app, std::string name, std::vector<std::string> &events)
        : Form(app, std::move(name))
        , log(events)
        , keys(*this, "cmdKey")
    {
        setCaption("テスト");
        button.setCaption("おす");
        button.onClick = [this] { clicked(); };
        cancel.setCaption("やめる");
        // The cancel button is what Escape presses, but only while the button is visible.
        cancel.setCancel(true);
        cancel.onClick = [this] { this->log.push_back(this->name() + ":cancel"); };
        timer.setInterval(500);
        // The timer starts disabled, so each test decides when it runs. Enabled at time 0 with a
        // 500 ms interval, it ticks at 500, 1000 and 1500.
        timer.setEnabled(false);
        timer.onTimer = [this] { ticked(); };
        // Element 0 exists from the start, and later elements are made from it with keys.load.
        keys.add(0).setCaption("0");
    }
    ~TestForm() override { log.push_back(name() + ":destroyed"); }

    void onLoad() override { log.push_back(name() + ":load"); }
    void onActivate() override { log.push_back(name() + ":activate"); }
    void onUnload() override { log.push_back(name() + ":unload"); }
    // Every close request is logged, and the answer is allowClose, so a test can refuse the close
    // box.
    bool onCloseRequest() override
    {
        log.push_back(name() + ":close");
        return allowClose;
    }

    std::function<void()> onButton;
    std::function<void()> onTick;
    bool allowClose = true;
    std::vector<std::string> &log;
    // add() binds these references during member initialisation, in declaration order, before the
    // constructor body sets their captions and handlers.
    Button &button = add<Button>("cmdGo");
    Button &cancel = add<Button>("cmdCancel");
    Label &label = add<Label>("lblText");
    Timer &timer = add<Timer>("Timer1");
    ControlArray<Button> keys;

private:
    void clicked()
    {
        if (onButton) {
            onButton();
        }
    }
    void ticked()
    {
        // Each tick is stamped with the fake clock's time, so tests can check exactly when it
        // fired.
        log.push_back(name() + ":tick@" + std::to_string(app().clock().nowMs()));
        if (onTick) {
            onTick();
        }
    }
};

class RuntimeTest : public ::testing::Test
{
protected:
    // Forms belong to the harness's application, and a test keeps only a reference.
    TestForm &make(const std::string &name) { return h.app().create<TestForm>(name, log); }
    std::vector<std::string> log; // outlives the harness: forms log their end
    Harness h;
};

TEST_F(RuntimeTest, ShowLoadsThenActivates)
{
    TestForm &a = make("A");
    EXPECT_FALSE(a.isLoaded());
    a.show();
    // Showing a form that is not yet loaded loads it first and then activates it.
    EXPECT_EQ(log, (std::vector<std::string> {"A:load", "A:activate"}));
    EXPECT_TRUE(a.visible());
    EXPECT_EQ(h.activeForm(), "A");
}

TEST_F(RuntimeTest, UnloadInsideHandlerIsDeferredUntilTheHandlerReturns)
{
    TestForm &a = make("A");
    a.show();
    std::string after;
    a.onButton = [&] {
        TestForm &b = make("B");
        b.show();
        // The unload hook runs at once, so A:unload is logged before A:after-unload. A is
        // destroyed only after this handler returns.
        a.unload();
        // Code after unload still runs and the form is still there.
        after = a.label.caption() + "still here";
        log.push_back("A:after-unload");
    };
    h.click("A", "cmdGo");
    // The label's caption is empty, so only the literal text remains.
    EXPECT_EQ(after, "still here");
    EXPECT_EQ(log,
              (std::vector<std::string> {"A:load", "A:activate", "B:load", "B:activate", "A:unload",
                                         "A:after-unload", "A:destroyed"}));
    EXPECT_FALSE(h.formLoaded("A"));
    EXPECT_TRUE(h.formVisible("B"));
    // Unloading a form does not by itself quit the program.
    EXPECT_FALSE(h.host().quitCalled());
}

TEST_F(RuntimeTest, TimerTicksOnTheFakeClockOnlyWhenAdvanced)
{
    TestForm &a = make("A");
    a.show();
    a.timer.setEnabled(true);
    // 499 ms is one short of the first tick, so only load and activate are logged.
    h.advanceBy(499);
    EXPECT_EQ(log.size(), 2u);
    // The total comes to 1500 ms, giving one tick per interval at 500, 1000 and 1500.
    h.advanceBy(1001);
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()),
              (std::vector<std::string> {"A:tick@500", "A:tick@1000", "A:tick@1500"}));
}

TEST_F(RuntimeTest, ChangingTheIntervalStartsTheCountAnew)
{
    TestForm &a = make("A");
    a.show();
    a.timer.setEnabled(true);
    h.advanceBy(300);
    a.timer.setInterval(1000); // due at 1300, not at 1000
    h.advanceBy(999);
    EXPECT_EQ(log.size(), 2u);
    h.advanceBy(1);
    // Nothing fires at 1299. One more millisecond reaches 300 + 1000 = 1300.
    EXPECT_EQ(log.back(), "A:tick@1300");
}

TEST_F(RuntimeTest, PauseHandlesTimersOfOtherForms)
{
    TestForm &a = make("A");
    TestForm &b = make("B");
    a.show();
    b.show();
    b.timer.setInterval(100);
    b.timer.setEnabled(true);
    a.onButton = [&] {
        a.pause(3); // 4 x 0.15 s
        log.push_back("A:paused@" + std::to_string(h.clock().nowMs()));
    };
    // The log is cleared so that only what happens during the pause is compared.
    log.clear();
    // B is due every 100 ms, yet it ticks once per 150 ms step. A timer that missed several due
    // times catches up with a single tick, and the four steps end at 600.
    h.click("A", "cmdGo");
    EXPECT_EQ(log,
              (std::vector<std::string> {"B:tick@150", "B:tick@300", "B:tick@450", "B:tick@600",
                                         "A:paused@600"}));
}

TEST_F(RuntimeTest, PauseTakesNPlusOneSteps)
{
    struct Case
    {
        int n;
        std::int64_t ms;
    };
    // A pause of n takes n + 1 steps of 150 ms with one processEvents call each. For example, n =
    // 3 takes 4 × 150 = 600 ms and 4 calls.
    for (Case c : {Case {0, 150}, Case {1, 300}, Case {3, 600}, Case {5, 900}, Case {7, 1200}}) {
        SCOPED_TRACE(c.n);
        // Each case needs its own name, because forms from earlier cases stay loaded in the same
        // harness.
        TestForm &a = make("P" + std::to_string(c.n));
        a.show();
        const std::int64_t start = h.clock().nowMs();
        const int before = h.host().processEventsCalls();
        a.onButton = [&] { a.pause(c.n); };
        h.click(a.name(), "cmdGo");
        EXPECT_EQ(h.clock().nowMs() - start, c.ms);
        EXPECT_EQ(h.host().processEventsCalls() - before, c.n + 1);
    }
}

TEST_F(RuntimeTest, PauseEndsAcrossMidnightOnTheMonotonicClock)
{
    h.clock().setWallStart({2026, 12, 31, 23, 59, 59});
    TestForm &a = make("A");
    a.show();
    a.onButton = [&] { a.shortPause(); };
    // From 900 ms, a short pause of 150 ms ends at 1050. The wall clock passes midnight into the
    // new year meanwhile, but the pause is counted in milliseconds, not by time of day.
    h.clock().setNowMs(900);
    h.click("A", "cmdGo");
    EXPECT_EQ(h.clock().nowMs(), 1050);
    EXPECT_EQ(h.clock().localNow(), (LocalDateTime {2027, 1, 1, 0, 0, 0}));
}

TEST_F(RuntimeTest, UnloadDuringAPauseAbandonsTheWaitingHandler)
{
    TestForm &a = make("A");
    TestForm &b = make("B");
    a.show();
    a.timer.setInterval(100);
    a.timer.setEnabled(true);
    bool resumed = false;
    a.onTick = [&] {
        a.timer.setEnabled(false);
        // A click arrives while the tick pauses: it leaves for another form.
        h.host().postInput([&] { h.click("A", "cmdGo"); });
        a.pause(5);
        resumed = true; // must never run: the form has gone
    };
    a.onButton = [&] {
        b.show();
        a.unload();
    };
    // The tick at 100 pauses. During its first 150 ms step the posted click unloads A, so the
    // pause returns at 250 and the rest of onTick is skipped.
    h.advanceBy(100);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(h.formLoaded("A"));
    EXPECT_TRUE(h.formVisible("B"));
    // The pause ended at the first step that noticed the unload.
    EXPECT_EQ(h.clock().nowMs(), 250);
}

TEST_F(RuntimeTest, UnloadStopsTheFormsTimers)
{
    TestForm &a = make("A");
    TestForm &b = make("B");
    a.show();
    b.show();
    a.timer.setEnabled(true);
    h.advanceBy(500);
    ASSERT_EQ(log.back(), "A:tick@500");
    a.unload();
    // Unloading takes A's timer off the schedule, and B's timer is disabled, so nothing is due.
    EXPECT_FALSE(h.app().nextTimerDueMs().has_value());
    h.advanceBy(5000);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string &s) { return s.rfind("A:tick", 0) == 0; }),
              1);
}

TEST_F(RuntimeTest, ATimerDoesNotTickInsideItsOwnHandlerAndCatchesUpOnce)
{
    TestForm &a = make("A");
    a.show();
    a.timer.setInterval(100);
    a.timer.setEnabled(true);
    int depth = 0;
    int maxDepth = 0;
    a.onTick = [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (h.clock().nowMs() == 100) {
            a.pause(3); // 600 ms: six intervals pass inside
        }
        --depth;
    };
    // The tick at 100 pauses until 700, and the timer is not entered again meanwhile, so the depth
    // stays at 1. It then fires once at 700 for all the missed intervals, and again at 800.
    h.advanceBy(800);
    EXPECT_EQ(maxDepth, 1);
    // Ticks: 100 (pausing until 700), one at once at 700, then 800.
    std::vector<std::string> ticks(log.begin() + 2, log.end());
    EXPECT_EQ(ticks, (std::vector<std::string> {"A:tick@100", "A:tick@700", "A:tick@800"}));
}

TEST_F(RuntimeTest, ClicksReachOnlyShownAndEnabledControls)
{
    TestForm &a = make("A");
    a.show();
    int clicks = 0;
    a.onButton = [&] { ++clicks; };
    a.button.setEnabled(false);
    // tryClick reports false when a disabled control does not take the click.
    EXPECT_FALSE(h.tryClick("A", "cmdGo"));
    a.button.setEnabled(true);
    a.button.setVisible(false);
    EXPECT_FALSE(h.tryClick("A", "cmdGo"));
    a.button.setVisible(true);
    a.hide();
    EXPECT_FALSE(h.tryClick("A", "cmdGo"));
    a.show();
    // A control can also be named by its caption written in quotes.
    EXPECT_TRUE(h.tryClick("A", "\"おす\""));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RuntimeTest, ControlArrayElementsAreCreatedAndDestroyedAtRunTime)
{
    TestForm &a = make("A");
    a.show();
    Button &zero = a.keys(0);
    zero.move(240, 4200, 2400, 600);
    zero.setCaption("正三角形");
    zero.setTag("1");
    // The new element copies element 0's width and tag, but it starts hidden.
    Button &one = a.keys.load(1);
    EXPECT_EQ(one.displayName(), "cmdKey(1)");
    EXPECT_FALSE(one.visible()); // a new element starts hidden
    EXPECT_EQ(one.width(), 2400);
    EXPECT_EQ(one.tag(), "1");
    one.setCaption("二等辺三角形");
    one.setVisible(true);
    EXPECT_EQ(a.findControl("cmdKey(1)"), &one);
    const std::uint64_t id = one.id();
    a.keys.unload(1);
    EXPECT_FALSE(a.keys.exists(1));
    EXPECT_EQ(a.findControl("cmdKey(1)"), nullptr);
    // Unloading takes the element out of both the form's name lookup and the application's id
    // lookup.
    EXPECT_EQ(h.app().findControl(id), nullptr);
    // Made again, it is a new control.
    EXPECT_NE(a.keys.load(1).id(), id);
}

TEST_F(RuntimeTest, EscPressesTheCancelButtonAndF1OpensHelpAtTheTopic)
{
    TestForm &a = make("A");
    a.show();
    h.app().setHelpFile("/x/NUMARO3.HLP");
    a.setHelpContextId(34);
    // Escape on the form presses its visible cancel button.
    h.key("A", Key::Escape);
    EXPECT_EQ(log.back(), "A:cancel");
    // No control with its own topic has the focus, so help opens at the form's topic, 34.
    h.key("A", Key::F1);
    ASSERT_EQ(h.host().helps().size(), 1u);
    EXPECT_EQ(h.host().helps()[0].topic, 34);
    // A control with its own topic wins while it has the focus.
    a.button.setHelpContextId(46);
    a.button.setFocus();
    a.sendKey(Key::F1);
    EXPECT_EQ(h.host().helps().back().topic, 46);
    // With the cancel button hidden, Escape does nothing.
    a.cancel.setVisible(false);
    log.clear();
    h.key("A", Key::Escape);
    EXPECT_TRUE(log.empty());
}

TEST_F(RuntimeTest, CloseBoxAsksTheFormAndOnlyEndEndsTheProgram)
{
    TestForm &a = make("A");
    a.show();
    a.allowClose = false;
    // onCloseRequest answers false, so A stays loaded.
    h.closeBox("A");
    EXPECT_TRUE(h.formLoaded("A"));
    a.allowClose = true;
    h.closeBox("A");
    EXPECT_FALSE(h.formLoaded("A"));
    // The last form gone is not the end: the program's own end path (which
    // saves what it must) is the only one.
    EXPECT_FALSE(h.host().quitCalled());
    EXPECT_FALSE(h.app().hasEnded());
    make("B").show();
    // end(), run from a posted action, is what tells the host to quit.
    h.app().post(nullptr, [&] { h.app().end(); });
    EXPECT_TRUE(h.host().quitCalled());
    EXPECT_TRUE(h.app().hasEnded());
}

TEST_F(RuntimeTest, AFormRefusesToCloseUnlessItSaysOtherwiseAndAHiddenOneIsNotAsked)
{
    struct Plain : Form
    {
        using Form::Form;
    };
    // A form that does not override onCloseRequest stays open when its close box is pressed.
    Form &plain = h.app().create<Plain>("P");
    plain.show();
    h.closeBox("P");
    EXPECT_TRUE(h.formVisible("P"));

    TestForm &a = make("A");
    a.show();
    a.hide();
    // A hidden form is not asked at all, so no A:close is logged.
    h.closeBox("A");
    EXPECT_TRUE(h.formLoaded("A"));
    EXPECT_TRUE(std::find(log.begin(), log.end(), "A:close") == log.end());
}

TEST_F(RuntimeTest, ReseedingWhileTheClockStandsStillNeverReplaysADraw)
{
    // The fake clock does not move between the seedings.
    std::vector<double> first;
    for (int i = 0; i < 200; ++i) {
        // All 200 reseedings happen at one clock time. The sort and adjacent_find check that their
        // first draws are still all different.
        h.app().randomize();
        first.push_back(h.app().random().rnd());
    }
    std::sort(first.begin(), first.end());
    EXPECT_TRUE(std::adjacent_find(first.begin(), first.end()) == first.end());
    // A run that starts at the same time draws as another such run did: the
    // mixing adds no hidden source of its own.
    Harness other;
    // Two fresh harnesses set to the same time must draw the same first number.
    other.clock().setNowMs(h.clock().nowMs());
    other.app().randomize();
    Harness again;
    again.clock().setNowMs(h.clock().nowMs());
    again.app().randomize();
    EXPECT_EQ(other.app().random().rnd(), again.app().random().rnd());
}

TEST_F(RuntimeTest, EndAbandonsTheHandlerAndUnloadsEverything)
{
    TestForm &a = make("A");
    make("B").show();
    a.show();
    bool after = false;
    a.onButton = [&] {
        // end() leaves the handler at once, so the next line never runs. Every form is unloaded
        // and the host is told to quit.
        h.app().end();
        after = true;
    };
    h.click("A", "cmdGo");
    EXPECT_FALSE(after);
    EXPECT_TRUE(h.host().quitCalled());
    EXPECT_TRUE(h.app().forms().empty());
}

TEST_F(RuntimeTest, OptionButtonsAreExclusiveWithinTheirFrame)
{
    TestForm &a = make("A");
    Frame &frame = a.add<Frame>("fraPlayers");
    ControlArray<OptionButton> opts(a, "optName");
    for (int i = 0; i < 3; ++i) {
        opts.add(i).setContainer(&frame);
    }
    OptionButton &outside = a.add<OptionButton>("optOutside");
    a.show();
    // This option lies outside the frame, so clicks inside the frame leave it set.
    outside.setValue(true);
    h.click("A", "optName(1)");
    EXPECT_TRUE(opts(1).value());
    h.click("A", "optName(2)");
    // Choosing option 2 clears option 1 in the same frame.
    EXPECT_FALSE(opts(1).value());
    EXPECT_TRUE(opts(2).value());
    EXPECT_TRUE(outside.value());
    // Hidden frame: its options take no clicks.
    frame.setVisible(false);
    // While the frame is hidden, its options are unreachable.
    EXPECT_FALSE(h.tryClick("A", "optName(0)"));
}

TEST_F(RuntimeTest, TypingRespectsTheCharacterLimit)
{
    TestForm &a = make("A");
    TextBox &box = a.add<TextBox>("txtName");
    box.setMaxLength(3);
    a.show();
    // The limit counts characters, not bytes, so three of the four kana fit.
    h.type("A", "txtName", "あいうえ");
    EXPECT_EQ(box.text(), "あいう");
}

TEST_F(RuntimeTest, LayoutScreenSizesCentresAndScalesTaggedLettering)
{
    struct Case
    {
        double twipsPerPixel;
        double design;
        double expected;
    };
    // Tagged lettering is scaled by 15 / twipsPerPixel and the fraction is dropped. For example,
    // 18 at 12 twips per pixel is 14.4, which becomes 14, and 9.75 at 15 becomes 9.
    for (Case c : {Case {15, 9.75, 9}, Case {15, 13.5, 13}, Case {15, 18, 18}, Case {12, 18, 14},
                   Case {12, 9.75, 7}}) {
        SCOPED_TRACE(c.design);
        // The screen size in twips is the same in every case, and only twipsPerPixel changes.
        h.host().setScreenMetrics({1920 * 15, 1080 * 15, c.twipsPerPixel});
        TestForm &a = make("L");
        a.label.setTag("1");
        a.label.setFontName("Arial");
        a.label.setFontSize(c.design);
        a.button.setFontSize(c.design); // no tag: keeps its design size
        a.layoutScreen();
        EXPECT_EQ(a.label.font().size, c.expected);
        // Layout also gives the tagged label the font ＭＳ ゴシック.
        EXPECT_EQ(a.label.font().name, "ＭＳ ゴシック");
        EXPECT_EQ(a.button.font().size, c.design);
        EXPECT_EQ(a.width(), 9720);
        EXPECT_EQ(a.height(), 7320);
        // The 9720 × 7320 form is centred on the screen.
        EXPECT_EQ(a.left(), (1920 * 15 - 9720) / 2);
        EXPECT_EQ(a.top(), (1080 * 15 - 7320) / 2);
        // Unloading the form lets the next case make a new form L.
        a.unload();
    }
}

TEST(TextUtils, FullWidthDigit)
{
    // Only a single ASCII digit maps to its full-width form. A letter, an empty string, two digits
    // or a digit already full-width all give an empty string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "０"}, {"7", "７"}, {"9", "９"}, {"a", ""}, {"", ""}, {"12", ""}, {"７", ""},
    };
    for (const auto &[in, out] : cases) {
        EXPECT_EQ(fullWidthDigit(in), out) << in;
    }
}

TEST_F(RuntimeTest, SoundsArePlayedFromTheProgramDirectory)
{
    TestForm &a = make("A");
    a.show();
    // The host reports the second argument as fallback.
    a.playSound("maru.wav", true);
    ASSERT_EQ(h.host().sounds().size(), 1u);
    // The bare file name is resolved against the program directory.
    EXPECT_EQ(h.host().sounds()[0].path, h.programDir().file("maru.wav"));
    EXPECT_TRUE(h.host().sounds()[0].fallback);
}

TEST_F(RuntimeTest, MessageBoxesCarryTheProgramTitleUnlessOneIsGiven)
{
    h.app().setMessageTitle("ヌマロになれるかな!?");
    TestForm &a = make("A");
    a.show();
    // Two message boxes are expected, and the second one answers No.
    h.host().expectMessage();
    h.host().expectMessage(MsgAnswer::No);
    a.msgBox("もんだいは終わりました。");
    // No title is given, so the application's message title is used.
    EXPECT_TRUE(testsupport::lastMessageIs(h, "もんだいは終わりました。", "ヌマロになれるかな!?"));
    EXPECT_EQ(a.msgBox("いいですか？", MsgButtons::YesNo, "ヌマロ３"), MsgAnswer::No);
    EXPECT_TRUE(testsupport::lastMessageIs(h, "いいですか？", "ヌマロ３"));
}

} // namespace

namespace {

// log is declared before the harness, so it outlives the forms that write to it when destroyed.
TEST(ComboBoxes, TypingSelectsAMatchingItemAndSelectingCopiesItsText)
{
    std::vector<std::string> log;
    Harness h;
    auto &f = h.app().create<TestForm>("C", log);
    auto &combo = f.add<ComboBox>("cboPass");
    for (const char *item : {"60", "70", "80"}) {
        combo.addItem(item);
    }
    f.show();
    EXPECT_EQ(combo.kind(), ControlKind::ComboBox);
    // "75" matches no item, so the typed text stays and nothing is selected (-1).
    h.type("C", "cboPass", "75");
    EXPECT_EQ(combo.text(), "75");
    EXPECT_EQ(combo.listIndex(), -1);
    // Typing an item's exact text selects it, and "70" is index 1.
    h.type("C", "cboPass", "70");
    EXPECT_EQ(combo.listIndex(), 1);
    // Selecting index 2 copies "80" into the text.
    h.select("C", "cboPass", 2);
    EXPECT_EQ(combo.text(), "80");
    combo.setTypingAllowed(false);
    // With typing turned off, the application refuses typed text.
    EXPECT_FALSE(h.app().typeText(combo, "90"));
}

} // namespace
