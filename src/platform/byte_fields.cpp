/*
 * Writes and reads the fields of fixed-length records. The writer appends little-endian 16-bit
 * integers and texts to a growing buffer, and pads or cuts that buffer to the record length only
 * when record() is called. The reader walks its own copy of one record with a cursor. It clamps
 * every read to the bytes left and sets an overrun flag rather than failing.
 */
#include "byte_fields.h"

#include "cp932.h"

#include <algorithm>
#include <limits>

namespace platform {

RecordWriter::RecordWriter(std::size_t recordLength)
    : m_recordLength(recordLength)
{
    m_bytes.reserve(recordLength);
}

void RecordWriter::putInt16(std::int16_t value)
{
    // Worked example: -2 becomes 0xFFFE and is stored as the bytes FE then FF, low byte first.
    const auto bits = static_cast<std::uint16_t>(value);
    m_bytes.push_back(static_cast<char>(bits & 0xFF));
    m_bytes.push_back(static_cast<char>(bits >> 8));
    m_position = m_bytes.size();
}

void RecordWriter::putText(std::string_view bytes)
{
    // The count field cannot say more than 65535; a longer text could never be
    // read back whole anyway.
    const std::size_t count
        = std::min<std::size_t>(bytes.size(), std::numeric_limits<std::uint16_t>::max());
    // A count of 65535 passes through int16 as -1 and still comes out as the bytes FF FF.
    putInt16(static_cast<std::int16_t>(static_cast<std::uint16_t>(count)));
    putBytes(bytes.substr(0, count));
}

void RecordWriter::putFixed(std::string_view bytes, std::size_t n)
{
    putBytes(cp932Fixed(bytes, n));
}

void RecordWriter::putBytes(std::string_view bytes)
{
    m_bytes.append(bytes);
    m_position = m_bytes.size();
}

std::string RecordWriter::record() const
{
    std::string result = m_bytes;
    // resize both pads with zero bytes and cuts, so a 532-byte writer holding 272 bytes gives 260
    // trailing zeros.
    result.resize(m_recordLength, '\0');
    return result;
}

RecordReader::RecordReader(std::string_view record)
    : m_record(record)
{ }

std::uint16_t RecordReader::uint16()
{
    // m_position never passes the record size, so this unsigned difference cannot wrap; with one
    // byte left the read fails and the cursor jumps to the end.
    if (m_record.size() - m_position < 2) {
        m_position = m_record.size();
        m_overrun = true;
        return 0;
    }
    const auto low = static_cast<unsigned char>(m_record[m_position]);
    const auto high = static_cast<unsigned char>(m_record[m_position + 1]);
    m_position += 2;
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::int16_t RecordReader::int16()
{
    return static_cast<std::int16_t>(uint16());
}

std::string RecordReader::text()
{
    const std::size_t count = uint16();
    const std::size_t left = m_record.size() - m_position;
    // A count larger than what remains still yields the bytes that are there, but flags the
    // overrun: a count of 10 with 4 bytes left returns those 4 bytes.
    if (count > left) {
        m_overrun = true;
    }
    const std::size_t taken = std::min(count, left);
    std::string result = m_record.substr(m_position, taken);
    m_position += taken;
    return result;
}

std::string RecordReader::fixed(std::size_t n)
{
    // Unlike text, a short fixed field returns nothing at all and consumes the rest of the record.
    if (n > m_record.size() - m_position) {
        m_position = m_record.size();
        m_overrun = true;
        return {};
    }
    std::string result = m_record.substr(m_position, n);
    m_position += n;
    return result;
}

} // namespace platform
