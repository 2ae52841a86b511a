// The island picture and its two data files, as the build ships them.
#include "drill/core/records.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int pictureWidthTwips = 9690;
constexpr int pictureHeightTwips = 7320;
constexpr int markerTwips = 480;
constexpr int stationCount = 40;

std::string shipped(const std::string &name)
{
    return std::string(NUMARO_PROGRAM_DIR) + "/" + name;
}

std::string readAll(const std::string &name)
{
    std::ifstream in(shipped(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<drill::PlaceRecord> places()
{
    const std::string bytes = readAll("place3.dat");
    std::vector<drill::PlaceRecord> list;
    for (std::size_t at = 0; at + drill::PlaceRecord::length <= bytes.size();
         at += drill::PlaceRecord::length) {
        list.push_back(*drill::PlaceRecord::decode(
            std::string_view(bytes).substr(at, drill::PlaceRecord::length)));
    }
    return list;
}

// Texts and buttons the screens put over the picture (twips): a marker under
// one of them would be hidden or make it unreadable.
struct Area
{
    const char *what;
    int x, y, w, h;
};
constexpr Area screenAreas[] = {
    {"menu title and subtitle", 240, 120, 4710, 810},
    {"menu buttons", 7560, 3600, 1815, 1920},
    {"menu help button", 8760, 3000, 495, 375},
    {"menu version", 6840, 6240, 2655, 255},
    {"map upper message", 4920, 1920, 4575, 375},
    {"map lower message", 5760, 5040, 3735, 1455},
    {"map button", 7920, 3120, 1215, 495},
};

std::string colourAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).name().toStdString();
}

bool overlaps(const drill::PlaceRecord &p, const Area &a)
{
    return p.X < a.x + a.w && a.x < p.X + markerTwips && p.Y < a.y + a.h && a.y < p.Y + markerTwips;
}

TEST(IslandPlaces, FortyStationsInsideThePictureAndClearOfTheScreensTexts)
{
    ASSERT_EQ(readAll("place3.dat").size(), stationCount * drill::PlaceRecord::length);
    const std::vector<drill::PlaceRecord> list = places();
    ASSERT_EQ(list.size(), std::size_t(stationCount));
    for (int k = 1; k <= stationCount; ++k) {
        const drill::PlaceRecord &p = list[k - 1];
        SCOPED_TRACE("station " + std::to_string(k));
        EXPECT_EQ(p.Reserved, 0);
        EXPECT_GE(p.X, 0);
        EXPECT_GE(p.Y, 0);
        EXPECT_LE(p.X + markerTwips, pictureWidthTwips);
        EXPECT_LE(p.Y + markerTwips, pictureHeightTwips);
        for (const Area &a : screenAreas) {
            EXPECT_FALSE(overlaps(p, a)) << "under the " << a.what;
        }
    }
}

TEST(IslandPlaces, StationsStandApartAndTheQueueFollowsTheAnimals)
{
    const std::vector<drill::PlaceRecord> list = places();
    ASSERT_EQ(list.size(), std::size_t(stationCount));
    for (int a = 1; a <= stationCount; ++a) {
        for (int b = a + 1; b <= stationCount; ++b) {
            const auto &p = list[a - 1], &q = list[b - 1];
            EXPECT_GE(std::hypot(p.X - q.X, p.Y - q.Y), 300)
                << "stations " << a << " and " << b << " crowd each other";
        }
    }
    // Stations 17 to 20 stand in the queue slots the map screen frees one
    // by one, station 21 at the bridge head in front.
    const drill::PlaceRecord queue[]
        = {{0, 120, 1080}, {0, 120, 1440}, {0, 120, 1800}, {0, 120, 2160}, {0, 240, 2640}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[17 + i - 1], queue[i]) << "station " << 17 + i;
    }
}

TEST(IslandOrder, TopicsOneToFortyInOrderOfTheRoad)
{
    const std::string bytes = readAll("Order3.dat");
    ASSERT_EQ(bytes.size(), stationCount * drill::TopicOrderEntry::length);
    for (int k = 1; k <= stationCount; ++k) {
        const auto e = drill::TopicOrderEntry::decode(std::string_view(bytes).substr(
            (k - 1) * drill::TopicOrderEntry::length, drill::TopicOrderEntry::length));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->Reserved, 0);
        EXPECT_EQ(e->Topic, k) << "position " << k;
    }
}

TEST(IslandPicture, BothSizesLoadAndTheRoadIsDrawnUnderEveryStation)
{
    const QImage picture(QString::fromStdString(shipped("Numaro3.bmp")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(646, 488));
    const std::string bmp = readAll("Numaro3.bmp");
    ASSERT_GT(bmp.size(), 30u);
    EXPECT_EQ(bmp[28] | bmp[29] << 8, 24) << "bits per pixel";

    // The twice-size picture is a plain bitmap too: read without unpacking,
    // it costs the start of a 200 % window the least.
    const QImage large(QString::fromStdString(shipped("Numaro3@2x.bmp")));
    ASSERT_FALSE(large.isNull());
    EXPECT_EQ(large.size(), QSize(1292, 976));
    const std::string largeBmp = readAll("Numaro3@2x.bmp");
    ASSERT_GT(largeBmp.size(), 30u);
    EXPECT_EQ(largeBmp[28] | largeBmp[29] << 8, 24) << "bits per pixel";

    // The screens' blue is the open sea; a station on it would stand on
    // nothing drawn.
    const std::string sea = QColor(0, 128, 255).name().toStdString();
    for (const drill::PlaceRecord &p : places()) {
        const int x = (p.X + markerTwips / 2) / 15, y = (p.Y + markerTwips / 2) / 15;
        EXPECT_NE(colourAt(picture, x, y), sea) << "station at " << p.X << ", " << p.Y;
        EXPECT_NE(colourAt(large, 2 * x, 2 * y), sea) << "station at " << p.X << ", " << p.Y;
    }
    // The title corner stays plain sea so that the yellow and white titles read.
    for (int y = 8; y < 62; y += 3) {
        for (int x = 16; x < 330; x += 3) {
            ASSERT_EQ(colourAt(picture, x, y), sea) << "at " << x << ", " << y;
        }
    }
}

} // namespace
