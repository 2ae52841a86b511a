#include "kiroku/core/player_files.h"

#include "datafiles/records.h"
#include "platform/byte_fields.h"
#include "platform/file_ops.h"

#include <algorithm>

namespace kiroku {

namespace {

// Reads whole records 1, 2, … up to max into parse; a missing file has
// none (and is not created); a failing open or read is reported.
template<class T, class Parse>
std::vector<T> readRecords(const std::string &path, const std::string &title,
                           std::size_t recordLength, int max, const ErrorSink &report, Parse parse)
{
    const RecordsRead read
        = readRecordsOnly(path, recordLength, static_cast<std::size_t>(std::max(max, 0)));
    if (read.posixError != 0) {
        report(fileError(read.operation, path, read.posixError, title));
    }
    std::vector<T> result;
    for (const std::string &record : read.records) {
        result.push_back(parse(record));
    }
    return result;
}

// The name of a player record: a count and that many bytes. A name is at
// most 12 bytes; a count above that cannot be true, so the name is read as a
// full 12-byte one, which is where the writer put the fields after it (the
// drill program reads its own player file the same way).
std::string playerName(platform::RecordReader &r)
{
    const std::size_t n = std::min<std::size_t>(r.uint16(), maxPlayerNameBytes);
    return r.fixed(n);
}

} // namespace

CityName parseCity(int year, const std::string &record)
{
    platform::RecordReader r(record);
    CityName city;
    city.number = r.int16();
    // Years 1, 5 and 6 hold the name in a fixed field, years 2 to 4 as a
    // counted text.
    city.name = year == 1 || year >= 5 ? r.fixed(20) : r.text();
    return city;
}

ProductPlayer parsePlayer(PlayerLayout layout, const std::string &record)
{
    platform::RecordReader r(record);
    ProductPlayer p;
    switch (layout) {
    case PlayerLayout::KazrinLower:
    case PlayerLayout::KazrinMiddle:
        r.int16();
        p.laps = r.int16();
        p.progress = r.int16();
        p.name = playerName(r);
        r.int16();
        r.int16();
        r.int16();
        p.marker1 = r.int16();
        break;
    case PlayerLayout::KazrinUpper:
        r.int16();
        p.laps = r.int16();
        r.int16();
        p.progress = r.int16();
        p.name = r.fixed(10);
        p.marker1 = r.int16();
        r.int16();
        p.marker2 = r.int16();
        break;
    case PlayerLayout::Numaro:
        // The layout of the drill programs of this repository's product.
        if (const auto player = datafiles::PlayerRecord::decode(record)) {
            p.laps = player->Laps;
            p.progress = player->Progress;
            p.name = player->Name;
            p.marker1 = player->PracticeCount;
            p.marker2 = player->ExamCount;
        }
        break;
    }
    return p;
}

std::vector<CityName> readCityTable(const std::string &programDir, const Product &product,
                                    const ErrorSink &report)
{
    if (!product.hasCities()) {
        return {};
    }
    return readRecords<CityName>(
        platform::joinPath(programDir, cityFileName(product.year)), cityFileTitle(product.year),
        product.cityRecordLength, product.cityRecords, report,
        [&](const std::string &record) { return parseCity(product.year, record); });
}

std::vector<ProductPlayer> readPlayerTable(const std::string &programDir, const Product &product,
                                           const ErrorSink &report)
{
    return readRecords<ProductPlayer>(
        platform::joinPath(programDir, playerFileName(product.year)), playerFileName(product.year),
        product.playerRecordLength, product.maxPlayers, report,
        [&](const std::string &record) { return parsePlayer(product.layout, record); });
}

} // namespace kiroku
