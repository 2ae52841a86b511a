#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace drill {
struct PlayerReport;
struct LapCertificate;
} // namespace drill

namespace qtprints {

// A player's progress report as a PDF on A4 portrait, for the adults: on the
// first page the name, the laps, the station (レベル) and its place name,
// the exam and practice counts, the chart of strengths and weaknesses as
// the history's グラフ shows it (each topic's best score as a bar coloured
// by how far it got, its latest score as a dot, the drills taken) and under
// it the names of its forty columns, each topic's レベル and name; on the
// next pages the scores of the last thirty drills and the history table,
// every record in the columns of the history screen, its day written out
// (2026年4月12日). A player without records gets the first page alone, its
// chart saying "まだ きろくが ありません。". Real text in an embedded subset
// of the Japanese font. Needs a QGuiApplication.
QByteArray reportPdf(const drill::PlayerReport &report);

// The certificate (しょうじょう) of a completed lap on one A4 landscape page:
// the name, the lap, the date of the passed exam of topic 40 and the island
// picture (left out when island is null).
QByteArray certificatePdf(const drill::LapCertificate &certificate, const QImage &island);
// Several certificates, a page each.
QByteArray certificatesPdf(const std::vector<drill::LapCertificate> &certificates,
                           const QImage &island);

} // namespace qtprints
