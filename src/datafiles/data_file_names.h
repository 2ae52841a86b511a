#pragma once

#include <string>
#include <string_view>

namespace datafiles {

// The names of the product's data files in a program folder, for the drill
// program of school year `year` (this repository's is year 3).

// "Player3.dat": the players.
std::string playerFileName(int year);
// "Kiroku30.dat" for slot 1 … "Kiroku34.dat" for slot 5 of year 3: one file
// of study records per player slot, the digit being slot - 1.
std::string studyRecordFileName(int year, int slot);

// A stored name without the half-width spaces that fill it out to its field.
std::string withoutFillingSpaces(std::string_view stored);

} // namespace datafiles
