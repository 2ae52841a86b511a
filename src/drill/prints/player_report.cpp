#include "drill/prints/player_report.h"

#include "datafiles/whole_records.h"

#include "drill/core/data_files.h"
#include "drill/generators/topics.h"
#include "platform/cp932.h"
#include "platform/file_error_words.h"
#include "platform/file_ops.h"
#include "platform/numbers.h"

#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace drill {

namespace {

// The whole records of a data file, read without creating or changing
// anything (a partial record at the end is not read, as at a start). False,
// with the reason in error, when the file is there but cannot be read; there
// tells whether it was there at all.
template<class Record>
bool readRecords(const std::string &path, std::vector<Record> &records, std::string &error,
                 std::size_t most = 0, bool *there = nullptr)
{
    records.clear();
    const datafiles::WholeRecords file = datafiles::readWholeRecords(path, Record::length, most);
    if (file.status == datafiles::WholeRecords::Status::Unreadable) {
        error = path + ": " + platform::errorDescription(file.errorNumber);
        return false;
    }
    if (there) {
        *there = file.status == datafiles::WholeRecords::Status::Read;
    }
    for (const std::string &bytes : file.records) {
        if (auto record = Record::decode(bytes)) {
            records.push_back(*record);
        }
    }
    return true;
}

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The day of a record's stamp as paper writes it; a stamp that holds no
// date is shown as it is stored.
std::string studyDay(const std::string &stamp)
{
    const std::string date = stampDate(stamp);
    return date.empty() ? trimmed(stamp.substr(0, 8)) : date;
}

} // namespace

namespace {

// One version of the player file: where it lies on the disk and the records
// read from it. The drill program replaces the file whole at every change
// (a new file each time) and changes it between any two moves of record
// files, so two reads that find the same version saw the same players.
struct PlayerFileVersion
{
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    std::vector<PlayerRecord> players;

    bool sameAs(const PlayerFileVersion &other) const
    {
        auto encoded = [](const std::vector<PlayerRecord> &list) {
            std::string bytes;
            for (const PlayerRecord &p : list) {
                bytes += p.encode();
            }
            return bytes;
        };
        return there == other.there && device == other.device && inode == other.inode
            && size == other.size && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec
            && encoded(players) == encoded(other.players);
    }
};

bool readPlayerFile(const std::string &path, PlayerFileVersion &version, std::string &error)
{
    version = {};
    struct stat info = {};
    if (::lstat(path.c_str(), &info) == 0) {
        version.there = true;
        version.device = info.st_dev;
        version.inode = info.st_ino;
        version.size = info.st_size;
        version.modified = info.st_mtim;
    }
    return readRecords(path, version.players, error, maxPlayers);
}

constexpr int readingAttempts = 5;

std::function<void()> &betweenReadsHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setBetweenPlayerAndRecordReads(std::function<void()> hook)
{
    betweenReadsHook() = std::move(hook);
}

FolderRecords readFolderRecords(const std::string &programDir)
{
    FolderRecords folder;
    const auto path = [&](std::string_view name) { return platform::joinPath(programDir, name); };

    // The order only places the chart's columns; one that cannot be read
    // leaves the topics in their own order.
    std::string ignored;
    std::vector<TopicOrderEntry> order;
    if (readRecords(path(orderFileName), order, ignored, topicCount)) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            folder.topicOrder[i + 1] = order[i];
        }
    }

    // The drill program may change the players meanwhile (a removal moves
    // the record files of the players after it down one slot): the record
    // files count only when the player file is the same version after they
    // were read as before, else they are read again.
    std::vector<PlayerRecord> players;
    std::vector<std::vector<StudyRecord>> records;
    std::vector<int> slots;
    std::vector<bool> hasFile;
    for (int attempt = 1;; ++attempt) {
        PlayerFileVersion before;
        if (!readPlayerFile(path(playerFileName), before, folder.error)) {
            return folder;
        }
        if (betweenReadsHook()) {
            betweenReadsHook()();
        }
        players = before.players;
        records.assign(players.size(), {});
        slots.clear();
        hasFile.clear();
        for (std::size_t s = 0; s < players.size(); ++s) {
            bool there = false;
            if (!readRecords(path(recordFileName(static_cast<int>(s) + 1)), records[s],
                             folder.error, 0, &there)) {
                return folder;
            }
            hasFile.push_back(there);
            slots.push_back(static_cast<int>(s) + 1);
        }
        PlayerFileVersion after;
        if (!readPlayerFile(path(playerFileName), after, folder.error)) {
            return folder;
        }
        if (after.sameAs(before)) {
            break;
        }
        if (attempt == readingAttempts) {
            folder.error = path(playerFileName)
                + ": the players kept changing while their records were read; try again";
            return folder;
        }
    }
    // A removal cut short lists one player twice in a row, the same record
    // both times, one of them without its record file.
    for (std::size_t s = 0; s + 1 < players.size(); ++s) {
        if (players[s].encode() == players[s + 1].encode() && hasFile[s] != hasFile[s + 1]) {
            const std::size_t gone = hasFile[s] ? s + 1 : s;
            players.erase(players.begin() + static_cast<std::ptrdiff_t>(gone));
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(gone));
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(gone));
            break;
        }
    }
    for (std::size_t s = 0; s < players.size(); ++s) {
        PlayerRecord &player = players[s];
        player.Laps = player.Progress = 0;
        player.ExamCount = player.ExamPassed = player.PracticeCount = player.PracticePassed = 0;
        for (const StudyRecord &record : records[s]) {
            applyStudyRecord(player, record);
        }
    }
    folder.players = std::move(players);
    folder.playerSlots = std::move(slots);
    folder.records = std::move(records);
    return folder;
}

std::string shownName(const PlayerRecord &player)
{
    return trimmed(playerNameText(player));
}

std::vector<int> playersNamed(const FolderRecords &folder, const std::string &name)
{
    std::vector<int> found;
    const std::string wanted = trimmed(name);
    for (std::size_t i = 0; i < folder.players.size(); ++i) {
        if (!wanted.empty() && shownName(folder.players[i]) == wanted) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

int playerInSlot(const FolderRecords &folder, int slot, const std::string &name)
{
    for (std::size_t i = 0; i < folder.playerSlots.size() && i < folder.players.size(); ++i) {
        if (folder.playerSlots[i] == slot) {
            const std::string shown = shownName(folder.players[i]);
            return !shown.empty() && shown == trimmed(name) ? static_cast<int>(i) : -1;
        }
    }
    return -1;
}

HistoryRow historyRow(const StudyRecord &record, int number)
{
    return {historyNumberText(number),
            topicName(record.Topic),
            platform::decimal(record.Topic),
            historyModeText(record),
            studyDay(record.Stamp),
            historyScoreText(record),
            historyTimeText(record.ElapsedSeconds),
            historyMarkText(record)};
}

PlayerReport makePlayerReport(const FolderRecords &folder, int player, int passMark,
                              DayNumber today)
{
    PlayerReport report;
    const auto at = static_cast<std::size_t>(player);
    if (player < 0 || at >= folder.players.size()) {
        return report;
    }
    const PlayerRecord &p = folder.players[at];
    report.name = shownName(p);
    report.laps = p.Laps;
    report.progress = p.Progress;
    report.place = stationPlaceName(p.Progress);
    report.examCount = p.ExamCount;
    report.examPassed = p.ExamPassed;
    report.practiceCount = p.PracticeCount;
    report.practicePassed = p.PracticePassed;
    int number = 0;
    for (const StudyRecord &record : folder.records[at]) {
        report.history.push_back(historyRow(record, ++number));
    }
    report.chart = summarizeRecords(folder.records[at], folder.topicOrder);
    report.passMark = passMark;
    for (const Recommendation &r : recommend(folder.records[at], today, folder.topicOrder)) {
        report.recommendations.push_back(
            {trimmed(topicName(r.topic)), recommendHeading(r.reason), recommendDetail(r),
             r.reason == RecommendReason::NextExam ? std::string() : dayText(r.day)});
    }
    report.recommendedOn = dayText(today);
    return report;
}

std::vector<LapCertificate> lapCertificates(const FolderRecords &folder, int player)
{
    std::vector<LapCertificate> laps;
    const auto at = static_cast<std::size_t>(player);
    if (player < 0 || at >= folder.players.size()) {
        return laps;
    }
    // The records that count a lap when the start counts them.
    for (const StudyRecord &record : folder.records[at]) {
        if (record.Kind == 1 && record.Passed == -1 && record.Topic == topicCount) {
            laps.push_back({shownName(folder.players[at]), static_cast<int>(laps.size()) + 1,
                            stampDate(record.Stamp)});
        }
    }
    return laps;
}

std::string stampDate(const std::string &stamp)
{
    const std::optional<DayNumber> day = stampDay(stamp);
    return day ? dayText(*day) : std::string();
}

} // namespace drill
