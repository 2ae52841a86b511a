#pragma once

#include "qtprints/saving.h"

#include <string>
#include <vector>

namespace drill {
struct PrintCommandLine;
}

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

// The class of the folders as a sheet (FILE.pdf) or a table (FILE.csv, by
// the ending of path), the date today's; empty with the words of a message
// in error when no child was found. Needs a QGuiApplication for a sheet.
QByteArray classDocument(const std::vector<std::string> &folders, const std::string &programDir,
                         bool table, std::string &error);

// Refuses an output inside a program folder of the class (a folder that
// holds Player3.dat): the words of the refusal, or empty.
std::string classOutputRefusal(const std::string &path);

} // namespace qtprints
