#include "drill/core/start_up.h"

#include "drill/core/data_files.h"
#include "drill/core/settings.h"
#include "forms/application.h"
#include "platform/directories.h"
#include "platform/file_ops.h"
#include "platform/profile_file.h"

#include <exception>

namespace drill {

namespace {

// Runs one step of the start; a failure abandons that step only.
template<class Fn> void step(Fn &&fn)
{
    try {
        fn();
    } catch (const std::exception &) {
    }
}

} // namespace

std::string readOnlyDirectoryMessage(const std::string &programDir)
{
    return "このフォルダには書きこめないので、せいせきを記録できません。\r\n" + programDir;
}

bool startUp(AppState &state, forms::Application &app, const StartUpServices &services)
{
    if (services.isOnlyCopy && !services.isOnlyCopy()) {
        return false;
    }
    step([&] { state.programDir = platform::withoutTrailingSlash(services.executableDir); });
    state.profileFile = profileFileName;
    state.windowsDir = services.windowsDir;
    step([&] {
        state.helpFile = platform::joinPath(state.programDir, helpFileName);
        app.setHelpFile(state.helpFile);
    });
    app.setResourceDir(state.programDir);
    app.setMessageTitle(messageTitle);
    step([&] {
        state.versionText = NUMARO_VERSION_TEXT;
        platform::ProfileFile profile(platform::joinPath(state.windowsDir, state.profileFile));
        readSettings(state, profile);
        app.setSoundsMuted(state.settings.quietMode);
    });
    step([&] { loadDataFiles(state); });
    if (!platform::isDirectoryWritable(state.programDir)) {
        app.messageBox(readOnlyDirectoryMessage(state.programDir), forms::MsgButtons::Ok,
                       std::nullopt);
    }
    step([&] {
        if (services.showMainMenu) {
            services.showMainMenu();
        }
    });
    return true;
}

} // namespace drill
