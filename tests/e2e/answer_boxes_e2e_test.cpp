// The answer boxes a child sees on the real numaro3: the box typed into
// stands white while empty; a box the problem's answer does not use is not
// drawn at all, nor are the boxes before the first problem.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

// The middle of a box's place, in pixels of a window at 100 %: the boxes
// are 495 x 615 twips at a top of 3120, 15 twips a pixel.
QColor middleOfBox(const QImage &image, int leftTwips)
{
    return image.pixelColor((leftTwips + 247) / 15, (3120 + 307) / 15);
}

QImage shot(ProgramDriver &app, const std::string &form, const char *name)
{
    const std::string file = screenshotPath(name);
    EXPECT_EQ(app.ask("screenshot " + form + " " + file), "ok");
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
}

const QColor white(255, 255, 255);
const QColor blue(0, 128, 255);

class AnswerBoxes : public ::testing::Test
{
protected:
    AnswerBoxes()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
    }
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(AnswerBoxes, BeforeTheFirstProblemNoBoxIsDrawn)
{
    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    openChooser(app);
    ASSERT_EQ(app.ask("click frmChooser cmdMondai(11)"), "ok"); // topic 12
    ASSERT_EQ(app.waitFor("controls frmMondai1"), "ok");
    const QImage before = shot(app, "frmMondai1", "boxes_before_start");
    EXPECT_EQ(middleOfBox(before, 4320), blue);
    EXPECT_EQ(middleOfBox(before, 7560), blue);
}

// Topic 12 takes one box (moved to 5400): the second, at its place of 7560,
// is not drawn. Topic 25 takes two: the empty second box (at 7880) stands
// white, waiting for the remainder.
TEST_F(AnswerBoxes, AnUnusedBoxIsNotDrawnAUsedEmptyOneIs)
{
    {
        auto app = startPractice(programDir, windowsDir, 12);
        const QImage one = shot(*app, "frmMondai1", "boxes_one_box");
        EXPECT_EQ(middleOfBox(one, 5400), white);
        EXPECT_EQ(middleOfBox(one, 7560), blue);
    }
    {
        auto app = startPractice(programDir, windowsDir, 25);
        const QImage two = shot(*app, "frmMondai1", "boxes_two_boxes");
        EXPECT_EQ(middleOfBox(two, 4320), white);
        EXPECT_EQ(middleOfBox(two, 7880), white);
    }
}

} // namespace
