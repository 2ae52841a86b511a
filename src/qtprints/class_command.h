#pragma once

#include "qtprints/saving.h"

#include <string>
#include <vector>

namespace drill {
struct ClassRecords;
struct PrintCommandLine;
} // namespace drill

namespace qtprints {

// numaro3 --class FOLDER [FOLDER ...] --output FILE.pdf|FILE.csv: the class
// sheet (a PDF) or table (for a spreadsheet) of every child whose records
// lie in the folders given and the folders below them, the topics in the
// exam order of programDir, written without opening a window. Only FILE is
// written, never into programDir, the shipped files' folder or a program
// folder of the class; the folders are read as they lie. Returns the exit
// status: 0 written (the files that could not be read are listed on
// standard error and on the sheet); 1 no child's records found in the
// folders, or the output could not be written; 2 an output that is refused.
int runClassCommand(const drill::PrintCommandLine &print, const std::string &programDir, int &argc,
                    char **argv);

// The class read from folders as a sheet (a PDF) or a table (for a
// spreadsheet), the topics in programDir's exam order, the date today's.
// Needs a QGuiApplication for a sheet.
QByteArray classDocument(const drill::ClassRecords &records,
                         const std::vector<std::string> &folders, const std::string &programDir,
                         bool table);

// What a save from a button came to: the file written, or the words of a
// message; both empty when the adult gave up.
struct SavedClassSheet
{
    std::string path;
    std::string error;
};

// From the prints screen: asks for the folder where the class's records
// are (askFolder), reads them, then asks where to save (ask; a name ending
// in .csv gets the table, any other the sheet, ".pdf" added when it has no
// ending of the two) and writes it there. A place refused (the program
// folder, the shipped files' folder, a program folder of the class, not a
// file) is told of with tell and asked for again. A folder without any
// child's records is said before anything is asked further.
SavedClassSheet saveClassSheet(const std::string &programDir, const AskFolder &askFolder,
                               const AskWhere &ask, const Tell &tell);

// Refuses an output inside a program folder of the class (a folder that
// holds Player3.dat): the words of the refusal, or empty.
std::string classOutputRefusal(const std::string &path);

} // namespace qtprints
