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

// Reads the adults' settings into state.settings:
//   Debug       debug mode          default 0
//   LimitTime3  minutes per drill   default 20
//   PassMark3   points to pass      default 0, and 0 means 60
//   AlarmTime   seconds of warning  default 60
//   QuietMode   1: no sounds        default 0 (any other value: sounds on)
// Values are read as numbers rounded halves to even. A key whose value is empty
// or not a number in the 16-bit range gets its default; the other keys are read
// all the same. Values outside what the settings screen offers are taken as
// they are: the file may have been edited by hand on purpose.
void readSettings(AppState &state, const platform::ProfileFile &profile);

// The profile key of the quiet mode, and its writing: false when the file
// could not be written.
inline constexpr std::string_view quietModeKey = "QuietMode";
bool writeQuietMode(const AppState &state, bool quiet);

} // namespace drill
