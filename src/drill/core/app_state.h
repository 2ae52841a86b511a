#pragma once

#include "drill/core/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace forms {
class Clock;
}

namespace drill {

enum class DrillMode : std::int16_t { None = 0, Exam = 1, Practice = 2 };

// The adults' settings, read from the profile file at start-up.
struct AppSettings
{
    std::int16_t limitTime = 20;
    std::int16_t passMark = 60;
    std::int16_t alarmTime = 60;
    std::int16_t debugMode = 0;
    // The quiet mode (Ctrl+M, the speaker on the main menu): no sounds.
    bool quietMode = false;
};

inline constexpr int maxPlayers = 5;
inline constexpr int topicCount = 40;
inline constexpr int stationCount = 40;
inline constexpr int problemsPerDrill = 10;

// The program's one state object: settings, the tables loaded from the data
// files, and the drill in progress. Tables are indexed from 1 as the screens
// count (element 0 is unused), so players[s] is slot s.
struct AppState
{
    // Fixed at start-up.
    std::string programDir; // no trailing "/"
    std::string profileFile = "NUMARO.DAT"; // bare name, lives in the Windows directory
    std::string windowsDir; // where the profile file lies
    std::string helpFile; // programDir + "/NUMARO3.HLP"
    std::string versionText = "1.0.3";
    AppSettings settings;

    // Tables.
    std::array<PlayerRecord, maxPlayers + 1> players {};
    int playerCount = 0;
    std::array<TopicOrderEntry, topicCount + 1> topicOrder {};
    std::array<PlaceRecord, stationCount + 1> places {};
    // The player file or record files that exist but could not be read at
    // the start, each as a line naming the file and what went wrong. While
    // any is listed, nothing is written into the program folder in this run:
    // the names and records on disk cannot be known, so a write could hand
    // one child's records to another or wipe the list.
    std::vector<std::string> unreadableFiles;
    // Not empty when the folder's lock could not be had at the start: the
    // line that says why. Another copy may then be writing the same files,
    // so nothing is written into the folder in this run either.
    std::string folderLockProblem;
    // What else the start found and tells the adult of, a line each, while
    // this run goes on writing: a torn player file kept aside, an order file
    // that could not be read.
    std::vector<std::string> startNotes;
    // Order3.dat is there but could not be read: the shipped order is used,
    // and the order is not saved in this run, so that the file is never
    // written over with it. Names and records are still saved.
    bool orderUnreadable = false;

    // The drill in progress.
    int currentPlayer = 0;
    std::string currentPlayerName; // UTF-8, with the filling spaces of the stored name
    int currentTopic = 0;
    DrillMode drillMode = DrillMode::None;
    bool reviewMode = false;
    int drillPassMark = 0;
    int drillTimeLimit = 0;
    int currentProblem = 0;
    int answeredCount = 0;
    int rightCount = 0;
    int elapsedSeconds = 0;
    std::int64_t drillStartTime = 0; // monotonic ms
    int mapVisit = 0;

    std::array<int, problemsPerDrill + 1> problemTopic {};
    std::array<std::string, problemsPerDrill + 1> problemText {};
    std::array<std::string, problemsPerDrill + 1> problemSummary {};
    // problemValue[j][n], j = 1..5
    std::array<std::array<std::int32_t, problemsPerDrill + 1>, 6> problemValue {};
    // correctAnswer[k][n], givenAnswer[k][n], k = 1..2
    std::array<std::array<std::string, problemsPerDrill + 1>, 3> correctAnswer {};
    std::array<std::array<std::string, problemsPerDrill + 1>, 3> givenAnswer {};
    std::array<int, problemsPerDrill + 1> problemRight {};
    // The previous problem's draws, shared by all generators; never reset.
    std::array<double, 6> lastDraw {};

    // The main menu's memory for the whole run: when it was first shown
    // (monotonic ms, -1 before) and whether its island tour has run once.
    std::int64_t useStartTime = -1;
    bool tourShown = false;
};

} // namespace drill
