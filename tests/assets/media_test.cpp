// Checks the pictures, sounds and help file that the build puts into the
// program directory: the names the screens ask for, the sizes they are laid
// out for, and the properties that make them fit together (transparent
// backgrounds, a common loudness, no clicks, keys that sound apart).

#include "forms/help_file.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every file below is looked up in this one directory, given to the build as NUMARO_PROGRAM_DIR;
// each path is the directory, a slash, the file name and its extension.
const std::string programDir = NUMARO_PROGRAM_DIR;

struct PictureCase
{
    const char *name;
    int width;
    int height;
    bool twiceSize = true;
};

// Only numaro3 is listed without a twice-size file, so only it is checked in one size alone.
const PictureCase pictureCases[] = {
    {"fig_bus", 32, 32},
    {"fig_ship", 32, 32},
    {"fig_face", 32, 32},
    {"fig_rabbit", 32, 32},
    {"fig_penguin", 32, 32},
    {"fig_bird", 32, 32},
    {"rocket", 32, 32},
    {"rocket_fly1", 32, 32},
    {"rocket_fly2", 32, 32},
    {"marker_walk", 32, 32},
    {"marker_bus", 32, 32},
    {"marker_ship", 32, 32},
    {"marker_gondola", 32, 32},
    {"animal_bear", 32, 32},
    {"animal_pig", 32, 32},
    {"animal_cat", 32, 32},
    {"animal_dog", 32, 32},
    {"animal_koala", 32, 32},
    {"help", 33, 25},
    // The quiet-mode switch of the main menu.
    {"sound_on", 33, 25},
    {"sound_off", 33, 25},
    {"arrow_right", 48, 24},
    {"arrow_left", 48, 24},
    {"arrow_up", 32, 32},
    {"arrow_down", 32, 32},
    {"hand_left", 32, 32},
    {"hand_right", 32, 32},
    {"hand_mark", 32, 32},
    {"mark_smile", 33, 33},
    {"mark_cross", 33, 33},
    {"cursor_mark", 32, 32},
    {"cursor_square", 16, 16},
    {"numaro3", 256, 256, false},
};

// gtest prints a failing parameter by its name alone, not the whole struct.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

class Picture : public testing::TestWithParam<PictureCase>
{ };

// Every picture stands on the screens' own background: its corners are
// clear, while a good part of it is solid.
void expectDrawnOnClear(const QImage &image, const std::string &what)
{
    ASSERT_FALSE(image.isNull()) << what;
    EXPECT_TRUE(image.hasAlphaChannel()) << what;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0)
            << what << " corner " << corner.x() << "," << corner.y();
    }
    // Counted over every pixel; a picture must have more than a tenth of them fully opaque, so 32
    // by 32 (1024 pixels) needs at least 103, since 1024 / 10 is 102 in integer division.
    int solid = 0;
    for (int y = 0; y <= bottom; ++y) {
        for (int x = 0; x <= right; ++x) {
            solid += image.pixelColor(x, y).alpha() == 255;
        }
    }
    EXPECT_GT(solid, image.width() * image.height() / 10) << what;
}

TEST_P(Picture, HasItsSizeAndAClearBackground)
{
    const PictureCase &c = GetParam();
    const std::string base = programDir + "/" + c.name;
    const QImage one(QString::fromStdString(base + ".png"));
    expectDrawnOnClear(one, base + ".png");
    EXPECT_EQ(one.size(), QSize(c.width, c.height));
    if (c.twiceSize) {
        const QImage two(QString::fromStdString(base + "@2x.png"));
        expectDrawnOnClear(two, base + "@2x.png");
        EXPECT_EQ(two.size(), QSize(2 * c.width, 2 * c.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Media, Picture, testing::ValuesIn(pictureCases),
                         [](const auto &row) { return std::string(row.param.name); });

// The format chunk's fields and the data chunk read as signed 16-bit samples; the test checks bits
// is 16 on its own, as the reader takes two bytes per sample whatever bits says.
struct Wave
{
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

// Builds the value from size bytes at at, lowest byte first: it walks from the last byte down,
// shifting each one in, so the bytes 0x22 0x56 give 0x5622, which is 22050. The caller keeps at +
// size inside bytes.
std::uint32_t littleEndian(const std::string &bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Walks the RIFF chunks; false when the file is no RIFF/WAVE file or lacks
// its format or data chunk.
bool readWave(const std::string &path, Wave &wave)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as empty and fails the size check below.
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    // Each chunk is a 4-byte id, a 4-byte size and its body; the walk stops when fewer than 8
    // bytes are left for a header.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = littleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds makes the whole file unreadable.
        if (body + size > bytes.size()) {
            return false;
        }
        if (id == "fmt " && size >= 16) {
            wave.format = static_cast<int>(littleEndian(bytes, body, 2));
            wave.channels = static_cast<int>(littleEndian(bytes, body + 2, 2));
            wave.sampleRate = static_cast<int>(littleEndian(bytes, body + 4, 4));
            // The bits per sample sit at offset 14 of the format body, after the format (2),
            // channels (2), rate (4), byte rate (4) and block align (2).
            wave.bits = static_cast<int>(littleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            // An odd byte at the end of the data is not read as a sample.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wave.samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, body + i, 2)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length, so a body of 5 bytes moves the walk on by 6.
        at = body + size + (size & 1);
    }
    return haveFormat && haveData;
}

struct SoundCase
{
    const char *name;
    // The longest a sound may last: 0.6 seconds for the keys, 2.5 for the longer sounds.
    double maxSeconds;
};

const SoundCase soundCases[] = {
    {"0", 0.6},       {"1", 0.6},        {"2", 0.6},     {"3", 0.6},    {"4", 0.6},
    {"5", 0.6},       {"6", 0.6},        {"7", 0.6},     {"8", 0.6},    {"9", 0.6},
    {"point", 0.6},   {"shikaku", 0.6},  {"tasu", 0.6},  {"hiku", 0.6}, {"kake", 0.6},
    {"waru", 0.6},    {"wa", 0.6},       {"other", 0.6}, {"maru", 2.5}, {"BATSU", 2.5},
    {"goukaku", 2.5}, {"hugokaku", 2.5},
};

std::string wavePath(const SoundCase &c)
{
    return programDir + "/" + c.name + ".wav";
}

void PrintTo(const SoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class Sound : public testing::TestWithParam<SoundCase>
{ };

TEST_P(Sound, IsShortQuietAtBothEndsAndNearMinus3dB)
{
    const SoundCase &c = GetParam();
    Wave wave;
    ASSERT_TRUE(readWave(wavePath(c), wave)) << wavePath(c);
    EXPECT_EQ(wave.format, 1); // PCM
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.sampleRate, 22050);
    EXPECT_EQ(wave.bits, 16);
    ASSERT_FALSE(wave.samples.empty());
    // At 22050 samples a second, 0.6 seconds allows fewer than 13230 samples.
    EXPECT_LT(wave.samples.size(), c.maxSeconds * 22050);

    int peak = 0;
    for (std::int16_t v : wave.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    // The peak as decibels of full scale: -3 dB is a peak near 23198, and the bounds of -6 and -1
    // allow peaks from about 16423 to 29205. A silent sound gives the log of 0, minus infinity,
    // and fails.
    const double peakDb = 20 * std::log10(peak / 32768.0);
    EXPECT_GT(peakDb, -6.0);
    EXPECT_LT(peakDb, -1.0);

    // 1 % of full scale: a sound that starts or stops mid-wave clicks.
    EXPECT_LE(std::abs(wave.samples.front()), 328);
    // 328 is 32768 / 100 rounded up.
    EXPECT_LE(std::abs(wave.samples.back()), 328);
}

INSTANTIATE_TEST_SUITE_P(Media, Sound, testing::ValuesIn(soundCases),
                         [](const auto &row) { return std::string(row.param.name); });

// Two sounds that are alike sample for sample would be one key sounding like
// another; correlation over their common length tells them apart.
double similarity(const std::vector<std::int16_t> &a, const std::vector<std::int16_t> &b)
{
    // The absolute cosine of the two sample runs, cut to the shorter one: a sound and its own
    // inverse score 1, and a sound that is silent over the common length counts as alike (1.0).
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0;
    double aa = 0;
    double bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 1.0;
}

TEST(Sounds, AreAllDifferent)
{
    std::vector<Wave> waves(std::size(soundCases));
    for (std::size_t i = 0; i < waves.size(); ++i) {
        ASSERT_TRUE(readWave(wavePath(soundCases[i]), waves[i])) << soundCases[i].name;
    }
    // Every pair of the 22 sounds, 231 in all, must score below 0.8.
    for (std::size_t i = 0; i < waves.size(); ++i) {
        for (std::size_t j = i + 1; j < waves.size(); ++j) {
            EXPECT_LT(similarity(waves[i].samples, waves[j].samples), 0.8)
                << soundCases[i].name << " and " << soundCases[j].name;
        }
    }
}

TEST(HelpFile, HasAPageForEveryTopicTheScreensOpen)
{
    forms::HelpFile help;
    ASSERT_TRUE(help.load(programDir + "/NUMARO3.HLP"));
    // Each topic number must be in the help file with a non-empty title and body.
    for (int number : {0, 34, 321, 322, 323, 324, 341, 46, 49}) {
        const forms::HelpFile::Topic *topic = help.topic(number);
        ASSERT_NE(topic, nullptr) << "topic " << number;
        EXPECT_FALSE(topic->title.empty()) << "topic " << number;
        EXPECT_FALSE(topic->body.empty()) << "topic " << number;
    }
}

} // namespace
