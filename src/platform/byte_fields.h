#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Builds one record of a record file: fields follow one another with no gaps,
// integers 16-bit little-endian. The text helpers take bytes that are already
// CP932.
class RecordWriter
{
public:
    explicit RecordWriter(std::size_t recordLength);

    void putInt16(std::int16_t value);
    // Variable-length text: 16-bit unsigned byte count, then the bytes.
    void putText(std::string_view bytes);
    // Fixed-length text: exactly n bytes (cut, or filled with spaces).
    void putFixed(std::string_view bytes, std::size_t n);
    void putBytes(std::string_view bytes);

    std::size_t position() const { return m_position; }
    // The record, filled up with zero bytes to the record length. Fields that
    // ran past the record length are cut there.
    std::string record() const;

private:
    std::string m_bytes;
    std::size_t m_recordLength;
    std::size_t m_position = 0;
};

// Reads the fields of one record. A read past the end of the record gives 0 or
// an empty text and marks the reader as overrun; readers never trust counts
// from a file.
class RecordReader
{
public:
    explicit RecordReader(std::string_view record);

    std::int16_t int16();
    std::uint16_t uint16();
    // Variable-length text: the count is clamped to what the record holds.
    std::string text();
    std::string fixed(std::size_t n);

    std::size_t position() const { return m_position; }
    bool overrun() const { return m_overrun; }

private:
    // A copy, so that a reader made from a temporary (a record just read from
    // a file, say) does not point at freed memory.
    std::string m_record;
    std::size_t m_position = 0;
    bool m_overrun = false;
};

} // namespace platform
