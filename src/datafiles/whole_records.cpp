/*
 * Reads fixed-length record files in two ways. readWholeRecords collects records in memory through
 * platform::RecordFile, one numbered read at a time. streamRecords reads raw blocks from a
 * descriptor and hands each whole record to a callback. Both tell a missing file (ENOENT or
 * ENOTDIR) from one that is there but fails, and both flag a trailing partial record without
 * touching the file.
 */
#include "datafiles/whole_records.h"

#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace datafiles {

WholeRecords readWholeRecords(const std::string &path, std::size_t recordLength, std::size_t most,
                              bool createMissing)
{
    WholeRecords result;
    struct stat info = {};
    // lstat succeeds on a dangling link, so that link goes on to the open. Any other lstat
    // failure, such as no permission, also falls through, and the open then decides.
    if (::lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        if (createMissing) {
            platform::RecordFile created;
            // The open's result is not checked: a missing file that cannot be created is still
            // reported as Missing.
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
    // Records are numbered from 1. read gives nothing both at the end and on a failure; only a
    // non-zero errorNumber tells a failure.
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
        // This is judged on the whole file size, even when `most` stopped the reading early: with
        // 28-byte records, a 60-byte file is torn, 4 bytes past two records.
        result.tornTail = size.st_size % static_cast<off_t>(recordLength) != 0;
    }
    return result;
}

StreamedRecords streamRecords(const std::string &path, std::size_t recordLength,
                              const std::function<void(std::string_view)> &each, bool createMissing)
{
    StreamedRecords result;
    if (recordLength == 0) {
        result.status = WholeRecords::Status::Unreadable;
        result.errorNumber = EINVAL;
        return result;
    }
    int failure = 0;
    const int fd = platform::openDataFile(path, false, &failure);
    if (fd < 0) {
        if (failure == ENOENT || failure == ENOTDIR) {
            if (createMissing) {
                platform::RecordFile created;
                created.open(path, recordLength);
            }
            return result;
        }
        result.status = WholeRecords::Status::Unreadable;
        result.errorNumber = failure != 0 ? failure : EIO;
        return result;
    }
    result.status = WholeRecords::Status::Read;
    // About 64 KiB a block, always whole records.
    const std::size_t perBlock = std::max<std::size_t>(1, 65536 / recordLength);
    // With 28-byte records this is 2340 records, 65520 bytes. A record longer than 64 KiB still
    // gets a block of one record.
    std::vector<char> block(perBlock * recordLength);
    std::size_t filled = 0;
    for (;;) {
        const ssize_t got = ::read(fd, block.data() + filled, block.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = WholeRecords::Status::Unreadable;
            result.errorNumber = errno;
            break;
        }
        if (got == 0) {
            result.tornTail = filled != 0;
            break;
        }
        filled += static_cast<std::size_t>(got);
        const std::size_t whole = filled - filled % recordLength;
        // The view handed to each points into the block and is overwritten by the next read, so a
        // caller that keeps a record must copy it.
        for (std::size_t at = 0; at < whole; at += recordLength) {
            each(std::string_view(block.data() + at, recordLength));
            ++result.count;
        }
        // Moves the partial record to the front: with 28-byte records and 100 bytes filled, three
        // records go out and 16 bytes move. The leftover is always shorter than a record, so the
        // block has room for the next read.
        std::copy(block.begin() + static_cast<std::ptrdiff_t>(whole),
                  block.begin() + static_cast<std::ptrdiff_t>(filled), block.begin());
        filled -= whole;
    }
    ::close(fd);
    return result;
}

} // namespace datafiles
