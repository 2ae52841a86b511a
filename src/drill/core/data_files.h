#pragma once

#include "drill/core/app_state.h"
#include "drill/core/records.h"

#include <string>
#include <string_view>

namespace forms {
struct LocalDateTime;
}

namespace drill {

// The data files of the drill program. They all live in the program directory:
//   place3.dat    the map's stations (at most 40 used)
//   Order3.dat    the order in which the topics are taken (40 entries)
//   Player3.dat   the players (at most 5)
//   Kiroku3N.dat  one file of study records per player slot, N = slot - 1
// The counters of a player record are not trusted from Player3.dat: at start-up
// they are counted again from the player's study records.

inline constexpr std::string_view placeFileName = "place3.dat";
inline constexpr std::string_view orderFileName = "Order3.dat";
inline constexpr std::string_view playerFileName = "Player3.dat";

// "Kiroku30.dat" for slot 1 ... "Kiroku34.dat" for slot 5.
std::string recordFileName(int slot);

// programDir + "/" + name.
std::string dataPath(const AppState &state, std::string_view name);

// Fills places, topicOrder, players and playerCount from the files, creating
// missing files empty. Entries the files do not supply are zero. A file that
// cannot be opened or read leaves its table as far as it was filled; the other
// files are still read.
void loadDataFiles(AppState &state);

// What one study record does to its player's counters, at start-up and when a
// drill ends alike: exams (Kind 1) count in ExamCount, and when passed in
// ExamPassed and Progress (topic 40 completes a lap: Laps + 1, Progress 0);
// practice (Kind 2) counts in PracticeCount and PracticePassed. A passed exam
// whose topic lies outside 1..40 counts but leaves Progress alone, so that
// Progress always stays within 0..39. Other kinds change nothing.
void applyStudyRecord(PlayerRecord &player, const StudyRecord &record);

// Replaces Player3.dat with the playerCount players, slot 1 first. False (and
// a message in error) when the file could not be written; the old file is then
// kept whole.
bool savePlayers(const AppState &state, std::string *error = nullptr);

// Counts the finished drill for the current player and appends its study
// record to the player's record file. False, with nothing changed, when there
// is no valid current player or the record could not be written (message in
// error). Player3.dat is not written here.
bool appendStudyRecord(AppState &state, bool passed, const forms::LocalDateTime &now,
                       std::string *error = nullptr);

// Replaces Order3.dat with topicOrder[1..40].
bool saveTopicOrder(const AppState &state, std::string *error = nullptr);

// Adds a player with the given CP932 name (at most 12 bytes) in the next free
// slot and makes sure its record file exists; an existing file is kept as it
// is. False, with nothing changed, when all slots are taken or the name is too
// long.
bool addPlayer(AppState &state, const std::string &nameCp932);

// Removes the player in slot; the later players move up one slot together
// with their record files. False, with nothing changed, when the slot is not
// in use. Also false when a record file could not be deleted or moved; the
// tables have changed then all the same.
bool removePlayer(AppState &state, int slot);

// Forgets the problems, answers and results of the last drill. The previous
// draws (lastDraw) are kept on purpose: the generators avoid repeating them.
void clearDrillState(AppState &state);

// Position 1..40 of topic in the topic order, 0 when it is not there. Topic 0
// (a player who has passed nothing yet this lap) is never found, even when
// the order holds empty entries.
int orderPosition(const AppState &state, int topic);

// The stored name as UTF-8 for the screens.
std::string playerNameText(const PlayerRecord &player);

} // namespace drill
