// Shift-JIS (code page 932) text: names read from the data files, and the
// cutting of texts into the fixed fields of the submission files.

#include "fuzz_support.h"

#include "platform/cp932.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input = fuzz::bytesOf(data, size);
    const std::size_t n = size == 0 ? 0 : data[0] % 32;

    // Bytes from a file, shown on a screen.
    const std::string text = platform::fromCp932(input);
    (void)platform::fitsCp932(text);

    // The same bytes as text typed into a box, written into a file.
    const auto bytes = platform::toCp932(input);
    const auto length = platform::cp932Length(input);
    FUZZ_CHECK(bytes.has_value() == length.has_value());
    if (bytes) {
        FUZZ_CHECK(bytes->size() == *length);
    }

    // Fields are cut to their bytes, never longer.
    FUZZ_CHECK(platform::cp932Prefix(input, n).size() == std::min(n, size));
    FUZZ_CHECK(platform::cp932Fixed(input, n).size() == n);
    return 0;
}
