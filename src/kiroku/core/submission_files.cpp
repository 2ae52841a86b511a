#include "kiroku/core/submission_files.h"

#include "platform/byte_fields.h"
#include "platform/file_ops.h"
#include "platform/record_file.h"

#include <cerrno>
#include <cstdint>
#include <vector>

namespace kiroku {

namespace {

std::int16_t int16(int value)
{
    return static_cast<std::int16_t>(value);
}

// The reports of one writer: every failure goes to standard error, but a
// file's first failure alone is shown, since what follows from it (a write
// to the file that could not be made) says nothing new.
class WriterReports
{
public:
    explicit WriterReports(const ErrorSink &report)
        : m_report(report)
    { }

    void operator()(const FileError &error)
    {
        logFileError(error);
        for (const std::string &path : m_reported) {
            if (path == error.path) {
                return;
            }
        }
        m_reported.push_back(error.path);
        if (m_report) {
            m_report(error);
        }
    }

private:
    const ErrorSink &m_report;
    std::vector<std::string> m_reported;
};

// Opens path, reporting a failure; true when it is open.
bool openReported(platform::RecordFile &file, const std::string &path, std::size_t length,
                  WriterReports &report)
{
    if (const int posixError = openRecordFile(file, path, length)) {
        report(fileError("cannot open", path, posixError));
        return false;
    }
    return true;
}

// Writes record n of an open file, reporting a failure; a file that could
// not be opened has been reported already and is passed over.
bool writeReported(platform::RecordFile &file, const std::string &path, std::int64_t n,
                   const std::string &record, WriterReports &report)
{
    if (!file.isOpen()) {
        return false;
    }
    errno = 0;
    if (!file.write(n, record)) {
        report(fileError("cannot write", path, writeFailure(path)));
        return false;
    }
    return true;
}

// Deletes path. A file that is not there is what the deletion is for (it
// could not be made by the step before, which has been reported).
void removeReported(const std::string &path, WriterReports &report)
{
    errno = 0;
    if (!platform::removeFile(path) && errno != ENOENT) {
        report(fileError("cannot delete", path, errno != 0 ? errno : EIO));
    }
}

} // namespace

std::string personalDetailsRecord(const PersonalDetails &details)
{
    platform::RecordWriter w(personalDetailsLength);
    w.putInt16(int16(details.productCode));
    w.putFixed(details.playerName, 10);
    w.putFixed(details.senderName, 20);
    w.putInt16(details.male ? -1 : 0);
    w.putInt16(details.showa ? -1 : 0);
    w.putInt16(int16(details.year));
    w.putInt16(int16(details.month));
    w.putInt16(int16(details.day));
    w.putFixed(details.address, 30);
    w.putFixed(details.comment, 200);
    return w.record();
}

void writePersonalDetails(const std::string &programDir, const PersonalDetails &details,
                          const ErrorSink &sink)
{
    WriterReports report(sink);
    const std::string path = platform::joinPath(programDir, personalDetailsFile);
    const std::string record = personalDetailsRecord(details);
    // Writing record 1 over an older, longer file would leave its tail;
    // deleting and writing again leaves exactly the one record.
    for (int pass = 0; pass < 2; ++pass) {
        platform::RecordFile file;
        openReported(file, path, personalDetailsRecordLength, report);
        writeReported(file, path, 1, record, report);
        file.close();
        if (pass == 0) {
            removeReported(path, report);
        }
    }
}

void copyStudyRecords(const std::string &programDir, const std::string &sourceName,
                      std::size_t recordLength, const ErrorSink &sink)
{
    WriterReports report(sink);
    const std::string targetPath = platform::joinPath(programDir, studyCopyFile);
    const std::string sourcePath = platform::joinPath(programDir, sourceName);
    {
        // Whether a file is left from an earlier run or not, none is left
        // after this.
        platform::RecordFile target;
        openReported(target, targetPath, recordLength, report);
        writeReported(target, targetPath, 1, std::string(), report);
        target.close();
        removeReported(targetPath, report);
    }
    platform::RecordFile target;
    if (!openReported(target, targetPath, recordLength, report)) {
        // With nothing to copy into, the source is left alone: opening it
        // would only make an empty study-record file or report it too.
        return;
    }
    platform::RecordFile source;
    if (!openReported(source, sourcePath, recordLength, report)) {
        return;
    }
    std::int64_t written = 0;
    for (std::int64_t r = 1;; ++r) {
        const std::string before = source.error();
        errno = 0;
        const std::optional<std::string> record = source.read(r);
        if (!record) {
            if (source.error() != before) {
                report(fileError("cannot read", sourcePath, errno != 0 ? errno : EIO));
            }
            break;
        }
        ++written;
        // One report for a failing copy, not one per record.
        if (!writeReported(target, targetPath, written, *record, report)) {
            break;
        }
    }
}

} // namespace kiroku
