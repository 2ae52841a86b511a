// kiroku: the record-submission tool. Wiring only: the tool's state and its
// two screens on the runtime that qtforms sets up.

#include "kiroku/core/tool_screens.h"
#include "kiroku/core/tool_start_up.h"
#include "kiroku/core/tool_state.h"
#include "qtforms/program.h"

int main(int argc, char **argv)
{
    // Everything is built inside the callback, and the callback runs the event loop itself through
    // program.run.
    return qtforms::runProgram(
        argc, argv, "kiroku", NUMARO_VERSION_TEXT,
        "Writes the submission files of a player's records "
        "(カズリン・ヌマロ).",
        [](qtforms::Program &program) {
            kiroku::ToolState state;
            kiroku::ToolScreens screens(program.app(), state);

            kiroku::ToolStartUpServices services;
            // These lambdas hold references to program and screens. Both stay alive until
            // program.run, called below, returns.
            services.isOnlyCopy = [&program] { return program.claimOnlyCopy(kiroku::toolCaption); };
            services.executableDir = program.executableDir();
            services.windowsDir = program.windowsDir();
            services.folderLockProblem = [&program] { return program.folderLockProblem(); };
            services.showSelection = [&screens] { screens.showSelection(); };
            // The callback returns whatever program.run returns.
            return program.run([&] { return kiroku::toolStartUp(state, program.app(), services); });
        });
}
