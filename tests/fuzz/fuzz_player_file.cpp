// Player3.dat as the drill program reads it at start-up.

#include "fuzz_support.h"

#include "drill/core/data_files.h"
#include "platform/cp932.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    const std::string_view input = fuzz::bytesOf(data, size);
    drill::AppState state;
    state.programDir = fuzz::scratchDir();
    fuzz::writeFile(fuzz::scratchFile(drill::playerFileName), input);

    drill::loadDataFiles(state);
    // The named players before the first record without a name, at most
    // five; more records than five, or one without a name, is a damaged
    // file, said as one and never written over.
    const std::size_t whole = size / drill::PlayerRecord::length;
    std::size_t named = 0;
    bool damaged = whole > 5;
    for (std::size_t n = 0; n < whole; ++n) {
        const auto record = drill::PlayerRecord::decode(
            input.substr(n * drill::PlayerRecord::length, drill::PlayerRecord::length));
        // As the name would be written back: half a double-byte character
        // at its end is a space.
        const bool nameless = platform::cp932Prefix(record->Name, drill::PlayerRecord::maxNameBytes)
                                  .find_first_not_of(std::string_view(" \0", 2))
            == std::string::npos;
        if (nameless) {
            damaged = true;
            break;
        }
        ++named;
    }
    FUZZ_CHECK(state.playerCount == static_cast<int>(std::min<std::size_t>(named, 5)));
    FUZZ_CHECK(damaged == !state.unreadableFiles.empty());
    for (int slot = 1; slot <= state.playerCount; ++slot) {
        FUZZ_CHECK(state.players[slot].Name.size() <= drill::PlayerRecord::maxNameBytes);
        (void)drill::playerNameText(state.players[slot]);
    }
    if (damaged) {
        FUZZ_CHECK(!drill::savePlayers(state));
        FUZZ_CHECK(fuzz::readFile(fuzz::scratchFile(drill::playerFileName)) == input);
        return 0;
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
