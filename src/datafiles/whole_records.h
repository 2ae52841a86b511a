#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace datafiles {

// Every whole record of a record file, and what became of the file.
struct WholeRecords
{
    enum class Status {
        Missing, // not there (created empty when asked to; no records)
        Read, // read to its end
        Unreadable, // there, but it could not be opened or read
    };
    Status status = Status::Missing;
    // Why it could not be read (errno), when Unreadable.
    int errorNumber = 0;
    std::vector<std::string> records;
    // The file ends in part of a record (a write cut short), which is not
    // read. The file itself is left as it is.
    bool tornTail = false;
};

// Reads records 1, 2, … of length recordLength from path, at most `most`
// (0: all). A missing file is created empty when createMissing is set. A file
// that is there but cannot be opened (no permission, not an ordinary file)
// or whose reading fails before its end is Unreadable: never taken for an
// empty one. The records read before a failing read are kept.
WholeRecords readWholeRecords(const std::string &path, std::size_t recordLength,
                              std::size_t most = 0, bool createMissing = false);

// What streamRecords found: the file's status and error as in WholeRecords,
// and how many whole records it handed on.
struct StreamedRecords
{
    WholeRecords::Status status = WholeRecords::Status::Missing;
    int errorNumber = 0;
    std::int64_t count = 0;
    bool tornTail = false;
};

// Hands each whole record of path to each, in order, reading the file in
// blocks: the memory used does not grow with the file. The same rules as
// readWholeRecords: a missing file is created empty when createMissing is
// set, a file that cannot be opened or read to its end is Unreadable (the
// records before the failure have been handed on), a partial record at the
// end is not handed on and the file is left as it is.
StreamedRecords streamRecords(const std::string &path, std::size_t recordLength,
                              const std::function<void(std::string_view)> &each,
                              bool createMissing = false);

} // namespace datafiles
