#pragma once

#include <string>

namespace platform {

// The directory of the running executable, without a trailing "/" (except
// the root itself, "/"). Empty when it cannot be found.
std::string executableDirectory();

// The directory that stands in for the Windows directory: where the profile
// file NUMARO.DAT lives and where the archiver library is looked for. The
// environment variable NUMARO_WINDOWS_DIR names it when set and not empty;
// otherwise $XDG_CONFIG_HOME/numaro3 (default ~/.config/numaro3). When create
// is true the directory is created (with its parents) if missing. Empty when
// there is none: no absolute HOME and no home in the user database (the
// settings are then never read from or written into the current folder).
std::string windowsDirectory(bool create);

// What stands where the folder dir should be: dir itself, or the nearest of
// its parents that is there, when that is not a folder (a plain file, say).
// Empty when the nearest one there is a folder.
std::string notAFolderOnTheWay(const std::string &dir);

// Drops one trailing "/" unless the path is the root itself.
std::string withoutTrailingSlash(std::string path);

} // namespace platform
