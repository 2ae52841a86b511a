#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace datafiles {

// The record layouts of this product's data files, for both programs: the
// drill program writes and reads them, the submission tool reads the player
// and study-record files of every ヌマロ year with them. All integers 16-bit
// signed little-endian; texts are CP932 bytes as stored (converted for
// display by the screens).

// "Player3.dat", 28 bytes a record.
struct PlayerRecord
{
    static constexpr std::size_t length = 28;
    static constexpr std::size_t maxNameBytes = 12;

    std::int16_t Reserved = 0;
    std::int16_t Laps = 0;
    std::int16_t Progress = 0;
    std::string Name; // CP932 bytes, at most 12
    std::int16_t PracticeCount = 0;
    std::int16_t PracticePassed = 0;
    std::int16_t ExamCount = 0;
    std::int16_t ExamPassed = 0;

    std::string encode() const;
    // Nothing when the bytes are not a whole record. A name count above 12 is
    // cut to 12 so the counters are read from where a writer put them for a
    // 12-byte name.
    static std::optional<PlayerRecord> decode(std::string_view bytes);
    bool operator==(const PlayerRecord &) const = default;
};

// "Kiroku3" + digit + ".dat", 30 bytes a record.
struct StudyRecord
{
    static constexpr std::size_t length = 30;

    std::int16_t Kind = 0; // 1 exam, 2 practice
    std::int16_t Topic = 0;
    std::string Stamp; // 16 bytes: "yyyymmdd hhmmss "
    std::int16_t ProblemCount = 0;
    std::int16_t AnsweredCount = 0;
    std::int16_t RightCount = 0;
    std::int16_t ElapsedSeconds = 0;
    std::int16_t Passed = 0; // -1 passed, 0 failed

    std::string encode() const;
    static std::optional<StudyRecord> decode(std::string_view bytes);
    bool operator==(const StudyRecord &) const = default;
};

// "Order3.dat", 4 bytes a record.
struct TopicOrderEntry
{
    static constexpr std::size_t length = 4;

    std::int16_t Reserved = 0;
    std::int16_t Topic = 0;

    std::string encode() const;
    static std::optional<TopicOrderEntry> decode(std::string_view bytes);
    bool operator==(const TopicOrderEntry &) const = default;
};

// "place3.dat", 6 bytes a record.
struct PlaceRecord
{
    static constexpr std::size_t length = 6;

    std::int16_t Reserved = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;

    std::string encode() const;
    static std::optional<PlaceRecord> decode(std::string_view bytes);
    bool operator==(const PlaceRecord &) const = default;
};

} // namespace datafiles
