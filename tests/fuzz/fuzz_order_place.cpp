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
    // Every position names a topic: the file's own where it names one, the
    // shipped order's where the file is short or names none.
    const std::size_t orders = size / drill::TopicOrderEntry::length;
    for (int n = 1; n <= drill::topicCount; ++n) {
        const drill::TopicOrderEntry &entry = state.topicOrder[static_cast<std::size_t>(n)];
        FUZZ_CHECK(entry.Topic >= 1 && entry.Topic <= drill::topicCount);
        if (static_cast<std::size_t>(n) > orders) {
            FUZZ_CHECK(entry.Reserved == 0 && entry.Topic == drill::shippedOrderTopic(n));
        }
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
