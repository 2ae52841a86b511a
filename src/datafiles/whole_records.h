#pragma once

#include <cstddef>
#include <string>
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

} // namespace datafiles
