#include "kiroku/core/tool_start_up.h"

#include "kiroku/core/submission_files.h"

#include "forms/application.h"
#include "kiroku/core/products.h"
#include "platform/directories.h"
#include "platform/file_ops.h"
#include "platform/numbers.h"

#include <exception>

namespace kiroku {

namespace {

// A step of the start that fails leaves its settings as they were; the next
// step runs and nothing is reported.
template<class Fn> void step(Fn &&fn)
{
    try {
        fn();
    } catch (const std::exception &) {
    }
}

bool present(const std::string &dir, const std::string &name)
{
    return !dir.empty() && !platform::findFileNoCase(dir, name).empty();
}

bool installed(const std::string &dir, int code)
{
    const std::optional<Product> product = findProduct(code);
    if (!product || !platform::fileExists(platform::joinPath(dir, playerFileName(product->year)))) {
        return false;
    }
    // A program copied from the family's own install medium keeps its
    // ".EXE"; one built here has none.
    const std::string program = programBaseName(*product);
    return present(dir, program + ".EXE") || present(dir, program);
}

} // namespace

std::string chooseHelpFile(const std::string &dir)
{
    std::string help;
    for (int i = schoolYears; i >= 1; --i) {
        const std::string found
            = platform::findFileNoCase(dir, "KAZRIN" + platform::decimal(i) + ".HLP");
        if (!found.empty()) {
            help = found;
            break;
        }
    }
    // The ヌマロ help wins over the カズリン help whatever the years.
    for (int i = schoolYears; i >= 1; --i) {
        const std::string found
            = platform::findFileNoCase(dir, "NUMARO" + platform::decimal(i) + ".HLP");
        if (!found.empty()) {
            help = found;
            break;
        }
    }
    return help;
}

void discoverProducts(ToolState &state)
{
    state.installedKazrin.fill(false);
    state.installedNumaro.fill(false);
    for (int i = 1; i <= schoolYears; ++i) {
        state.installedKazrin[static_cast<std::size_t>(i)] = installed(state.programDir, i);
    }
    for (int i = 1; i <= schoolYears; ++i) {
        state.installedNumaro[static_cast<std::size_t>(i)] = installed(state.programDir, i + 10);
    }
}

bool anyProductInstalled(const ToolState &state)
{
    for (int i = 1; i <= schoolYears; ++i) {
        const auto y = static_cast<std::size_t>(i);
        if (state.installedKazrin[y] || state.installedNumaro[y]) {
            return true;
        }
    }
    return false;
}

bool hasArchiverLibrary(const ToolState &state)
{
    // Matched without regard to case, as the system the library comes from
    // does.
    return present(state.windowsDir, "UNLHA32.DLL") || present(state.programDir, "UNLHA32.DLL");
}

std::string nothingInstalledMessage()
{
    return "このソフトは、「カズリン」、｢ヌマロ」と同じ\r"
           "ディレクトリにインストールして実行してください。";
}

std::string loneSubmissionFileMessage(const std::string &name, bool removed)
{
    std::string text = "前回の送付用ファイル作成が途中で終わっていたため、\r" + name
        + " だけが残っていました。\r\r";
    if (removed) {
        return text + "残っていたファイルは削除しました。\r"
            + "送付用ファイルは、もう一度作成してください。";
    }
    return text + "残っていたファイルを削除できませんでした。\r"
        + "このファイルは送らないでください。";
}

std::string unlockedFolderMessage(const std::string &line, const std::string &folder)
{
    return line + "\rこのフォルダをロックできないので、送付用ファイルを作れません。\r" + folder;
}

bool toolStartUp(ToolState &state, forms::Application &app, const ToolStartUpServices &services)
{
    if (services.isOnlyCopy && !services.isOnlyCopy()) {
        return false;
    }
    app.setMessageTitle(applicationTitle);
    if (const std::string problem = services.folderLockProblem ? services.folderLockProblem() : "";
        !problem.empty()) {
        // Without the lock, a copy of the drill program or of this tool may
        // be writing in the folder: nothing is read, removed or written.
        app.messageBox(
            unlockedFolderMessage(problem, platform::withoutTrailingSlash(services.executableDir)),
            forms::MsgButtons::Ok, std::string_view(toolCaption));
        return false;
    }
    step([&] {
        state.programDir = platform::withoutTrailingSlash(services.executableDir);
        state.windowsDir = services.windowsDir;
        app.setResourceDir(state.programDir);
    });
    step([&] {
        state.helpFile = chooseHelpFile(state.programDir);
        if (!state.helpFile.empty()) {
            app.setHelpFile(state.helpFile);
        }
    });
    step([&] {
        // Temporary files of submission files that a kill cut short; the
        // folder is this copy's now, so none is being written.
        platform::removeStaleTemporaries(state.programDir, personalDetailsFile);
        platform::removeStaleTemporaries(state.programDir, studyCopyFile);
    });
    step([&] {
        // One file of the pair without the other is what a run cut off
        // while writing them left (or somebody's deletion): it must not be
        // sent, so it goes, and the person is told.
        const PairOnDisk pair = findPair(state.programDir);
        if (pair == PairOnDisk::LoneDetails || pair == PairOnDisk::LoneCopy) {
            const char *name
                = pair == PairOnDisk::LoneDetails ? personalDetailsFile : studyCopyFile;
            const bool removed = platform::removeFile(platform::joinPath(state.programDir, name));
            app.messageBox(loneSubmissionFileMessage(name, removed), forms::MsgButtons::Ok,
                           std::string_view(toolCaption));
        }
    });
    step([&] { discoverProducts(state); });
    if (!anyProductInstalled(state)) {
        app.messageBox(nothingInstalledMessage(), forms::MsgButtons::Ok,
                       std::string_view(toolCaption));
        app.end();
    }
    step([&] {
        if (services.showSelection) {
            services.showSelection();
        }
    });
    return true;
}

} // namespace kiroku
