/*
 * Builds the class list from folders a teacher names. Each folder is walked down to a fixed depth:
 * a folder holding the player file yields one child per registered player, and a folder holding a
 * submission's details and copy files yields one child. Every child is counted from its study
 * records into counters, a latest date and per-topic results. Every file that is skipped or cannot
 * be read adds a problem, with a Japanese reason and the index of the folder given. ClassReader
 * carries the state shared across one readClass call: the result, the current given folder's
 * index, name and resolved root, and the folders already walked.
 */
#include "drill/classview/class_records.h"

#include "datafiles/whole_records.h"
#include "drill/classview/class_list_order.h"
#include "drill/core/data_files.h"
#include "drill/core/score_texts.h"
#include "platform/cp932.h"
#include "platform/file_error_words.h"
#include "platform/file_ops.h"
#include "platform/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace drill {

namespace {

// A submission is read only when the details file and its copy, which holds the study records, lie
// in the same folder.
constexpr const char *detailsFileName = "Souhu951.dat";
constexpr const char *copyFileName = "Souhu952.dat";
// The personal-details record: product (16-bit), player name (10 bytes),
// sender name (20 bytes), then the rest of the details, 272 bytes in a
// record of 532.
constexpr std::size_t detailsLength = 272;
// readDataFile is given detailsFileMost as its limit, and a file shorter than detailsLength is
// damaged.
constexpr std::size_t detailsFileMost = 532;
// The product code fills bytes 0 and 1, the player name bytes 2 to 11, and the sender name bytes
// 12 to 31.
constexpr std::size_t playerNameAt = 2;
constexpr std::size_t playerNameBytes = 10;
constexpr std::size_t senderNameAt = 12;
constexpr std::size_t senderNameBytes = 20;

const char *const linkReason = "リンクなので、読みませんでした。";
const char *const outsideLinkReason = "このフォルダの外を指すリンクなので、読みませんでした。";
const char *const notOrdinaryReason = "ふつうのファイルではないので、読めませんでした。";
const char *const tornPlayersReason = "最後の記録がとちゅうで切れています。";
const char *const damagedPlayersReason
    = "こわれています（名前のない記録か、多すぎる記録があります）。";
const char *const damagedDetailsReason = "送付ファイルの形になっていないので、読めませんでした。";
const char *const loneDetailsReason = "となりに Souhu952.dat がないので、読めませんでした。";
const char *const loneCopyReason = "となりに Souhu951.dat がないので、読めませんでした。";
const char *const notFolderReason = "フォルダではないので、読めませんでした。";
const char *const changingPlayersReason
    = "読んでいる間に名前の登録が変わり続けたので、読めませんでした。もう一度ためしてください。";
const char *const tooDeepReason = "フォルダが深すぎるので、読みませんでした。";

std::string readReason(int errorNumber)
{
    // ELOOP here means a link was met where links are not followed.
    if (errorNumber == ELOOP) {
        return linkReason;
    }
    if (errorNumber == platform::notOrdinaryFile) {
        return notOrdinaryReason;
    }
    return platform::fileErrorWords(platform::fileErrorKind(errorNumber)) + "。";
}

std::int16_t int16At(std::string_view bytes, std::size_t at)
{
    // Little-endian: the bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF give -1 through the unsigned
    // cast. Callers make sure at + 1 lies inside bytes.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8)));
}

// A stored CP932 name as UTF-8, without the spaces (or zero bytes) that fill
// its field.
std::string storedName(std::string_view cp932)
{
    // The two-byte view is needed because the literal " \0" on its own would stop at the zero
    // byte. A field of filler alone gives an empty name.
    const std::size_t end = cp932.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? std::string()
                                         : platform::fromCp932(cp932.substr(0, end + 1));
}

bool isDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "yyyymmdd hhmmss" of a stamp that holds a date, else nothing.
std::optional<std::string> datedStamp(const std::string &stamp)
{
    // Only the first eight characters must be digits. Month 13 or day 00 gives nothing, but day 31
    // passes for every month.
    if (stamp.size() < 8 || !isDigits(std::string_view(stamp).substr(0, 8))) {
        return std::nullopt;
    }
    const int month = std::stoi(stamp.substr(4, 2));
    const int day = std::stoi(stamp.substr(6, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    // A time that is not one is left out rather than compared.
    if (stamp.size() >= 15 && stamp[8] == ' ' && isDigits(std::string_view(stamp).substr(9, 6))) {
        return stamp.substr(0, 15);
    }
    // A stamp with a date but no readable time gets 000000, so every result is 15 characters long
    // and string order is time order.
    return stamp.substr(0, 8) + " 000000";
}

// What the records of one child add to its row besides the counters.
void addRecord(ClassChild &child, const StudyRecord &record)
{
    // The latest date is taken from exam and practice records alike, including records that
    // chartableRecord turns away below.
    if (const std::optional<std::string> stamp = datedStamp(record.Stamp);
        stamp && (record.Kind == 1 || record.Kind == 2) && *stamp > child.latestStamp) {
        child.latestStamp = *stamp;
    }
    if (!chartableRecord(record)) {
        return;
    }
    // Only records that chartableRecord accepts reach this point, and their Topic indexes topics
    // directly.
    ClassTopic &topic = child.topics[static_cast<std::size_t>(record.Topic)];
    // best is the highest right count so far, set by the first drill; latest is the last drill in
    // file order.
    topic.best
        = topic.drills == 0 ? record.RightCount : std::max<int>(topic.best, record.RightCount);
    topic.latest = record.RightCount;
    ++topic.drills;
    // -1 is the stored value of a pass.
    if (record.Kind == 1 && record.Passed == -1) {
        topic.examPassed = true;
    }
}

void takeCounters(ClassChild &child, const PlayerRecord &counted)
{
    // countRecords calls this right after countStudyRecordFile has been given counted, so the row
    // shows the counters as they stand after the records.
    child.laps = counted.Laps;
    child.progress = counted.Progress;
    child.placeName = stationPlaceName(counted.Progress);
    child.examCount = counted.ExamCount;
    child.examPassed = counted.ExamPassed;
    child.practiceCount = counted.PracticeCount;
    child.practicePassed = counted.PracticePassed;
}

constexpr int readingAttempts = 5;

std::function<void()> &betweenReadsHook()
{
    // A function-local static that stays empty unless setBetweenClassPlayerAndRecordReads sets
    // one; while it is empty, nothing runs between the reads.
    static std::function<void()> hook;
    return hook;
}

// One ClassReader serves a whole readClass call, so m_seen spans all the folders given. readGiven
// sets the given index, name and root that problems and places use, so it must run before each
// walk.
class ClassReader
{
public:
    explicit ClassReader(ClassRecords &result)
        : m_result(result)
    { }

    void readGiven(int given, const std::string &folder)
    {
        m_given = given;
        std::error_code failed;
        // On failure the path is empty and the folder as typed is used. With a trailing slash the
        // file name is empty, so /x/class/ gives class from the parent path; for / both are empty.
        const std::filesystem::path absolute
            = std::filesystem::absolute(folder, failed).lexically_normal();
        std::string name = absolute.filename().string();
        if (name.empty()) {
            name = absolute.parent_path().filename().string();
        }
        m_givenName = name.empty() ? folder : name;
        // leadsOutside compares link targets with this resolved root. When realpath fails, the
        // folder as typed is used.
        char *real = ::realpath(folder.c_str(), nullptr);
        m_root = real ? real : folder;
        std::free(real);

        // The folder given is the teacher's choice, a link among others.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        // The open has no O_NOFOLLOW, so a given folder that is a link is followed. A given path
        // that is no folder is reported with its own reason rather than an error word.
        if (fd < 0) {
            problem(folder, errno == ENOTDIR ? std::string(notFolderReason) : readReason(errno));
            return;
        }
        // walk owns fd from here on; depth 0 is the given folder itself.
        walk(fd, folder, {}, 0);
    }

private:
    ClassRecords &m_result;
    int m_given = 0;
    std::string m_givenName;
    std::string m_root;
    // The device and inode of every folder walked, across all the folders given.
    std::set<std::pair<dev_t, ino_t>> m_seen;

    void problem(const std::string &path, const std::string &reason)
    {
        m_result.problems.push_back({m_given, path, reason});
    }

    static std::string relative(const std::string &rel, std::string_view name)
    {
        return rel.empty() ? std::string(name) : rel + "/" + std::string(name);
    }

    // The given folder itself is placed by its name; anything below it by its path relative to it.
    std::string placeOf(const std::string &rel) const { return rel.empty() ? m_givenName : rel; }

    // Where a link leads: outside the folder given, or within it.
    bool leadsOutside(const std::string &path) const
    {
        // A link whose target cannot be resolved, such as a dangling one, counts as within. The
        // root gets a trailing slash before the prefix test, so a target /school/class2 is not
        // taken as inside /school/class.
        char *real = ::realpath(path.c_str(), nullptr);
        if (!real) {
            return false;
        }
        const std::string target = real;
        std::free(real);
        const std::string within = m_root.ends_with('/') ? m_root : m_root + "/";
        return target != m_root && !target.starts_with(within);
    }

    std::string linkReasonOf(const std::string &path) const
    {
        return leadsOutside(path) ? outsideLinkReason : linkReason;
    }

    // Takes ownership of fd, a descriptor of the folder at path.
    void walk(int fd, const std::string &path, const std::string &rel, int depth)
    {
        // A folder reached twice (given twice, or inside another folder
        // given) is read once: its children are one row each.
        struct stat self = {};
        // When fstat fails, the folder is not recorded and is read anyway.
        if (::fstat(fd, &self) == 0 && !m_seen.insert({self.st_dev, self.st_ino}).second) {
            ::close(fd);
            return;
        }
        // On success the DIR owns fd, and the closedir below closes it; on failure fd is closed
        // here.
        DIR *dir = ::fdopendir(fd);
        if (!dir) {
            const int why = errno;
            ::close(fd);
            problem(rel.empty() ? path : rel, readReason(why));
            return;
        }
        std::vector<std::string> names;
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        // Sorted so that folders and their problems come in the same order on every run.
        std::sort(names.begin(), names.end());

        bool players = false;
        bool details = false;
        bool copy = false;
        // A link in the place of half a pair is said once, as a link.
        bool linkedPair = false;
        std::vector<std::string> folders;
        const int dfd = ::dirfd(dir);
        for (const std::string &name : names) {
            struct stat info = {};
            // With AT_SYMLINK_NOFOLLOW a link is seen as a link. An entry gone since readdir is
            // skipped.
            if (::fstatat(dfd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            const bool dataName
                = name == playerFileName || name == detailsFileName || name == copyFileName;
            const std::string at = platform::joinPath(path, name);
            if (S_ISLNK(info.st_mode)) {
                struct stat target = {};
                // A data file that is a link is not read. linkedPair is set for the details or
                // copy file, so the pair's missing-half message is not added as well.
                if (dataName) {
                    problem(relative(rel, name), linkReasonOf(at));
                    linkedPair = linkedPair || name != playerFileName;
                } else if (::stat(at.c_str(), &target) == 0 && S_ISDIR(target.st_mode)
                           && leadsOutside(at)) {
                    problem(relative(rel, name), outsideLinkReason);
                }
                // A link to a folder outside is reported; links to folders within, and links to
                // anything else, are passed over silently.
                continue;
            }
            // The names are tested before the type, so an entry with a data file's name is never
            // walked as a folder.
            if (name == playerFileName) {
                players = true;
            } else if (name == detailsFileName) {
                details = true;
            } else if (name == copyFileName) {
                copy = true;
            } else if (S_ISDIR(info.st_mode)) {
                folders.push_back(name);
            }
        }

        // A folder may hold both a player file and a submission pair, and each is read.
        if (players) {
            readProgramFolder(path, rel);
        }
        if (!linkedPair && details && copy) {
            readSubmission(path, rel);
        } else if (!linkedPair && details) {
            problem(relative(rel, detailsFileName), loneDetailsReason);
        } else if (!linkedPair && copy) {
            problem(relative(rel, copyFileName), loneCopyReason);
        }

        for (const std::string &name : folders) {
            const std::string below = platform::joinPath(path, name);
            // Folders at the search depth are not opened. Such a folder is reported only when it
            // holds a data file's name itself, not when records lie further down.
            if (depth >= classSearchDepth) {
                if (holdsRecords(below)) {
                    problem(relative(rel, name), tooDeepReason);
                }
                continue;
            }
            // O_NOFOLLOW catches a folder replaced by a link since the fstatat: the open then
            // fails with ELOOP and is reported as a link.
            const int sub = ::openat(dfd, name.c_str(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (sub < 0) {
                problem(relative(rel, name),
                        errno == ELOOP ? std::string(linkReason) : readReason(errno));
                continue;
            }
            // The recursion runs while dir is still open, because dfd is needed for the openat of
            // the next folder.
            walk(sub, below, relative(rel, name), depth + 1);
        }
        ::closedir(dir);
    }

    // A folder below the depth searched that holds records itself.
    static bool holdsRecords(const std::string &folder)
    {
        for (const char *name : {playerFileName.data(), detailsFileName, copyFileName}) {
            struct stat info = {};
            // lstat is used, so a link with a data file's name counts too.
            if (::lstat(platform::joinPath(folder, name).c_str(), &info) == 0) {
                return true;
            }
        }
        return false;
    }

    // Counts one child's records from the record file at path.
    void countRecords(ClassChild &child, PlayerRecord &counted, const std::string &path,
                      const std::string &relPath, bool *there = nullptr)
    {
        // countStudyRecordFile is given counted and adds each study record to the row through
        // addRecord. The counters are taken afterwards, also when the file failed partway.
        const datafiles::StreamedRecords file = countStudyRecordFile(
            counted, path, false, [&](const StudyRecord &record) { addRecord(child, record); });
        takeCounters(child, counted);
        // Records handed on before a failure stay counted. The child is flagged so that its row
        // can say so.
        if (file.status == datafiles::WholeRecords::Status::Unreadable) {
            child.recordsUnreadable = true;
            problem(relPath,
                    file.errorNumber == ELOOP ? linkReasonOf(path) : readReason(file.errorNumber));
        }
        // there is false only for a missing record file; an unreadable one counts as there.
        if (there) {
            *there = file.status != datafiles::WholeRecords::Status::Missing;
        }
    }

    // One version of a player file: where it lies on the disk and its first
    // records (one more than there are slots is enough to know a damaged
    // file). The drill program replaces the file whole at every change, and
    // between any two moves of record files, so two reads that find the
    // same version saw the same players.
    struct PlayerFileVersion
    {
        datafiles::StreamedRecords file;
        struct stat info = {};
        std::vector<std::string> records;

        bool sameAs(const PlayerFileVersion &other) const
        {
            // A whole replacement gives the file a new inode, so device and inode tell
            // replacements apart. Size, modification time to the nanosecond and the first records
            // are compared as well.
            return info.st_dev == other.info.st_dev && info.st_ino == other.info.st_ino
                && info.st_size == other.info.st_size
                && info.st_mtim.tv_sec == other.info.st_mtim.tv_sec
                && info.st_mtim.tv_nsec == other.info.st_mtim.tv_nsec && records == other.records;
        }
    };

    static PlayerFileVersion readPlayerFile(const std::string &path)
    {
        PlayerFileVersion version;
        ::lstat(path.c_str(), &version.info);
        version.file = datafiles::streamRecords(
            path, PlayerRecord::length,
            [&](std::string_view bytes) {
                // The test comes before the push, so records 1 to maxPlayers + 1 are kept and
                // later ones are only counted.
                if (version.records.size() <= static_cast<std::size_t>(maxPlayers)) {
                    version.records.emplace_back(bytes);
                }
            },
            false);
        return version;
    }

    // The players of a version of a program folder's player file, each
    // counted from its record file. False when the player file could not be
    // read.
    bool readPlayers(const std::string &path, const std::string &rel,
                     const PlayerFileVersion &version, std::vector<ClassChild> &children)
    {
        const std::string playersRel = relative(rel, playerFileName);
        // An unreadable player file ends the folder's reading with this one problem. A damaged or
        // torn file is still read, with damage reported in preference to a torn tail.
        if (version.file.status == datafiles::WholeRecords::Status::Unreadable) {
            problem(playersRel, readReason(version.file.errorNumber));
            return false;
        }
        const PlayersOnFile found = playersOnFile(version.records);
        if (found.damaged) {
            problem(playersRel, damagedPlayersReason);
        } else if (version.file.tornTail) {
            problem(playersRel, tornPlayersReason);
        }
        std::vector<bool> hasFile;
        for (std::size_t s = 0; s < found.players.size(); ++s) {
            // Slots count from 1, in the player file's order.
            const int slot = static_cast<int>(s) + 1;
            ClassChild child;
            child.name = storedName(found.players[s].Name);
            child.source = ClassSource::ProgramFolder;
            child.given = m_given;
            child.place = placeOf(rel);
            child.folder = path;
            child.slot = slot;
            PlayerRecord counted = found.players[s];
            bool there = false;
            countRecords(child, counted, platform::joinPath(path, recordFileName(slot)),
                         relative(rel, recordFileName(slot)), &there);
            // One child is pushed per player, so child index s stays player index s, which the
            // removal check below relies on.
            children.push_back(std::move(child));
            hasFile.push_back(there);
        }
        // A removal of a player cut short by a kill lists one player twice in
        // a row, one of the two without its record file: that copy is left
        // out, as the start finishes the removal.
        for (std::size_t s = 0; s + 1 < found.players.size(); ++s) {
            // Comparing the encoded records compares every field, the name's bytes included. Only
            // the first such pair is handled, and the loop stops after one erase because erasing
            // shifts the later indices.
            if (found.players[s].encode() == found.players[s + 1].encode()
                && hasFile[s] != hasFile[s + 1]) {
                children.erase(children.begin()
                               + static_cast<std::ptrdiff_t>(hasFile[s] ? s + 1 : s));
                break;
            }
        }
        return true;
    }

    void readProgramFolder(const std::string &path, const std::string &rel)
    {
        // The drill program may change the players meanwhile (a removal
        // moves the record files of the players after it down one slot): the
        // record files count only when the player file is the same version
        // after they were read as before, else they are read again.
        const std::string playersPath = platform::joinPath(path, playerFileName);
        const std::size_t problemsBefore = m_result.problems.size();
        for (int attempt = 1; attempt <= readingAttempts; ++attempt) {
            // Problems from a discarded attempt are dropped before the next one, so only the kept
            // attempt's problems, or the final reason, remain.
            m_result.problems.resize(problemsBefore);
            const PlayerFileVersion before = readPlayerFile(playersPath);
            // The hook runs between the first read of the player file and the reading of the
            // record files.
            if (betweenReadsHook()) {
                betweenReadsHook()();
            }
            std::vector<ClassChild> children;
            // An unreadable player file ends the loop at once and keeps that attempt's problem.
            if (!readPlayers(path, rel, before, children)) {
                return;
            }
            // Children are added only when the second read finds the same version; otherwise they
            // are discarded and the folder is read again.
            if (readPlayerFile(playersPath).sameAs(before)) {
                for (ClassChild &child : children) {
                    m_result.children.push_back(std::move(child));
                }
                return;
            }
        }
        // After readingAttempts changed versions, no child of this folder is listed, only this one
        // problem.
        m_result.problems.resize(problemsBefore);
        problem(relative(rel, playerFileName), changingPlayersReason);
    }

    void readSubmission(const std::string &path, const std::string &rel)
    {
        const std::string detailsPath = platform::joinPath(path, detailsFileName);
        const std::string detailsRel = relative(rel, detailsFileName);
        std::string bytes;
        int failure = 0;
        // EFBIG is reported as a damaged details file; other failures are reported by their error
        // words.
        if (!platform::readDataFile(detailsPath, bytes, detailsFileMost, &failure)) {
            problem(detailsRel,
                    failure == EFBIG ? std::string(damagedDetailsReason) : readReason(failure));
            return;
        }
        if (bytes.size() < detailsLength) {
            problem(detailsRel, damagedDetailsReason);
            return;
        }
        const int product = int16At(bytes, 0);
        // A submission from another product is named by its product number and not read.
        if (product != classProductCode) {
            problem(detailsRel,
                    "ほかのソフト（製品番号 " + std::to_string(product)
                        + "）の送付ファイルなので、読みませんでした。");
            return;
        }
        ClassChild child;
        child.name = storedName(std::string_view(bytes).substr(playerNameAt, playerNameBytes));
        child.senderName
            = storedName(std::string_view(bytes).substr(senderNameAt, senderNameBytes));
        child.source = ClassSource::Submission;
        child.given = m_given;
        child.place = placeOf(rel);
        child.folder = path;
        // A submission has no player record, so counted starts at zero, and slot is not set here.
        PlayerRecord counted;
        countRecords(child, counted, platform::joinPath(path, copyFileName),
                     relative(rel, copyFileName));
        m_result.children.push_back(std::move(child));
    }
};

} // namespace

void setBetweenClassPlayerAndRecordReads(std::function<void()> hook)
{
    // Replaces any function set before; an empty function turns the hook off.
    betweenReadsHook() = std::move(hook);
}

ClassRecords readClass(const std::vector<std::string> &folders)
{
    ClassRecords result;
    ClassReader reader(result);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Each folder's index, in the order given, becomes the given value of its children and
        // problems and the sort's second key.
        reader.readGiven(static_cast<int>(i), folders[i]);
    }
    sortClassList(result.children);
    return result;
}

std::string latestDateText(const ClassChild &child)
{
    // Empty when no dated stamp was seen; otherwise the stamp's first eight characters as
    // yyyy/mm/dd.
    if (child.latestStamp.size() < 8) {
        return {};
    }
    return child.latestStamp.substr(0, 4) + "/" + child.latestStamp.substr(4, 2) + "/"
        + child.latestStamp.substr(6, 2);
}

} // namespace drill
