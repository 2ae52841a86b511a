/*
 * Builds the names of a year's player file and per-slot study-record files, and strips the spaces
 * that pad a stored name.
 */
#include "datafiles/data_file_names.h"

namespace datafiles {

std::string playerFileName(int year)
{
    return "Player" + std::to_string(year) + ".dat";
}

std::string studyRecordFileName(int year, int slot)
{
    return "Kiroku" + std::to_string(year) + std::to_string(slot - 1) + ".dat";
}

std::string withoutFillingSpaces(std::string_view stored)
{
    const std::size_t end = stored.find_last_not_of(' ');
    // An empty or all-space name gives an empty string.
    return end == std::string_view::npos ? std::string() : std::string(stored.substr(0, end + 1));
}

} // namespace datafiles
