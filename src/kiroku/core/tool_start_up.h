#pragma once

#include "kiroku/core/tool_state.h"

#include <functional>
#include <string>

namespace forms {
class Application;
}

namespace kiroku {

// What start-up needs from the program around it.
struct ToolStartUpServices
{
    // The single-copy test: false when another copy runs (and has been asked
    // to come to the front); this copy then ends at once.
    std::function<bool()> isOnlyCopy;
    // The directory of the executable (or the one given on the command line).
    std::string executableDir;
    // The directory that stands in for the Windows directory.
    std::string windowsDir;
    // After isOnlyCopy: empty when the program folder is this copy's (its
    // lock is held); else the line that says why it has no lock. The tool,
    // whose work is to write there, then says so and ends.
    std::function<std::string()> folderLockProblem;
    // Shows the selection screen.
    std::function<void()> showSelection;
};

// The tool's start, in order: single copy, program directory, help file,
// the leftovers of a run cut off while writing the submission files (its
// temporary files, and one file of the pair without the other, which is
// said and removed), discovery of the installed products, then the
// selection screen. Returns false when this copy must end at once because
// another one runs (nothing has been read or written then). When no product is installed it says so
// and ends the program (Application::end, so call it as a handler).
bool toolStartUp(ToolState &state, forms::Application &app, const ToolStartUpServices &services);

// The ヌマロ help of the highest school year present in dir; without one
// the カズリン help of the highest year; without either, empty. Names are
// matched without regard to letter case.
std::string chooseHelpFile(const std::string &dir);

// Sets the twelve installed flags: a product is installed when its player
// file and its program file are in the program directory. The program file
// counts however its name is cased and with or without ".EXE".
void discoverProducts(ToolState &state);
bool anyProductInstalled(const ToolState &state);

// True when the archiver library lies in the Windows directory or in the
// program directory; it is only looked for, never loaded.
bool hasArchiverLibrary(const ToolState &state);

// The message of a start that found one submission file without the other
// (name) and removed it, or could not.
std::string loneSubmissionFileMessage(const std::string &name, bool removed);

// The message of a start on a folder that cannot be locked: the line that
// says why, the refusal, and the folder.
std::string unlockedFolderMessage(const std::string &line, const std::string &folder);

// The message of a start with no product installed.
std::string nothingInstalledMessage();

} // namespace kiroku
