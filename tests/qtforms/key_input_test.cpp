// Key presses on the real windows: what a key of the keyboard is to the
// runtime, which widget gets it first, and that the automation channel's
// key strokes take the same way.

#include "qt_test_support.h"

#include "forms/control_array.h"
#include "forms/pad_keys.h"
#include "qtforms/key_input.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace forms;

namespace {

TEST(KeyInput, EveryKeyHasAStrokeThatIsReadBackAsIt)
{
    // Round trip: each integer from F1 through ZoomReset is cast to a Key, turned into the stroke
    // that sends it, built into a key press event with the stroke's key, modifiers and text, and
    // must come back as the same Key.
    for (int k = static_cast<int>(Key::F1); k <= static_cast<int>(Key::ZoomReset); ++k) {
        const Key key = static_cast<Key>(k);
        // The trace gives the failing key's number, because a Key has no printable name here.
        SCOPED_TRACE(k);
        const qtforms::KeyStroke stroke = qtforms::keyStrokeOf(key);
        const QKeyEvent event(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
        EXPECT_EQ(qtforms::formsKeyOf(event), key);
    }
}

TEST(KeyInput, KeysOfRealKeyboards)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<Key> expected;
    };
    // An empty expected value means the event is no runtime key. The rows pair keys that differ
    // only in a modifier: Comma is Point with the keypad modifier and nothing without it, and M is
    // QuietMode with Ctrl+Shift but nothing alone or with Ctrl+Alt.
    const Case cases[] = {
        {Qt::Key_7, Qt::KeypadModifier, Key::Digit7},
        // Shifted signs come as their own keys (Shift+8, Shift+; …).
        {Qt::Key_Asterisk, Qt::ShiftModifier, Key::Multiply},
        {Qt::Key_Plus, Qt::ShiftModifier, Key::Plus},
        {Qt::Key_Equal, Qt::ShiftModifier, Key::Equals},
        {Qt::Key_Plus, Qt::KeypadModifier, Key::Plus},
        {Qt::Key_Slash, Qt::KeypadModifier, Key::Divide},
        {Qt::Key_Period, Qt::KeypadModifier, Key::Point},
        {Qt::Key_Comma, Qt::KeypadModifier, Key::Point},
        {Qt::Key_Comma, Qt::NoModifier, std::nullopt},
        {Qt::Key_Enter, Qt::KeypadModifier, Key::Enter},
        {Qt::Key_Backtab, Qt::ShiftModifier, Key::BackTab},
        {Qt::Key_Tab, Qt::ShiftModifier, Key::BackTab},
        {Qt::Key_Greater, Qt::ShiftModifier, Key::Greater},
        {Qt::Key_Equal, Qt::ControlModifier, Key::ZoomIn},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, Key::ZoomIn},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, Key::ZoomOut},
        {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, Key::QuietMode},
        {Qt::Key_M, Qt::NoModifier, std::nullopt},
        {Qt::Key_5, Qt::ControlModifier, std::nullopt},
        {Qt::Key_5, Qt::AltModifier, std::nullopt},
        {Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
        {Qt::Key_F2, Qt::NoModifier, std::nullopt},
    };
    for (const Case &c : cases) {
        // The key code is printed in hex next to the raw modifier bits, so a failing row can be
        // matched to the table.
        SCOPED_TRACE(testing::Message() << std::hex << c.key << " " << c.modifiers.toInt());
        // These events carry no text, so each row is decided by its key code and modifiers alone.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(qtforms::formsKeyOf(event), c.expected);
    }
}

// A pad of two keys, a button that Tab presses, and a text box.
class PadForm : public qttest::TestForm
{
public:
    explicit PadForm(Application &app)
        : TestForm(app, "frmPad")
        , nums(*this, "cmdNum")
    {
        // Digits 5 and 6 sit side by side. The left edge is 240 + 720 * (d - 5), so 240 for 5 and
        // 960 for 6, with 105 between two 615-wide buttons.
        for (int d : {5, 6}) {
            Button &b = nums.add(d);
            b.move(240 + 720 * (d - 5), 240, 615, 615);
            b.setCaption(std::to_string(d));
            // Each click appends the button's caption to pressed, which is what the tests compare.
            b.onClick = [this, d] { pressed.push_back(std::to_string(d)); };
        }
        // The 6 is disabled and the + is hidden, so the tests can show that the pad passes over
        // both.
        nums(6).setEnabled(false);
        plus.move(1680, 240, 615, 615);
        plus.setCaption("+");
        plus.setVisible(false);
        plus.onClick = [this] { pressed.push_back("+"); };
        next.move(240, 1200, 1500, 615);
        next.setCaption("つぎ");
        next.onClick = [this] { pressed.push_back("つぎ"); };
        name.move(240, 2400, 3000, 495);
        // Tab is bound to next, so Tab presses that button.
        pad.bind(Key::Tab, {&next});
    }

    bool onKey(Key key) override
    {
        // The key is recorded before the pad sees it, so heard lists every key the form was
        // offered, even with the pad off.
        heard.push_back(key);
        // Returning false leaves the key to the widget with the focus.
        return usePad && pad.press(key);
    }

    ControlArray<Button> nums;
    Button &plus = add<Button>("cmdPlus");
    Button &next = add<Button>("cmdNext");
    TextBox &name = add<TextBox>("txtName");
    PadKeys pad {*this};
    bool usePad = true;
    std::vector<std::string> pressed;
    std::vector<Key> heard;
};

class KeyWindowTest : public ::testing::Test
{
protected:
    KeyWindowTest()
        : form(rig.app.create<PadForm>())
    {
        // The application-wide handler claims only QuietMode and counts it; every other key
        // returns false and goes on.
        rig.app.setKeyHandler([this](Form &, Key key) {
            if (key == Key::QuietMode) {
                ++quietToggles;
                return true;
            }
            return false;
        });
        window = &rig.show(form);
    }
    QWidget *focusOn(const Control &control)
    {
        QWidget *w = window->widgetOf(control);
        w->setFocus();
        // The wait is needed because focus may arrive after setFocus returns; if it never arrives,
        // the expectation fails but the widget is still returned.
        EXPECT_TRUE(qttest::waitFor([&] { return window->focusWidget() == w; }));
        return w;
    }

    qttest::Rig rig;
    PadForm &form;
    qtforms::FormWindow *window = nullptr;
    int quietToggles = 0;
};

TEST_F(KeyWindowTest, KeysPressTheShownEnabledPadKeysBeforeTheFocusedButtonSeesThem)
{
    QWidget *next = focusOn(form.next);
    QTest::keyClick(next, Qt::Key_5);
    QTest::keyClick(next, Qt::Key_6); // disabled
    QTest::keyClick(next, Qt::Key_Plus); // hidden
    // A keypad 5 is Digit5 too (see the table), so it presses the same button. The 6 and the +
    // press nothing.
    QTest::keyClick(next, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(form.pressed, (std::vector<std::string> {"5", "5"}));
    // Tab is the pad's: it presses its button, and the focus stays.
    QWidget *five = focusOn(form.nums(5));
    QTest::keyClick(five, Qt::Key_Tab);
    EXPECT_EQ(form.pressed.back(), "つぎ");
    // A held key presses once.
    form.pressed.clear();
    QWidget *focus = window->focusWidget();
    QTest::keyPress(focus, Qt::Key_5);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat; such repeats must not press again.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5", true);
        QApplication::sendEvent(focus, &repeat);
    }
    QTest::keyRelease(focus, Qt::Key_5);
    EXPECT_EQ(form.pressed, std::vector<std::string> {"5"});
    // Ctrl+M on its own is QuietMode as well, and the application's handler counts it.
    QTest::keyClick(window->focusWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(quietToggles, 1);
}

TEST_F(KeyWindowTest, KeysTheFormDoesNotUseGoOnToTheWidget)
{
    // With the pad off, the form hears Tab but claims nothing, so Qt's own Tab handling runs.
    form.usePad = false;
    QWidget *five = focusOn(form.nums(5));
    QTest::keyClick(five, Qt::Key_Tab);
    EXPECT_EQ(form.heard, std::vector<Key> {Key::Tab});
    EXPECT_TRUE(form.pressed.empty());
    // Qt moved the focus on.
    EXPECT_NE(window->focusWidget(), five);
    // A key the button leaves to its window reaches the form once only.
    form.heard.clear();
    QTest::keyClick(window->focusWidget(), Qt::Key_5);
    EXPECT_EQ(form.heard, std::vector<Key> {Key::Digit5});
}

TEST_F(KeyWindowTest, ATextBoxKeepsItsTypingButNotTheCommandKeys)
{
    auto *edit = static_cast<QLineEdit *>(focusOn(form.name));
    QTest::keyClicks(edit, "5+6");
    // After "5+6" the cursor is at the end. Left puts it between + and 6, and Backspace deletes
    // the +, leaving "56".
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "56");
    EXPECT_EQ(form.name.text(), "56");
    EXPECT_TRUE(form.pressed.empty());
    // Plain typing stays in the text box: the form hears none of it.
    EXPECT_TRUE(form.heard.empty());
    QTest::keyClick(edit, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(quietToggles, 1);
    QTest::keyClick(edit, Qt::Key_F1);
    QTest::keyClick(edit, Qt::Key_Escape);
    // The command keys reach the form even from the text box, and the text is left as it was.
    EXPECT_EQ(form.heard, (std::vector<Key> {Key::QuietMode, Key::F1, Key::Escape}));
    EXPECT_EQ(edit->text(), "56");
}

TEST_F(KeyWindowTest, AnAutomationKeyStrokeTakesTheWayOfARealOne)
{
    focusOn(form.name);
    // To the text box with the focus: typed, not pressed.
    qtforms::sendKeyStroke(*window, Key::Digit5);
    EXPECT_EQ(form.name.text(), "5");
    EXPECT_TRUE(form.pressed.empty());
    qtforms::sendKeyStroke(*window, Key::QuietMode);
    EXPECT_EQ(quietToggles, 1);
    focusOn(form.next);
    // With a button focused, the same strokes press the pad's 5 and then Tab's button.
    qtforms::sendKeyStroke(*window, Key::Digit5);
    qtforms::sendKeyStroke(*window, Key::Tab);
    EXPECT_EQ(form.pressed, (std::vector<std::string> {"5", "つぎ"}));
}

} // namespace
