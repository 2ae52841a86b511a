#include "kiroku/core/products.h"

#include "datafiles/data_file_names.h"

#include "platform/numbers.h"

namespace kiroku {

std::optional<Product> findProduct(int code)
{
    Product p;
    p.code = code;
    if (code >= 1 && code <= 6) {
        p.year = code;
        if (code <= 2) {
            p.layout = PlayerLayout::KazrinLower;
            p.cityRecordLength = code == 1 ? 28 : 34;
            p.cityRecords = code == 1 ? 20 : 47;
            p.citySlots = p.cityRecords;
            p.playerRecordLength = 30;
            p.maxPlayers = 5;
            // Year 2 has 47 cities; its goal is the last of them.
            p.goal = p.cityRecords;
        } else if (code <= 4) {
            p.layout = PlayerLayout::KazrinMiddle;
            p.cityRecordLength = 48;
            p.cityRecords = 62;
            p.citySlots = 62;
            p.playerRecordLength = 30;
            p.maxPlayers = 5;
            p.goal = 62;
        } else {
            p.layout = PlayerLayout::KazrinUpper;
            p.cityRecordLength = 88;
            p.cityRecords = code == 5 ? 86 : 98;
            // One table serves both years, sized for the larger.
            p.citySlots = 98;
            p.playerRecordLength = 36;
            p.maxPlayers = 10;
            p.goal = p.cityRecords;
        }
        p.studyRecordLength = code <= 4 ? 32 : 30;
        return p;
    }
    if (code >= 11 && code <= 16) {
        p.year = code - 10;
        p.layout = PlayerLayout::Numaro;
        p.playerRecordLength = 28;
        p.maxPlayers = 10;
        // The number of exam topics of years 1 to 3; the later years' counts
        // are not known here, and guessing would put the goal mark on the
        // wrong players.
        if (code == 11) {
            p.goal = 25;
        } else if (code == 12) {
            p.goal = 26;
        } else if (code == 13) {
            p.goal = 40;
        }
        // Years 4 to 6 keep their study records like the drill program of
        // this repository (their player files have its layout too).
        p.studyRecordLength = 30;
        return p;
    }
    return std::nullopt;
}

std::string playerFileName(int year)
{
    return datafiles::playerFileName(year);
}

std::string cityFileName(int year)
{
    return "city" + platform::decimal(year) + ".dat";
}

std::string cityFileTitle(int year)
{
    return "City" + platform::decimal(year) + ".dat";
}

std::string programBaseName(const Product &product)
{
    return (product.isKazrin() ? "Kazrin" : "Numaro") + platform::decimal(product.year);
}

std::string studyFileName(const Product &product, int row)
{
    // Both series name their study-record files as the drill program of
    // this repository does.
    return datafiles::studyRecordFileName(product.year, row);
}

} // namespace kiroku
