#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// A text profile file in the classic initialisation-file format:
//   [Section]
//   key=value
// Section and key are matched without regard to ASCII letter case. A read of
// a missing file, section or key gives the default. A write adds the section
// or key when absent, replaces the value when present, and keeps every other
// line of the file as it was; the file is created by the first write.
// Only an ordinary file is read or written (see openDataFile); one larger
// than maxFileBytes is taken as damaged. A file that is there but cannot be
// used reads as all defaults and is never written over.
class ProfileFile
{
public:
    // No real profile comes near this; a larger file is damaged.
    static constexpr std::size_t maxFileBytes = 1024 * 1024;

    explicit ProfileFile(std::string path);

    // Why the file is there but cannot be used (its system error number:
    // EFBIG when larger than maxFileBytes, ELOOP for a symbolic link), or 0
    // when it can be read or is missing.
    int problem() const;

    // The value, at most bufferSize - 1 characters of it (the profile
    // functions fill a fixed buffer), or the default (also cut to that size).
    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue,
                     std::size_t bufferSize = 127) const;

    // Returns false when the file could not be written; errorNumber() then
    // tells why (0 for a section, key or value that cannot be written).
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Several keys in one replacement of the file: all of them are written,
    // or none (a kill in between cannot keep half of them).
    bool write(std::string_view section,
               std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

    const std::string &path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }

private:
    std::string m_path;
    int m_errorNumber = 0;
};

} // namespace platform
