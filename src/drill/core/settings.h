#pragma once

#include "drill/core/app_state.h"

#include <string>
#include <string_view>

namespace platform {
class ProfileFile;
}

namespace drill {

// The section of the profile file that holds the drill's settings.
inline constexpr std::string_view profileSection = "Numaro3";

// A value of the drill's section, at most 126 characters of it, or def.
std::string readProfile(const platform::ProfileFile &profile, std::string_view key,
                        std::string_view def);

// Writes a value into the drill's section; false when the file could not be
// written.
bool writeProfile(platform::ProfileFile &profile, std::string_view key, std::string_view value);

// The values the settings screen accepts.
inline constexpr int minLimitTime = 1;
inline constexpr int maxLimitTime = 60;
inline constexpr int minPassMark = 60;
inline constexpr int maxPassMark = 100;
inline constexpr int minAlarmTime = 1;
inline constexpr int maxAlarmTime = 100;

// Reads the adults' settings into state.settings:
//   Debug       debug mode          default 0
//   LimitTime3  minutes per drill   default 20
//   PassMark3   points to pass      default 0, and 0 means 60
//   AlarmTime   minutes of use before the warning  default 60
//   QuietMode   1: no sounds        default 0 (any other value: sounds on)
// Values are read as numbers rounded halves to even. A key whose value is empty
// or not a number in the 16-bit range gets its default; the other keys are read
// all the same. A time limit, pass mark or warning time outside what the
// settings screen accepts gets its default too (a stored pass mark 0 is 60).
void readSettings(AppState &state, const platform::ProfileFile &profile);

// The profile key of the quiet mode, and its writing: false when the file
// could not be written.
inline constexpr std::string_view quietModeKey = "QuietMode";
bool writeQuietMode(const AppState &state, bool quiet);

} // namespace drill
