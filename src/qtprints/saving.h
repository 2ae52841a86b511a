#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

namespace qtprints {

// Where to save, asked of the adult: the chosen path, or empty when given
// up.
using AskWhere = std::function<std::string(const QString &title, const QString &suggested)>;

// Qt's own dialogs (the file and print dialogs) in Japanese, as the rest of
// the program: their translation is installed the first time one opens,
// when the system has it; nothing changes without it.
void dialogsInJapanese();

// Asks in a file dialog over the program's window, starting in the home
// folder with the suggested file name.
std::string askWhereInADialog(const QString &title, const QString &suggested);

// Whether path names a file directly in folder (or the folder itself), by
// where they really are: a print must never replace a data file.
bool insideFolder(const std::string &path, const std::string &folder);

// What the adult is told of a print chosen to go into the program folder.
inline constexpr const char *programFolderRefusal
    = "ヌマロ３の フォルダには ほぞんできません。ほかの フォルダを えらんでください。";

// Saves a print where the adult chose (".pdf" added when missing): never
// into the program folder, and the whole document or nothing. Returns the
// words of a message when it could not be saved (the reason on standard
// error), or an empty text.
std::string saveChosen(const QByteArray &pdf, const std::string &programDir,
                       const std::string &chosen);

} // namespace qtprints
