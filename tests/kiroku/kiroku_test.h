#pragma once

#include "support/harness.h"

#include "kiroku/core/tool_screens.h"
#include "kiroku/core/tool_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

inline constexpr const char *selection = "F_Gakunen_Player_Sel";
inline constexpr const char *details = "F_Souhu";

// A fixture file of tests/data/kiroku.
std::string kirokuFixture(std::string_view name);

// Little-endian 16-bit bytes and a counted Shift-JIS text, for records built
// in a test.
std::string le16(int value);
std::string counted(std::string_view utf8);
std::string sjis(std::string_view utf8);
// bytes filled with zero bytes to length.
std::string padded(std::string bytes, std::size_t length);

// One record of the drill program's player file (28 bytes).
std::string numaroPlayer(int laps, int progress, std::string_view name, int practiceCount,
                         int examCount);

// A harness with the tool's state and screens, its program directory being
// the harness's temporary one.
class KirokuHarness : public Harness
{
public:
    KirokuHarness();

    // Runs the tool's start-up in the program directory, as the only copy or
    // as a second one; false when the tool ended (or never started).
    bool start(bool onlyCopy = true);

    // Puts a product's program file (any spelling) and player file into the
    // program directory.
    void install(std::string_view programFile, std::string_view playerFile,
                 std::string_view playerBytes);

    // From the explanation to the grid of the product with the button's
    // caption, e.g. "ヌマロ（小３）".
    void openProduct(std::string_view buttonCaption);
    // Clicks the player in row r of the grid.
    void choosePlayer(int row);
    std::string cell(int row, int col);

    kiroku::ToolState state;
    kiroku::ToolScreens screens;
};

} // namespace testsupport
