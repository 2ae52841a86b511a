#pragma once

#include "drill/core/app_state.h"
#include "drill/core/records.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace drill {

// A class at a glance: the records of many children, read from the folders
// a teacher collects them in. Nothing here draws, writes or locks: the
// records are read as they lie, beside a program that may be running on
// them.
//
// Two kinds of places hold a child's records:
//   a program folder   Player3.dat (up to five players) and one record file
//                      Kiroku3N.dat per player slot, N = slot - 1;
//   a submission pair  Souhu951.dat, the personal details (the product's
//                      code, the player's name, the sender's name …), and
//                      Souhu952.dat, a copy of that player's study records,
//                      as the submission tool writes them; only a pair of
//                      this program's product is read.

// The product code of this program in a submission's personal details.
inline constexpr int classProductCode = 13;
// How many levels of folders below each folder given are searched.
inline constexpr int classSearchDepth = 4;

// One topic in one child's records, from the drills a chart can draw (see
// chartableRecord): how many, the right answers (out of 10) of the latest
// and of the best, and whether an exam of it was passed.
struct ClassTopic
{
    int drills = 0;
    int latest = 0;
    int best = 0;
    bool examPassed = false;
};

enum class ClassSource { ProgramFolder, Submission };

struct ClassChild
{
    std::string name; // UTF-8, without the spaces that fill the stored name
    std::string senderName; // a submission's sender, UTF-8; empty for a program folder
    ClassSource source = ClassSource::ProgramFolder;
    // Which of the folders given it was found in (index), the folder it lies
    // in relative to that folder ("2kumi/taro"; the folder given itself as
    // its own name), and the folder's path as found.
    int given = 0;
    std::string place;
    std::string folder;
    int slot = 0; // the player's slot in Player3.dat (1 to 5); 0 for a submission

    // The counters as the score table counts them, the station's place
    // name as the score table names it.
    int laps = 0;
    int progress = 0;
    std::string placeName;
    int examCount = 0;
    int examPassed = 0;
    int practiceCount = 0;
    int practicePassed = 0;

    // The stamp of the latest drill, "yyyymmdd hhmmss"; empty when no record
    // holds a date.
    std::string latestStamp;
    std::array<ClassTopic, topicCount + 1> topics {}; // by topic, element 0 unused

    // The record file could not be read to its end: the counts are of the
    // records before the failure, and the problems say why.
    bool recordsUnreadable = false;
};

// Something found that could not be read, or was not read on purpose: the
// path relative to the folder given (the folder given itself as written)
// and the reason in a few Japanese words.
struct ClassProblem
{
    int given = 0;
    std::string path;
    std::string reason;
};

struct ClassRecords
{
    std::vector<ClassChild> children; // in the order of a class list (see sortClassList)
    std::vector<ClassProblem> problems; // in the order found
};

// Reads every program folder and every submission pair of this product in
// each folder given and the folders below it, to classSearchDepth levels.
// No symbolic link is followed, to a folder or to a file; a link in the
// place of a data file, or one to a folder outside the folder given, is a
// problem. Data files are opened without following links and without
// waiting (a FIFO or device is not read), nothing is created, and a file
// being written is read as far as its whole records go. A file that cannot
// be read, a damaged or torn Player3.dat, a submission pair of another
// product and half a pair are problems, never left out silently. Each player
// is one child: two children of the same name stay two. The drill program
// may change a folder's players meanwhile: its record files count only when
// the player file is the same version after they were read as before, else
// they are read again (after five changing reads the folder is a problem),
// so that no child's records are put under another child's name.
ClassRecords readClass(const std::vector<std::string> &folders);

// For tests: called after each read of a program folder's player file and
// before its record files are opened (an empty function: nothing).
void setBetweenClassPlayerAndRecordReads(std::function<void()> hook);

// The date of the latest drill, "2026/04/12"; empty when there is none.
std::string latestDateText(const ClassChild &child);

} // namespace drill
