#pragma once

#include "platform/print_output.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

namespace qtprints {

// Where to save, asked of the adult: the chosen path, or empty when given
// up.
using AskWhere = std::function<std::string(const QString &title, const QString &suggested)>;

// A folder to read from, asked of the adult: the chosen folder, or empty
// when given up.
using AskFolder = std::function<std::string(const QString &title)>;

// What the adult is told before being asked again, a place being refused.
using Tell = std::function<void(const std::string &message)>;

// Qt's own dialogs (the file and print dialogs) in Japanese, as the rest of
// the program: their translation is installed the first time one opens,
// when the system has it; nothing changes without it.
void dialogsInJapanese();

// Asks in a file dialog over the program's window, starting in the home
// folder with the suggested file name.
std::string askWhereInADialog(const QString &title, const QString &suggested);

// Asks for a folder in a folder dialog over the program's window, starting
// in the home folder.
std::string askFolderInADialog(const QString &title);

// Tells in a message box over the program's window (the running program
// tells in its own boxes instead).
void tellInABox(const std::string &message);

// What the adult is told of a place refused for a print.
inline constexpr const char *programFolderRefusal
    = "ヌマロ３の フォルダには 子どもたちの きろくが あるので、ここには ほぞんできません。"
      "ほかの フォルダを えらんでください。";
inline constexpr const char *notAFileRefusal
    = "その なまえの ものは ファイルでは ないので、ほぞんできません。"
      "ほかの なまえを えらんでください。";
inline constexpr const char *noFolderRefusal
    = "その フォルダは ないので、ほぞんできません。ほかの フォルダを えらんでください。";

// The check of every print's output, from the command line as from the
// dialogs: never into programDir nor into the folder of the shipped files
// (the executable's), by where the file really goes (see
// platform::checkPrintOutput).
platform::PrintOutput checkOutput(const std::string &path, const std::string &programDir);

// The words for the adult of an output refused: one of the texts above.
std::string refusalFor(const platform::PrintOutput &output);

// Writes a print to an output checked good, whole or not at all; the
// reason when it could not.
std::string writeOutput(const platform::PrintOutput &output, const QByteArray &document);

// For the print commands, which open no window: Qt's own notes (a missing
// runtime directory and the like) are no business of a script that prints;
// its errors still show on standard error.
void quietQtNotes();

// A print command's failure: the message on standard error, and the status.
int commandFailure(int status, const std::string &message);

// What the adult is told once a print has been written: that it was saved,
// and the file's whole path as chosen.
std::string savedMessage(const std::string &path);

// Saves a print where the adult chooses: asks (title, the suggested name),
// adds ".pdf" when the name has none, and writes the document (drawn once a
// place is chosen) there, whole or not at all. A place that is refused is
// told of and asked for again, until a good place is chosen or the adult
// gives up. Returns the words of a message for the adult: savedMessage when
// the file was written, why not when it could not be (the reason on
// standard error too); an empty text when the adult gave up.
std::string saveChosen(const std::function<QByteArray()> &document, const std::string &programDir,
                       const QString &title, const QString &suggested, const AskWhere &ask,
                       const Tell &tell);

} // namespace qtprints
