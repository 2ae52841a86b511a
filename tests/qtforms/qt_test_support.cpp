/*
 * Helpers for the Qt form tests. waitFor polls a condition while handling events. Rig attaches the
 * host to the application at construction, so show can sync the host and look up the form's
 * window, then wait until that window is visible and active. The remaining helpers build
 * screenshot paths and write PNG and WAV fixture files.
 */
#include "qt_test_support.h"

#include "qtforms/widgets.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace qttest {

namespace {

// Appends the low `bytes` bytes of value, least significant first; for example, 0x1234 with 2
// appends 0x34 then 0x12.
void putLe(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Waiting in 5 ms steps processes events, so done() can see the state change.
        QTest::qWait(5);
    }
    return true;
}

Rig::Rig()
{
    host.attach(app);
}

Rig::~Rig()
{
    // Windows scheduled for deletion go before the next test starts.
    QTest::qWait(0);
}

qtforms::FormWindow &Rig::show(forms::Form &form)
{
    app.show(form);
    // The sync comes before windowOf, so the window for the form just shown exists when it is
    // looked up.
    host.sync();
    qtforms::FormWindow *window = host.windowOf(form);
    EXPECT_TRUE(window && waitFor([window] { return window->isVisible(); }));
    // Focus moves only in the active window.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *window;
}

std::string screenshotPath(const std::string &fileName)
{
    QDir().mkpath(SCREENSHOT_DIR);
    return std::string(SCREENSHOT_DIR) + "/" + fileName;
}

void writePng(const std::string &path, int size)
{
    // A yellow star on a transparent ground, so that the screenshot shows
    // whether the picture's alpha is kept.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36° apart and starting straight up, alternate between the outer 0.48 and
        // inner 0.2 radii to make five points.
        const double radius = (i % 2 ? 0.2 : 0.48) * size;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(size / 2.0 + radius * std::cos(angle),
                        size / 2.0 + radius * std::sin(angle));
    }
    p.setPen(QPen(QColor(90, 60, 0), 1.5));
    p.setBrush(QColor(255, 210, 0));
    p.drawPolygon(star);
    p.end();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

void writeWav(const std::string &path, double seconds)
{
    const int rate = 22050;
    // Truncates toward zero; 0.1 s gives 2205 samples, or 4410 data bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    QByteArray data;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const auto value = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 880 * t));
        // The unsigned cast keeps the two's-complement bits of negative samples.
        putLe(data, static_cast<std::uint16_t>(value), 2);
    }
    QByteArray wav("RIFF");
    // The RIFF size counts the 36 header bytes after this field plus the data; 0.1 s gives 4446.
    putLe(wav, 36 + static_cast<std::uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2); // PCM
    putLe(wav, 1, 2); // mono
    putLe(wav, rate, 4);
    // Byte rate is rate × 2 bytes per 16-bit mono sample, followed by a block align of 2 and a
    // sample size of 16 bits.
    putLe(wav, rate * 2, 4);
    putLe(wav, 2, 2);
    putLe(wav, 16, 2);
    wav += "data";
    putLe(wav, static_cast<std::uint32_t>(data.size()), 4);
    wav += data;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

} // namespace qttest
