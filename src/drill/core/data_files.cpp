#include "drill/core/data_files.h"

#include "datafiles/data_file_names.h"
#include "datafiles/whole_records.h"
#include "forms/clock.h"
#include "platform/cp932.h"
#include "platform/file_error_words.h"
#include "platform/file_ops.h"
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

constexpr const char *programName = "numaro3";

void noteUnreadableFile(AppState &state, const std::string &path, int errorNumber)
{
    platform::logFileError(programName, "cannot read", path, errorNumber);
    state.unreadableFiles.push_back(platform::fileErrorLine(path, errorNumber));
}

// Every writer's first step: in a run that could not read its files, the
// refusal.
bool refusedNow(const AppState &state, std::string *error)
{
    if (!state.unreadableFiles.empty() || !state.folderLockProblem.empty()) {
        if (error) {
            *error
                = state.unreadableFiles.empty() ? unlockedFolderMessage : dataWritesRefusedMessage;
        }
        return true;
    }
    return false;
}

// A missing data file is made at the start, empty, only in a folder that is
// this copy's: without its lock the start writes nothing there.
bool mayCreate(const AppState &state)
{
    return state.folderLockProblem.empty();
}

// playerCount as far as the table can hold it; the state may come from
// anywhere, the arrays must not be overrun.
int usedSlots(const AppState &state)
{
    return std::clamp(state.playerCount, 0, maxPlayers);
}

// Every whole record of a data file, the file created when missing. A player
// file or record file that is there but cannot be read is noted in
// unreadableFiles: taken for an empty one, it would be overwritten or handed
// to someone else.
std::vector<std::string> loadRecords(AppState &state, std::string_view name, std::size_t length,
                                     std::size_t most, bool noteUnreadable)
{
    const std::string path = dataPath(state, name);
    datafiles::WholeRecords file
        = datafiles::readWholeRecords(path, length, most, mayCreate(state));
    if (file.status == datafiles::WholeRecords::Status::Unreadable && noteUnreadable) {
        noteUnreadableFile(state, path, file.errorNumber);
    }
    return std::move(file.records);
}

// The stations are shipped with the program, and an installed copy's folder
// holds them as a link to the shipped file: they are read through a link,
// never written, and only from an ordinary file (a FIFO would hold the
// start). A missing file is created empty, as the other files are.
void loadPlaces(AppState &state)
{
    const std::string path = dataPath(state, placeFileName);
    struct stat info = {};
    if (::lstat(path.c_str(), &info) != 0) {
        loadRecords(state, placeFileName, PlaceRecord::length, stationCount, false);
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    std::string bytes(PlaceRecord::length * stationCount, '\0');
    std::size_t got = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    for (std::size_t n = 0; (n + 1) * PlaceRecord::length <= got; ++n) {
        state.places[n + 1] = *PlaceRecord::decode(
            std::string_view(bytes).substr(n * PlaceRecord::length, PlaceRecord::length));
    }
}

// An order file that is there but cannot be read gives the shipped order
// for this run, and the order is not saved in it (see orderUnreadable).
void loadTopicOrder(AppState &state)
{
    const std::string path = dataPath(state, orderFileName);
    const datafiles::WholeRecords file
        = datafiles::readWholeRecords(path, TopicOrderEntry::length, topicCount, mayCreate(state));
    if (file.status == datafiles::WholeRecords::Status::Unreadable) {
        platform::logFileError(programName, "cannot read", path, file.errorNumber);
        state.orderUnreadable = true;
        state.startNotes.push_back(platform::fileErrorLine(path, file.errorNumber) + "\r\n"
                                   + orderNotSavedMessage);
        return;
    }
    int n = 0;
    for (const std::string &bytes : file.records) {
        state.topicOrder[static_cast<std::size_t>(++n)] = *TopicOrderEntry::decode(bytes);
    }
}

} // namespace

// The exam road takes the topic after the one passed last, by position; an
// order that names a topic twice would send a child round the same topics
// for ever, and one that names no topic somewhere would send an exam
// nowhere. The order in use is always all 40 topics: the first position of
// each topic keeps it, and the positions left over (a repeat, a number
// outside 1..40, an entry the file did not supply) take the topics no
// position names, in the shipped order. Only the table changes: the file
// stays as it is until an adult applies an order.
void makeWholeTopicOrder(std::array<TopicOrderEntry, topicCount + 1> &order)
{
    std::array<bool, topicCount + 1> named {};
    std::vector<int> open;
    for (int n = 1; n <= topicCount; ++n) {
        const int topic = order[n].Topic;
        if (topic >= 1 && topic <= topicCount && !named[static_cast<std::size_t>(topic)]) {
            named[static_cast<std::size_t>(topic)] = true;
        } else {
            open.push_back(n);
        }
    }
    std::size_t next = 0;
    for (int position = 1; position <= topicCount && next < open.size(); ++position) {
        const int topic = shippedOrderTopic(position);
        if (!named[static_cast<std::size_t>(topic)]) {
            named[static_cast<std::size_t>(topic)] = true;
            order[open[next++]].Topic = static_cast<std::int16_t>(topic);
        }
    }
}

namespace {

// A name of nothing but filling spaces or zero bytes is no name: such a
// record is none a player was ever given. The name is taken as it would be
// written back, where half a double-byte character at its end is a space.
bool isNameless(const PlayerRecord &player)
{
    return platform::cp932Prefix(player.Name, PlayerRecord::maxNameBytes)
               .find_first_not_of(std::string_view(" \0", 2))
        == std::string::npos;
}

// Writes bytes into a new file of the program folder named
// "<name>.こわれた部分-YYYYMMDD" ("-2", "-3" … when that is taken), never
// over an existing file. Gives the name, or empty with errno in why.
std::string keepAside(const AppState &state, std::string_view name, const std::string &bytes,
                      const forms::LocalDateTime &today, int &why)
{
    const std::string base = std::string(name) + ".こわれた部分-" + today.stamp().substr(0, 8);
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        const std::string path = dataPath(state, kept);
        const int fd
            = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            why = errno;
            return {};
        }
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        why = done < bytes.size() ? (errno != 0 ? errno : EIO) : 0;
        if (why == 0 && ::fsync(fd) != 0) {
            why = errno;
        }
        ::close(fd);
        if (why != 0) {
            ::unlink(path.c_str());
            return {};
        }
        platform::syncDirectory(state.programDir);
        return kept;
    }
    why = EEXIST;
    return {};
}

// A player file whose end is part of a record (a write cut short): the
// whole records are the players, and the whole old file is kept aside
// before anything writes the player file, so that the cut-off bytes are
// never lost. The start says so. When it cannot be kept, the file is said
// like an unreadable one and nothing is written in this run.
void keepTornPlayerFile(AppState &state, const forms::LocalDateTime &today)
{
    if (!mayCreate(state)) {
        // A run without the folder's lock writes nothing, the player file
        // included: the torn bytes stay where they are.
        state.startNotes.push_back(std::string(playerFileName)
                                   + "：ファイルの終わりがこわれていました。");
        return;
    }
    const std::string path = dataPath(state, playerFileName);
    std::string bytes;
    int why = 0;
    std::string kept;
    if (platform::readDataFile(path, bytes, (maxPlayers + 1) * PlayerRecord::length, &why)) {
        kept = keepAside(state, playerFileName, bytes, today, why);
    }
    if (kept.empty()) {
        platform::logFileError(programName, "cannot keep a copy of", path, why);
        state.unreadableFiles.push_back(std::string(playerFileName)
                                        + "：ファイルの終わりがこわれていました。こわれた部分を"
                                          "取っておけませんでした。");
        return;
    }
    state.startNotes.push_back(std::string(playerFileName)
                               + "：ファイルの終わりがこわれていました。こわれた部分は " + kept
                               + " に取っておきました。");
}

void loadPlayers(AppState &state, const forms::LocalDateTime &today)
{
    const std::string path = dataPath(state, playerFileName);
    datafiles::WholeRecords file = datafiles::readWholeRecords(
        path, PlayerRecord::length, static_cast<std::size_t>(maxPlayers) + 1, mayCreate(state));
    if (file.status == datafiles::WholeRecords::Status::Unreadable) {
        noteUnreadableFile(state, path, file.errorNumber);
    }
    // A damaged file is said like an unreadable one, and so never written
    // over in this run.
    const PlayersOnFile found = playersOnFile(file.records);
    for (const PlayerRecord &player : found.players) {
        state.players[static_cast<std::size_t>(++state.playerCount)] = player;
    }
    if (found.damaged && file.status == datafiles::WholeRecords::Status::Read) {
        noteUnreadableFile(state, path, EBADMSG);
    } else if (file.tornTail && file.status == datafiles::WholeRecords::Status::Read) {
        keepTornPlayerFile(state, today);
    }
}

std::int16_t int16At(std::string_view bytes, std::size_t at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8)));
}

void countStudyRecords(AppState &state, int slot)
{
    const std::string path = dataPath(state, recordFileName(slot));
    const datafiles::StreamedRecords file
        = countStudyRecordFile(state.players[slot], path, mayCreate(state));
    if (file.status == datafiles::WholeRecords::Status::Unreadable) {
        noteUnreadableFile(state, path, file.errorNumber);
    }
}

// The few Japanese words the screens show, and the system's own words on
// standard error.
void reportFileError(std::string *error, const std::string &what, const std::string &path,
                     int errorNumber)
{
    platform::logFileError(programName, what, path, errorNumber);
    if (error) {
        *error = platform::fileErrorLine(path, errorNumber);
    }
}

// Replaces Player3.dat with the given records, slot 1 first.
bool writePlayerFile(const AppState &state, const std::vector<PlayerRecord> &players,
                     std::string *error)
{
    std::string bytes;
    for (const PlayerRecord &p : players) {
        bytes += p.encode();
    }
    const std::string path = dataPath(state, playerFileName);
    // A file that already says exactly this is left alone: nothing to lose,
    // and nothing to report in a folder that cannot be written.
    std::string onDisk;
    if (platform::readDataFile(path, onDisk, bytes.size()) && onDisk == bytes) {
        return true;
    }
    int errorNumber = 0;
    if (!platform::replaceFileAtomically(path, bytes, nullptr, &errorNumber)) {
        reportFileError(error, "cannot replace", path, errorNumber);
        return false;
    }
    return true;
}

std::vector<PlayerRecord> playersInUse(const AppState &state)
{
    return {state.players.begin() + 1, state.players.begin() + 1 + usedSlots(state)};
}

// A removal of a player that a kill cut short leaves one player listed twice
// in a row, the same record both times, one of the two without a record file
// (see removePlayer). The copy without records is removed now, which finishes
// the removal. Every slot in use has its record file otherwise, so two
// players of the same name are left alone.
void finishInterruptedRemoval(AppState &state)
{
    if (writesRefused(state)) {
        return;
    }
    for (int slot = 1; slot < state.playerCount; ++slot) {
        if (state.players[slot].encode() != state.players[slot + 1].encode()) {
            continue;
        }
        const bool first = platform::fileExists(dataPath(state, recordFileName(slot)));
        const bool second = platform::fileExists(dataPath(state, recordFileName(slot + 1)));
        if (first != second) {
            removePlayer(state, first ? slot + 1 : slot);
            return;
        }
    }
}

// The player table as a new start would find it on disk.
void reloadPlayers(AppState &state)
{
    state.players = {};
    state.playerCount = 0;
    loadPlayers(state, forms::SystemClock().localNow());
    for (int slot = 1; slot <= state.playerCount; ++slot) {
        countStudyRecords(state, slot);
    }
}

} // namespace

std::string recordFileName(int slot)
{
    return datafiles::studyRecordFileName(3, slot);
}

std::string dataPath(const AppState &state, std::string_view name)
{
    return state.programDir + "/" + std::string(name);
}

void loadDataFiles(AppState &state)
{
    loadDataFiles(state, forms::SystemClock().localNow());
}

void loadDataFiles(AppState &state, const forms::LocalDateTime &today)
{
    // Whatever a file does not supply must read as zero, also on a second load.
    state.places = {};
    state.topicOrder = {};
    state.players = {};
    state.playerCount = 0;
    state.unreadableFiles.clear();
    state.startNotes.clear();
    state.orderUnreadable = false;

    loadPlaces(state);
    loadTopicOrder(state);
    makeWholeTopicOrder(state.topicOrder);
    loadPlayers(state, today);
    finishInterruptedRemoval(state);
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

PlayersOnFile playersOnFile(const std::vector<std::string> &records)
{
    // More players than there are slots, or a record without a name, is a
    // damaged file: only the named players before the first nameless record
    // are taken, each still with its own record file.
    PlayersOnFile found;
    found.damaged = records.size() > static_cast<std::size_t>(maxPlayers);
    for (const std::string &bytes : records) {
        if (found.players.size() == static_cast<std::size_t>(maxPlayers)) {
            break;
        }
        const std::optional<PlayerRecord> player = PlayerRecord::decode(bytes);
        if (!player || isNameless(*player)) {
            found.damaged = true;
            break;
        }
        found.players.push_back(*player);
    }
    for (std::size_t n = found.players.size(); !found.damaged && n < records.size(); ++n) {
        const std::optional<PlayerRecord> player = PlayerRecord::decode(records[n]);
        found.damaged = !player || isNameless(*player);
    }
    return found;
}

datafiles::StreamedRecords
countStudyRecordFile(PlayerRecord &player, const std::string &path, bool createMissing,
                     const std::function<void(const StudyRecord &)> &each)
{
    player.Laps = 0;
    player.Progress = 0;
    player.PracticeCount = 0;
    player.PracticePassed = 0;
    player.ExamCount = 0;
    player.ExamPassed = 0;
    // Without a reader of its own, only the fields the counters use are
    // taken from each record.
    StudyRecord record;
    return datafiles::streamRecords(
        path, StudyRecord::length,
        [&](std::string_view bytes) {
            if (each) {
                record = *StudyRecord::decode(bytes);
            } else {
                record.Kind = int16At(bytes, 0);
                record.Topic = int16At(bytes, 2);
                record.Passed = int16At(bytes, 28);
            }
            applyStudyRecord(player, record);
            if (each) {
                each(record);
            }
        },
        createMissing);
}

int shippedOrderTopic(int position)
{
    return position;
}

bool writesRefused(const AppState &state)
{
    return !state.unreadableFiles.empty() || !state.folderLockProblem.empty();
}

std::string unreadableFilesMessage(const AppState &state)
{
    std::string text;
    for (const std::string &line : state.unreadableFiles) {
        text += line + "\r\n";
    }
    if (!state.folderLockProblem.empty()) {
        text += state.folderLockProblem + "\r\n";
    }
    return text + (state.unreadableFiles.empty() ? unlockedFolderMessage : dataWritesRefusedMessage)
        + "\r\n" + state.programDir;
}

std::string startNotesMessage(const AppState &state)
{
    std::string text;
    for (const std::string &line : state.startNotes) {
        text += line + "\r\n";
    }
    return text + state.programDir;
}

std::int64_t wholeRecordCount(const AppState &state, int slot)
{
    struct stat info = {};
    const std::string path = dataPath(state, recordFileName(slot));
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    return static_cast<std::int64_t>(info.st_size) / static_cast<std::int64_t>(StudyRecord::length);
}

std::string setRecordsAside(const AppState &state, int slot, const forms::LocalDateTime &today,
                            std::string *error)
{
    if (refusedNow(state, error)) {
        return {};
    }
    const std::string from = dataPath(state, recordFileName(slot));
    const std::string base = recordFileName(slot) + ".前の記録-" + today.stamp().substr(0, 8);
    // The first free name; a name that turns out to be taken is never
    // replaced, the next one is tried (also on FAT, where the move cannot
    // be a hard link).
    std::string name = base;
    struct stat taken = {};
    int why = EEXIST;
    for (int n = 2; n <= 1000; ++n) {
        if (::lstat(dataPath(state, name).c_str(), &taken) != 0
            && platform::moveWithoutReplacing(from, dataPath(state, name), &why)) {
            platform::syncDirectory(state.programDir);
            return name;
        }
        if (why != EEXIST) {
            break;
        }
        name = base + "-" + std::to_string(n);
    }
    reportFileError(error, "cannot move aside", from, why);
    return {};
}

bool savePlayers(const AppState &state, std::string *error)
{
    if (refusedNow(state, error)) {
        return false;
    }
    return writePlayerFile(state, playersInUse(state), error);
}

bool appendStudyRecord(AppState &state, bool passed, const forms::LocalDateTime &now,
                       std::string *error)
{
    const int slot = state.currentPlayer;
    if (refusedNow(state, error)) {
        return false;
    }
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

    // The record goes after the last whole record of the file, whatever the
    // counters say: records of another kind are not counted, and the counters
    // stop at 32767, so the count of records may be more than they tell.
    const std::string path = dataPath(state, recordFileName(slot));
    platform::RecordFile file;
    if (!file.open(path, StudyRecord::length)) {
        reportFileError(error, "cannot open", path, file.errorNumber());
        return false;
    }
    if (file.append(record.encode()) == 0) {
        reportFileError(error, "cannot write", path, file.errorNumber());
        return false;
    }
    file.close();
    state.players[slot] = updated;

    // Player3.dat follows every record, so that the names and counters on
    // disk always go with the record files. The record itself is kept either
    // way (the counters are counted again at every start); a player file that
    // cannot be written is only noted on standard error, since the start has
    // already said when the folder cannot be written.
    writePlayerFile(state, playersInUse(state), nullptr);
    return true;
}

bool saveTopicOrder(const AppState &state, std::string *error)
{
    if (refusedNow(state, error)) {
        return false;
    }
    if (state.orderUnreadable) {
        if (error) {
            *error = orderNotSavedMessage;
        }
        return false;
    }
    std::string bytes;
    for (int n = 1; n <= topicCount; ++n) {
        bytes += state.topicOrder[n].encode();
    }
    const std::string path = dataPath(state, orderFileName);
    int errorNumber = 0;
    if (!platform::replaceFileAtomically(path, bytes, nullptr, &errorNumber)) {
        reportFileError(error, "cannot replace", path, errorNumber);
        return false;
    }
    return true;
}

bool addPlayer(AppState &state, const std::string &nameCp932, std::string *error)
{
    if (refusedNow(state, error)) {
        return false;
    }
    if (state.playerCount < 0 || state.playerCount >= maxPlayers
        || nameCp932.size() > PlayerRecord::maxNameBytes) {
        return false;
    }
    const int slot = state.playerCount + 1;
    PlayerRecord added;
    added.Name = nameCp932;

    // Opening creates the record file when it is missing and leaves an
    // existing one alone. When it cannot be created now, the first finished
    // drill tries again.
    const std::string path = dataPath(state, recordFileName(slot));
    const bool existed = platform::fileExists(path);
    platform::RecordFile file;
    if (file.open(path, StudyRecord::length)) {
        file.close();
    }

    // The player file names the new player at once: a record file whose
    // player is not in it would be handed to whoever is added next.
    std::vector<PlayerRecord> players = playersInUse(state);
    players.push_back(added);
    if (!writePlayerFile(state, players, error)) {
        if (!existed) {
            platform::removeFile(path);
        }
        return false;
    }
    state.players[slot] = added;
    state.playerCount = slot;
    // Records left in the slot (kept for this player) are counted at once,
    // as a new start would count them.
    if (existed) {
        countStudyRecords(state, slot);
    }
    return true;
}

bool removePlayer(AppState &state, int slot, std::string *error,
                  const std::function<void()> &afterEachStep)
{
    const int count = usedSlots(state);
    if (refusedNow(state, error) || slot < 1 || slot > count) {
        return false;
    }
    const std::string playerPath = dataPath(state, playerFileName);
    // In a directory where no file can be deleted or renamed the players would
    // move while their record files stay: refuse before anything changes.
    int refused = 0;
    if (!platform::isDirectoryWritable(state.programDir, &refused)) {
        reportFileError(error, "cannot write into the folder of", playerPath, refused);
        return false;
    }

    // The files move one step at a time, and after every step the player file
    // and the record files agree: each name listed goes with its own records
    // or with no file at all (it then starts empty). A kill between two steps
    // can leave the removed player, or one moved player twice (once without
    // records), but never someone's records under another name.
    std::vector<PlayerRecord> onDisk = playersInUse(state);
    auto stop = [&](const char *what, const std::string &path, int errorNumber) {
        reportFileError(error, what, path, errorNumber);
        // Show what a new start would find.
        reloadPlayers(state);
        return false;
    };

    // 1. The removed player's records go first; the player file still names
    //    it, with no records now.
    const std::string removed = dataPath(state, recordFileName(slot));
    if (platform::fileExists(removed) && !platform::removeFile(removed)) {
        return stop("cannot delete", removed, errno);
    }
    platform::syncDirectory(state.programDir);
    auto stepDone = [&] {
        if (afterEachStep) {
            afterEachStep();
        }
    };
    stepDone();

    // 2. Each later player is first named in the slot below (whose file is
    //    gone), then its file follows it there.
    for (int t = slot + 1; t <= count; ++t) {
        onDisk[static_cast<std::size_t>(t - 2)] = onDisk[static_cast<std::size_t>(t - 1)];
        if (!writePlayerFile(state, onDisk, error)) {
            reloadPlayers(state);
            return false;
        }
        stepDone();
        const std::string from = dataPath(state, recordFileName(t));
        const std::string to = dataPath(state, recordFileName(t - 1));
        if (platform::fileExists(from)) {
            if (!platform::renameFile(from, to)) {
                return stop("cannot rename", from, errno);
            }
        } else if (platform::fileExists(to) && !platform::removeFile(to)) {
            // The moved-up player has no records; the slot it moves into must
            // not keep someone else's.
            return stop("cannot delete", to, errno);
        }
        platform::syncDirectory(state.programDir);
        stepDone();
    }

    // 3. The last entry leaves the player file: the removed player itself
    //    when it was the last, else the second copy of the last one moved;
    //    either way it has no record file any more.
    onDisk.pop_back();
    if (!writePlayerFile(state, onDisk, error)) {
        reloadPlayers(state);
        return false;
    }

    for (int t = slot + 1; t <= count; ++t) {
        state.players[t - 1] = state.players[t];
    }
    state.players[count] = PlayerRecord {};
    state.playerCount = count - 1;
    return true;
}

bool renamePlayer(AppState &state, int slot, const std::string &nameCp932, std::string *error)
{
    if (refusedNow(state, error) || slot < 1 || slot > usedSlots(state)
        || nameCp932.size() > PlayerRecord::maxNameBytes) {
        return false;
    }
    // A name that could not be saved is not used: the screens show what the
    // player file holds.
    const std::string before = state.players[slot].Name;
    state.players[slot].Name = nameCp932;
    if (!savePlayers(state, error)) {
        state.players[slot].Name = before;
        return false;
    }
    return true;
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
