// Sounds and help through the real host: playing never blocks or crashes
// (audio may be missing under offscreen), and help opens at the topic.

#include "qt_test_support.h"

#include "qtforms/help_window.h"
#include "qtforms/sound/effect_player.h"
#include "qtforms/sound_player.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSoundEffect>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

using namespace forms;

namespace {

TEST(SoundTest, MissingFilesPlayNothingWithOrWithoutTheBeep)
{
    qttest::Rig rig;
    testsupport::TempDir dir;
    for (bool fallback : {false, true}) {
        rig.host.playSound(dir.file("nothing.wav"), fallback);
    }
    rig.host.playSound("", true);
    QCoreApplication::processEvents();
}

TEST(SoundTest, TheSoundModuleLoadsOnTheFirstSoundOnly)
{
    testsupport::TempDir dir;
    qttest::writeWav(dir.file("pon.wav"), 0.1);
    {
        qtforms::SoundPlayer player;
        player.play(dir.file("missing.wav"), false);
        EXPECT_FALSE(player.moduleLoaded());
        player.play(dir.file("pon.wav"), false);
        EXPECT_TRUE(player.moduleLoaded());
        // The sample loads on a thread of its own; let it finish before the
        // player goes, as a running program would.
        QTest::qWait(500);
        player.play(dir.file("missing.wav"), true);
    }
    // What the effects left for deletion goes with the next turn of events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST(SoundTest, WaveFilesLoadWithoutBlocking)
{
    testsupport::TempDir dir;
    qttest::writeWav(dir.file("pon.wav"), 0.1);
    qttest::writeWav(dir.file("pin.wav"), 0.1);

    qtforms::EffectPlayer player;
    player.play(dir.file("pon.wav"));
    player.play(dir.file("pin.wav"));
    player.play(dir.file("pon.wav"));
    const auto effects = player.findChildren<QSoundEffect *>();
    ASSERT_FALSE(effects.isEmpty());
    // Loading ends either way: ready, or an error when there is no audio
    // device (as under offscreen on a build machine).
    EXPECT_TRUE(qttest::waitFor([&] {
        return std::all_of(effects.begin(), effects.end(), [](QSoundEffect *e) {
            return e->status() == QSoundEffect::Ready || e->status() == QSoundEffect::Error;
        });
    }));
}

class HelpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir.write("NUMARO3.HLP",
                  "# the programs' help, for the test\n"
                  "@topic 0 もくじ\n"
                  "ヌマロ３のつかいかた\n"
                  "@topic 34 問題の画面\n"
                  "こたえをいれてください。\n"
                  "@topic 46 せってい\n"
                  "せっていのしかた\n");
        rig.app.setHelpFile(dir.file("NUMARO3.HLP"));
    }
    qtforms::HelpWindow *helpWindow() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *help = dynamic_cast<qtforms::HelpWindow *>(w); help && help->isVisible()) {
                return help;
            }
        }
        return nullptr;
    }

    testsupport::TempDir dir;
    qttest::Rig rig;
};

TEST_F(HelpTest, OpensAtTheTopicAndFallsBackToTheContents)
{
    const struct
    {
        int asked;
        int shown;
        const char *title;
        const char *body;
    } cases[] = {
        {34, 34, "問題の画面", "こたえをいれてください。"},
        {0, 0, "もくじ", "ヌマロ３のつかいかた"},
        {46, 46, "せってい", "せっていのしかた"},
        {999, 0, "もくじ", "ヌマロ３のつかいかた"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        rig.app.showHelp(c.asked);
        qtforms::HelpWindow *help = helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->currentTopic(), c.shown);
        // The page joins the characters of a word with invisible word
        // joiners, so that it breaks lines between words only.
        const QString page = help->findChild<QTextBrowser *>()->toPlainText().remove(QChar(0x2060));
        EXPECT_TRUE(page.startsWith(QString(c.title))) << page.toStdString();
        EXPECT_TRUE(page.contains(QString(c.body))) << page.toStdString();
        EXPECT_EQ(help->findChild<QListWidget *>()->currentItem()->text(), QString(c.title));
    }
}

TEST_F(HelpTest, F1OnAFormOpensItsTopic)
{
    Form &form = rig.app.create<qttest::TestForm>("frmMondai");
    form.setHelpContextId(34);
    qtforms::FormWindow &window = rig.show(form);

    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_TRUE(qttest::waitFor([&] { return helpWindow() != nullptr; }));
    EXPECT_EQ(helpWindow()->currentTopic(), 34);
}

// A form whose Esc is its cancel: it counts the presses that reach it.
class EscForm : public qttest::TestForm
{
public:
    using TestForm::TestForm;
    bool onKey(forms::Key key) override
    {
        escapes += key == forms::Key::Escape;
        return key == forms::Key::Escape;
    }
    int escapes = 0;
};

TEST_F(HelpTest, EscAndCtrlWCloseTheHelpAndOnlyThenReachTheScreen)
{
    auto &form = rig.app.create<EscForm>("frmMondai");
    form.setHelpContextId(34);
    qtforms::FormWindow &window = rig.show(form);
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onHelp; // pressed on the help window, else on the screen's
    } cases[] = {
        {"Esc on the help", Qt::Key_Escape, Qt::NoModifier, true},
        {"Ctrl+W on the help", Qt::Key_W, Qt::ControlModifier, true},
        {"Esc on the screen while the help is open", Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(&window, Qt::Key_F1);
        ASSERT_TRUE(qttest::waitFor([&] { return helpWindow() != nullptr; }));
        QTest::keyClick(c.onHelp ? static_cast<QWidget *>(helpWindow()) : &window, c.key,
                        c.modifiers);
        EXPECT_TRUE(qttest::waitFor([&] { return helpWindow() == nullptr; }));
        EXPECT_TRUE(form.isLoaded());
        EXPECT_EQ(form.escapes, 0);
    }
    // With no help open, Esc is the screen's again.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(qttest::waitFor([&] { return form.escapes == 1; }));
}

// The windows from the bottom of the stack up, as the window manager keeps
// them; empty where there is none (offscreen).
QList<WId> stackingOrder()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return {};
    }
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(10000)) {
        return {};
    }
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QList<WId> order;
    for (const QString &id : out.section(u'#', 1).split(u',', Qt::SkipEmptyParts)) {
        order << id.trimmed().toULongLong(nullptr, 16);
    }
    return order;
}

TEST_F(HelpTest, HelpComesInFrontOfAScreenWithARunningTimerAndStaysThere)
{
    // A screen like the menu: a timer whose every tick changes the screen,
    // so that the backend syncs it again and again.
    Form &form = rig.app.create<qttest::TestForm>("frmMenu");
    form.setHelpContextId(0);
    auto &clock = form.add<Label>("lblClock");
    clock.move(240, 240, 3000, 375);
    auto &tick = form.add<Timer>("tmrTick");
    // The count is shared with the timer, which may tick once more while
    // the form goes after this function has returned.
    auto ticks = std::make_shared<int>(0);
    tick.onTimer = [ticks, label = &clock] { label->setCaption(std::to_string(++*ticks)); };
    tick.setInterval(20);
    tick.setEnabled(true);
    // In the middle of the screen, as the screens lay themselves out.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    form.move((available.center().x() - 324) * 15, (available.center().y() - 244) * 15, 9720, 7320);
    qtforms::FormWindow &window = rig.show(form);

    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_TRUE(qttest::waitFor([&] { return helpWindow() != nullptr; }));
    qtforms::HelpWindow *help = helpWindow();
    const int seen = *ticks;
    ASSERT_TRUE(qttest::waitFor([&] { return *ticks >= seen + 10; }));
    ASSERT_TRUE(qttest::waitFor([&] { return QApplication::activeWindow() == help; }));
    // Still in front after the screen has gone on ticking.
    const int later = *ticks;
    ASSERT_TRUE(qttest::waitFor([&] { return *ticks >= later + 10; }));
    EXPECT_EQ(QApplication::activeWindow(), help);
    const QList<WId> order = stackingOrder();
    if (!order.isEmpty()) {
        EXPECT_GT(order.indexOf(help->winId()), order.indexOf(window.winId()));
    }

    // Centred over the program window.
    const QPoint offset = help->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();

    // The person goes back to the screen: it comes in front, and the next
    // F1 brings the help in front again.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_TRUE(qttest::waitFor([&] { return QApplication::activeWindow() == help; }));
}

TEST_F(HelpTest, TopicListShowsWholeTitlesAndLeadersBecomeTwoColumns)
{
    dir.write("NUMARO3.HLP",
              "@topic 0 もくじ\n"
              "■ メニューのボタン\n"
              "勉強をする ……… 名前をえらんで始めます。\n"
              "終わり ……………… プログラムを終わります。\n"
              "@topic 46 記録送付：送付用ファイルの送り方\n"
              "送り方\n");
    rig.app.setHelpFile(dir.file("NUMARO3.HLP"));
    rig.app.showHelp(0);
    qtforms::HelpWindow *help = helpWindow();
    ASSERT_NE(help, nullptr);
    auto *list = help->findChild<QListWidget *>();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_LE(list->visualItemRect(list->item(i)).left()
                      + list->fontMetrics().horizontalAdvance(list->item(i)->text()),
                  list->viewport()->width())
            << list->item(i)->text().toStdString();
    }
    // The two terms and their explanations stand in a table: the
    // explanations start at one place, and no leader dots are left.
    QString html = qtforms::HelpWindow::pageHtml(
        "もくじ",
        "勉強をする ……… 名前をえらんで始めます。\n終わり ……………… 終わります。\n"
        "「れんしゅう」は、好きなテーマを選んで練習できます。");
    // A word is never broken at the end of a line.
    const QChar joiner(0x2060);
    EXPECT_TRUE(html.contains(QString("れ%1ん%1し%1ゅ%1う").arg(joiner)));
    EXPECT_TRUE(html.contains(QString("で%1き%1ま%1す").arg(joiner)));
    html.remove(joiner);
    EXPECT_TRUE(html.contains("<table"));
    EXPECT_FALSE(html.contains("…"));
    EXPECT_TRUE(html.contains("<td>名前をえらんで始めます。</td>"));
    EXPECT_TRUE(html.contains("<td>終わります。</td>"));
}

} // namespace

namespace {

// The shipped help file in the help window, for review by eye.
TEST(ShippedHelp, ProblemScreenPageScreenshot)
{
    const std::string shipped = std::string(NUMARO_PROGRAM_DIR) + "/NUMARO3.HLP";
    if (!QFileInfo::exists(QString::fromStdString(shipped))) {
        GTEST_SKIP() << "the help file is made by the media tools";
    }
    qttest::Rig rig;
    rig.app.setHelpFile(shipped);
    rig.app.showHelp(34);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *help = dynamic_cast<qtforms::HelpWindow *>(w); help && help->isVisible()) {
            EXPECT_EQ(help->currentTopic(), 34);
            EXPECT_TRUE(help->grab().save(
                QString::fromStdString(qttest::screenshotPath("help_window.png"))));
        }
    }
}

} // namespace
