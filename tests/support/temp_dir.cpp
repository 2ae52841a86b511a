/*
 * Gives each test a private directory made with mkdtemp and removed with its contents afterwards.
 * Helpers write, read and test files in it by name, and bytes and hex build and show binary
 * fixtures.
 */
#include "temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "numaro-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so afterwards pattern holds the new
    // directory's name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    m_path = pattern;
}

TempDir::~TempDir()
{
    // The error_code overloads swallow any failure to clean up, so the destructor never throws.
    std::error_code ec;
    // A test may have made the directory read-only; give the rights back so
    // that it can be removed.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::file(std::string_view name) const
{
    return m_path + "/" + std::string(name);
}

void TempDir::write(std::string_view name, std::string_view data) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    // The stream state is not checked; a failed write shows up only when the test reads the file
    // back.
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string TempDir::read(std::string_view name) const
{
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(std::string_view name) const
{
    return std::filesystem::exists(file(name));
}

std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int v : values) {
        // Only the low byte is kept: 0x141 becomes 'A' and -1 becomes 0xFF.
        result.push_back(static_cast<char>(v & 0xff));
    }
    return result;
}

std::string hex(std::string_view data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string result;
    for (unsigned char c : data) {
        if (!result.empty()) {
            result.push_back(' ');
        }
        // High nibble, then low: 0x41 gives "41" and 0x0A gives "0A", with one space between
        // bytes.
        result.push_back(digits[c >> 4]);
        result.push_back(digits[c & 15]);
    }
    return result;
}

} // namespace testsupport
