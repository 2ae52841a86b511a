// Texts on real widgets: grid cells and labels fitted to their places, a
// list of whole rows with nothing elided, frame borders that show on the
// form's ground.

#include "qt_test_support.h"

#include "qtforms/widgets.h"

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace forms;

namespace {

// The two score tables as the screens lay them out: grid sizes, column
// shares, lettering, headings and the longest texts they show.
struct TableDesign
{
    int width;
    int height;
    // Counts the heading row, so everyone has 5 data rows under row 0.
    int rows;
    std::vector<int> percent; // -1: what the others leave
    // Passed to Grid::setFontSize.
    double fontSize;
    // Shown in row 0, one heading per column, in column order.
    std::vector<const char *> headings;
    // Row r of this list goes into grid row r + 1.
    std::vector<std::vector<const char *>> data;
};

// The fixed shares add up to 65, so the -1 column gets 9255 - 9255 * 65 / 100 = 9255 - 6015 = 3240
// units; each row is (4695 + 3) / 6 = 783 units high.
const TableDesign everyone {
    9255,
    4695,
    6,
    {16, 9, 7, -1, 9, 6, 12, 6},
    11.25,
    {"名前", "しゅう回数", "ﾚﾍﾞﾙ", "げんざいち", "しけん回数", "ごうかく", "れんしゅう回数",
     "ごうかく"},
    {
        {"はなこ", " 12しゅう", "34", "かんらん車にのっているところ", "120", "100", "999", "999"},
        {"ひらがなろくじ", " 2しゅう", "16", "はしをわたるために列にならんでいるところ", "3", "3",
         "3", "3"},
        {"たろう", "", "38", "ロケット発しゃ台に行くとちゅう", "4", "4", "0", "0"},
        {"ゆうき", "", "14", "向こう岸をめざしているところ", "4", "4", "0", "0"},
        {"ｱｲｳｴｵｶｷｸｹｺｻｼ", "", "5", "みどりのバスていに行くとちゅう", "4", "4", "0", "0"},
    },
};

// The fixed shares add up to 43, so the second column gets 9375 - 4031 = 5344 units; the 11 rows
// hold only 2 data rows, each (5295 + 5) / 11 = 481 units high.
const TableDesign history {
    9375,
    5295,
    11,
    {5, -1, 5, 7, 9, 5, 7, 5},
    9,
    {"No", "もんだいのしゅるい", "ﾚﾍﾞﾙ", "モード", "べんきょうした日", "点数", "時間", "○×"},
    {
        {"   1", "かけ算、わり算のふくしゅう(あん算)", "34", "れんしゅう", "20240501", "100",
         "99:59", "○"},
        {"1000", "３けたと１けたのかけ算(筆算)", "18", "しけん", "20240502", "0", "02:07", "×"},
    },
};

class DesignForm : public Form
{
public:
    // The Form base is built before grid is initialized, so add can place the grid on this form
    // from the member initializer.
    DesignForm(Application &app, const TableDesign &design)
        : Form(app, "frmTable")
        , grid(add<Grid>("msgSeiseki"))
    {
        grid.move(120, 1080, design.width, design.height);
        grid.setRows(design.rows);
        grid.setCols(static_cast<int>(design.percent.size()));
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setFontSize(design.fontSize);
        grid.setCellVCenter(true);
        // Sums only the fixed shares; max(0, …) keeps the -1 marker out of the total.
        int used = 0;
        for (std::size_t c = 0; c < design.percent.size(); ++c) {
            used += std::max(0, design.percent[c]);
        }
        for (std::size_t c = 0; c < design.percent.size(); ++c) {
            const int p = design.percent[c];
            // Each share is rounded down on its own, so the column widths together can fall a few
            // units short of the design width: for everyone they add up to 9251 of 9255.
            grid.setColWidth(static_cast<int>(c),
                             p >= 0 ? design.width * p / 100
                                    : design.width - design.width * used / 100);
        }
        for (int r = 0; r < design.rows; ++r) {
            // Adding rows / 2 before dividing rounds the row height to the nearest unit instead of
            // down.
            grid.setRowHeight(r, (design.height + design.rows / 2) / design.rows);
        }
        for (std::size_t c = 0; c < design.headings.size(); ++c) {
            grid.setTextMatrix(0, static_cast<int>(c), design.headings[c]);
            // Only headings are centred; data cells keep the grid's default alignment.
            grid.setCellAlignment(0, static_cast<int>(c), Alignment::Center);
        }
        for (std::size_t r = 0; r < design.data.size(); ++r) {
            for (std::size_t c = 0; c < design.data[r].size(); ++c) {
                grid.setTextMatrix(static_cast<int>(r + 1), static_cast<int>(c), design.data[r][c]);
            }
        }
    }
    Grid &grid;
};

QStringList linesOf(const qtforms::FittedText &fit)
{
    return fit.lines;
}

// The zooms the windows are drawn at.
constexpr int zooms[] = {100, 150, 200};

// Each case at each zoom.
template<class T, std::size_t N>
std::vector<std::pair<const T &, int>> everyZoom(const T (&cases)[N])
{
    // Each pair holds a reference to one case, so the array passed in must outlive the returned
    // vector; the loop below keeps it alive for the whole loop.
    std::vector<std::pair<const T &, int>> all;
    for (const T &c : cases) {
        for (int zoom : zooms) {
            all.emplace_back(c, zoom);
        }
    }
    return all;
}

// Screenshots at 100 % keep their names.
std::string zoomSuffix(int zoom)
{
    // 100 gives an empty suffix, 150 gives "_150".
    return zoom == 100 ? std::string() : "_" + std::to_string(zoom);
}

TEST(GridTextTest, NoCellTextIsCutAndHeadingsBreakAtTheirBreakPoints)
{
    const struct
    {
        const char *name;
        const TableDesign &design;
        std::map<std::string, QStringList> headingLines;
    } tables[] = {
        {"everyone",
         everyone,
         {{"しゅう回数", {"しゅう", "回数"}},
          {"しけん回数", {"しけん", "回数"}},
          {"ごうかく", {"ごう", "かく"}},
          {"れんしゅう回数", {"れんしゅう", "回数"}}}},
        {"history", history, {{"べんきょうした日", {"べんきょう", "した日"}}}},
    };
    // At every zoom the cells grow with their lettering, and so do the
    // smallest lettering and the margins.
    for (const auto &[t, zoom] : everyZoom(tables)) {
        SCOPED_TRACE(std::string(t.name) + " at " + std::to_string(zoom) + " %");
        // A fresh rig for each table and zoom, so nothing is carried over from the previous zoom.
        qttest::Rig rig;
        // Set before the form is created and shown, so the grid is laid out at this zoom from the
        // start.
        rig.host.setZoom(zoom);
        auto &form = rig.app.create<DesignForm>(t.design);
        rig.show(form);
        auto *table = rig.widget<QTableWidget>(form.grid);
        ASSERT_NE(table, nullptr);
        // The fitted lines are taken from the table's delegate, which must be a GridDelegate.
        auto *delegate = dynamic_cast<qtforms::GridDelegate *>(table->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString text = table->item(r, c)->text();
                SCOPED_TRACE(text.toStdString());
                const qtforms::FittedText fit = delegate->fittedText(table, r, c);
                EXPECT_TRUE(fit.fits);
                EXPECT_GE(fit.font.pixelSize(), qtforms::smallestPixelSize(zoom));
                QString whole = text;
                // Spaces are taken out on both sides, since fitting may drop a space at a break or
                // at the start, as in " 12しゅう"; whole is a copy because remove changes its string
                // in place.
                EXPECT_EQ(linesOf(fit).join(QString()).remove(u' '), whole.remove(u' '));
                const auto heading = t.headingLines.find(text.toStdString());
                // Checked in row 0 only, so data cells are never compared against the heading map.
                if (r == 0 && heading != t.headingLines.end()) {
                    EXPECT_EQ(fit.lines, heading->second);
                }
            }
        }
        // The screenshot is saved alongside the checks, and a failure to write the file also fails
        // the test.
        EXPECT_TRUE(table->grab().save(QString::fromStdString(
            qttest::screenshotPath(std::string("grid_") + t.name + zoomSuffix(zoom) + ".png"))));
    }
}

// The labels of LabelTextTest at a zoom.
void labelsFitAt(int zoom)
{
    qttest::Rig rig;
    rig.host.setZoom(zoom);
    auto &form = rig.app.create<qttest::TestForm>("frmLabels");
    // A problem text in the problem screen's place, and the finale's
    // closing message on its white ground.
    auto &problem = form.add<Label>("lbl_setsumei");
    problem.move(240, 600, 9000, 1215);
    problem.setFontSize(14.25);
    problem.setCaption("ケーキが３６こあります。４人で同じ数ずつ分けると、１人分は何こに"
                       "なりますか。また、あまりはありますか。");
    auto &name = form.add<Label>("lblName");
    name.move(2400, 2160, 5775, 2175);
    name.setBackColor(colors::white);
    name.setBackStyle(BackStyle::Opaque);
    name.setFontSize(18);
    // Blank lines and leading spaces in the caption have to come through as they are.
    name.setCaption("  はなこ\r\n\r\n    ヌマロだよ\r\n\r\n      おめでとう！");
    auto &tight = form.add<Label>("lblTight");
    tight.move(240, 4800, 4200, 675);
    tight.setFontSize(12);
    tight.setCaption("名前をマウスでおすと、もっとくわしいせいせきが見られるよ。");
    rig.show(form);

    for (Label *label : {&problem, &name, &tight}) {
        SCOPED_TRACE(label->name());
        // The label must be shown by a TextLabel, which is what offers fittedText and textBox.
        auto *widget = dynamic_cast<qtforms::TextLabel *>(rig.widget<QLabel>(*label));
        ASSERT_NE(widget, nullptr);
        const qtforms::FittedText fit = widget->fittedText();
        EXPECT_TRUE(fit.fits);
        EXPECT_GE(fit.font.pixelSize(), qtforms::smallestPixelSize(zoom));
        EXPECT_LE(fit.size.height(), widget->textBox().height() + 0.5);
        EXPECT_LE(fit.size.width(), widget->textBox().width() + 0.5);
    }
    auto *finale = dynamic_cast<qtforms::TextLabel *>(rig.widget<QLabel>(name));
    // The name keeps off the top edge of its white box, at its own size.
    EXPECT_GE(finale->textBox().top(), 4 * zoom / 100);
    // The finale's 18 is drawn at its design size, so this text is not shrunk to fit.
    EXPECT_EQ(finale->fittedText().font.pixelSize(), qtforms::designPixelSize(18, zoom));
    // The problem text breaks after its commas and particles, not inside
    // words.
    auto *text = dynamic_cast<qtforms::TextLabel *>(rig.widget<QLabel>(problem));
    const QString caption = text->text();
    const std::vector<qtforms::BreakRank> ranks = qtforms::lineBreaks(caption);
    qsizetype at = 0;
    const QStringList lines = text->fittedText().lines;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // at adds up the characters of the lines so far, which makes it the index of the first
        // character of the next line; this is the break's place in the caption.
        at += lines[i].size();
        EXPECT_GE(ranks[static_cast<std::size_t>(at)], qtforms::BreakRank::Word)
            << lines[i].toStdString();
    }
    EXPECT_TRUE(rig.host.windowOf(form)->grab().save(
        QString::fromStdString(qttest::screenshotPath("labels" + zoomSuffix(zoom) + ".png"))));
}

TEST(LabelTextTest, LabelsFitTheirPlacesAndKeepOffAFilledGroundsEdge)
{
    for (int zoom : zooms) {
        SCOPED_TRACE(std::to_string(zoom) + " %");
        // An ASSERT failing inside labelsFitAt returns only from that call, so the other zooms
        // still run.
        labelsFitAt(zoom);
    }
}

TEST(ListTest, ListShowsWholeRowsAndItemsAsTheyAre)
{
    qttest::Rig rig;
    auto &form = rig.app.create<qttest::TestForm>("frmSettings");
    // The exam order list: each topic's number lies past the visible
    // width, behind spaces.
    auto &order = form.add<ListBox>("lstOrder");
    order.move(2880, 1200, 5775, 3855);
    order.setFontSize(12);
    for (int i = 1; i <= 40; ++i) {
        // The 45 spaces push each number past the visible width, and it must stay out of sight
        // rather than be elided.
        order.addItem("２けたと１けたのかけ算(筆算)" + std::string(45, ' ') + std::to_string(i));
    }
    rig.show(form);
    auto *list = rig.widget<QListWidget>(order);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);

    // Counts the rows that touch the viewport and fails for any that is only partly inside it.
    auto wholeRowsOnly = [&] {
        const QRect view = list->viewport()->rect();
        int shown = 0;
        for (int i = 0; i < list->count(); ++i) {
            const QRect row = list->visualItemRect(list->item(i));
            if (row.intersects(view)) {
                ++shown;
                EXPECT_GE(row.top(), view.top()) << i;
                EXPECT_LE(row.bottom(), view.bottom()) << i;
            }
        }
        return shown;
    };
    // Waits until the layout has given the rows a height, as before that no row can be measured.
    ASSERT_TRUE(qttest::waitFor([&] { return list->visualItemRect(list->item(0)).height() > 0; }));
    EXPECT_GE(wholeRowsOnly(), 10);
    list->scrollToBottom();
    // Lets the scroll and the layout it causes take effect before rows are measured.
    QCoreApplication::processEvents();
    EXPECT_GE(wholeRowsOnly(), 10);
    // A row in the middle, so the case lies between the two ends.
    list->setCurrentRow(20);
    list->scrollToItem(list->item(20));
    QCoreApplication::processEvents();
    EXPECT_GE(wholeRowsOnly(), 10);
}

TEST(FrameTest, BorderShowsOnTheFormsGround)
{
    qttest::Rig rig;
    auto &form = rig.app.create<qttest::TestForm>("frmSettings");
    form.setBackColor(Color {0, 128, 255});
    auto &frame = form.add<Frame>("fraPage");
    frame.move(240, 1200, 2415, 1815);
    frame.setCaption("設定内容");
    frame.setForeColor(colors::white);
    rig.show(form);
    QWidget *widget = rig.host.windowOf(form)->widgetOf(frame);
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    // Down the left edge, below the title: the brightest pixel stands out
    // from the blue ground.
    double brightest = 0;
    for (int x = 0; x < 4; ++x) {
        // Four columns on the left edge at half height, below the caption.
        const QColor c = image.pixelColor(x, image.height() / 2);
        // Luma with weights 0.299, 0.587 and 0.114 for red, green and blue, each channel from 0 to
        // 1.
        brightest = std::max(brightest, 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF());
    }
    // The blue ground's luma is 0 + 0.587 × 128 / 255 + 0.114 ≈ 0.409, so the border needs a luma
    // above about 0.659.
    const double ground = 0.587 * 128 / 255 + 0.114;
    EXPECT_GT(brightest - ground, 0.25);
}

} // namespace
