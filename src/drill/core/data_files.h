#pragma once

#include "datafiles/whole_records.h"
#include "drill/core/app_state.h"
#include "drill/core/records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// missing files empty. Entries the files do not supply are zero, except in
// the topic order, which is always used as an order of all 40 topics: a
// position that names no topic, or a topic an earlier position names
// already, takes the topics no position names, in the shipped order (the
// file itself is left as it is). A file that cannot be opened or read leaves
// its table as far as it was filled; the other files are still read. When
// Player3.dat or a record file exists but cannot be read, it is listed in
// unreadableFiles and nothing is written in this run (see writesRefused).
// A player file that ends in part of a record is copied whole to
// "Player3.dat.こわれた部分-YYYYMMDD" (of today; "-2", "-3" … when taken)
// before anything writes it, and said in startNotes; its whole records are
// the players and the run saves as usual (when the copy cannot be made, it
// is listed in unreadableFiles instead). An Order3.dat that exists but
// cannot be read gives the shipped order, is said in startNotes and sets
// orderUnreadable. The first form takes today from the system clock.
void loadDataFiles(AppState &state);
void loadDataFiles(AppState &state, const forms::LocalDateTime &today);

// True when a data file could not be read at the start, or the folder could
// not be locked: every writer below then refuses, with
// dataWritesRefusedMessage (or unlockedFolderMessage) in its error.
bool writesRefused(const AppState &state);
inline constexpr const char *dataWritesRefusedMessage
    = "読みこめないファイルがあるので、今回は、名前もせいせきも出題順も保存しません。";
inline constexpr const char *unlockedFolderMessage
    = "このフォルダをロックできないので、今回は、名前もせいせきも出題順も保存しません。";

// The message of the start when files could not be read or the folder could
// not be locked: each file's line, the refusal, and the folder.
std::string unreadableFilesMessage(const AppState &state);

// Said when Order3.dat could not be read, and when an order is then saved.
inline constexpr const char *orderNotSavedMessage
    = "出題順が読みこめないので、今回は、はじめの出題順で動き、出題順を保存しません。";

// The message of the start for startNotes: each line, and the folder.
std::string startNotesMessage(const AppState &state);

// How many whole study records the record file of slot holds (0 when it is
// missing or cannot be read).
std::int64_t wholeRecordCount(const AppState &state, int slot);

// Moves the record file of slot aside under a name that says what it holds,
// "Kiroku31.dat.前の記録-20261213" (with "-2", "-3" … when that is taken),
// so that a player added into the slot starts empty; nothing is deleted.
// Gives the new name, or empty with a message in error when it could not be
// moved.
std::string setRecordsAside(const AppState &state, int slot, const forms::LocalDateTime &today,
                            std::string *error = nullptr);

// The topic at a position of the order that ships with the program.
int shippedOrderTopic(int position);

// What one study record does to its player's counters, at start-up and when a
// drill ends alike: exams (Kind 1) count in ExamCount, and when passed in
// ExamPassed and Progress (topic 40 completes a lap: Laps + 1, Progress 0);
// practice (Kind 2) counts in PracticeCount and PracticePassed. A passed exam
// whose topic lies outside 1..40 counts but leaves Progress alone, so that
// Progress always stays within 0..39. Other kinds change nothing.
void applyStudyRecord(PlayerRecord &player, const StudyRecord &record);

// The players a start takes from the whole records of a player file: the
// named ones before the first record without a name, at most maxPlayers.
// damaged: the file holds more records than there are slots, or a record
// without a name (a start then writes nothing, as for an unreadable file).
struct PlayersOnFile
{
    std::vector<PlayerRecord> players;
    bool damaged = false;
};
PlayersOnFile playersOnFile(const std::vector<std::string> &records);

// Counts a player's counters again from the study records of the record
// file at path, as the start does (applyStudyRecord, record by record, from
// zero): read as a stream, so a file of any size is counted at the speed of
// reading it in a memory that does not grow with it. each, when given, gets
// every whole record as well, decoded, after it has been counted. A missing
// file is created empty only with createMissing; what became of the file is
// returned.
datafiles::StreamedRecords
countStudyRecordFile(PlayerRecord &player, const std::string &path, bool createMissing,
                     const std::function<void(const StudyRecord &)> &each = {});

// Makes a topic order (positions 1..40, element 0 unused) an order of all 40
// topics, as the start does with Order3.dat: the first position of each
// topic keeps it, and the positions left over (a repeat, a number outside
// 1..40, an empty entry) take the topics no position names, in the shipped
// order.
void makeWholeTopicOrder(std::array<TopicOrderEntry, topicCount + 1> &order);

// The messages left in error name the file in a few Japanese words
// ("Player3.dat：ディスクがいっぱいです。"); the system's own words go to
// standard error.
//
// Player3.dat is written whenever the players change (added, removed,
// renamed) and after every study record, so that the names on disk always
// go with the record files, also when the program is killed.

// Replaces Player3.dat with the playerCount players, slot 1 first, when the
// file does not already hold exactly these bytes. False (and a message in
// error) when the file could not be written; the old file is then kept
// whole.
bool savePlayers(const AppState &state, std::string *error = nullptr);

// Counts the finished drill for the current player, appends its study record
// after the last whole record of the player's record file and then rewrites
// Player3.dat. False, with nothing changed, when there is no valid current
// player or the record could not be written (message in error); a failed
// write leaves the record file as it was. A Player3.dat that cannot be
// written does not undo the record.
bool appendStudyRecord(AppState &state, bool passed, const forms::LocalDateTime &now,
                       std::string *error = nullptr);

// Replaces Order3.dat with topicOrder[1..40]. False with
// orderNotSavedMessage in error when Order3.dat could not be read at the
// start (orderUnreadable).
bool saveTopicOrder(const AppState &state, std::string *error = nullptr);

// Adds a player with the given CP932 name (at most 12 bytes) in the next free
// slot, makes sure its record file exists (an existing file is kept as it
// is, and its records are counted for the new player at once) and writes
// Player3.dat. False, with nothing changed, when all slots are
// taken, the name is too long or Player3.dat could not be written (message
// in error).
bool addPlayer(AppState &state, const std::string &nameCp932, std::string *error = nullptr);

// Removes the player in slot; the later players move up one slot together
// with their record files, and Player3.dat follows every step. False, with
// nothing changed, when the slot is not in use or the folder cannot be
// written. False as well when a file could not be written, deleted or
// renamed on the way (message in error); the table then holds what is on
// disk, as a new start would find it. afterEachStep, when given, is called
// after every step that changes the disk: each is a state a kill may leave,
// and none of them puts records under another player's name.
bool removePlayer(AppState &state, int slot, std::string *error = nullptr,
                  const std::function<void()> &afterEachStep = {});

// Gives the player in slot a new CP932 name (at most 12 bytes) and writes
// Player3.dat. When the file cannot be written the old name is kept (false,
// message in error); false without a change as well when the slot is not in
// use or the name too long.
bool renamePlayer(AppState &state, int slot, const std::string &nameCp932,
                  std::string *error = nullptr);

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
