// A form with every kind of control, shown through the real backend: the
// window, the widgets' places, texts, lettering and stacking, and a
// screenshot for review.

#include "qt_test_support.h"

#include "forms/control_array.h"
#include "qtforms/widgets.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>

#include <cmath>

using namespace forms;

namespace {

class SampleForm : public Form
{
public:
    SampleForm(Application &app, std::string picture)
        : Form(app, "frmSample")
    {
        setCaption("見本の画面");

        auto &title = add<Label>("lblTitle");
        title.move(240, 120, 4800, 495);
        title.setCaption("こんにちは、ヌマロ！");
        title.setForeColor(colors::yellow);
        title.setFontSize(18);
        title.setFontBold(true);

        auto &box = add<Label>("lblBox");
        box.move(240, 720, 3000, 900);
        box.setCaption("こたえ：\r\n１２３");
        box.setBackStyle(BackStyle::Opaque);
        box.setBackColor(colors::white);
        box.setBorderStyle(BorderStyle::Single);
        box.setFontSize(12);

        auto &next = add<Button>("cmdNext");
        next.move(5400, 720, 1575, 615);
        next.setCaption("つぎへ");
        next.setFontSize(12);

        auto &pictureButton = add<Button>("cmdPicture");
        pictureButton.move(7200, 720, 975, 615);
        pictureButton.setPicture({picture});

        // Made after the button it overlaps: it must still lie below it.
        auto &badge = add<Label>("lblBadge");
        badge.move(6675, 570, 600, 300);
        badge.setCaption("NEW");
        badge.setBackStyle(BackStyle::Opaque);
        badge.setBackColor(colors::red);
        badge.setForeColor(colors::white);

        auto &frame = add<Frame>("fraChoice");
        frame.move(240, 1800, 3000, 1335);
        frame.setCaption("えらぶ");
        frame.setForeColor(colors::white);
        auto &add1 = add<OptionButton>("optKind", 0);
        add1.setContainer(&frame);
        add1.move(120, 300, 2700, 375);
        add1.setCaption("たしざん");
        add1.setForeColor(colors::white);
        auto &sub = add<OptionButton>("optKind", 1);
        sub.setContainer(&frame);
        sub.move(120, 780, 2700, 375);
        sub.setCaption("ひきざん");
        sub.setForeColor(colors::white);
        sub.setValue(true);

        auto &answer = add<TextBox>("txtAnswer");
        answer.move(3600, 1800, 2055, 495);
        answer.setText("42");
        answer.setMaxLength(3);
        answer.setAlignment(Alignment::Right);
        answer.setFontSize(14);

        auto &note = add<TextBox>("txtNote");
        note.setMultiLine(true);
        note.setVerticalScrollBar(true);
        note.move(3600, 2460, 2055, 1035);
        note.setText("1行目\r\n2行目");

        auto &topics = add<ListBox>("lstTopics");
        topics.move(6000, 1800, 3000, 1335);
        for (const char *item : {"たし算", "ひき算", "かけ算"}) {
            topics.addItem(item);
        }
        topics.setListIndex(1);

        auto &level = add<ComboBox>("cboLevel");
        level.move(240, 3360, 3000, 360);
        for (const char *item : {"やさしい", "ふつう", "むずかしい"}) {
            level.addItem(item);
        }
        level.selectItem(1);

        auto &star = add<Image>("imgStar");
        star.move(3600, 3600, 960, 960);
        star.setPicture({picture});

        auto &diagonal = add<Line>("linDiagonal");
        diagonal.setPoints(240, 4200, 3240, 4800);
        diagonal.setBorderWidth(4);
        diagonal.setBorderColor(colors::red);

        auto &rectangle = add<Shape>("shpRectangle");
        rectangle.move(4200, 4200, 1500, 900);
        rectangle.setFilled(true);
        rectangle.setFillColor(colors::yellow);

        auto &oval = add<Shape>("shpOval");
        oval.move(6000, 4200, 1500, 900);
        oval.setShape(ShapeType::Oval);
        oval.setFilled(true);
        oval.setFillColor(colors::white);
        oval.setBorderWidth(2);

        auto &grid = add<Grid>("grdScore");
        grid.move(240, 5280, 6000, 1680);
        grid.setRows(4);
        grid.setCols(3);
        grid.setColWidth(0, 1500);
        grid.setColWidth(1, 2250);
        grid.setColWidth(2, 2250);
        for (int r = 0; r < 4; ++r) {
            grid.setRowHeight(r, r == 2 ? 600 : 300);
        }
        grid.setTextMatrix(0, 1, "点数");
        grid.setTextMatrix(0, 2, "メモ");
        grid.setTextMatrix(1, 0, "１回目");
        grid.setTextMatrix(1, 1, "80");
        grid.setCellAlignment(1, 1, Alignment::Right);
        grid.setTextMatrix(2, 0, "２回目");
        grid.setTextMatrix(2, 2, "よくできました\r\nまたね");
        grid.setTextMatrix(3, 0, "３回目");

        auto &clock = add<Timer>("tmrClock");
        clock.setInterval(1000);
    }
};

class SampleFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        picture = dir.file("star.png");
        qttest::writePng(picture, 32);
        form = &rig.app.create<SampleForm>(picture);
        window = &rig.show(*form);
    }
    QWidget *widget(const char *name) const
    {
        Control *control = form->findControl(name);
        return control ? window->widgetOf(*control) : nullptr;
    }
    template<class T> T *as(const char *name) const { return qobject_cast<T *>(widget(name)); }

    testsupport::TempDir dir;
    std::string picture;
    qttest::Rig rig;
    Form *form = nullptr;
    qtforms::FormWindow *window = nullptr;
};

TEST_F(SampleFormTest, WindowHoldsTheWholeDesignAtFifteenTwipsAPixel)
{
    EXPECT_EQ(window->size(), QSize(648, 488));
    EXPECT_EQ(window->windowTitle(), QString("見本の画面"));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 128, 255));
}

// An answer box grows with its digits and, empty again (the next problem, a
// right answer in a review), is drawn one character wide as before the first
// problem, not as a sliver of border.
TEST(AnswerBox, AnEmptyBoxStaysOneCharacterWide)
{
    qttest::Rig rig;
    auto &form = rig.app.create<qttest::TestForm>("frmBox");
    auto &box = form.add<Label>("lblkotae");
    box.move(4320, 3120, 495, 615);
    box.setFontSize(24);
    box.setFontBold(true);
    box.setBackStyle(BackStyle::Opaque);
    box.setBorderStyle(BorderStyle::Single);
    box.setAutoSize(true);
    qtforms::FormWindow &window = rig.show(form);
    QWidget *w = window.widgetOf(box);
    ASSERT_NE(w, nullptr);
    const int empty = w->width();
    EXPECT_EQ(empty, 33);
    for (const char *caption : {"123456", "", "7", ""}) {
        SCOPED_TRACE(caption);
        rig.app.dispatch([&] { box.setCaption(caption); });
        rig.host.sync();
        if (*caption == '\0') {
            EXPECT_EQ(w->width(), empty);
        } else if (std::string(caption).size() > 1) {
            EXPECT_GT(w->width(), empty);
        }
    }
}

// Bold lettering is as bold at every zoom: the share of dark pixels of a
// 24-point bold "18" (the answer boxes' digits) is the same at 100, 150 and
// 200 %, though Qt draws lettering of 64 pixels and more another way.
TEST(Lettering, OneWeightAtEveryZoom)
{
    std::map<int, double> ink;
    for (const int zoom : {100, 150, 200}) {
        SCOPED_TRACE(zoom);
        qttest::Rig rig;
        rig.host.setZoom(zoom);
        auto &form = rig.app.create<qttest::TestForm>("frmBox");
        auto &box = form.add<Label>("lblkotae");
        box.move(4320, 3120, 1200, 615);
        box.setFontSize(24);
        box.setFontBold(true);
        box.setForeColor(forms::colors::black);
        box.setBackColor(forms::colors::white);
        box.setBackStyle(BackStyle::Opaque);
        box.setCaption("18");
        qtforms::FormWindow &window = rig.show(form);
        const QImage image = window.widgetOf(box)->grab().toImage();
        long dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                dark += qGray(image.pixel(x, y)) < 128;
            }
        }
        ink[zoom] = dark / double(image.width() * image.height());
    }
    EXPECT_NEAR(ink[150] / ink[100], 1.0, 0.12);
    EXPECT_NEAR(ink[200] / ink[100], 1.0, 0.12);
}

// Pixels of the design's twips at 100 %; controls in the frame count from
// the frame. The image takes its picture's size.
const struct
{
    const char *name;
    QRect geometry;
} designPlaces[] = {
    {"lblTitle", {16, 8, 320, 33}},        {"lblBox", {16, 48, 200, 60}},
    {"cmdNext", {360, 48, 105, 41}},       {"cmdPicture", {480, 48, 65, 41}},
    {"fraChoice", {16, 120, 200, 89}},     {"optKind(0)", {8, 20, 180, 25}},
    {"optKind(1)", {8, 52, 180, 25}},      {"txtAnswer", {240, 120, 137, 33}},
    {"txtNote", {240, 164, 137, 69}},      {"lstTopics", {400, 120, 200, 89}},
    {"cboLevel", {16, 224, 200, 24}},      {"imgStar", {240, 240, 32, 32}},
    {"shpRectangle", {280, 280, 100, 60}}, {"shpOval", {400, 280, 100, 60}},
    {"grdScore", {16, 352, 400, 112}},
};

TEST_F(SampleFormTest, WidgetsLieWhereTheDesignPutsThem)
{
    for (const auto &c : designPlaces) {
        SCOPED_TRACE(c.name);
        QWidget *w = widget(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.geometry);
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(widget("optKind(0)")->parentWidget(), widget("fraChoice"));
    // The line's widget covers both of its end points.
    const QRect line = widget("linDiagonal")->geometry();
    EXPECT_TRUE(line.contains(QPoint(16, 280)) && line.contains(QPoint(216, 320))) << line.x();
    EXPECT_EQ(widget("tmrClock"), nullptr);
}

TEST_F(SampleFormTest, WidgetsShowTheControlsTexts)
{
    EXPECT_EQ(as<QLabel>("lblTitle")->text(), QString("こんにちは、ヌマロ！"));
    EXPECT_EQ(as<QLabel>("lblBox")->text(), QString("こたえ：\n１２３"));
    EXPECT_EQ(as<QPushButton>("cmdNext")->text(), QString("つぎへ"));
    EXPECT_FALSE(as<QPushButton>("cmdPicture")->icon().isNull());
    EXPECT_EQ(as<QGroupBox>("fraChoice")->title(), QString("えらぶ"));
    EXPECT_EQ(as<QRadioButton>("optKind(0)")->text(), QString("たしざん"));
    EXPECT_FALSE(as<QRadioButton>("optKind(0)")->isChecked());
    EXPECT_TRUE(as<QRadioButton>("optKind(1)")->isChecked());
    EXPECT_EQ(as<QLineEdit>("txtAnswer")->text(), QString("42"));
    EXPECT_EQ(as<QPlainTextEdit>("txtNote")->toPlainText(), QString("1行目\n2行目"));
    EXPECT_EQ(as<QListWidget>("lstTopics")->currentItem()->text(), QString("ひき算"));
    EXPECT_EQ(as<QComboBox>("cboLevel")->currentText(), QString("ふつう"));
    EXPECT_FALSE(as<QLabel>("imgStar")->pixmap().isNull());

    auto *grid = as<QTableWidget>("grdScore");
    EXPECT_EQ(grid->item(0, 1)->text(), QString("点数"));
    EXPECT_EQ(grid->item(2, 2)->text(), QString("よくできました\nまたね"));
    EXPECT_EQ(grid->rowHeight(2), 40);
    EXPECT_EQ(grid->columnWidth(0), 100);
}

TEST_F(SampleFormTest, LetteringIsTheJapaneseGothicFaceAtDesignPixels)
{
    for (const char *name : {"lblTitle", "cmdNext", "txtAnswer", "grdScore"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFontInfo(widget(name)->font()).family(), QString("IPAGothic"));
    }
    // 18 points at 96 dpi are 24 pixels, 9 points 12.
    EXPECT_EQ(widget("lblTitle")->font().pixelSize(), 24);
    EXPECT_TRUE(widget("lblTitle")->font().bold());
    EXPECT_EQ(widget("grdScore")->font().pixelSize(), 12);
}

TEST_F(SampleFormTest, PaintedControlsLieBelowWindowedOnes)
{
    auto stackIndex = [](QWidget *w) { return w->parentWidget()->children().indexOf(w); };
    const int button = stackIndex(widget("cmdNext"));
    for (const char *name : {"lblBadge", "lblBox", "imgStar", "linDiagonal", "shpOval"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(stackIndex(widget(name)), button);
    }
    // Where the badge and the button overlap, the button is what a click hits.
    EXPECT_EQ(window->childAt(QPoint(455, 52)), widget("cmdNext"));
}

TEST_F(SampleFormTest, GridHeadingCellsAreGreyAndOthersTakeTheGridsColour)
{
    auto *grid = as<QTableWidget>("grdScore");
    const QColor heading = grid->item(0, 1)->background().color();
    EXPECT_EQ(grid->item(1, 0)->background().color(), heading);
    EXPECT_LT(heading.hsvSaturation(), 40);
    EXPECT_LT(heading.lightness(), 230);
    EXPECT_EQ(grid->item(2, 2)->background().color(), QColor(Qt::white));
}

TEST_F(SampleFormTest, ScreenshotForReview)
{
    const std::string path = qttest::screenshotPath("sample_form.png");
    ASSERT_TRUE(window->grab().save(QString::fromStdString(path), "PNG"));
    const QImage shot(QString::fromStdString(path));
    EXPECT_EQ(shot.size(), QSize(648, 488));
    // The filled rectangle is painted in its fill colour.
    EXPECT_EQ(shot.pixelColor(330, 310), QColor(Qt::yellow));
}

// The same form drawn larger: every place, size and lettering grows by the
// zoom, and pictures come from their twice-size files.
class ZoomedSampleFormTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        picture = dir.file("star.png");
        qttest::writePng(picture, 32);
        // The twice-size file differs from the plain one, so that a look at
        // the shown picture says which file it came from.
        QImage twice(64, 64, QImage::Format_ARGB32);
        twice.fill(QColor(0, 0, 200));
        ASSERT_TRUE(twice.save(QString::fromStdString(dir.file("star@2x.png")), "PNG"));
        rig.host.setZoom(GetParam());
        form = &rig.app.create<SampleForm>(picture);
        window = &rig.show(*form);
    }
    QWidget *widget(const char *name) const
    {
        Control *control = form->findControl(name);
        return control ? window->widgetOf(*control) : nullptr;
    }
    // A length of the 100 % drawing at the zoom.
    int scaled(int pixels) const
    {
        return static_cast<int>(std::lround(pixels * GetParam() / 100.0));
    }

    testsupport::TempDir dir;
    std::string picture;
    qttest::Rig rig;
    Form *form = nullptr;
    qtforms::FormWindow *window = nullptr;
};

TEST_P(ZoomedSampleFormTest, WindowAndWidgetsGrowByTheZoom)
{
    EXPECT_EQ(window->size(), QSize(scaled(648), scaled(488)));
    for (const auto &c : designPlaces) {
        SCOPED_TRACE(c.name);
        QWidget *w = widget(c.name);
        ASSERT_NE(w, nullptr);
        const QRect &g = c.geometry;
        EXPECT_EQ(w->geometry(),
                  QRect(scaled(g.x()), scaled(g.y()), scaled(g.width()), scaled(g.height())));
    }
    auto *grid = qobject_cast<QTableWidget *>(widget("grdScore"));
    EXPECT_EQ(grid->rowHeight(2), scaled(40));
    EXPECT_EQ(grid->columnWidth(0), scaled(100));
    // The rows fill the grid without a scroll bar.
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
}

TEST_P(ZoomedSampleFormTest, LetteringGrowsByTheZoom)
{
    EXPECT_EQ(widget("lblTitle")->font().pixelSize(), scaled(24));
    EXPECT_EQ(widget("cmdNext")->font().pixelSize(), scaled(16));
    EXPECT_EQ(widget("grdScore")->font().pixelSize(), scaled(12));
    EXPECT_EQ(widget("txtAnswer")->font().pixelSize(), qtforms::designPixelSize(14, GetParam()));
    // Text that must step down stops at eight points at the zoom: 16
    // pixels at 150 %, 22 at 200 % (21.3 rounded up).
    EXPECT_EQ(qtforms::smallestPixelSize(GetParam()), GetParam() == 150 ? 16 : 22);
}

TEST_P(ZoomedSampleFormTest, PicturesComeFromTheTwiceSizeFileAtTheirDrawnSize)
{
    auto *image = qobject_cast<QLabel *>(widget("imgStar"));
    ASSERT_NE(image, nullptr);
    const QPixmap shown = image->pixmap();
    EXPECT_EQ(shown.size(), QSize(scaled(32), scaled(32)) * window->devicePixelRatioF());
    EXPECT_EQ(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 0, 200));
    auto *button = qobject_cast<QPushButton *>(widget("cmdPicture"));
    EXPECT_EQ(button->iconSize(), QSize(scaled(32), scaled(32)));

    const QImage shot = window->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(
        qttest::screenshotPath("sample_form_" + std::to_string(GetParam()) + ".png"))));
    // The filled rectangle and the line are drawn where they grew to.
    EXPECT_EQ(shot.pixelColor(scaled(330), scaled(310)), QColor(Qt::yellow));
    // The line, four pixels wide at 100 %, is as much wider.
    int red = 0;
    for (int y = scaled(300) - 20; y < scaled(300) + 20; ++y) {
        const QColor c = shot.pixelColor(scaled(116), y);
        red += c.red() > 200 && c.green() < 80 ? 1 : 0;
    }
    EXPECT_GE(red, scaled(4) - 1);
}

// A picture of one colour written in a file of the given kind.
QImage writePicture(const testsupport::TempDir &dir, const char *name, QSize size, QColor colour,
                    const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(QString::fromStdString(dir.file(name)), format)) << name;
    return image;
}

TEST(Pictures, TheTwiceSizeFileWhenDrawnLargerAndAFileWhoseSuffixLiesStillRead)
{
    const testsupport::TempDir dir;
    writePicture(dir, "island.bmp", {48, 30}, QColor(200, 0, 0), "BMP");
    writePicture(dir, "island@2x.png", {96, 60}, QColor(0, 0, 200), "PNG");
    const QImage other = writePicture(dir, "tree.bmp", {20, 10}, QColor(0, 150, 0), "BMP");

    // The twice-size file at its drawn size; a picture without one enlarged;
    // at 100 % the plain file; a missing file nothing.
    const QPixmap island = qtforms::loadPicture(dir.file("island.bmp"), 200, 1.0);
    EXPECT_EQ(island.size(), QSize(96, 60));
    EXPECT_EQ(island.toImage().pixelColor(48, 30), QColor(0, 0, 200));
    const QPixmap tree = qtforms::loadPicture(dir.file("tree.bmp"), 200, 1.0);
    EXPECT_EQ(tree.size(), QSize(40, 20));
    EXPECT_EQ(tree.toImage().pixelColor(20, 10), QColor(0, 150, 0));
    const QPixmap small = qtforms::loadPicture(dir.file("island.bmp"), 100, 1.0);
    EXPECT_EQ(small.size(), QSize(48, 30));
    EXPECT_EQ(small.toImage().pixelColor(24, 15), QColor(200, 0, 0));
    EXPECT_TRUE(qtforms::loadPicture(dir.file("missing.bmp"), 200, 1.0).isNull());
    // A file whose contents are not what its suffix says is still read.
    ASSERT_TRUE(other.save(QString::fromStdString(dir.file("leaf.bmp")), "PNG"));
    EXPECT_EQ(qtforms::loadPicture(dir.file("leaf.bmp"), 100, 1.0).size(), QSize(20, 10));
}

// Pictures read ahead on other threads come out as a plain read makes them,
// at every zoom; one that no window takes is let go without harm.
TEST(Pictures, ReadAheadPicturesAreThoseAReadGives)
{
    const testsupport::TempDir dir;
    QImage plain = writePicture(dir, "sea.bmp", {48, 30}, QColor(200, 0, 0), "BMP");
    writePicture(dir, "sea@2x.bmp", {96, 60}, QColor(0, 0, 200), "BMP");
    writePicture(dir, "hill.png", {20, 10}, QColor(0, 150, 0), "BMP");

    struct Case
    {
        int zoom;
        QSize sea;
        QColor seaColour;
        QSize hill;
    };
    for (const Case &c : {Case {100, {48, 30}, QColor(200, 0, 0), {20, 10}},
                          Case {150, {72, 45}, QColor(0, 0, 200), {30, 15}},
                          Case {200, {96, 60}, QColor(0, 0, 200), {40, 20}}}) {
        QPixmapCache::clear();
        qtforms::readPicturesAhead(
            {dir.file("sea.bmp"), dir.file("hill.png"), dir.file("missing.png")}, c.zoom, 1.0);
        const QPixmap sea = qtforms::loadPicture(dir.file("sea.bmp"), c.zoom, 1.0);
        EXPECT_EQ(sea.size(), c.sea) << c.zoom;
        EXPECT_EQ(sea.toImage().pixelColor(c.sea.width() / 2, c.sea.height() / 2), c.seaColour)
            << c.zoom;
        // Read ahead by its contents, as its suffix lies.
        EXPECT_EQ(qtforms::loadPicture(dir.file("hill.png"), c.zoom, 1.0).size(), c.hill) << c.zoom;
        EXPECT_TRUE(qtforms::loadPicture(dir.file("missing.png"), c.zoom, 1.0).isNull());
    }

    // Read ahead and never taken: let go; the file is read afresh later.
    QPixmapCache::clear();
    qtforms::readPicturesAhead({dir.file("sea.bmp")}, 100, 1.0);
    qtforms::finishReadingAhead();
    plain.fill(QColor(0, 100, 0));
    ASSERT_TRUE(plain.save(QString::fromStdString(dir.file("sea.bmp")), "BMP"));
    EXPECT_EQ(qtforms::loadPicture(dir.file("sea.bmp"), 100, 1.0).toImage().pixelColor(24, 15),
              QColor(0, 100, 0));
}

// Pictures of some megabytes (the island at 200 %) are read into memory of
// their own; every pixel, every line's end and the last line come out right,
// for a bitmap and for a picture with see-through parts.
TEST(Pictures, LargePicturesAreReadWhole)
{
    const testsupport::TempDir dir;
    QImage island(1203, 701, QImage::Format_RGB32);
    QImage glass(900, 640, QImage::Format_ARGB32);
    for (QImage *image : {&island, &glass}) {
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                image->setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256, 100 + x % 100));
            }
        }
    }
    island = island.convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(island.save(QString::fromStdString(dir.file("big.bmp")), "BMP"));
    ASSERT_TRUE(glass.save(QString::fromStdString(dir.file("glass.png")), "PNG"));
    QPixmapCache::clear();
    qtforms::readPicturesAhead({dir.file("big.bmp")}, 100, 1.0);
    EXPECT_EQ(qtforms::loadPicture(dir.file("big.bmp"), 100, 1.0)
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32),
              island);
    // A picture with see-through parts is kept premultiplied, as Qt draws it.
    EXPECT_EQ(qtforms::loadPicture(dir.file("glass.png"), 100, 1.0)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied),
              glass.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedSampleFormTest, testing::Values(150, 200),
                         [](const testing::TestParamInfo<int> &zoom) {
                             return "At" + std::to_string(zoom.param);
                         });

} // namespace
