#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kiroku {

// How a product's player file (and, in the calculation series, its city
// file) is laid out, named after the reader of the selection screen.
enum class PlayerLayout {
    KazrinLower, // カズリン years 1 and 2
    KazrinMiddle, // カズリン years 3 and 4
    KazrinUpper, // カズリン years 5 and 6
    Numaro, // ヌマロ years 1 to 6: the drill program's player record
};

// What the tool knows about one product of the family.
struct Product
{
    int code = 0; // 1 to 6 or 11 to 16
    int year = 0; // school year 1 to 6
    PlayerLayout layout = PlayerLayout::Numaro;
    // City file (カズリン only): record length, records read at most, and
    // the size of the table a player's progress indexes.
    std::size_t cityRecordLength = 0;
    int cityRecords = 0;
    int citySlots = 0;
    std::size_t playerRecordLength = 0;
    int maxPlayers = 0;
    // The progress at which column 4 shows the goal mark; none for the
    // products whose goal the tool does not know.
    std::optional<int> goal;
    std::size_t studyRecordLength = 0;

    bool isKazrin() const { return code <= 10; }
    bool hasCities() const { return isKazrin(); }
};

// The product of a code, or nothing for a code outside the family.
std::optional<Product> findProduct(int code);

// File names inside the program directory.
std::string playerFileName(int year); // "Player3.dat"
std::string cityFileName(int year); // "city1.dat", as it is opened
std::string cityFileTitle(int year); // "City1.dat", as error messages name it
// The program file's name without ".EXE": "Kazrin2", "Numaro3".
std::string programBaseName(const Product &product);
// The study-record file of the player in row (1 to 10) of the grid:
// "Kiroku" + year + (row - 1) + ".dat"; the third player of product 13 has
// Kiroku32.dat.
std::string studyFileName(const Product &product, int row);

} // namespace kiroku
