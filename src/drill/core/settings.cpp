#include "drill/core/settings.h"

#include "platform/file_ops.h"
#include "platform/numbers.h"
#include "platform/profile_file.h"

#include <filesystem>
#include <system_error>

namespace drill {

namespace {

// The profile functions return the value through a fixed buffer of this size,
// so a value longer than 126 characters comes back cut.
constexpr std::size_t profileBufferSize = 127;

std::int16_t readNumber(const platform::ProfileFile &profile, std::string_view key,
                        std::int16_t def)
{
    const std::string text = readProfile(profile, key, platform::decimal(def));
    return platform::parseInt16(text).value_or(def);
}

// A value the settings screen would not accept (a hand-edited file, a damaged
// one) is as good as none: a time limit of 0 would end every drill at once, a
// pass mark of -10 would pass every drill.
std::int16_t readBounded(const platform::ProfileFile &profile, std::string_view key,
                         std::int16_t def, int lowest, int highest)
{
    const std::int16_t value = readNumber(profile, key, def);
    return (value < lowest || value > highest) ? def : value;
}

} // namespace

std::string readProfile(const platform::ProfileFile &profile, std::string_view key,
                        std::string_view def)
{
    return profile.read(profileSection, key, def, profileBufferSize);
}

bool writeProfile(platform::ProfileFile &profile, std::string_view key, std::string_view value)
{
    return profile.write(profileSection, key, value);
}

void readSettings(AppState &state, const platform::ProfileFile &profile)
{
    AppSettings &s = state.settings;
    s.debugMode = readNumber(profile, "Debug", 0);
    s.limitTime = readBounded(profile, "LimitTime3", 20, minLimitTime, maxLimitTime);
    // A pass mark of 0 would let every drill pass; it stands for "not set".
    s.passMark = readBounded(profile, "PassMark3", 60, minPassMark, maxPassMark);
    s.alarmTime = readBounded(profile, "AlarmTime", 60, minAlarmTime, maxAlarmTime);
    s.quietMode = readNumber(profile, quietModeKey, 0) == 1;
}

bool writeQuietMode(const AppState &state, bool quiet)
{
    // Without a folder for the settings nothing is kept (the start said
    // so); the current folder is never written. The profile's directory may
    // not exist yet on a fresh system.
    if (state.windowsDir.empty()) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(state.windowsDir, ignored);
    platform::ProfileFile profile(platform::joinPath(state.windowsDir, state.profileFile));
    return writeProfile(profile, quietModeKey, quiet ? "1" : "0");
}

} // namespace drill
