#include "datafiles/whole_records.h"

#include "platform/record_file.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <sys/stat.h>

namespace datafiles {

WholeRecords readWholeRecords(const std::string &path, std::size_t recordLength, std::size_t most,
                              bool createMissing)
{
    WholeRecords result;
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        if (createMissing) {
            platform::RecordFile created;
            created.open(path, recordLength);
        }
        return result;
    }
    platform::RecordFile file;
    if (!file.open(path, recordLength)) {
        result.status = WholeRecords::Status::Unreadable;
        result.errorNumber = file.errorNumber() != 0 ? file.errorNumber() : EIO;
        return result;
    }
    result.status = WholeRecords::Status::Read;
    for (std::int64_t n = 1; most == 0 || result.records.size() < most; ++n) {
        std::optional<std::string> record = file.read(n);
        if (!record) {
            if (file.errorNumber() != 0) {
                result.status = WholeRecords::Status::Unreadable;
                result.errorNumber = file.errorNumber();
            }
            break;
        }
        result.records.push_back(std::move(*record));
    }
    struct stat size = {};
    if (result.status == WholeRecords::Status::Read && ::stat(path.c_str(), &size) == 0) {
        result.tornTail = size.st_size % static_cast<off_t>(recordLength) != 0;
    }
    return result;
}

} // namespace datafiles
