// A calculation-series city file as the submission tool reads it: the first
// byte picks the school year, the rest is the file.

#include "fuzz_support.h"

#include "kiroku/core/player_files.h"
#include "platform/cp932.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    if (size == 0) {
        return 0;
    }
    // The first byte picks product code 1 to 6, and each such code must be known. For example, 13
    // gives 13 % 6 + 1 = 2.
    const auto product = kiroku::findProduct(data[0] % 6 + 1);
    FUZZ_CHECK(product.has_value());
    const std::string_view file = fuzz::bytesOf(data + 1, size - 1);
    fuzz::writeFile(fuzz::scratchFile(kiroku::cityFileName(product->year)), file);

    int errors = 0;
    const auto cities = kiroku::readCityTable(fuzz::scratchDir(), *product,
                                              [&](const kiroku::FileError &) { ++errors; });
    FUZZ_CHECK(errors == 0);
    // Only whole records are read, and no more than the product's cityRecords. A trailing partial
    // record is dropped, and reading raises no error.
    const std::size_t whole = file.size() / product->cityRecordLength;
    FUZZ_CHECK(cities.size()
               == std::min<std::size_t>(whole, static_cast<std::size_t>(product->cityRecords)));
    for (const kiroku::CityName &city : cities) {
        // A name never takes up the whole record, so each name is shorter than cityRecordLength.
        FUZZ_CHECK(city.name.size() < product->cityRecordLength);
        (void)platform::fromCp932(city.name);
    }
    return 0;
}
