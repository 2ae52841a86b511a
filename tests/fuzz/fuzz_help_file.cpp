// The help file NUMARO3.HLP as both programs read it when a help key is
// pressed (it ships, but lies open to editing in the program directory).

#include "fuzz_support.h"

#include "forms/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    forms::HelpFile help;
    help.parse(std::string(fuzz::bytesOf(data, size)));
    for (const auto &[number, topic] : help.topics()) {
        FUZZ_CHECK(help.topic(number) == &topic);
    }
    (void)help.topic(0);
    return 0;
}
