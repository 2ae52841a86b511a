#include "drill/core/start_up.h"

#include "datafiles/data_file_names.h"
#include "drill/core/data_files.h"
#include "drill/core/settings.h"
#include "forms/application.h"
#include "platform/directories.h"
#include "platform/file_error_words.h"
#include "platform/file_ops.h"
#include "platform/profile_file.h"

#include <cerrno>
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

std::string unusableProfileMessage(const std::string &path, int errorNumber)
{
    // A file far too large is a damaged one, not a full disk.
    const int shown = errorNumber == EFBIG ? EBADMSG : errorNumber;
    const std::size_t slash = path.rfind('/');
    return profileErrorLine(path, shown) + "\r\n" + unusableProfileWords + "\r\n"
        + (slash == std::string::npos ? std::string(".") : path.substr(0, slash));
}

std::string profileErrorLine(const std::string &path, int errorNumber)
{
    const std::size_t slash = path.rfind('/');
    if (errorNumber == ENOTDIR && slash != std::string::npos) {
        if (const std::string inTheWay = platform::notAFolderOnTheWay(path.substr(0, slash));
            !inTheWay.empty()) {
            return inTheWay.substr(inTheWay.rfind('/') + 1) + "：フォルダではありません。";
        }
    }
    return platform::fileErrorLine(path, errorNumber);
}

std::string readOnlyDirectoryMessage(const AppState &state)
{
    // Existing record files may still be writable in a folder that is not:
    // then the records are kept and only the names and the order are not.
    std::string cannotRecord;
    int writable = 0;
    for (int slot = 1; slot <= state.playerCount && slot <= maxPlayers; ++slot) {
        if (platform::isFileWritable(dataPath(state, recordFileName(slot)))) {
            ++writable;
        } else {
            const std::string name = datafiles::withoutFillingSpaces(
                playerNameText(state.players[static_cast<std::size_t>(slot)]));
            cannotRecord += (cannotRecord.empty() ? "" : "、") + name;
        }
    }
    std::string text = "このフォルダには書きこめないので、名前と出題順を保存できません。\r\n";
    if (writable == 0) {
        text += "せいせきも記録できません。\r\n";
    } else if (cannotRecord.empty()) {
        text += "せいせきは記録できます。\r\n";
    } else {
        text += "せいせきを記録できない人：" + cannotRecord + "\r\n";
    }
    return text + state.programDir;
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
        if (services.folderLockProblem) {
            state.folderLockProblem = services.folderLockProblem();
        }
    });
    step([&] {
        state.helpFile = platform::joinPath(state.programDir, helpFileName);
        app.setHelpFile(state.helpFile);
    });
    app.setResourceDir(state.programDir);
    app.setMessageTitle(messageTitle);
    int profileProblem = 0;
    std::string profilePath;
    step([&] {
        state.versionText = NUMARO_VERSION_TEXT;
        if (state.windowsDir.empty()) {
            return;
        }
        profilePath = platform::joinPath(state.windowsDir, state.profileFile);
        platform::ProfileFile profile(profilePath);
        readSettings(state, profile);
        app.setSoundsMuted(state.settings.quietMode);
        if ((profileProblem = profile.problem()) != 0) {
            platform::logFileError("numaro3", "cannot read", profilePath, profileProblem);
        }
    });
    step([&] {
        // What a kill between writing a temporary file and renaming it into
        // place left behind. The folder's files only while the folder is
        // this copy's (its lock is held): no other copy is writing one of
        // them at this moment. The settings folder's under its own lock.
        if (state.folderLockProblem.empty()) {
            platform::removeStaleTemporaries(state.programDir, playerFileName);
            platform::removeStaleTemporaries(state.programDir, orderFileName);
            platform::removeStaleProbes(state.programDir);
        }
        if (!state.windowsDir.empty()) {
            platform::removeStaleProfileTemporaries(state.windowsDir, state.profileFile);
        }
    });
    step([&] { loadDataFiles(state, app.clock().localNow()); });
    if (profileProblem != 0) {
        app.messageBox(unusableProfileMessage(profilePath, profileProblem), forms::MsgButtons::Ok,
                       std::nullopt);
    }
    if (state.windowsDir.empty()) {
        app.messageBox(noSettingsFolderMessage, forms::MsgButtons::Ok, std::nullopt);
    }
    if (!state.startNotes.empty()) {
        app.messageBox(startNotesMessage(state), forms::MsgButtons::Ok, std::nullopt);
    }
    if (writesRefused(state)) {
        app.messageBox(unreadableFilesMessage(state), forms::MsgButtons::Ok, std::nullopt);
    } else if (!platform::isDirectoryWritable(state.programDir)) {
        app.messageBox(readOnlyDirectoryMessage(state), forms::MsgButtons::Ok, std::nullopt);
    }
    step([&] {
        if (services.showMainMenu) {
            services.showMainMenu();
        }
    });
    return true;
}

} // namespace drill
