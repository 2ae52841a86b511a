#pragma once

#include "drill/core/app_state.h"

#include <functional>
#include <string>

namespace forms {
class Application;
}

namespace drill {

// What start-up needs from the program around it.
struct StartUpServices
{
    // The single-instance test: false when another copy runs (and has been
    // asked to bring its window to the front); this copy then ends at once.
    std::function<bool()> isOnlyCopy;
    // The directory of the executable (or the one given on the command line).
    std::string executableDir;
    // Where the profile file lies.
    std::string windowsDir;
    // After isOnlyCopy: empty when the program folder is this copy's (its
    // lock is held); else the line that says why it has no lock, and
    // nothing is written there in this run.
    std::function<std::string()> folderLockProblem;
    // Shows the main menu.
    std::function<void()> showMainMenu;
};

inline constexpr const char *programCaption = "ヌマロ３";
inline constexpr const char *messageTitle = "ヌマロになれるかな!?";
inline constexpr const char *helpFileName = "NUMARO3.HLP";
inline constexpr const char *profileFileName = "NUMARO.DAT";

// The message shown at start when the profile file is there but cannot be
// used (not an ordinary file, unreadable, or far too large to be one): the
// file's line, that the settings take their first values, and the folder.
// The file is left as it is; the settings screen cannot save over it.
inline constexpr const char *unusableProfileWords
    = "設定ファイルが読みこめないので、今回は、はじめの設定で動きます。";
std::string unusableProfileMessage(const std::string &path, int errorNumber);

// The line naming what went wrong with the profile file at path: as
// platform::fileErrorLine, but when a file stands where its folder should
// be, that file's name and "フォルダではありません".
std::string profileErrorLine(const std::string &path, int errorNumber);

// Said once at the start when there is no folder for the settings (no home
// folder): the settings take their first values and are not kept; they are
// never written into the current folder.
inline constexpr const char *noSettingsFolderMessage
    = "設定を入れておくフォルダが見つからないので、今回は、はじめの設定で動き、設定を保存しません"
      "。";

// The message shown at start when the program directory cannot be written:
// names and the exam order cannot be saved there, and it says whose records
// can still be kept (those whose record file is writable all the same).
std::string readOnlyDirectoryMessage(const AppState &state);

// The program's start, in order: single instance, program directory, profile
// file name, help file, settings, left-over temporary files of the player,
// order and profile files, data files, main menu. A failing step does
// not stop the start; the next step runs. Returns false when this copy must
// end at once (another copy runs); nothing has then been read or written.
bool startUp(AppState &state, forms::Application &app, const StartUpServices &services);

} // namespace drill
