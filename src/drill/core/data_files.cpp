#include "drill/core/data_files.h"

#include "forms/clock.h"
#include "platform/cp932.h"
#include "platform/file_ops.h"
#include "platform/record_file.h"

#include <algorithm>
#include <limits>

namespace drill {

namespace {

// The counters are 16-bit in the file. Saturating keeps a counter from ever
// turning negative; loading and appending use the same rule, so they agree
// even then.
void countUp(std::int16_t &counter)
{
    if (counter < std::numeric_limits<std::int16_t>::max()) {
        ++counter;
    }
}

std::int16_t toInt16(long long value)
{
    return static_cast<std::int16_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// playerCount as far as the table can hold it; the state may come from
// anywhere, the arrays must not be overrun.
int usedSlots(const AppState &state)
{
    return std::clamp(state.playerCount, 0, maxPlayers);
}

void loadPlaces(AppState &state)
{
    platform::RecordFile file;
    if (!file.open(dataPath(state, placeFileName), PlaceRecord::length)) {
        return;
    }
    for (int n = 1; n <= stationCount; ++n) {
        const auto bytes = file.read(n);
        const auto record = bytes ? PlaceRecord::decode(*bytes) : std::nullopt;
        if (!record) {
            break;
        }
        state.places[n] = *record;
    }
    file.close();
}

void loadTopicOrder(AppState &state)
{
    platform::RecordFile file;
    if (!file.open(dataPath(state, orderFileName), TopicOrderEntry::length)) {
        return;
    }
    for (int n = 1; n <= topicCount; ++n) {
        const auto bytes = file.read(n);
        const auto record = bytes ? TopicOrderEntry::decode(*bytes) : std::nullopt;
        if (!record) {
            break;
        }
        state.topicOrder[n] = *record;
    }
    file.close();
}

void loadPlayers(AppState &state)
{
    platform::RecordFile file;
    if (!file.open(dataPath(state, playerFileName), PlayerRecord::length)) {
        return;
    }
    for (int n = 1; n <= maxPlayers; ++n) {
        const auto bytes = file.read(n);
        const auto record = bytes ? PlayerRecord::decode(*bytes) : std::nullopt;
        if (!record) {
            break;
        }
        state.players[n] = *record;
        state.playerCount = n;
    }
    file.close();
}

void countStudyRecords(AppState &state, int slot)
{
    PlayerRecord &player = state.players[slot];
    player.Laps = 0;
    player.Progress = 0;
    player.PracticeCount = 0;
    player.PracticePassed = 0;
    player.ExamCount = 0;
    player.ExamPassed = 0;

    platform::RecordFile file;
    if (!file.open(dataPath(state, recordFileName(slot)), StudyRecord::length)) {
        return;
    }
    for (std::int64_t n = 1;; ++n) {
        const auto bytes = file.read(n);
        const auto record = bytes ? StudyRecord::decode(*bytes) : std::nullopt;
        if (!record) {
            break;
        }
        applyStudyRecord(player, *record);
    }
    file.close();
}

std::string fileError(const std::string &path, const std::string &detail)
{
    return detail.empty() ? path : path + ": " + detail;
}

} // namespace

std::string recordFileName(int slot)
{
    return "Kiroku3" + std::to_string(slot - 1) + ".dat";
}

std::string dataPath(const AppState &state, std::string_view name)
{
    return state.programDir + "/" + std::string(name);
}

void loadDataFiles(AppState &state)
{
    // Whatever a file does not supply must read as zero, also on a second load.
    state.places = {};
    state.topicOrder = {};
    state.players = {};
    state.playerCount = 0;

    loadPlaces(state);
    loadTopicOrder(state);
    loadPlayers(state);
    for (int slot = 1; slot <= state.playerCount; ++slot) {
        countStudyRecords(state, slot);
    }
}

void applyStudyRecord(PlayerRecord &player, const StudyRecord &record)
{
    const bool passed = record.Passed == -1;
    if (record.Kind == 1) {
        countUp(player.ExamCount);
        if (passed) {
            countUp(player.ExamPassed);
            if (record.Topic == topicCount) {
                countUp(player.Laps);
                player.Progress = 0;
            } else if (record.Topic >= 1 && record.Topic < topicCount) {
                player.Progress = record.Topic;
            }
        }
    } else if (record.Kind == 2) {
        countUp(player.PracticeCount);
        if (passed) {
            countUp(player.PracticePassed);
        }
    }
}

bool savePlayers(const AppState &state, std::string *error)
{
    std::string bytes;
    for (int slot = 1; slot <= usedSlots(state); ++slot) {
        bytes += state.players[slot].encode();
    }
    return platform::replaceFileAtomically(dataPath(state, playerFileName), bytes, error);
}

bool appendStudyRecord(AppState &state, bool passed, const forms::LocalDateTime &now,
                       std::string *error)
{
    const int slot = state.currentPlayer;
    if (slot < 1 || slot > usedSlots(state)) {
        if (error) {
            *error = "no player is selected";
        }
        return false;
    }

    const bool exam = state.drillMode == DrillMode::Exam;
    StudyRecord record;
    record.Kind = exam ? 1 : 2;
    record.Topic = toInt16(state.currentTopic);
    record.Stamp = now.stamp() + " ";
    record.ProblemCount = problemsPerDrill;
    record.AnsweredCount = toInt16(state.answeredCount);
    record.RightCount = toInt16(state.rightCount);
    record.ElapsedSeconds = toInt16(state.elapsedSeconds);
    record.Passed = passed ? -1 : 0;

    // The counters are worked out on a copy and taken over only once the
    // record is in the file: after a failed write they must still be what a
    // new start would count from the file.
    PlayerRecord updated = state.players[slot];
    applyStudyRecord(updated, record);

    const std::string path = dataPath(state, recordFileName(slot));
    platform::RecordFile file;
    if (!file.open(path, StudyRecord::length)) {
        if (error) {
            *error = fileError(path, file.error());
        }
        return false;
    }
    // After the last whole record of the file, not at the counters' sum: a
    // record of another kind counts in neither and must not be written over.
    if (!file.write(file.count() + 1, record.encode())) {
        if (error) {
            *error = fileError(path, file.error());
        }
        return false;
    }
    file.close();

    state.players[slot] = updated;
    return true;
}

bool saveTopicOrder(const AppState &state, std::string *error)
{
    std::string bytes;
    for (int n = 1; n <= topicCount; ++n) {
        bytes += state.topicOrder[n].encode();
    }
    return platform::replaceFileAtomically(dataPath(state, orderFileName), bytes, error);
}

bool addPlayer(AppState &state, const std::string &nameCp932)
{
    if (state.playerCount < 0 || state.playerCount >= maxPlayers
        || nameCp932.size() > PlayerRecord::maxNameBytes) {
        return false;
    }
    ++state.playerCount;
    PlayerRecord &player = state.players[state.playerCount];
    player = PlayerRecord {};
    player.Name = nameCp932;

    // Opening creates the record file when it is missing and leaves an
    // existing one alone. When it cannot be created now, the first finished
    // drill tries again, so the player is kept all the same.
    platform::RecordFile file;
    if (file.open(dataPath(state, recordFileName(state.playerCount)), StudyRecord::length)) {
        file.close();
    }
    return true;
}

bool removePlayer(AppState &state, int slot)
{
    const int count = usedSlots(state);
    if (slot < 1 || slot > count) {
        return false;
    }
    // In a directory where no file can be deleted or renamed the players would
    // move while their record files stay: refuse before anything changes.
    if (!platform::isDirectoryWritable(state.programDir)) {
        return false;
    }

    bool ok = true;
    const std::string removed = dataPath(state, recordFileName(slot));
    if (platform::fileExists(removed) && !platform::removeFile(removed)) {
        ok = false;
    }
    for (int t = slot + 1; t <= count; ++t) {
        state.players[t - 1] = state.players[t];
        const std::string from = dataPath(state, recordFileName(t));
        const std::string to = dataPath(state, recordFileName(t - 1));
        if (platform::fileExists(from)) {
            // An existing target is replaced.
            if (!platform::renameFile(from, to)) {
                ok = false;
            }
        } else if (platform::fileExists(to) && !platform::removeFile(to)) {
            // The moved-up player has no records; the slot it moves into must
            // not keep someone else's.
            ok = false;
        }
    }
    state.players[count] = PlayerRecord {};
    state.playerCount = count - 1;
    return ok;
}

void clearDrillState(AppState &state)
{
    for (int n = 1; n <= problemsPerDrill; ++n) {
        for (int j = 1; j <= 5; ++j) {
            state.problemValue[j][n] = 0;
        }
        for (int k = 1; k <= 2; ++k) {
            state.givenAnswer[k][n].clear();
            state.correctAnswer[k][n].clear();
        }
        state.problemText[n].clear();
        state.problemSummary[n].clear();
        state.problemTopic[n] = 0;
        state.problemRight[n] = 0;
    }
}

int orderPosition(const AppState &state, int topic)
{
    // Empty entries hold topic 0; a player at Progress 0 must not be placed
    // at such an entry.
    if (topic == 0) {
        return 0;
    }
    for (int n = 1; n <= topicCount; ++n) {
        if (state.topicOrder[n].Topic == topic) {
            return n;
        }
    }
    return 0;
}

std::string playerNameText(const PlayerRecord &player)
{
    return platform::fromCp932(player.Name);
}

} // namespace drill
