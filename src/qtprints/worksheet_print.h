#pragma once

#include "qtprints/saving.h"

#include <functional>
#include <string>

class QPrinter;

namespace drill {
struct WorksheetRequest;
}

namespace qtprints {

// Printing and saving a worksheet of the settings screen: the sheet of a
// request (a topic 1 to 40, a count of 10, 20 or 30 and the seed the screen
// keeps), with or without its answer pages or with them alone, the pages as
// worksheetPdf draws them. Each
// returns the words of a message for the adult, or an empty text when done
// or given up; a saved sheet says where it was saved (savedMessage). Needs a
// QApplication.

// Whether to print, asked of the adult: sets up the printer and says yes or
// no. The printer comes with the sheet's pages as its page range (from 1 to
// the last page), and printing all of them; a range the adult sets
// (QPrinter::PageRange, fromPage() to toPage()) is printed alone.
using AskPrinter = std::function<bool(QPrinter &printer)>;

// The system's print dialog over the program's window, offering a range of
// the document's pages (1 to pages).
bool askPrinterInADialog(QPrinter &printer, int pages);

// Saved as a PDF where the adult chooses (the topic's name and the count as
// the suggested name, in the home folder; "_こたえ" after them for the
// answers alone); never into the program folder: a place refused is told of
// with tell and the dialog opens again.
std::string saveWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                          const AskWhere &ask = askWhereInADialog, const Tell &tell = tellInABox);

// Printed on the printer the adult sets up (ask; empty for the system's
// dialog), A4 portrait, the document named after the topic, the pages the
// adult chooses. Without any printer the dialog offers printing into a PDF
// file, in the home folder under the name a saved sheet gets. A PDF file is
// written as a saved sheet is, whole or not at all and never into the
// program folder: a place refused is told of with tell and the dialog opens
// again.
std::string printWorksheet(const std::string &programDir, const drill::WorksheetRequest &request,
                           const AskPrinter &ask = {}, const Tell &tell = tellInABox);

} // namespace qtprints
