// The backend keeps widgets and controls in line both ways: what a person
// does to a widget reaches the runtime, and what the runtime changes shows.

#include "qt_test_support.h"

#include "forms/control_array.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace forms;
using qttest::waitFor;

namespace {

class SyncTest : public testing::Test
{
protected:
    template<class T> T *widget(const Control &control) const { return rig.widget<T>(control); }

    // The rig is declared before form, so it is constructed first and rig.app already exists when
    // form's initializer calls create; swapping these two members would hand create an
    // unconstructed application.
    qttest::Rig rig;
    Form &form = rig.app.create<qttest::TestForm>("frmTest");
};

TEST_F(SyncTest, ButtonClickRunsTheHandlerAndItsChangesShow)
{
    auto &button = form.add<Button>("cmdGo");
    button.move(240, 240, 1500, 495);
    button.setCaption("おす");
    auto &label = form.add<Label>("lblResult");
    label.move(240, 1200, 3000, 495);
    button.onClick = [&] { label.setCaption("おしました"); };
    rig.show(form);

    QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
    // The caption is polled with waitFor rather than read once, which allows for the handler's
    // change to reach the QLabel after mouseClick has returned.
    EXPECT_TRUE(waitFor([&] { return widget<QLabel>(label)->text() == QString("おしました"); }));
}

TEST_F(SyncTest, LabelAndImageClicksReachTheirHandlers)
{
    auto &label = form.add<Label>("lblNumber");
    label.move(240, 240, 1500, 495);
    label.setCaption("７");
    auto &image = form.add<Image>("imgFigure");
    image.move(2400, 240, 480, 480);
    std::string clicked;
    label.onClick = [&] { clicked = "label"; };
    image.onClick = [&] { clicked = "image"; };
    rig.show(form);

    QTest::mouseClick(widget<QLabel>(label), Qt::LeftButton);
    // Checked at once, with no waitFor: the click handler has to run within QTest::mouseClick
    // itself.
    EXPECT_EQ(clicked, "label");
    // The image is fetched as a QLabel, so this test needs Image controls to be shown by a QLabel.
    QTest::mouseClick(widget<QLabel>(image), Qt::LeftButton);
    EXPECT_EQ(clicked, "image");
}

TEST_F(SyncTest, HiddenAndDisabledControlsHaveHiddenAndDisabledWidgets)
{
    auto &frame = form.add<Frame>("fraBox");
    frame.move(240, 2400, 3000, 1500);
    auto &option = form.add<OptionButton>("optA");
    option.setContainer(&frame);
    // These coordinates are read inside the frame, and the option is then expected to follow the
    // frame's visibility at the end of the test.
    option.move(120, 300, 2000, 375);
    const std::vector<Control *> controls = {
        &form.add<Button>("cmdA"),  &form.add<TextBox>("txtA"), &form.add<Label>("lblA"),
        &form.add<ListBox>("lstA"), &form.add<Grid>("grdA"),    &form.add<Shape>("shpA"),
    };
    int top = 0;
    for (Control *c : controls) {
        // top += 600 places the six controls at tops 600, 1200 … 3600 in one column at x 4000,
        // clear of the frame, which ends at 240 + 3000 = 3240.
        c->move(4000, top += 600, 1500, 495);
    }
    bool clicked = false;
    // Only the button, first in the list, gets a handler; it shows later that a disabled widget
    // lets no click through to the runtime.
    controls.front()->onClick = [&] { clicked = true; };
    rig.show(form);

    // Looked up through the window rather than widget<T>, because these controls are shown by
    // different widget classes and only QWidget members are used here.
    auto widgetOf = [&](Control *c) { return rig.host.windowOf(form)->widgetOf(*c); };
    for (Control *c : controls) {
        c->setVisible(false);
    }
    // isHidden reads the widget's own hidden flag, so each control must have been hidden directly
    // and not merely lose a parent.
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(controls.begin(), controls.end(),
                           [&](Control *c) { return widgetOf(c)->isHidden(); });
    }));

    for (Control *c : controls) {
        c->setVisible(true);
        c->setEnabled(false);
    }
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(controls.begin(), controls.end(), [&](Control *c) {
            // isVisible, unlike isHidden, also needs every ancestor shown, so the window has to
            // still be up.
            return widgetOf(c)->isVisible() && !widgetOf(c)->isEnabled();
        });
    }));
    QTest::mouseClick(widget<QPushButton>(*controls.front()), Qt::LeftButton);
    EXPECT_FALSE(clicked);

    // What a frame holds goes with the frame.
    frame.setVisible(false);
    // isVisible is false once an ancestor is hidden, so this passes whether the backend hides the
    // option itself or only the frame that holds it.
    EXPECT_TRUE(waitFor([&] { return !widget<QRadioButton>(option)->isVisible(); }));
}

TEST_F(SyncTest, OptionClickedTwiceStaysSelected)
{
    // Both buttons share the name optKind with indexes 0 and 1, so they form one group in which
    // selecting one clears the other.
    auto &first = form.add<OptionButton>("optKind", 0);
    first.move(240, 240, 2400, 375);
    first.setCaption("たしざん");
    // The first starts selected, so the first click has to move the selection; the second click
    // lands on a button that is already checked and must not uncheck it.
    first.setValue(true);
    auto &second = form.add<OptionButton>("optKind", 1);
    second.move(240, 720, 2400, 375);
    second.setCaption("ひきざん");
    rig.show(form);

    auto *radio = widget<QRadioButton>(second);
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(radio, Qt::LeftButton);
        // The runtime values are read straight after the click, while the other widget's
        // unchecking is allowed to arrive later through waitFor.
        EXPECT_TRUE(second.value());
        EXPECT_TRUE(radio->isChecked());
        EXPECT_FALSE(first.value());
        EXPECT_TRUE(waitFor([&] { return !widget<QRadioButton>(first)->isChecked(); }));
    }
}

TEST_F(SyncTest, TypedTextReachesTheControlCutToItsMaximumLength)
{
    const struct
    {
        const char *name;
        bool multiLine;
        // 0 lets both typed characters of txtPlain through, so it sets no limit in that case.
        int maxLength;
        QString typed; // "\n" is the Enter key
        // The text the runtime must hold afterwards: a multi-line Enter arrives as "\r\n", and the
        // limit counts characters, so あいう is 3 characters although it is 9 bytes in UTF-8.
        std::string text;
    } cases[] = {
        {"txtPlain", false, 0, "12", "12"},
        {"txtShort", false, 3, "12345", "123"},
        {"txtNote", true, 0, "ab\ncd", "ab\r\ncd"},
        {"txtNoteShort", true, 3, "あいうえお", "あいう"},
    };
    std::vector<TextBox *> boxes;
    int top = 0;
    for (const auto &c : cases) {
        auto &box = form.add<TextBox>(c.name);
        box.setMultiLine(c.multiLine);
        box.setMaxLength(c.maxLength);
        // Tops of 900, 1800, 2700 and 3600 with a height of 800 leave 100 units between the boxes.
        box.move(240, top += 900, 3000, 800);
        boxes.push_back(&box);
    }
    rig.show(form);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.name);
        TextBox &box = *boxes[i];
        bool changed = false;
        // The handler captures the local changed by reference; it is cleared at the end of each
        // pass so that no later event calls it after that variable is gone.
        box.onChange = [&] { changed = true; };
        QWidget *w = rig.host.windowOf(form)->widgetOf(box);
        w->setFocus();
        for (QChar ch : c.typed) {
            if (ch == '\n') {
                QTest::keyClick(w, Qt::Key_Return);
            } else if (ch.unicode() < 128) {
                QTest::keyClicks(w, QString(ch));
            } else {
                // Japanese comes from the input method, not from keys.
                QInputMethodEvent input;
                input.setCommitString(QString(ch));
                QApplication::sendEvent(w, &input);
            }
        }
        EXPECT_EQ(box.text(), c.text);
        EXPECT_TRUE(changed);
        // The cast relies on multi-line boxes being shown as QPlainTextEdit and all others as
        // QLineEdit.
        const QString shown = c.multiLine ? static_cast<QPlainTextEdit *>(w)->toPlainText()
                                          : static_cast<QLineEdit *>(w)->text();
        // The widget must show the runtime's text as toQt converts it, so the cut to the maximum
        // length also shows on screen.
        EXPECT_EQ(shown, qtforms::QtHost::toQt(c.text));
        box.onChange = nullptr;
    }
}

TEST_F(SyncTest, TypingIntoAComboBoxIsTypingAndChoosingIsAClick)
{
    auto &combo = form.add<ComboBox>("cboLevel");
    combo.move(240, 240, 3000, 360);
    for (const char *item : {"やさしい", "ふつう", "むずかしい"}) {
        combo.addItem(item);
    }
    // Item 1 puts ふつう in the edit field, which the typing below changes.
    combo.selectItem(1);
    std::vector<std::string> events;
    combo.onChange = [&] { events.push_back("change " + combo.text()); };
    combo.onClick = [&] { events.push_back("click " + combo.text()); };
    rig.show(form);
    auto *box = widget<QComboBox>(combo);
    box->setFocus();

    // Typing in the middle of the chosen item's text: the text is no item
    // any more, and showing that must not move the cursor.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    // Home followed by Right leaves the cursor after ふ, so x gives ふxつう.
    QTest::keyClicks(box, "x");
    ASSERT_EQ(combo.text(), "ふxつう");
    ASSERT_TRUE(waitFor([&] { return box->currentIndex() == -1; }));
    // If showing the no-item state had moved the cursor, y would not follow x, and the text would
    // not be ふxyつう.
    QTest::keyClicks(box, "y");
    EXPECT_EQ(combo.text(), "ふxyつう");
    EXPECT_EQ(box->currentText(), QString("ふxyつう"));
    EXPECT_EQ(events.back(), "change ふxyつう");
    // Enter does not add the text to the list, which the runtime owns.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->findText("ふxyつう"), -1);

    // Cleared so that only what the Down key raises is compared below.
    events.clear();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(combo.text(), "やさしい");
    // With no item current, Down chooses the first item and raises exactly one click, with no
    // change event.
    EXPECT_EQ(events, std::vector<std::string> {"click やさしい"});
    EXPECT_TRUE(waitFor([&] { return box->currentText() == QString("やさしい"); }));
}

TEST_F(SyncTest, ListSelectionReachesTheRuntime)
{
    auto &list = form.add<ListBox>("lstTopics");
    list.move(240, 240, 3000, 1500);
    for (const char *item : {"たし算", "ひき算", "かけ算"}) {
        list.addItem(item);
    }
    int clickedIndex = -1;
    list.onClick = [&] { clickedIndex = list.listIndex(); };
    rig.show(form);

    auto *w = widget<QListWidget>(list);
    // Item views take mouse events on their viewport, so the click goes there, at the middle of
    // row 2.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(2)).center());
    EXPECT_EQ(list.listIndex(), 2);
    // The handler reads listIndex, so the new index has to be stored before onClick runs.
    EXPECT_EQ(clickedIndex, 2);
}

TEST_F(SyncTest, GridCellClickReportsTheCellUnderTheMouse)
{
    auto &grid = form.add<Grid>("grdScore");
    grid.move(240, 240, 6000, 1500);
    grid.setRows(4);
    grid.setCols(3);
    bool clicked = false;
    grid.onClick = [&] { clicked = true; };
    rig.show(form);

    auto *table = widget<QTableWidget>(grid);
    const struct
    {
        int row, col;
    } cells[] = {{2, 1}, {0, 2}, {3, 0}};
    for (const auto &cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.row << "," << cell.col);
        // Reset for each cell, so every click has to raise its own event.
        clicked = false;
        const QRect rect = table->visualRect(table->model()->index(cell.row, cell.col));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_TRUE(clicked);
        EXPECT_EQ(grid.mouseRow(), cell.row);
        EXPECT_EQ(grid.mouseCol(), cell.col);
    }
}

TEST_F(SyncTest, ArrayElementDestroyedAtRunTimeLosesItsWidget)
{
    ControlArray<Button> shapes(form, "cmdZukei");
    // Element 0 exists before the form is shown; element 1 is loaded only once the window is up.
    shapes.add(0).move(240, 240, 975, 615);
    rig.show(form);

    Button &made = shapes.load(1);
    made.move(1440, 240, 975, 615);
    made.setVisible(true);
    // A QPointer turns null when its QObject is deleted, which is how the loss of the widget is
    // seen.
    QPointer<QPushButton> w;
    // The lookup is repeated on each poll, because the widget for the loaded element may not exist
    // yet on the first try.
    ASSERT_TRUE(waitFor([&] { return (w = widget<QPushButton>(made)) && w->isVisible(); }));

    shapes.unload(1);
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
    // Unloading element 1 must leave element 0's widget in place.
    EXPECT_NE(widget<QPushButton>(shapes(0)), nullptr);
}

class AgreeingForm : public Form
{
public:
    AgreeingForm(Application &app, std::string name)
        : Form(app, std::move(name))
    { }
    // Returning true agrees to close, which the close box case needs for its window to go.
    bool onCloseRequest() override { return true; }
};

TEST_F(SyncTest, FormGoneMeansWindowGone)
{
    rig.show(form);
    const struct
    {
        const char *how;
        bool refuses;
        bool windowStays;
    } cases[] = {
        {"unload", false, false},
        {"close box", false, false},
        {"close box of a form that refuses", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // A form refuses to close unless it says otherwise.
        Form &other = c.refuses ? static_cast<Form &>(rig.app.create<qttest::TestForm>("frmOther"))
                                : rig.app.create<AgreeingForm>("frmOther");
        // Held through a QPointer so that deletion of the window can be awaited and is not
        // followed as a dangling pointer.
        QPointer<qtforms::FormWindow> window = &rig.show(other);
        if (std::string(c.how) == "unload") {
            other.unload();
        } else {
            window->close();
        }
        if (c.windowStays) {
            // The refusal is the form's answer to a queued request: once it
            // has been given, the form is still loaded and its window up.
            ASSERT_TRUE(waitFor([&] { return rig.app.findForm("frmOther") == &other; }));
            // Running the event loop once more gives any close still pending a chance to happen
            // before visibility is checked.
            QTest::qWait(0);
            EXPECT_TRUE(window && window->isVisible());
            // The refused form is unloaded so that its window goes too and the next case can
            // create frmOther afresh.
            other.unload();
        }
        EXPECT_TRUE(waitFor([&] { return window.isNull(); }));
    }
    // The test's own form must outlive every other form's window.
    EXPECT_TRUE(rig.host.windowOf(form)->isVisible());
}

TEST_F(SyncTest, RuntimeTimerTicksOnTheRealClock)
{
    auto &label = form.add<Label>("lblTicks");
    auto &timer = form.add<Timer>("tmrTick");
    timer.setInterval(20);
    int ticks = 0;
    timer.onTimer = [&] { label.setCaption(std::to_string(++ticks)); };
    rig.show(form);

    // Polling for "3" means the timer fired at least three times while waitFor ran the event loop.
    EXPECT_TRUE(waitFor([&] { return widget<QLabel>(label)->text() == QString("3"); }));
}

TEST_F(SyncTest, PauseInAHandlerKeepsTheEventLoopRunning)
{
    auto &button = form.add<Button>("cmdWait");
    button.move(240, 240, 1500, 495);
    Form &other = rig.app.create<qttest::TestForm>("frmOther");
    auto &clockLabel = other.add<Label>("lblClock");
    clockLabel.setCaption("0");
    auto &timer = other.add<Timer>("tmrClock");
    timer.setInterval(50);
    int ticks = 0;
    timer.onTimer = [&] { clockLabel.setCaption(std::to_string(++ticks)); };

    int ticksBefore = -1;
    int ticksAfter = -1;
    bool qtEventDuringPause = false;
    QString clockShownAfter;
    button.onClick = [&] {
        bool qtEventSeen = false;
        // Seen only if Qt keeps dispatching its own events while pause waits.
        QTimer::singleShot(0, [&] { qtEventSeen = true; });
        ticksBefore = ticks;
        form.pause(2);
        ticksAfter = ticks;
        qtEventDuringPause = qtEventSeen;
        // Read from the widget during the handler, so the label must have been redrawn while the
        // pause was on.
        clockShownAfter = widget<QLabel>(clockLabel)->text();
    };
    // The clock's form is shown first; its timer has to tick while the other form's handler
    // pauses.
    rig.show(other);
    rig.show(form);

    QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
    // All of these were set inside the handler, which ran to its end within mouseClick.
    EXPECT_GT(ticksAfter, ticksBefore);
    EXPECT_TRUE(qtEventDuringPause);
    EXPECT_NE(clockShownAfter, QString("0"));
}

TEST_F(SyncTest, FocusFollowsTheRuntimeAndThePerson)
{
    auto &first = form.add<TextBox>("txtFirst");
    first.move(240, 240, 2000, 495);
    auto &second = form.add<TextBox>("txtSecond");
    second.move(240, 960, 2000, 495);
    auto &next = form.add<Button>("cmdNext");
    next.move(240, 1680, 2000, 495);
    next.onClick = [&] { second.setFocus(); };
    qtforms::FormWindow &window = rig.show(form);

    // Twice: the second time the runtime's choice is the same as before,
    // but the click took the focus away meanwhile.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(widget<QPushButton>(next), Qt::LeftButton);
        // Polled, since the runtime's focus request may reach the window after the click has
        // returned.
        EXPECT_TRUE(waitFor([&] { return window.focusWidget() == widget<QLineEdit>(second); }));

        QTest::mouseClick(widget<QLineEdit>(first), Qt::LeftButton);
        // A click by the person must update the runtime's active control at once.
        EXPECT_EQ(form.activeControl(), &first);
    }
}

TEST_F(SyncTest, WindowIsNotRebuiltWhenTheFormChanges)
{
    auto &label = form.add<Label>("lblText");
    qtforms::FormWindow &window = rig.show(form);
    struct HideWatch : QObject
    {
        bool hidden = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Records any Hide that reaches the window, and returning false lets every event go on
            // to the window unchanged.
            hidden = hidden || event->type() == QEvent::Hide;
            return false;
        }
    } watch;
    window.installEventFilter(&watch);

    label.setCaption("かわった");
    form.setCaption("あたらしい題");
    EXPECT_TRUE(waitFor([&] { return window.windowTitle() == QString("あたらしい題"); }));
    // Changing a caption and the title must update the window that is already shown, not hide it
    // and build another.
    EXPECT_FALSE(watch.hidden);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);

    form.setCloseBox(false);
    EXPECT_TRUE(waitFor([&] { return !(window.windowFlags() & Qt::WindowCloseButtonHint); }));
    // Taking away the close button must still leave the window shown.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SyncTest, AutoSizeLabelsFitTheirCaption)
{
    auto &single = form.add<Label>("lblSingle");
    single.move(240, 240, 300, 300);
    single.setAutoSize(true);
    single.setCaption("ながいながいせつめいのぶん");
    auto &wrapped = form.add<Label>("lblWrapped");
    wrapped.move(240, 960, 1500, 300);
    wrapped.setAutoSize(true);
    wrapped.setWordWrap(true);
    wrapped.setCaption("ながいながいせつめいのぶん");
    rig.show(form);

    const QRect one = widget<QLabel>(single)->geometry();
    // 240 units became 16 pixels, so at this zoom 15 units make one pixel.
    EXPECT_EQ(one.topLeft(), QPoint(16, 16));
    // The single-line label was 300 units wide, which is 20 pixels, so a width above 20 means it
    // grew to fit its caption.
    EXPECT_GT(one.width(), 20);
    const QRect two = widget<QLabel>(wrapped)->geometry();
    // The word-wrapped label keeps its 1500 units, 100 pixels, and grows down past its 300 units
    // (20 pixels) instead.
    EXPECT_EQ(two.width(), 100);
    EXPECT_GT(two.height(), 20);
}

} // namespace
