// Player3.dat as the drill program reads it at start-up.

#include "fuzz_support.h"

#include "drill/core/data_files.h"
#include "platform/cp932.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    const std::string_view input = fuzz::bytesOf(data, size);
    drill::AppState state;
    state.programDir = fuzz::scratchDir();
    fuzz::writeFile(fuzz::scratchFile(drill::playerFileName), input);

    drill::loadDataFiles(state);
    const std::size_t whole = size / drill::PlayerRecord::length;
    FUZZ_CHECK(state.playerCount == static_cast<int>(std::min<std::size_t>(whole, 5)));
    for (int slot = 1; slot <= state.playerCount; ++slot) {
        FUZZ_CHECK(state.players[slot].Name.size() <= drill::PlayerRecord::maxNameBytes);
        (void)drill::playerNameText(state.players[slot]);
    }

    // What was loaded survives being written back and read again. Only a
    // damaged name that ends in half a double-byte character comes back with
    // a space for that half.
    auto loaded = state.players;
    for (drill::PlayerRecord &p : loaded) {
        p.Name = platform::cp932Prefix(p.Name, drill::PlayerRecord::maxNameBytes);
    }
    FUZZ_CHECK(drill::savePlayers(state));
    drill::loadDataFiles(state);
    FUZZ_CHECK(state.players == loaded);
    return 0;
}
