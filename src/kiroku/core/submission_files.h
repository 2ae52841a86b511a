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

// Writes "Souhu951.dat": record 1 of a record file of length 532, and
// nothing of an earlier run. The file is written under a temporary name,
// flushed, renamed into place and read back. True when it holds the record
// whole; otherwise the first failure is reported (every one goes to standard
// error) and an earlier file is left as it was.
bool writePersonalDetails(const std::string &programDir, const PersonalDetails &details,
                          const ErrorSink &report);

// Replaces "Souhu952.dat" with an unchanged copy of every whole record of
// the study-record file sourceName (record length L), in order, the same way
// (temporary name, rename, read back). A missing source is created empty and
// gives an empty copy. A source that cannot be opened or read gives no copy:
// the report, and an earlier "Souhu952.dat" removed. True when the copy is
// in place whole.
bool copyStudyRecords(const std::string &programDir, const std::string &sourceName,
                      std::size_t recordLength, const ErrorSink &report);

} // namespace kiroku
