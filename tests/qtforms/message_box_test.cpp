// Message boxes are real modal QMessageBoxes; the host reports the open box
// and answers it for the automation channel while the box's own event loop
// runs.

#include "qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace forms;

namespace {

struct SeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QStringList buttons;
    std::optional<Host::OpenMessageBox> reported;
    // The box's width (its title bar is as wide), its lettering and the width its text
    // is shown in.
    int width = 0;
    QFont font;
    int textWidth = 0;
    bool textWraps = false;
    QPixmap image;
};

// Runs show() and, from inside the box's event loop, looks at the open box
// and answers it through the host (once ready() holds).
MsgAnswer showAndAnswer(
    qttest::Rig &rig, MsgAnswer answer, SeenBox &seen, const std::function<MsgAnswer()> &show,
    const std::function<bool()> &ready = [] { return true; })
{
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Under a window manager a box is visible before it is mapped and
        // framed.
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()
            || seen.seen || !ready()) {
            return;
        }
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons()) {
            seen.buttons << button->text();
        }
        seen.reported = rig.host.openMessageBox();
        seen.width = box->width();
        seen.font = box->font();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            seen.textWidth = label->contentsRect().width();
            seen.textWraps = label->wordWrap();
        }
        seen.image = box->grab();
        if (!rig.host.answerMessageBox(answer)) {
            box->reject();
        }
    });
    poll.start();
    // A guard against a box nobody answers: the test fails instead of hanging.
    QTimer::singleShot(20000, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    return show();
}

TEST(MessageBoxTest, ShowsTitleTextAndButtonsAndTakesTheAnswer)
{
    const struct
    {
        const char *name;
        MsgButtons buttons;
        MsgAnswer answer;
        QStringList buttonTexts;
    } cases[] = {
        {"ok", MsgButtons::Ok, MsgAnswer::Ok, {"OK"}},
        {"yes", MsgButtons::YesNo, MsgAnswer::Yes, {"はい", "いいえ"}},
        {"no", MsgButtons::YesNo, MsgAnswer::No, {"はい", "いいえ"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qttest::Rig rig;
        SeenBox seen;
        const MsgAnswer result = showAndAnswer(rig, c.answer, seen, [&] {
            return rig.host.messageBox("ヌマロ３", "よくできました。\r\nつぎへすすみます。",
                                       c.buttons);
        });
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(result, c.answer);
        EXPECT_EQ(seen.title, QString("ヌマロ３"));
        // CR LF of the runtime's text is a line break in the box.
        EXPECT_EQ(seen.text, QString("よくできました。\nつぎへすすみます。"));
        EXPECT_EQ(seen.buttons, c.buttonTexts);
        ASSERT_TRUE(seen.reported.has_value());
        EXPECT_EQ(seen.reported->title, "ヌマロ３");
        EXPECT_EQ(seen.reported->text, "よくできました。\r\nつぎへすすみます。");
        EXPECT_EQ(seen.reported->buttons, c.buttons);
        EXPECT_FALSE(rig.host.openMessageBox().has_value());
    }
}

TEST(MessageBoxTest, BoxIsAtLeastAsWideAsItsWholeTitleAndBreaksLongLinesWhereTheyReadWell)
{
    const struct
    {
        const char *title;
        const char *text;
    } cases[] = {
        {"ヌマロになれるかな!?", "名前を入力あるいは選択してください。"},
        {"ヌマロになれるかな!?", "はい"},
        {"カズリン・ヌマロチャレンジ",
         "送付用ファイルの作成が終わりました。\r\r送付用ファイルは、"
         "/home/hanako/.local/share/numaro3/drill/records/"
         "フォルダの \r「Souhu951.dat」と「Souhu952.dat」 です。"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        qttest::Rig rig;
        SeenBox seen;
        showAndAnswer(rig, MsgAnswer::Ok, seen,
                      [&] { return rig.host.messageBox(c.title, c.text, MsgButtons::Ok); });
        ASSERT_TRUE(seen.seen);
        EXPECT_TRUE(seen.image.save(QString::fromStdString(
            qttest::screenshotPath("message_box_" + std::to_string(++n) + ".png"))));
        // The whole title, bold as title bars have it, and room for the
        // bar's icon and three buttons of at least 16 pixels.
        QFont bold = seen.font;
        bold.setBold(true);
        EXPECT_GE(seen.width,
                  QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(c.title)) + 4 * 16);
        // The lines are broken by the backend where they read well, so the
        // box never breaks them itself (anywhere, leaving a character
        // alone).
        const QFontMetrics fm(seen.font);
        for (const QString &line : seen.text.split(u'\n')) {
            EXPECT_TRUE(!seen.textWraps || fm.horizontalAdvance(line) <= seen.textWidth)
                << line.toStdString();
        }
        // Nothing of the text is lost in the breaking.
        QString expected = QString::fromUtf8(c.text);
        expected.replace(u'\r', u'\n');
        QString shown = seen.text;
        EXPECT_EQ(shown.remove(u'\n').remove(u' '), expected.remove(u'\n').remove(u' '));
    }
}

TEST(MessageBoxTest, AnsweringWithAButtonTheBoxLacksFails)
{
    qttest::Rig rig;
    EXPECT_FALSE(rig.host.answerMessageBox(MsgAnswer::Ok));
    bool refusedYes = false;
    SeenBox seen;
    showAndAnswer(rig, MsgAnswer::Ok, seen, [&] {
        QTimer::singleShot(0, [&] { refusedYes = !rig.host.answerMessageBox(MsgAnswer::Yes); });
        return rig.host.messageBox("題", "本文", MsgButtons::Ok);
    });
    EXPECT_TRUE(refusedYes);
}

TEST(MessageBoxTest, TimersWaitWhileABoxIsOpenAndGoOnAfter)
{
    qttest::Rig rig;
    Form &form = rig.app.create<qttest::TestForm>("frmTest");
    auto &timer = form.add<Timer>("tmrTick");
    timer.setInterval(10);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    rig.app.setMessageTitle("ヌマロ３");
    rig.show(form);

    int ticksAtOpen = -1;
    std::int64_t openedAt = 0;
    SeenBox seen;
    showAndAnswer(
        rig, MsgAnswer::Ok, seen,
        [&] {
            MsgAnswer answer = MsgAnswer::Ok;
            rig.app.dispatch([&] {
                openedAt = rig.clock.nowMs();
                ticksAtOpen = ticks;
                answer = form.msgBox("まって");
            });
            return answer;
        },
        // Several intervals pass with the box open.
        [&] { return rig.clock.nowMs() >= openedAt + 60; });
    EXPECT_EQ(seen.title, QString("ヌマロ３"));
    EXPECT_EQ(ticks, ticksAtOpen);
    EXPECT_TRUE(qttest::waitFor([&] { return ticks > ticksAtOpen; }));
}

} // namespace
