#pragma once

#include "drill/core/app_state.h"
#include "drill/core/recommend.h"
#include "drill/core/records.h"
#include "drill/core/score_texts.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace drill {

// A player's progress report and the certificates of the laps, set out for
// paper. Nothing here draws and nothing here writes: the records are read
// from the program folder as they are, by a reader that creates no file
// and takes no lock, so a print may run beside the program on its folder.

// The players and their records as a start of the program would count them.
struct FolderRecords
{
    std::vector<PlayerRecord> players; // slot order, counters counted from the records
    // Each player's slot in the player file (1 to 5), which the screens
    // know the player by; the copy of an interrupted removal that is left out
    // leaves its slot out, so a position and a slot may differ.
    std::vector<int> playerSlots;
    std::vector<std::vector<StudyRecord>> records; // each player's, oldest first
    std::array<TopicOrderEntry, topicCount + 1> topicOrder {}; // element 0 unused
    // Not empty: a file that is there could not be read; its line names it
    // ("Kiroku30.dat: Permission denied"), and nothing else may be trusted.
    std::string error;
};

// Reads Player3.dat, Order3.dat and the record files of programDir. A
// missing file reads as an empty one (no Player3.dat: no players); a file
// that exists but cannot be read is an error, never an empty file. A
// removal of a player cut short by a kill (one player listed twice in a
// row, one of the two without a record file) reads as the start finishes
// it: the copy without records is left out.
// The running drill program may change the players meanwhile: the record
// files are taken only when the player file is the same before and after
// they were read (else they are read again, a few times, and then the read
// is refused with an error), so that no player's records are ever put under
// another player's name.
FolderRecords readFolderRecords(const std::string &programDir);

// For tests: called in readFolderRecords after each read of the player file
// and before the record files are opened (an empty function: nothing).
void setBetweenPlayerAndRecordReads(std::function<void()> hook);

// A name as the screens show it: without the spaces that fill it out.
std::string shownName(const PlayerRecord &player);

// The positions (from 0) of the players whose shown name is name (itself
// taken without surrounding spaces).
std::vector<int> playersNamed(const FolderRecords &folder, const std::string &name);

// The position (from 0) of the player in slot whose shown name is name (as a
// screen shows it; surrounding spaces do not count): the player a screen
// means. -1 when the slot holds no player (none at all, or only the copy of
// an interrupted removal, which is left out) or one of another name.
int playerInSlot(const FolderRecords &folder, int slot, const std::string &name);

// One row of the history table, its eight cells as the history screen
// writes them (No, もんだいのしゅるい, ﾚﾍﾞﾙ, モード, べんきょうした日, 点数,
// 時間, ○×), but for the day, which paper writes out: "2026年4月12日" (a
// stamp that holds no date as it is stored, "2026xx12").
using HistoryRow = std::array<std::string, 8>;
HistoryRow historyRow(const StudyRecord &record, int number);

// One recommended topic as paper lists it: the topic's name, the reason's
// heading ("もう一度"), what it came from ("3回まえに まちがえた") and the day
// of that drill ("2026年12月13日"; empty for the next exam).
struct RecommendationRow
{
    std::string topic;
    std::string heading;
    std::string detail;
    std::string date;
};

struct PlayerReport
{
    std::string name; // shown name
    int laps = 0;
    int progress = 0;
    std::string place; // the place name of progress, as the score table shows it
    int examCount = 0;
    int examPassed = 0;
    int practiceCount = 0;
    int practicePassed = 0;
    std::vector<HistoryRow> history; // every record, oldest first
    RecordSummary chart;
    int passMark = 60;
    // おすすめ for the day the report is made, and that day.
    std::vector<RecommendationRow> recommendations;
    std::string recommendedOn;
};

PlayerReport makePlayerReport(const FolderRecords &folder, int player, int passMark,
                              DayNumber today);

// The certificate (しょうじょう) of one completed lap.
struct LapCertificate
{
    std::string name; // shown name
    int lap = 0; // 1 upward
    std::string date; // of the passed exam of topic 40: "2026年12月13日"; empty when its
                      // stamp holds no date
};

// One certificate per passed exam of topic 40, in the order they were passed.
std::vector<LapCertificate> lapCertificates(const FolderRecords &folder, int player);

// "20261213 101500 " -> "2026年12月13日"; empty for a stamp that holds no date.
std::string stampDate(const std::string &stamp);

} // namespace drill
