#pragma once

#include "kiroku/core/file_error.h"
#include "kiroku/core/products.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kiroku {

// The longest name a player file holds, in bytes (the counted names of the
// ヌマロ series and of カズリン years 1 to 4).
inline constexpr std::size_t maxPlayerNameBytes = 12;

// One record of a calculation-series city file: a number the tool never uses
// and the city's name, Shift-JIS bytes as stored (untrimmed).
struct CityName
{
    std::int16_t number = 0;
    std::string name;
};

// One player of a product's player file, as far as the tool reads it.
struct ProductPlayer
{
    std::int16_t laps = 0;
    // Calculation series: the number of the city reached; ヌマロ: the topic
    // of the exam passed last. 0: not started.
    std::int16_t progress = 0;
    // Shift-JIS bytes as stored; years 5 and 6 of the calculation series
    // keep their fixed field of 10 bytes, trailing spaces included.
    std::string name;
    // The markers the record test reads. カズリン years 1 to 4: marker1 is
    // the exam marker; years 5 and 6: the first and second record markers;
    // ヌマロ: PracticeCount and ExamCount.
    std::int16_t marker1 = 0;
    std::int16_t marker2 = 0;
};

// Reads the city file of a calculation-series product, at most the
// product's number of records; a partial last record is not taken. A missing
// file gives no cities and is not created; a file that cannot be opened is
// reported and gives no cities.
std::vector<CityName> readCityTable(const std::string &programDir, const Product &product,
                                    const ErrorSink &report);

// Reads the product's player file, at most its number of players; a partial
// last record is not listed. A missing file lists no one and is not created;
// a file that cannot be opened is reported and lists no one.
std::vector<ProductPlayer> readPlayerTable(const std::string &programDir, const Product &product,
                                           const ErrorSink &report);

// One record of each layout (for the tests' fixtures and the readers).
ProductPlayer parsePlayer(PlayerLayout layout, const std::string &record);
CityName parseCity(int year, const std::string &record);

} // namespace kiroku
