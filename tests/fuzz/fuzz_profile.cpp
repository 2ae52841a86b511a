// The profile file NUMARO.DAT as start-up reads the settings from it, and as
// the settings screen writes one value into it.

#include "fuzz_support.h"

#include "drill/core/settings.h"
#include "platform/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    const std::string path = fuzz::scratchFile("NUMARO.DAT");
    fuzz::writeFile(path, fuzz::bytesOf(data, size));

    drill::AppState state;
    platform::ProfileFile profile(path);
    drill::readSettings(state, profile);
    FUZZ_CHECK(state.settings.passMark != 0);
    const std::string alarm = drill::readProfile(profile, "AlarmTime", "60");
    FUZZ_CHECK(alarm.size() <= 126);

    // A written value reads back as written; the other keys keep theirs.
    FUZZ_CHECK(drill::writeProfile(profile, "LimitTime3", "30"));
    FUZZ_CHECK(drill::readProfile(profile, "LimitTime3", "20") == "30");
    FUZZ_CHECK(drill::readProfile(profile, "AlarmTime", "60") == alarm);
    return 0;
}
