#pragma once

#include "qtprints/saving.h"

#include <string>

namespace drill {
struct PrintCommandLine;
}

namespace qtprints {

// numaro3 --report NAME --output FILE and numaro3 --certificate NAME [--lap K]
// --output FILE: a player's progress report, or the certificate of one of
// the player's completed laps (the last one unless --lap says), written
// without opening a window (also without any display). NAME is the name as
// registered, without the spaces it is filled out with. The program folder
// (programDir) is read as it is: no lock is taken and nothing in it is
// created or written; only FILE is written, never into the program folder
// or the folder of the shipped files. Returns the exit status: 0 done; 2 no
// such player, a name that several players share, a lap the player has not
// completed, or an output that is refused (see checkOutput); 1 a data file
// that is there but cannot be read, or an output file that cannot be
// written; each failure with a message on standard error.
int runReportCommand(const drill::PrintCommandLine &print, const std::string &programDir, int &argc,
                     char **argv);

// From the running program's history screen: the report, or the certificates
// of all completed laps (a page each; lap K alone when lap is K, as after
// the finale of that lap), of the player in slot whose name is name (as the
// screen shows it), saved where the adult chooses in a file dialog (never
// into the program folder: a place refused is told of with tell and the
// dialog opens again). The records are read from programDir as the command
// reads them; the player is the one the files hold in that slot, and only
// when its name is the screen's: otherwise nothing is saved and the message
// says that no records of that name were found. Returns the words of a
// message for the adult: where the file was saved (savedMessage), or why it
// could not be; empty when given up.
std::string saveReport(const std::string &programDir, int slot, const std::string &name,
                       const AskWhere &ask = askWhereInADialog, const Tell &tell = tellInABox);
std::string saveCertificates(const std::string &programDir, int slot, const std::string &name,
                             int lap = 0, const AskWhere &ask = askWhereInADialog,
                             const Tell &tell = tellInABox);

} // namespace qtprints
