// A class at a glance over a large tree of records.
//
//   class_view_bench make DIR [FOLDERS [RECORDS [PAIRS]]]
//       makes DIR/kumiNN/NNN: FOLDERS program folders (200) of five players
//       with RECORDS study records each (400), and DIR/souhu/NNN: PAIRS
//       submission pairs (100) of RECORDS records each;
//   class_view_bench read DIR [OUTPUT.csv]
//       reads the class below DIR and makes its table (written to OUTPUT.csv
//       when given), and prints the children, the problems, the table's size
//       and the time it took.

#include "drill/classview/class_csv.h"
#include "drill/classview/class_records.h"
#include "kiroku/core/submission_files.h"
#include "platform/cp932.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// make() draws both player names and submission names from this list by random() modulo its size,
// and converts each to CP932 before storing it.
const std::vector<std::string> givenNames
    = {"さくら", "ゆうと", "はると", "ひなた", "そうた", "ゆい", "ケンタ", "ﾐｻｷ", "りく", "あおい"};

// Creates any missing folders first; the temporary stream writes in binary, replaces an existing
// file and is closed at the end of the statement.
void writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Encodes count records back to back. About one in three is an exam (Kind 1) on a running topic
// that moves on only after a passed exam, with 40 wrapping to 1; the rest practise a random topic.
// Six or more right out of ten passes, and a pass is stored as -1.
std::string studyRecords(int count, std::mt19937 &random)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * drill::StudyRecord::length);
    int topic = 1;
    for (int n = 0; n < count; ++n) {
        const bool exam = random() % 3 == 0;
        const int right = static_cast<int>(random() % 11);
        const bool passed = right >= 6;
        drill::StudyRecord record;
        record.Kind = exam ? 1 : 2;
        record.Topic = static_cast<std::int16_t>(exam ? topic : 1 + random() % 40);
        char stamp[32];
        // Every 120 records move the month field on by one; the day field cycles through 1 to 28
        // every four records, the hour through 9 to 16 and the minute through 0 to 59.
        std::snprintf(stamp, sizeof stamp, "2026%02d%02d %02d%02d00 ", 4 + n / 120,
                      1 + (n / 4) % 28, 9 + n % 8, n % 60);
        record.Stamp = stamp;
        record.ProblemCount = 10;
        record.AnsweredCount = 10;
        record.RightCount = static_cast<std::int16_t>(right);
        record.ElapsedSeconds = static_cast<std::int16_t>(60 + random() % 900);
        record.Passed = passed ? -1 : 0;
        if (exam && passed) {
            topic = topic % 40 + 1;
        }
        bytes += record.encode();
    }
    return bytes;
}

std::string storedName(const std::string &name, std::size_t bytes)
{
    return platform::cp932Fixed(*platform::toCp932(name), bytes);
}

// A fixed seed makes every run with the same counts write the same tree. Folder f goes to
// kumi(f/20)/f, twenty folders to a group: f = 45 gives kumi02/045.
int make(const std::filesystem::path &dir, int folders, int records, int pairs)
{
    std::mt19937 random(20261214);
    for (int f = 0; f < folders; ++f) {
        char place[32];
        std::snprintf(place, sizeof place, "kumi%02d/%03d", f / 20, f);
        const std::filesystem::path folder = dir / place;
        std::string players;
        // Each slot's name is drawn before its records, so this order fixes the tree. Slot s
        // writes Kiroku3(s-1).dat, and Player3.dat gets all five player records after the loop.
        for (int slot = 1; slot <= 5; ++slot) {
            drill::PlayerRecord player;
            player.Name = storedName(givenNames[random() % givenNames.size()], 12);
            players += player.encode();
            writeFile(folder / ("Kiroku3" + std::to_string(slot - 1) + ".dat"),
                      studyRecords(records, random));
        }
        writeFile(folder / "Player3.dat", players);
    }
    for (int p = 0; p < pairs; ++p) {
        char place[32];
        std::snprintf(place, sizeof place, "souhu/%03d", p);
        kiroku::PersonalDetails details;
        details.productCode = drill::classProductCode;
        details.playerName = *platform::toCp932(givenNames[random() % givenNames.size()]);
        details.senderName = *platform::toCp932("先生");
        std::string bytes = kiroku::personalDetailsRecord(details);
        // Pads the record with zero bytes to its fixed length, or cuts it to that length, before
        // it is written.
        bytes.resize(kiroku::personalDetailsRecordLength, '\0');
        writeFile(dir / place / kiroku::personalDetailsFile, bytes);
        writeFile(dir / place / kiroku::studyCopyFile, studyRecords(records, random));
    }
    return 0;
}

int read(const std::string &dir, const char *output)
{
    // Only the reading is timed here, and building the table is timed next. Writing the CSV comes
    // after the last time point, so neither figure includes it.
    const auto start = std::chrono::steady_clock::now();
    const drill::ClassRecords records = drill::readClass({dir});
    const auto read = std::chrono::steady_clock::now();
    const std::string csv = drill::classCsv(records, drill::wholeExamOrder(std::vector<int> {}));
    const auto made = std::chrono::steady_clock::now();
    std::string error;
    // Without OUTPUT nothing is written; a failed write prints its error and returns 1.
    if (output && !drill::writeClassCsv(output, csv, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto ms = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    std::printf("children %zu, problems %zu, table %zu bytes; read %.1f ms, table %.1f ms\n",
                records.children.size(), records.problems.size(), csv.size(), ms(start, read),
                ms(read, made));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string what = argc > 2 ? argv[1] : "";
    if (what == "make") {
        // Missing numbers take the defaults 200, 400 and 100; atoi turns text that is not a number
        // into 0.
        const auto number
            = [&](int at, int otherwise) { return argc > at ? std::atoi(argv[at]) : otherwise; };
        return make(argv[2], number(3, 200), number(4, 400), number(5, 100));
    }
    if (what == "read") {
        return read(argv[2], argc > 3 ? argv[3] : nullptr);
    }
    std::fprintf(stderr,
                 "usage: class_view_bench make DIR [FOLDERS [RECORDS [PAIRS]]]\n"
                 "       class_view_bench read DIR [OUTPUT.csv]\n");
    return 2;
}
