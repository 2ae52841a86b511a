#include "kiroku/core/submission_files.h"

#include "platform/byte_fields.h"
#include "platform/file_ops.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <unistd.h>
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

// Deletes path. A file that is not there is what the deletion is for.
bool removeReported(const std::string &path, WriterReports &report)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        report(fileError("cannot delete", path, errno));
        return false;
    }
    return true;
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

// Writes bytes into a new hidden file beside dir/name, named as
// platform::temporaryPrefix has it (start-up removes what a kill leaves of
// it), and flushes it. The file is created with the mode of any new file
// (0666 less the umask). Gives its path, or empty after reporting the
// failure (and removing what was made).
std::string writeTemporary(const std::string &dir, const char *name, const std::string &bytes,
                           WriterReports &report)
{
    const std::string path = platform::joinPath(dir, name);
    static constexpr char letters[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random(std::random_device {}());
    const std::string prefix = platform::joinPath(dir, platform::temporaryPrefix(name));
    std::string temp;
    int fd = -1;
    for (int tries = 0; tries < 100 && fd < 0; ++tries) {
        temp = prefix;
        for (int i = 0; i < 6; ++i) {
            temp += letters[std::uniform_int_distribution<int>(0, 61)(random)];
        }
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        report(fileError("cannot write", path, errno != 0 ? errno : EIO));
        return {};
    }
    int failure = 0;
    for (std::size_t at = 0; at < bytes.size() && failure == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
        } else {
            at += static_cast<std::size_t>(n);
        }
    }
    if (failure == 0 && ::fsync(fd) != 0) {
        failure = errno;
    }
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(temp.c_str());
        report(fileError("cannot write", path, failure));
        return {};
    }
    return temp;
}

// Renames the temporary file temp to path; on a failure it is reported and
// temp removed.
bool renameReported(const std::string &temp, const std::string &path, WriterReports &report)
{
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        report(fileError("cannot write", path, errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// True when path holds exactly bytes; a failure is reported.
bool readsBack(const std::string &path, const std::string &bytes, WriterReports &report)
{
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

bool writeSubmissionFiles(const std::string &programDir, const PersonalDetails &details,
                          const std::string &sourceName, std::size_t recordLength,
                          const ErrorSink &sink)
{
    WriterReports report(sink);
    const std::string detailsPath = platform::joinPath(programDir, personalDetailsFile);
    const std::string copyPath = platform::joinPath(programDir, studyCopyFile);
    const std::string sourcePath = platform::joinPath(programDir, sourceName);

    // The old pair goes first, Souhu951.dat first: from here on, no
    // Souhu951.dat stands beside a Souhu952.dat of another run. A
    // Souhu952.dat that cannot go stops the run, since the new one could not
    // take its place.
    const bool removed = removeReported(detailsPath, report) && removeReported(copyPath, report);
    platform::syncDirectory(programDir);
    if (!removed) {
        return false;
    }

    // Both files under hidden names; each is tried, so that each failure is
    // said.
    std::string record = personalDetailsRecord(details);
    record.resize(personalDetailsRecordLength, '\0'); // one whole record of 532 bytes
    const std::string detailsTemp = writeTemporary(programDir, personalDetailsFile, record, report);
    const RecordsRead source = readRecordsOnly(sourcePath, recordLength, SIZE_MAX);
    std::string copy;
    std::string copyTemp;
    if (source.posixError != 0) {
        // No copy rather than a short one.
        report(fileError(source.operation, sourcePath, source.posixError));
    } else {
        for (const std::string &r : source.records) {
            copy += r;
        }
        copyTemp = writeTemporary(programDir, studyCopyFile, copy, report);
    }
    if (detailsTemp.empty() || copyTemp.empty()) {
        for (const std::string &temp : {detailsTemp, copyTemp}) {
            if (!temp.empty()) {
                ::unlink(temp.c_str());
            }
        }
        return false;
    }

    // Souhu952.dat into place first, Souhu951.dat last: it stands for the
    // whole pair.
    if (!renameReported(copyTemp, copyPath, report)) {
        ::unlink(detailsTemp.c_str());
        return false;
    }
    if (!renameReported(detailsTemp, detailsPath, report)) {
        ::unlink(copyPath.c_str());
        return false;
    }
    platform::syncDirectory(programDir);
    const bool copyBack = readsBack(copyPath, copy, report);
    const bool detailsBack = readsBack(detailsPath, record, report);
    return copyBack && detailsBack;
}

PairOnDisk findPair(const std::string &programDir)
{
    const bool details = platform::fileExists(platform::joinPath(programDir, personalDetailsFile));
    const bool copy = platform::fileExists(platform::joinPath(programDir, studyCopyFile));
    if (details && copy) {
        return PairOnDisk::Whole;
    }
    if (details) {
        return PairOnDisk::LoneDetails;
    }
    return copy ? PairOnDisk::LoneCopy : PairOnDisk::None;
}

} // namespace kiroku
