#pragma once

#include "kiroku/core/file_error.h"

#include <cstddef>
#include <string>

namespace kiroku {

inline constexpr const char *personalDetailsFile = "Souhu951.dat";
inline constexpr const char *studyCopyFile = "Souhu952.dat";
// The record holds 272 bytes of data; the file is written with a record
// length of 532, so it is 532 bytes long and bytes 272 to 531 are zero.
inline constexpr std::size_t personalDetailsLength = 272;
inline constexpr std::size_t personalDetailsRecordLength = 532;

// What goes into "Souhu951.dat". Texts are Shift-JIS bytes; the record cuts
// them to their fields (never in the middle of a character).
struct PersonalDetails
{
    int productCode = 0;
    std::string playerName; // the name under which the player is registered
    std::string senderName;
    bool male = true;
    bool showa = false; // the era of the date of birth: 昭和, else 平成
    int year = 0;
    int month = 0;
    int day = 0;
    std::string address;
    std::string comment; // line breaks as typed, CR LF
};

// The 272 bytes of the personal-details record: product (16-bit), player
// name (10), sender name (20), sex (-1 man, 0 woman), era (-1 昭和, 0 平成),
// year, month, day (16-bit each), address (30), comment (200).
std::string personalDetailsRecord(const PersonalDetails &details);

// Writes the pair of submission files: "Souhu951.dat", record 1 of a record
// file of length 532 holding details, and "Souhu952.dat", an unchanged copy
// of every whole record of the study-record file sourceName (record length
// L), in order; a missing source gives an empty copy and is not created.
//
// A pair on disk is always one run's, whenever the tool is killed: the old
// pair goes first (Souhu951.dat first), both files are written under hidden
// temporary names and flushed, then Souhu952.dat is renamed into place and
// Souhu951.dat last. So a Souhu951.dat always has the Souhu952.dat of its
// own run beside it, and a Souhu952.dat alone is what a cut-off run left
// (start-up removes it). New files get the mode of any newly created file,
// never that of the old ones.
//
// A source that cannot be read gives no pair: the report, and the old pair
// removed. True when both files are in place and read back whole; otherwise
// the first failure of each file is reported (every one goes to standard
// error).
bool writeSubmissionFiles(const std::string &programDir, const PersonalDetails &details,
                          const std::string &sourceName, std::size_t recordLength,
                          const ErrorSink &report);

// What start-up found of an earlier run's pair.
enum class PairOnDisk {
    None,
    Whole,
    LoneDetails, // Souhu951.dat without Souhu952.dat
    LoneCopy, // Souhu952.dat without Souhu951.dat
};
PairOnDisk findPair(const std::string &programDir);

} // namespace kiroku
