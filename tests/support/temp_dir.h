#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with all
// its contents when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(std::string_view name) const;

    // Whole-file helpers for fixtures.
    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;

private:
    std::string m_path;
};

// Bytes from a list of values 0..255, for golden fixtures:
// bytes({0x01, 0x00, 'A'}).
std::string bytes(std::initializer_list<int> values);

// Hex dump "01 00 41" of a byte string, for readable failure messages.
std::string hex(std::string_view bytes);

} // namespace testsupport
