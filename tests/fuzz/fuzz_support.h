#pragma once

// Shared by the fuzz targets: a scratch directory of the process's own, in
// which a target writes the fuzzer's bytes as a data file before it calls the
// real reader, and a check that ends the run as a crash, so that the fuzzer
// keeps the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The scratch directory, made on first use under TMPDIR (run_fuzz.sh points
// it at memory) and removed when the process ends normally.
const std::string &scratchDir();

// Removes whatever an earlier input left in the scratch directory (files
// the reader made, such as a record file opened for counting), so that every
// input meets the same empty folder and a finding replays on its own.
void emptyScratch();

// scratchDir() + "/" + name.
std::string scratchFile(std::string_view name);

// Writes bytes as the whole file; aborts when it cannot (that is no finding).
void writeFile(const std::string &path, std::string_view bytes);

// The whole file, or empty when it is missing.
std::string readFile(const std::string &path);

[[noreturn]] void fail(const char *what, const char *file, int line);

inline std::string_view bytesOf(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

} // namespace fuzz

// A property of the reader that must hold for every input; a breach is a
// finding and is reported as a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::fuzz::fail(#condition, __FILE__, __LINE__);                                          \
        }                                                                                          \
    } while (false)
