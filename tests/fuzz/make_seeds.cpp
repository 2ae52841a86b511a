// Writes the seed corpus of every fuzz target: real files as the programs
// write them (with their own record writers), one directory per target.
//
//   make_seeds OUT_DIR [KIROKU_FIXTURES]
//
// KIROKU_FIXTURES: the submission tool's test files, taken as seeds of its
// readers too.

#include "../../tools/island/stations.h"
#include "drill/core/records.h"
#include "platform/byte_fields.h"
#include "platform/cp932.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The root every seed goes under; main sets it from its first argument before any writer runs, so
// each seed lands in a subdirectory named after its fuzz target.
fs::path outDir;

// Writes one seed as raw bytes under outDir/target, making the directory on first use; a later
// seed with the same target and name replaces the earlier one.
void seed(const char *target, const std::string &name, const std::string &bytes)
{
    const fs::path dir = outDir / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

// The CP932 bytes of a UTF-8 literal, or an empty string when the conversion gives no value, so a
// text that cannot be converted becomes an empty field rather than an error.
std::string sjis(const char *utf8)
{
    return platform::toCp932(utf8).value_or(std::string());
}

// A player record with only Reserved and Name set; every other field keeps the record type's
// default.
drill::PlayerRecord player(const std::string &name, std::int16_t reserved = 0)
{
    drill::PlayerRecord p;
    p.Reserved = reserved;
    p.Name = name;
    return p;
}

// A study record with fixed counts: ten problems, all answered, nine right when passed and four
// when not, and 312 seconds; Passed is -1 for a pass and 0 otherwise.
drill::StudyRecord study(std::int16_t kind, std::int16_t topic, bool passed)
{
    drill::StudyRecord r;
    r.Kind = kind;
    r.Topic = topic;
    // Exactly 16 characters, the width the cross-program test gives the Stamp field.
    r.Stamp = "20260401 093000 ";
    r.ProblemCount = 10;
    r.AnsweredCount = 10;
    r.RightCount = passed ? 9 : 4;
    r.ElapsedSeconds = 312;
    r.Passed = passed ? -1 : 0;
    return r;
}

void playerFiles()
{
    // An empty file is a seed of its own, so the reader is run on a file with no records at all.
    seed("fuzz_player_file", "empty", "");
    seed("fuzz_player_file", "one", player("hanako").encode());
    std::string five;
    // Names of different kinds (kana, half-width kana, a long name, plain ASCII, kanji), each
    // converted to CP932, with Reserved set to 7.
    for (const char *name : {"たろう", "ｹﾝｲﾁ", "あいうえおか", "abcdefghijkl", "花子"}) {
        five += player(sjis(name), 7).encode();
    }
    seed("fuzz_player_file", "five", five);
    // Five records, a sixth whole one, then two stray bytes, so the file ends with a partial
    // record.
    seed("fuzz_player_file", "six_and_a_part", five + player("extra").encode() + "\x01\x00");
}

void studyFiles()
{
    std::string records;
    // topic takes 1, 14, 27 and 40, giving four records of kind 1 and four of kind 2.
    for (int topic = 1; topic <= 40; topic += 13) {
        records += study(1, static_cast<std::int16_t>(topic), true).encode();
        // topic % 2 turns into the bool: topics 1 and 27 pass, 14 and 40 fail.
        records += study(2, static_cast<std::int16_t>(topic), topic % 2).encode();
    }
    // A repeated pass of topic 40 and a failure of topic 3 bring the total to ten records.
    records += study(1, 40, true).encode() + study(1, 3, false).encode();
    seed("fuzz_study_records", "empty", "");
    seed("fuzz_study_records", "drills", records);
    // The ten records followed by the first 17 bytes of an eleventh, so the input stops inside a
    // record.
    seed("fuzz_study_records", "cut_off", records + study(2, 5, true).encode().substr(0, 17));
    // Exam and practice records only; a kind the program never writes.
    seed("fuzz_study_records", "odd_kind",
         study(3, 5, true).encode() + study(1, 41, true).encode());

    // The same records behind a leading zero byte, which the kiroku record target reads as its
    // selector.
    seed("fuzz_kiroku_records", "numaro", std::string(1, '\0') + records);
    // Three extra bytes after the records, which do not make a whole record.
    seed("fuzz_kiroku_records", "numaro_cut_off", std::string(1, '\0') + records + "abc");
    // Selector 1 and then 96 bytes of 0x05, three times 32.
    seed("fuzz_kiroku_records", "kazrin", "\x01" + std::string(32 * 3, '\x05'));
}

void orderAndPlaces()
{
    std::string order;
    // One entry for each topic from 1 to 40, in order.
    for (std::int16_t topic = 1; topic <= 40; ++topic) {
        drill::TopicOrderEntry e;
        e.Topic = topic;
        order += e.encode();
    }
    std::string places;
    // Starts at index 1, so stations[0] is not written; each station's x and y are narrowed to
    // int16.
    for (std::size_t n = 1; n < island::stations.size(); ++n) {
        drill::PlaceRecord p;
        p.X = static_cast<std::int16_t>(island::stations[n].x);
        p.Y = static_cast<std::int16_t>(island::stations[n].y);
        places += p.encode();
    }
    seed("fuzz_order_place", "Order3.dat", order);
    seed("fuzz_order_place", "place3.dat", places);
    // Only the first 42 bytes of the order file, cut wherever that falls.
    seed("fuzz_order_place", "short", order.substr(0, 42));
}

void profiles()
{
    // One section with CRLF line ends and one key per line.
    seed("fuzz_profile", "settings",
         "[Numaro3]\r\nDebug=0\r\nLimitTime3=30\r\nPassMark3=80\r\nAlarmTime=60\r\n"
         "QuietMode=1\r\nWindowZoom=150\r\n");
    // Two sections whose names differ only in letter case, spaces around '=', an empty line, and a
    // third section, with keys repeated under the other sections.
    seed("fuzz_profile", "shared",
         "[Kazrin3]\r\nLimitTime3=10\r\n\r\n[numaro3]\r\nlimittime3 = 25\r\npassmark3=0\r\n"
         "[Other]\r\nAlarmTime=5\r\n");
    // LF line ends, an empty value, an exponent and a fraction: values a hand editor might leave
    // in the file.
    seed("fuzz_profile", "hand_edited", "[Numaro3]\nPassMark3=\nAlarmTime=1e9\nLimitTime3=2.5\n");
}

void texts()
{
    for (const char *text : {"はなこ", "ﾅﾏｴ", "算数ドリル①", "abc", "ヌマロ３　"}) {
        // Each seed is named by the UTF-8 byte length of its text, so "abc" becomes text3.
        seed("fuzz_cp932", "text" + std::to_string(std::strlen(text)), sjis(text));
    }
    // UTF-8 bytes instead of CP932 ones, behind a leading 0x0c byte.
    seed("fuzz_cp932", "utf8", "\x0cはなこ");
    // Four bytes given by count; as the name says, the input stops on a byte that has nothing
    // after it.
    seed("fuzz_cp932", "cut_lead", std::string("\x05\x82\xa0\x82", 4));
}

void kirokuFiles()
{
    // The selector byte picks the product: 0 -> 1 (カズリン 1), 2 -> 3, 4 -> 5,
    // 8 -> 13 (ヌマロ 3).
    std::string numaro;
    // Two Numaro players with the same counters and different names.
    for (const char *name : {"はなこ", "たろう"}) {
        drill::PlayerRecord p = player(sjis(name));
        p.Laps = 1;
        p.Progress = 12;
        p.PracticeCount = 3;
        p.ExamCount = 2;
        numaro += p.encode();
    }
    // Selector 8 in front of the two records.
    seed("fuzz_kiroku_players", "numaro3", "\x08" + numaro);

    std::string lower;
    std::string upper;
    for (int k = 0; k < 3; ++k) {
        // A 30-byte record: three int16 fields, the name through putText, then four counters that
        // rise with k.
        platform::RecordWriter w(30);
        w.putInt16(0);
        w.putInt16(static_cast<std::int16_t>(k));
        w.putInt16(static_cast<std::int16_t>(5 + k));
        w.putText(sjis("なまえ"));
        for (int i = 0; i < 4; ++i) {
            w.putInt16(static_cast<std::int16_t>(i + k));
        }
        lower += w.record();

        // A 36-byte record: four int16 fields, the name in a fixed 10-byte field, then four
        // counters of 1 - k.
        platform::RecordWriter u(36);
        u.putInt16(0);
        u.putInt16(static_cast<std::int16_t>(k));
        u.putInt16(0);
        u.putInt16(static_cast<std::int16_t>(20 + k));
        u.putFixed(sjis("じろう"), 10);
        for (int i = 0; i < 4; ++i) {
            u.putInt16(static_cast<std::int16_t>(1 - k));
        }
        upper += u.record();
    }
    // The same 30-byte records behind selectors 0 and 2; the 36-byte ones go behind 4, with three
    // stray bytes after them.
    seed("fuzz_kiroku_players", "kazrin1", std::string(1, '\0') + lower);
    seed("fuzz_kiroku_players", "kazrin3", std::string("\x02", 1) + lower);
    seed("fuzz_kiroku_players", "kazrin5", std::string("\x04", 1) + upper + "xyz");

    // City files, one per layout; the selector byte gives the year - 1.
    struct Layout
    {
        int year;
        std::size_t length;
        bool counted;
    };
    // Four layouts: the counted ones store the city name with putText, then 8 zero bytes and a
    // description; the others store the name in a fixed 20-byte field.
    for (const Layout &l : {Layout {1, 28, false}, Layout {2, 34, true}, Layout {3, 48, true},
                            Layout {5, 88, false}}) {
        // The selector is year - 1, so year 5 gives 4.
        std::string file(1, static_cast<char>(l.year - 1));
        for (int k = 1; k <= 3; ++k) {
            // Each layout has its own record length, for example 88 bytes for year 5.
            platform::RecordWriter w(l.length);
            w.putInt16(static_cast<std::int16_t>(k));
            const std::string name = sjis(k == 1 ? "さっぽろ" : k == 2 ? "せんだい" : "とうきょう");
            if (l.counted) {
                w.putText(name);
                w.putBytes(std::string(8, '\0'));
                w.putText(sjis("せつめい"));
            } else {
                w.putFixed(name, 20);
            }
            file += w.record();
        }
        seed("fuzz_kiroku_cities", "city" + std::to_string(l.year), file);
    }
}

// A fixture file behind the selector byte of its target.
void fixture(const fs::path &dir, const char *target, const char *name, char selector)
{
    std::ifstream in(dir / name, std::ios::binary);
    // A fixture missing from the directory is skipped with no message, so the seeds can be made
    // with only some of the fixtures present.
    if (!in) {
        return;
    }
    std::ostringstream bytes;
    // The whole file is read through its stream buffer and then written behind the selector byte.
    bytes << in.rdbuf();
    seed(target, name, std::string(1, selector) + bytes.str());
}

void kirokuFixtures(const fs::path &dir)
{
    // Each fixture goes behind the selector that kirokuFiles uses for the same product: 0, 2, 4 or
    // 8.
    fixture(dir, "fuzz_kiroku_players", "kazrin1_Player1.dat", 0);
    fixture(dir, "fuzz_kiroku_players", "kazrin3_Player3.dat", 2);
    fixture(dir, "fuzz_kiroku_players", "kazrin5_Player5.dat", 4);
    fixture(dir, "fuzz_kiroku_players", "numaro3_Player3.dat", 8);
    fixture(dir, "fuzz_kiroku_cities", "kazrin1_city1.dat", 0);
    fixture(dir, "fuzz_kiroku_cities", "kazrin3_city3.dat", 2);
    fixture(dir, "fuzz_kiroku_cities", "kazrin5_city5.dat", 4);
    fixture(dir, "fuzz_kiroku_records", "Kiroku32.dat", 0);
}

} // namespace

int main(int argc, char **argv)
{
    // One or two arguments are accepted; anything else prints the usage and returns 2 without
    // writing anything.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_seeds OUT_DIR [KIROKU_FIXTURES]\n");
        return 2;
    }
    // Must be set before the writers below, because they all build their paths from it.
    outDir = argv[1];
    playerFiles();
    studyFiles();
    orderAndPlaces();
    profiles();
    texts();
    kirokuFiles();
    // The fixture seeds are written last, so a fixture with the same target and name as a
    // generated seed replaces it.
    if (argc == 3) {
        kirokuFixtures(argv[2]);
    }
    return 0;
}
