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

namespace {

// Puts bytes into path whole: a temporary file beside it, flushed and renamed
// into place, then read back. A kill leaves the old file or the new one,
// never a shorter one that looks whole. Reports the first failure; true
// when the file holds exactly bytes.
bool replaceAndCheck(const std::string &path, const std::string &bytes, WriterReports &report)
{
    int posixError = 0;
    if (!platform::replaceFileAtomically(path, bytes, nullptr, &posixError)) {
        report(fileError("cannot write", path, posixError != 0 ? posixError : EIO));
        return false;
    }
    std::string back;
    errno = 0;
    if (!platform::readWholeFile(path, back)) {
        report(fileError("cannot read", path, errno != 0 ? errno : EIO));
        return false;
    }
    if (back != bytes) {
        report(fileError("cannot read back", path, EIO));
        return false;
    }
    return true;
}

} // namespace

bool writePersonalDetails(const std::string &programDir, const PersonalDetails &details,
                          const ErrorSink &sink)
{
    WriterReports report(sink);
    const std::string path = platform::joinPath(programDir, personalDetailsFile);
    // One whole record of 532 bytes and nothing of an earlier run.
    std::string record = personalDetailsRecord(details);
    record.resize(personalDetailsRecordLength, '\0');
    return replaceAndCheck(path, record, report);
}

bool copyStudyRecords(const std::string &programDir, const std::string &sourceName,
                      std::size_t recordLength, const ErrorSink &sink)
{
    WriterReports report(sink);
    const std::string targetPath = platform::joinPath(programDir, studyCopyFile);
    const std::string sourcePath = platform::joinPath(programDir, sourceName);
    platform::RecordFile source;
    std::string copy;
    bool read = openReported(source, sourcePath, recordLength, report);
    for (std::int64_t r = 1; read; ++r) {
        errno = 0;
        const std::optional<std::string> record = source.read(r);
        if (!record) {
            if (source.errorNumber() != 0) {
                report(fileError("cannot read", sourcePath, source.errorNumber()));
                read = false;
            }
            break;
        }
        copy += *record;
    }
    source.close();
    if (!read) {
        // No copy rather than a short one; and no copy of an earlier run
        // left where this one should be.
        removeReported(targetPath, report);
        return false;
    }
    return replaceAndCheck(targetPath, copy, report);
}

} // namespace kiroku
