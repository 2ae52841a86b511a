// A product's player file as the submission tool reads it: the first byte
// picks the product (and so the layout), the rest is the file.

#include "fuzz_support.h"

#include "kiroku/core/f_gakunen_player_sel.h"
#include "kiroku/core/player_files.h"
#include "platform/cp932.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    if (size == 0) {
        return 0;
    }
    static constexpr int codes[] = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};
    const auto product = kiroku::findProduct(codes[data[0] % std::size(codes)]);
    FUZZ_CHECK(product.has_value());
    const std::string_view file = fuzz::bytesOf(data + 1, size - 1);
    fuzz::writeFile(fuzz::scratchFile(kiroku::playerFileName(product->year)), file);

    int errors = 0;
    const auto players = kiroku::readPlayerTable(fuzz::scratchDir(), *product,
                                                 [&](const kiroku::FileError &) { ++errors; });
    FUZZ_CHECK(errors == 0);
    const std::size_t whole = file.size() / product->playerRecordLength;
    FUZZ_CHECK(players.size()
               == std::min<std::size_t>(whole, static_cast<std::size_t>(product->maxPlayers)));
    for (const kiroku::ProductPlayer &p : players) {
        (void)platform::fromCp932(p.name);
        (void)kiroku::FGakunenPlayerSel::recordTestMessage(*product, p);
    }
    return 0;
}
