#pragma once

#include <QByteArray>

#include <string>

class QPagedPaintDevice;

namespace drill {
struct Worksheet;
}

namespace qtprints {

// A worksheet as a PDF document on A4 portrait: on every page of problems a
// heading with the topic's name and lines for the name (なまえ) and the date,
// then the problems, numbered, each with its text as the problem screen
// shows it (the fractions of a fraction story stacked over their blanks),
// the screen's figure where it has one, and its answer area of boxes and
// unit labels; then, when the sheet asks for it, the answer pages (こたえ).
// A request for the answers alone gives the answer pages only, of the same
// problems. Every page carries in its footer its number among the problem
// pages or the answer pages ("もんだい 1 / 2", "こたえ 1 / 1") and the
// sheet's number (drill::sheetNumber).
// The texts are real text in an embedded subset of the Japanese font.
// Needs a QGuiApplication.
QByteArray worksheetPdf(const drill::Worksheet &sheet);

// The same pages painted on a device set up for A4 portrait from the paper's
// corner (a printer in full-page mode), at the device's own resolution; a
// device whose page is smaller gets them made smaller to fit. Returns false
// when the device cannot be painted on (a printer that does not start).
// firstPage and lastPage (counted from 1 over the whole sheet, 0 for no
// bound) choose the pages painted; the footers still count the problem
// pages and the answer pages of the whole sheet.
bool paintWorksheet(const drill::Worksheet &sheet, QPagedPaintDevice &device, int firstPage = 0,
                    int lastPage = 0);

// Writes the document to path whole or not at all. Returns the reason it
// could not be written, or an empty text.
std::string writeFile(const QByteArray &bytes, const std::string &path);

} // namespace qtprints
