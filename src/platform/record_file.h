#pragma once

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Opens a data file of the programs (a record file, the player file, the
// profile file) for reading and writing, or for reading only where it may
// not be written. Only an ordinary file is opened: a symbolic link gives
// ELOOP, a FIFO, device or directory notOrdinaryFile, and neither blocks.
// With create, a missing file is made (never through a link), with the
// rights 0666 less the umask, as every file the programs make. Gives the
// descriptor (close-on-exec, blocking), or -1 with the reason in errorNumber.
inline constexpr int notOrdinaryFile = EISDIR;
int openDataFile(const std::string &path, bool create, int *errorNumber);

// Reads a whole data file opened as openDataFile does (never created).
// False, with the reason in errorNumber, when it cannot be opened or read,
// and with EFBIG when it holds more than maxBytes (such a file is never read
// whole).
bool readDataFile(const std::string &path, std::string &bytes, std::size_t maxBytes,
                  int *errorNumber = nullptr);

// A file of fixed-length records without header: record n (from 1) starts at
// byte (n - 1) * recordLength. Opening creates a missing file, empty. Every
// operation of the programs opens, works and closes at once. Only an
// ordinary file is opened (see openDataFile).
class RecordFile
{
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Opens the file for reading and writing, creating it when missing.
    // Returns false (and sets error()) when it can be neither opened nor
    // created.
    bool open(const std::string &path, std::size_t recordLength);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Record n, or nothing when the file does not hold all of it (a partial
    // last record reads as none).
    std::optional<std::string> read(std::int64_t n);
    // Writes record n (its bytes are cut or zero-filled to the record length).
    bool write(std::int64_t n, const std::string &record);
    // Number of whole records in the file.
    std::int64_t count() const;

    // Adds a record after the last whole record of the file and returns its
    // number, or 0 on failure. A partial record at the end (a write cut off
    // earlier) is cut away first; a write that fails part-way cuts the file
    // back to where it ended before, so that no fragment is left behind.
    // The record is written in append mode: a record another writer adds at
    // the same time is never written over, and the number returned is where
    // this one landed. The record is on the disk (fdatasync) when this
    // returns.
    std::int64_t append(const std::string &record);

    const std::string &error() const { return m_error; }
    // The system's error number of the last failure, 0 when there was none
    // (or it had no number).
    int errorNumber() const { return m_errorNumber; }

private:
    int m_fd = -1;
    std::size_t m_recordLength = 0;
    std::string m_path;
    std::string m_error;
    int m_errorNumber = 0;
};

} // namespace platform
