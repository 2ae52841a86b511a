// Order3.dat and place3.dat as the drill program reads them at start-up (the
// same bytes as both files), and the exam order written back by the settings.

#include "fuzz_support.h"

#include "drill/core/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    const std::string_view input = fuzz::bytesOf(data, size);
    drill::AppState state;
    state.programDir = fuzz::scratchDir();
    fuzz::writeFile(fuzz::scratchFile(drill::orderFileName), input);
    fuzz::writeFile(fuzz::scratchFile(drill::placeFileName), input);

    drill::loadDataFiles(state);
    // The order in use holds every topic once: the file's own topic wherever
    // it names one that no earlier position names; positions past the file's
    // end hold nothing of it (Reserved 0).
    const std::size_t orders = size / drill::TopicOrderEntry::length;
    bool seen[drill::topicCount + 1] = {};
    for (int n = 1; n <= drill::topicCount; ++n) {
        const drill::TopicOrderEntry &entry = state.topicOrder[static_cast<std::size_t>(n)];
        FUZZ_CHECK(entry.Topic >= 1 && entry.Topic <= drill::topicCount);
        FUZZ_CHECK(!seen[entry.Topic]);
        seen[entry.Topic] = true;
        if (static_cast<std::size_t>(n) > orders) {
            FUZZ_CHECK(entry.Reserved == 0);
        }
    }
    // The exam road from the start reaches the last position, one step at a
    // time.
    int position = 0;
    for (int step = 1; step <= drill::topicCount; ++step) {
        position = drill::orderPosition(
            state, state.topicOrder[static_cast<std::size_t>(position + 1)].Topic);
        FUZZ_CHECK(position == step);
    }
    const std::size_t places = size / drill::PlaceRecord::length;
    for (std::size_t n = places + 1; n <= drill::stationCount; ++n) {
        FUZZ_CHECK(state.places[n] == drill::PlaceRecord {});
    }
    for (int topic = 0; topic <= drill::topicCount; ++topic) {
        const int position = drill::orderPosition(state, topic);
        FUZZ_CHECK(position >= 0 && position <= drill::topicCount);
    }

    // The order as loaded survives being written back and read again.
    const auto order = state.topicOrder;
    FUZZ_CHECK(drill::saveTopicOrder(state));
    FUZZ_CHECK(fuzz::readFile(fuzz::scratchFile(drill::orderFileName)).size()
               == drill::topicCount * drill::TopicOrderEntry::length);
    drill::loadDataFiles(state);
    FUZZ_CHECK(state.topicOrder == order);
    return 0;
}
