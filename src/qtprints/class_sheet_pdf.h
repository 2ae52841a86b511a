#pragma once

#include <QByteArray>

#include <string>
#include <vector>

namespace drill {
struct ClassRecords;
}

namespace qtprints {

// The class sheet for a teacher, a PDF on A4 landscape: a heading with the
// date and how many children from how many places; one row per child (name,
// place on the island, laps, exams passed, the latest day) and forty small
// cells, one per topic in the exam order, each with the latest score: filled
// for a topic whose exam was passed, hatched for one tried and not passed,
// empty for one not taken yet (so that the three also read in black and
// white); under the rows each topic's share of children who passed it. The
// last page names the five topics the class finds hardest and the files
// that could not be read, with their reasons. More children than fit go on
// following pages under the same heading and column heads. givenFolders
// name the folders read, for the files that could not be read. Needs a
// QGuiApplication.
QByteArray classSheetPdf(const drill::ClassRecords &records, const std::vector<int> &examOrder,
                         const std::vector<std::string> &givenFolders, int year, int month,
                         int day);

} // namespace qtprints
