// The zoom: which one a start takes, the keys that change it, and what a
// change does at once to every window that is up (screens, the help window,
// message boxes), and where the choice is kept.

#include "qt_test_support.h"

#include "qtforms/help_window.h"
#include "qtforms/program.h"
#include "qtforms/widgets.h"
#include "qtforms/zoom.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

using namespace forms;
namespace zoom = qtforms::zoom;

namespace {

// Rounds to the nearest pixel, halves away from zero: a 33-pixel label height at 150 % is 49.5 and
// becomes 50.
int scaled(int pixels, int percent)
{
    return static_cast<int>(std::lround(pixels * percent / 100.0));
}

// At 150 % the window is 972 × 732 and at 200 % 1296 × 976; each case compares these with eight
// tenths of the available height and with the available width.
TEST(ZoomRule, FirstStartTakesTheLargestZoomWhoseWindowTakesAtMostEightyPerCentOfTheHeight)
{
    // The window is 648 × 488 pixels at 100 %.
    const struct
    {
        // The usable area handed to zoom::automatic, so a taskbar's room is already taken off.
        QSize available;
        int zoom;
    } cases[] = {
        {{800, 600}, 100}, // 488 is more than 480: still the smallest
        {{1366, 728}, 100}, // 732 > 582
        {{1600, 870}, 100}, // 732 > 696
        {{1920, 1040}, 150}, // 732 <= 832 < 976
        {{1920, 1170}, 150}, // 976 > 936
        {{1920, 1219}, 150}, // 976 > 975.2
        {{1920, 1220}, 200}, // 976 <= 976
        {{2560, 1400}, 200}, {{3840, 2100}, 200},
        {{1280, 1400}, 150}, // tall enough for 200 %, but 1296 is wider than the screen
    };
    for (const auto &c : cases) {
        // Names the screen size in any failure, since the cases share one loop.
        SCOPED_TRACE(std::to_string(c.available.width()) + "x"
                     + std::to_string(c.available.height()));
        EXPECT_EQ(zoom::automatic(c.available), c.zoom);
    }
}

// A given command-line zoom wins even over a different kept one; a kept value counts only when,
// spaces trimmed, it is exactly 100, 150 or 200, so "175", "15", "150%" and "-150" all fall to the
// automatic 200 of this screen.
TEST(ZoomRule, CommandLineGoesBeforeTheKeptZoomWhichGoesBeforeTheAutomaticChoice)
{
    const QSize large(2560, 1400); // 200 % by the automatic choice
    const struct
    {
        // std::nullopt stands for no --zoom on the command line.
        std::optional<int> commandLine;
        const char *stored;
        int zoom;
    } cases[] = {
        {100, "200", 100},           {std::nullopt, "150", 150},
        {std::nullopt, "100", 100},  {std::nullopt, " 150 ", 150},
        {std::nullopt, "", 200},     {std::nullopt, "abc", 200},
        {std::nullopt, "175", 200},  {std::nullopt, "1500", 200},
        {std::nullopt, "-150", 200}, {std::nullopt, "150%", 200},
        {std::nullopt, "15", 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        EXPECT_EQ(zoom::choose(c.commandLine, c.stored, large), c.zoom);
    }
}

TEST(ZoomRule, ZoomOptionOfTheCommandLine)
{
    const struct
    {
        std::vector<const char *> args;
        std::optional<int> zoom;
        const char *error; // a part of the message, or "" for none
    } cases[] = {
        {{"--zoom", "150"}, 150, ""},
        {{"--zoom=200"}, 200, ""},
        {{"--zoom", "100", "--program-dir", "/tmp"}, 100, ""},
        {{"--zoom", "120"}, std::nullopt, "--zoom takes 100, 150 or 200, not \"120\""},
        {{"--zoom=big"}, std::nullopt, "--zoom takes 100, 150 or 200, not \"big\""},
        {{"--zoom"}, std::nullopt, "--zoom needs a value"},
    };
    for (const auto &c : cases) {
        // parseCommandLine reads argv as main gets it, so the program name comes first and the
        // pointers are non-const.
        std::vector<char *> argv {const_cast<char *>("numaro3")};
        std::string joined;
        for (const char *arg : c.args) {
            argv.push_back(const_cast<char *>(arg));
            joined += std::string(arg) + " ";
        }
        SCOPED_TRACE(joined);
        // Both "--zoom N" and "--zoom=N" are taken, and options after it are still parsed; a bad
        // or missing value leaves zoom empty and fills error instead.
        const qtforms::CommandLine line
            = qtforms::parseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.zoom, c.zoom);
        // The case's error is matched as a part of the message, so only its first character is
        // checked to tell "none" apart.
        if (*c.error) {
            EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
        } else {
            EXPECT_EQ(line.error, "");
        }
    }
    // The usage text has to name the three allowed values in this form.
    EXPECT_NE(qtforms::usageText("numaro3", "").find("--zoom 100|150|200"), std::string::npos);
}

TEST(ZoomRule, KeysOfTheZoom)
{
    const struct
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        zoom::Key what;
    } cases[] = {
        {"Ctrl++ (with Shift)", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier,
         zoom::Key::In},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, zoom::Key::In},
        {"Ctrl and keypad +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier,
         zoom::Key::In},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, zoom::Key::Out},
        {"Ctrl and keypad -", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier,
         zoom::Key::Out},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, zoom::Key::Reset},
        {"Ctrl and keypad 0", Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier,
         zoom::Key::Reset},
        {"+ alone", Qt::Key_Plus, Qt::NoModifier, zoom::Key::None},
        {"keypad - alone", Qt::Key_Minus, Qt::KeypadModifier, zoom::Key::None},
        {"0 alone", Qt::Key_0, Qt::NoModifier, zoom::Key::None},
        {"Ctrl+Alt+-", Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier, zoom::Key::None},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, zoom::Key::None},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, zoom::Key::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A bare event is enough: keyOf reads only the key and modifiers, with no widget to send
        // it to.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        // Shift and the keypad flag may come with Ctrl, but Alt, or no Ctrl at all, gives
        // Key::None.
        EXPECT_EQ(zoom::keyOf(event), c.what);
    }
}

// Places its controls in twips; expectZoom expects the label's 240, 600, 4800 and 495 as 16, 40,
// 320 and 33 pixels at 100 %, one pixel for every 15 twips, and its 18-point font as 24 pixels.
class LabelForm : public Form
{
public:
    LabelForm(Application &app, std::string name)
        : Form(app, std::move(name))
        , label(add<Label>("lblText"))
        , answer(add<TextBox>("txtAnswer"))
    {
        layoutScreen();
        label.move(240, 600, 4800, 495);
        label.setFontSize(18);
        label.setForeColor(colors::yellow);
        label.setCaption("こたえをいれてね");
        answer.move(240, 1200, 2055, 495);
        answer.setFontSize(14);
    }
    Label &label;
    TextBox &answer;
};

class ZoomKeysTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the choice in the temporary settings folder, so each test starts with nothing kept
        // and readStored can check what a key wrote.
        rig.host.setZoomStore([this](int percent) { zoom::store(settings.path(), percent); });
    }
    // At 150 % this expects a 972 × 732 window, a label at 24, 60, 480, 50 and a 36-pixel font;
    // every figure goes through scaled, so rounding matches the runtime's.
    void expectZoom(qtforms::FormWindow &window, LabelForm &form, int percent)
    {
        EXPECT_EQ(rig.host.zoom(), percent);
        EXPECT_EQ(window.size(), QSize(scaled(648, percent), scaled(488, percent)));
        QWidget *label = window.widgetOf(form.label);
        EXPECT_EQ(label->geometry(),
                  QRect(scaled(16, percent), scaled(40, percent), scaled(320, percent),
                        scaled(33, percent)));
        EXPECT_EQ(label->font().pixelSize(), scaled(24, percent));
        // The colours stay through the change of style that comes with the
        // zoom.
        EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 128, 255));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    }

    testsupport::TempDir settings;
    qttest::Rig rig;
};

// Both forms are shown at once, so a key in either window must resize both.
TEST_F(ZoomKeysTest, KeysChangeEveryWindowAtOnceAndKeepTheChoice)
{
    auto &first = rig.app.create<LabelForm>("frmFirst");
    auto &second = rig.app.create<LabelForm>("frmSecond");
    qtforms::FormWindow &firstWindow = rig.show(first);
    qtforms::FormWindow &secondWindow = rig.show(second);
    expectZoom(firstWindow, first, 100);

    // Each key goes to the widget with the focus in one of the windows,
    // a text box included; the windows are looked at right after the key,
    // without waiting for anything.
    const struct
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool toFirst;
        int zoom;
    } cases[] = {
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, true, 150},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, false, 200},
        {"Ctrl and keypad + at the largest", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier,
         true, 200},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, false, 150},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, true, 100},
        {"Ctrl+- at the smallest", Qt::Key_Minus, Qt::ControlModifier, false, 100},
        {"Ctrl and keypad + once more", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier,
         false, 150},
    };
    // The cases run in order, each starting from the zoom the last one left: 100, 150, 200, still
    // 200 at the largest, 150, reset to 100, still 100 at the smallest, then 150.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qtforms::FormWindow &window = c.toFirst ? firstWindow : secondWindow;
        LabelForm &form = c.toFirst ? first : second;
        QWidget *target = window.widgetOf(form.answer);
        target->setFocus();
        QTest::keyClick(target, static_cast<Qt::Key>(c.key), c.modifiers);
        expectZoom(firstWindow, first, c.zoom);
        expectZoom(secondWindow, second, c.zoom);
        // Every key that is handled writes the kept zoom at once, including those that leave it
        // unchanged.
        EXPECT_EQ(zoom::readStored(settings.path()), std::to_string(c.zoom));
        // The key is the zoom's alone: nothing was typed.
        EXPECT_EQ(form.answer.text(), "");
    }
    // The screenshot shows the last zoom of the cases, 150 %.
    EXPECT_TRUE(firstWindow.grab().save(
        QString::fromStdString(qttest::screenshotPath("zoom_keys_150.png"))));
    // The choice lands in NUMARO.DAT of the settings folder, under the [Numaro3] section as
    // WindowZoom.
    const std::string file = settings.read("NUMARO.DAT");
    EXPECT_NE(file.find("[Numaro3]"), std::string::npos) << file;
    EXPECT_NE(file.find("WindowZoom=150"), std::string::npos) << file;
}

TEST_F(ZoomKeysTest, ScreensOpenedLaterComeAtTheZoomCentredOnTheScreen)
{
    rig.host.setZoom(150);
    // The runtime centres its screens in twips of the design: the screen
    // holds fewer of them at 150 %.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The available width in pixels times 15 twips a pixel, shrunk by the zoom: a 1920-pixel width
    // gives 28800 twips at 100 % and 19200 at 150 %.
    EXPECT_EQ(rig.host.screenMetrics().widthTwips, available.width() * 15 * 100 / 150);
    EXPECT_EQ(rig.host.screenMetrics().heightTwips, available.height() * 15 * 100 / 150);
    auto &form = rig.app.create<LabelForm>("frmLater");
    qtforms::FormWindow &window = rig.show(form);
    expectZoom(window, form, 150);
    const int centred = (available.width() - window.width()) / 2;
    // A window wider than the screen is kept at its left edge rather than pushed past it.
    EXPECT_EQ(window.x(), std::max(available.left(), centred));
    // Setting the zoom is not choosing it: nothing is kept.
    EXPECT_FALSE(settings.exists("NUMARO.DAT"));
}

TEST_F(ZoomKeysTest, HelpWindowFollowsTheZoomAndItsKeysChangeTheScreensToo)
{
    // A help file of one topic, numbered 0, which showHelp(0) opens.
    settings.write("NUMARO3.HLP", "@topic 0 もくじ\nヌマロ３のつかいかた\n");
    rig.app.setHelpFile(settings.file("NUMARO3.HLP"));
    auto &form = rig.app.create<LabelForm>("frmScreen");
    qtforms::FormWindow &window = rig.show(form);
    rig.host.setZoom(150);
    rig.app.showHelp(0);
    qtforms::HelpWindow *help = nullptr;
    // showHelp gives back no window, so the visible HelpWindow is looked for among the top-level
    // widgets.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *found = dynamic_cast<qtforms::HelpWindow *>(w); found && found->isVisible()) {
            help = found;
        }
    }
    ASSERT_NE(help, nullptr);
    auto *topics = help->findChild<QListWidget *>();
    // Twelve points: 16 pixels at 100 %.
    EXPECT_EQ(topics->font().pixelSize(), 24);
    // Kept to show that the window itself, not only its lettering, shrinks after the key.
    const QSize large = help->size();
    EXPECT_TRUE(
        help->grab().save(QString::fromStdString(qttest::screenshotPath("help_window_150.png"))));
    // The key is only sent once the help window is active, so it goes to its topic list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // Ctrl+0 in the help window resets the zoom of the whole program: its own font drops to 16
    // pixels and the screen goes back to 100 %.
    QTest::keyClick(topics, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(topics->font().pixelSize(), 16);
    EXPECT_LT(help->width(), large.width());
    expectZoom(window, form, 100);
    EXPECT_EQ(zoom::readStored(settings.path()), "100");
}

// The lines of a box's text are as the backend broke them: the box does
// not break them again where it likes.
void textNotBrokenByTheBox(QMessageBox &box)
{
    // Looks the text label up by the object name that QMessageBox gives it.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QFontMetrics fm(label->font());
    for (const QString &line : box.text().split(u'\n')) {
        // Holds if the label does not wrap at all, or every line of the text fits its width and so
        // is never broken again.
        EXPECT_TRUE(!label->wordWrap()
                    || fm.horizontalAdvance(line) <= label->contentsRect().width())
            << line.toStdString();
    }
}

TEST_F(ZoomKeysTest, MessageBoxLetteringFollowsTheZoomAlsoWhileItIsOpen)
{
    const struct
    {
        const char *name;
        const char *title;
        const char *text;
    } cases[] = {
        {"short", "ヌマロになれるかな!?", "名前を入力あるいは選択してください。"},
        {"long", "カズリン・ヌマロチャレンジ",
         "送付用ファイルの作成が終わりました。\r\r送付用ファイルは、"
         "/home/hanako/.local/share/numaro3/drill/records/"
         "フォルダの \r「Souhu951.dat」と「Souhu952.dat」 です。"},
    };
    const QFont plain = QApplication::font();
    // A font may carry its size in pixels or in points, whichever was set; the one that is set is
    // compared.
    auto sizeOf = [](const QFont &font) {
        return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the last case's key left the zoom at 150.
        rig.host.setZoom(200);
        double atOpen = 0;
        double afterKey = 0;
        int widthAtOpen = 0;
        int widthAfterKey = 0;
        QTimer poll;
        poll.setInterval(5);
        // messageBox blocks in its own modal loop, so the checks run from this timer inside it;
        // the atOpen guard makes them run once, and only after the box is visible and exposed.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->windowHandle()
                || !box->windowHandle()->isExposed() || atOpen > 0) {
                return;
            }
            atOpen = sizeOf(box->font());
            widthAtOpen = box->width();
            textNotBrokenByTheBox(*box);
            box->grab().save(QString::fromStdString(
                qttest::screenshotPath(std::string("message_box_") + c.name + "_200.png")));
            // Ctrl+- in the open box takes 200 % to 150 %, and the box must redraw its lettering
            // and size while still open.
            QTest::keyClick(box, Qt::Key_Minus, Qt::ControlModifier);
            afterKey = sizeOf(box->font());
            widthAfterKey = box->width();
            textNotBrokenByTheBox(*box);
            // Closes the box, which lets messageBox return.
            rig.host.answerMessageBox(MsgAnswer::Ok);
        });
        poll.start();
        // Closes any modal left open after twenty seconds, so a poll that never fires does not
        // hang the test.
        QTimer::singleShot(20000, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        rig.host.messageBox(c.title, c.text, MsgButtons::Ok);
        ASSERT_GT(atOpen, 0);
        // At 200 % the box's lettering is twice the application's plain font; after the key it is
        // one and a half times.
        EXPECT_DOUBLE_EQ(atOpen, sizeOf(plain) * 2);
        EXPECT_DOUBLE_EQ(afterKey, sizeOf(plain) * 1.5);
        EXPECT_LT(widthAfterKey, widthAtOpen);
        EXPECT_EQ(rig.host.zoom(), 150);
        // A key inside the box is kept like any other.
        EXPECT_EQ(zoom::readStored(settings.path()), "150");
    }
}

} // namespace
