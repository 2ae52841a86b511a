#pragma once

#include "qtprints/saving.h"

#include <functional>
#include <string>

class QPrinter;

namespace drill {
struct WorksheetRequest;
}

namespace qtprints {

// Printing and saving a worksheet from the settings screen: a fresh sheet
// of a topic (1 to 40) and a count (10, 20 or 30) each time, with or
// without its answer pages, the pages as worksheetPdf draws them. Each
// returns the words of a message for the adult, or an empty text when done
// or given up. Needs a QApplication.

// Whether to print, asked of the adult: sets up the printer and says yes or
// no.
using AskPrinter = std::function<bool(QPrinter &printer)>;

// The system's print dialog over the program's window.
bool askPrinterInADialog(QPrinter &printer);

// Saved as a PDF where the adult chooses (the topic's name and the count as
// the suggested name, in the home folder); never into the program folder.
std::string saveWorksheet(const std::string &programDir, int topic, int count, bool answers,
                          const AskWhere &ask = askWhereInADialog);

// Printed on the printer the adult sets up, A4 portrait, the document named
// after the topic. Without any printer the dialog offers printing into a PDF
// file, in the home folder under the name a saved sheet gets; like a saved
// sheet, never into the program folder.
std::string printWorksheet(const std::string &programDir, int topic, int count, bool answers,
                           const AskPrinter &ask = askPrinterInADialog);

// The same with the request's own seed.
std::string saveWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                          const AskWhere &ask);
std::string printWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                           const AskPrinter &ask);

} // namespace qtprints
