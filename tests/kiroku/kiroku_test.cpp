/*
 * Builds byte fixtures and drives the UI for the record tool's tests. Fixture files come from the
 * test data directory, while le16, counted and padded compose player records by hand in
 * little-endian and CP932. KirokuHarness runs start-up with injected services, installs product
 * files in its program directory and clicks through the selection form. start must run before
 * openProduct, choosePlayer or cell, since those act on the selection form that start-up shows
 * through the showSelection service.
 */
#include "kiroku_test.h"

#include "forms/control.h"
#include "kiroku/core/tool_start_up.h"
#include "platform/cp932.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::string kirokuFixture(std::string_view name)
{
    const std::string path = std::string(KIROKU_TEST_DATA) + "/" + std::string(name);
    // Binary mode keeps CP932 bytes as they are; a missing fixture records a non-fatal gtest
    // failure and yields an empty string, so the test goes on with no records.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "no fixture " << path;
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string le16(int value)
{
    // The int16 cast lets negative values wrap to their 16-bit pattern: -1 becomes 0xFFFF, written
    // FF FF; 300 (0x012C) is written 2C 01.
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

std::string sjis(std::string_view utf8)
{
    return platform::toCp932(utf8).value();
}

std::string counted(std::string_view utf8)
{
    const std::string bytes = sjis(utf8);
    // The count is the CP932 byte length, not the character count: たろう is 6 bytes, so the prefix
    // is 06 00.
    return le16(static_cast<int>(bytes.size())) + bytes;
}

std::string padded(std::string bytes, std::size_t length)
{
    // Shorter input is filled with zero bytes and longer input is cut to length.
    bytes.resize(length, '\0');
    return bytes;
}

std::string numaroPlayer(int laps, int progress, std::string_view name, int practiceCount,
                         int examCount)
{
    // Field order is zero, laps, progress, counted name, practice count, zero, exam count, zero; a
    // 6-byte name gives 2+2+2+8+8 = 22 bytes, padded to 28.
    return padded(le16(0) + le16(laps) + le16(progress) + counted(name) + le16(practiceCount)
                      + le16(0) + le16(examCount) + le16(0),
                  28);
}

KirokuHarness::KirokuHarness()
    : screens(app(), state)
{ }

bool KirokuHarness::start(bool onlyCopy)
{
    kiroku::ToolStartUpServices services;
    services.isOnlyCopy = [onlyCopy] { return onlyCopy; };
    services.executableDir = programDir().path();
    services.windowsDir = windowsDir().path();
    services.showSelection = [this] { screens.showSelection(); };
    bool started = false;
    // Start-up runs inside dispatch so its forms and message boxes go through the app; started is
    // captured by reference and set there.
    app().dispatch([&] { started = kiroku::toolStartUp(state, app(), services); });
    // A start-up that returned true but ended the app still counts as not started.
    return started && !app().hasEnded();
}

void KirokuHarness::install(std::string_view programFile, std::string_view playerFile,
                            std::string_view playerBytes)
{
    // The program file is written empty; only its name is given.
    programDir().write(programFile, "");
    programDir().write(playerFile, playerBytes);
}

void KirokuHarness::openProduct(std::string_view buttonCaption)
{
    // The product buttons only show after 続ける; captions are matched with their quotes.
    click(selection, "\"続ける\"");
    click(selection, "\"" + std::string(buttonCaption) + "\"");
}

void KirokuHarness::choosePlayer(int row)
{
    select(selection, "Grd_Player", row);
}

std::string KirokuHarness::cell(int row, int col)
{
    return static_cast<forms::Grid &>(control(selection, "Grd_Player")).textMatrix(row, col);
}

} // namespace testsupport
