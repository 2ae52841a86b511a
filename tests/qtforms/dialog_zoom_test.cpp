// The file, folder and print dialogs the prints open grow with the window
// they open over, as the message boxes do: opened from a screen at 200 %
// their lettering is twice that of the same dialog over a screen at 100 %.

#include "qt_test_support.h"

#include "qtforms/zoom.h"
#include "qtprints/saving.h"
#include "qtprints/worksheet_print.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// What the dialog was like when it came up.
struct Seen
{
    bool came = false;
    QString kind;
    int pixels = 0;
    QSize size;
};

// Opens a dialog through open() and, once it is up, looks at it and gives
// up in it.
Seen lookAtDialog(const std::function<void()> &open)
{
    Seen seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || seen.came) {
            return;
        }
        seen.came = true;
        seen.kind = QString::fromUtf8(dialog->metaObject()->className());
        seen.pixels = QFontInfo(dialog->font()).pixelSize();
        seen.size = dialog->size();
        dialog->reject();
    });
    poll.start();
    // Only a guard against a hang.
    QTimer::singleShot(20000, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    open();
    return seen;
}

TEST(DialogZoom, DialogsOfThePrintsGrowWithTheWindowTheyOpenOver)
{
    const struct
    {
        const char *name;
        const char *kind;
        std::function<void()> open;
    } dialogs[] = {
        {"where to save", "QFileDialog",
         [] {
             EXPECT_EQ(qtprints::askWhereInADialog(QStringLiteral("プリントを ほぞん"),
                                                   QStringLiteral("a.pdf")),
                       "");
         }},
        {"folder", "QFileDialog",
         [] { EXPECT_EQ(qtprints::askFolderInADialog(QStringLiteral("フォルダ")), ""); }},
        {"printer", "QPrintDialog",
         [] {
             QPrinter printer;
             EXPECT_FALSE(qtprints::askPrinterInADialog(printer, 3));
         }},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        qttest::Rig rig;
        auto &form = rig.app.create<qttest::TestForm>("frmPrint");
        form.layoutScreen();
        rig.show(form);
        const Seen plain = lookAtDialog(d.open);
        rig.host.setZoom(200);
        rig.show(form);
        const Seen large = lookAtDialog(d.open);
        rig.host.setZoom(100);
        ASSERT_TRUE(plain.came && large.came);
        EXPECT_EQ(plain.kind, QString::fromUtf8(d.kind));
        EXPECT_EQ(large.kind, QString::fromUtf8(d.kind));
        ASSERT_GT(plain.pixels, 0);
        // Pixel sizes of a font in points are rounded: within one pixel.
        EXPECT_NEAR(large.pixels, 2 * plain.pixels, 1);
        EXPECT_GT(large.size.width(), plain.size.width());
        EXPECT_GT(large.size.height(), plain.size.height());
    }
}

// The zoom a dialog follows is that of the window it opens over; with no
// window of the program, that of the application's style.
TEST(DialogZoom, TheZoomOfTheOpener)
{
    qttest::Rig rig;
    auto &form = rig.app.create<qttest::TestForm>("frmPrint");
    form.layoutScreen();
    qtforms::FormWindow &window = rig.show(form);
    EXPECT_EQ(qtforms::zoom::of(&window), 100);
    rig.host.setZoom(150);
    EXPECT_EQ(qtforms::zoom::of(&window), 150);
    EXPECT_EQ(qtforms::zoom::of(nullptr), 150);
    rig.host.setZoom(100);
    EXPECT_EQ(qtforms::zoom::of(nullptr), 100);
}

} // namespace
