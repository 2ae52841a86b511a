#include "profile_file.h"

#include "file_ops.h"
#include "folder_lock.h"
#include "record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view newLine = "\r\n";

// One line of the file as it stands: its text and the line ending it had
// ("\r\n", "\n", or nothing for a last line without one), so that lines
// nobody touches go back out byte for byte.
struct Line
{
    std::string_view text;
    std::string_view ending;
};

enum class Kind { Blank, Section, Comment, Entry, Other };

struct Parsed
{
    Kind kind = Kind::Other;
    std::string_view name; // section name or key
    std::string_view value;
    std::size_t valueStart = 0; // where the value starts within the line text
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The files hold CP932, whose second bytes include the letters and ']'.
bool isLeadByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares names without regard to ASCII letter case, leaving the second byte
// of a double-byte character alone: folding it would make "ア" (83 41) and
// "ヂ" (83 61) the same name.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isLeadByte(a[i]) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::size_t findCloseBracket(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ']') {
            return i;
        }
        if (isLeadByte(text[i])) {
            ++i;
        }
    }
    return std::string_view::npos;
}

std::vector<Line> splitLines(std::string_view content)
{
    std::vector<Line> lines;
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back({content, {}});
            break;
        }
        const bool crlf = lf > 0 && content[lf - 1] == '\r';
        const std::size_t textEnd = crlf ? lf - 1 : lf;
        lines.push_back({content.substr(0, textEnd), content.substr(textEnd, lf + 1 - textEnd)});
        content.remove_prefix(lf + 1);
    }
    return lines;
}

Parsed parse(std::string_view line)
{
    Parsed parsed;
    const std::string_view text = trimmed(line);
    if (text.empty()) {
        parsed.kind = Kind::Blank;
    } else if (text.front() == '[') {
        // An unclosed bracket still starts a section: the rest of the line
        // names it.
        const std::string_view inside = text.substr(1);
        parsed.kind = Kind::Section;
        parsed.name = trimmed(inside.substr(0, findCloseBracket(inside)));
    } else if (text.front() == ';') {
        parsed.kind = Kind::Comment;
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
        parsed.kind = Kind::Entry;
        parsed.name = trimmed(line.substr(0, equals));
        std::size_t start = equals + 1;
        while (start < line.size() && isBlank(line[start])) {
            ++start;
        }
        parsed.valueStart = start;
        parsed.value = trimmed(line.substr(start));
    }
    return parsed;
}

// Where a key sits in the file: the first section of that name and, within
// it, the first line with that key.
struct Location
{
    std::optional<std::size_t> section;
    std::optional<std::size_t> entry;
    std::size_t sectionEnd = 0; // index of the line after the section
};

Location locate(const std::vector<Line> &lines, std::string_view section, std::string_view key)
{
    Location location;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed parsed = parse(lines[i].text);
        if (parsed.kind == Kind::Section) {
            if (location.section) {
                location.sectionEnd = i;
                return location;
            }
            if (sameName(parsed.name, section)) {
                location.section = i;
            }
        } else if (location.section && !location.entry && parsed.kind == Kind::Entry
                   && sameName(parsed.name, key)) {
            location.entry = i;
        }
    }
    location.sectionEnd = lines.size();
    return location;
}

// At most maxBytes bytes, one less rather than half a double-byte character.
std::string cut(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    std::size_t end = 0;
    while (end < maxBytes) {
        const std::size_t next = isLeadByte(text[end]) ? end + 2 : end + 1;
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return std::string(text.substr(0, end));
}

std::string_view withoutQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

ProfileLock::ProfileLock(const std::string &profilePath, std::chrono::milliseconds maxWait)
{
    const std::size_t slash = profilePath.rfind('/');
    const std::string lockPath = slash == std::string::npos
        ? profileLockName(profilePath)
        : profilePath.substr(0, slash + 1) + profileLockName(profilePath.substr(slash + 1));
    bool writable = false;
    int failure = 0;
    m_fd = openLockFile(lockPath, writable, failure);
    if (m_fd < 0) {
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + maxWait;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_state = State::Held;
            return;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            break; // a file system without locks
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            m_state = State::HeldElsewhere;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(m_fd);
    m_fd = -1;
}

ProfileLock::~ProfileLock()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::string profileLockName(std::string_view name)
{
    return "." + std::string(name) + ".lock";
}

int removeStaleProfileTemporaries(const std::string &dir, std::string_view name)
{
    // No waiting: a write in progress elsewhere ends in a moment, and the
    // leftovers can as well be removed at the next start.
    const ProfileLock lock(joinPath(dir.empty() ? "." : dir, name), std::chrono::milliseconds(0));
    if (lock.state() == ProfileLock::State::HeldElsewhere) {
        return 0;
    }
    return removeStaleTemporaries(dir, name);
}

ProfileFile::ProfileFile(std::string path)
    : m_path(std::move(path))
{ }

std::string ProfileFile::read(std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize) const
{
    const std::size_t maxBytes = bufferSize > 0 ? bufferSize - 1 : 0;
    std::string content;
    if (!readDataFile(m_path, content, maxFileBytes)) {
        return cut(defaultValue, maxBytes);
    }
    const std::vector<Line> lines = splitLines(content);
    const Location location = locate(lines, trimmed(section), trimmed(key));
    if (!location.entry) {
        return cut(defaultValue, maxBytes);
    }
    return cut(withoutQuotes(parse(lines[*location.entry].text).value), maxBytes);
}

namespace {

// A name or value that could not be read back as written: it would turn into
// other lines, sections or keys.
bool unwritable(std::string_view section, std::string_view key, std::string_view value)
{
    return section.empty() || key.empty() || hasLineBreak(section) || hasLineBreak(key)
        || hasLineBreak(value) || findCloseBracket(section) != std::string_view::npos
        || key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';';
}

// The content with key set to value in section (trimmed names).
std::string withEntry(const std::string &content, std::string_view section, std::string_view key,
                      std::string_view value)
{
    std::vector<Line> lines = splitLines(content);
    const Location location = locate(lines, section, key);
    std::string entry = std::string(key) + "=" + std::string(value);
    std::string out;
    out.reserve(content.size() + entry.size() + section.size() + 8);

    if (location.entry) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == *location.entry) {
                // Keep the key as spelled and the spacing around '='.
                out.append(lines[i].text.substr(0, parse(lines[i].text).valueStart));
                out.append(value);
            } else {
                out.append(lines[i].text);
            }
            out.append(lines[i].ending);
        }
    } else if (location.section) {
        // A new key goes after the last line that says something, so that
        // the blank lines between sections stay between sections.
        std::size_t last = *location.section;
        for (std::size_t i = last + 1; i < location.sectionEnd; ++i) {
            if (parse(lines[i].text).kind != Kind::Blank) {
                last = i;
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out.append(lines[i].text);
            out.append(lines[i].ending.empty() && i == last ? newLine : lines[i].ending);
            if (i == last) {
                out.append(entry);
                out.append(newLine);
            }
        }
    } else {
        out = content;
        if (!lines.empty()) {
            if (lines.back().ending.empty()) {
                out.append(newLine);
            }
            if (parse(lines.back().text).kind != Kind::Blank) {
                out.append(newLine);
            }
        }
        out.append("[");
        out.append(section);
        out.append("]");
        out.append(newLine);
        out.append(entry);
        out.append(newLine);
    }
    return out;
}

} // namespace

int ProfileFile::problem() const
{
    std::string content;
    int failure = 0;
    if (readDataFile(m_path, content, maxFileBytes, &failure) || failure == ENOENT) {
        return 0;
    }
    return failure;
}

bool ProfileFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    return write(section, {{key, value}});
}

bool ProfileFile::write(
    std::string_view section,
    std::initializer_list<std::pair<std::string_view, std::string_view>> entries)
{
    m_errorNumber = 0;
    section = trimmed(section);
    for (const auto &[key, value] : entries) {
        if (unwritable(section, trimmed(key), value)) {
            return false;
        }
    }

    // Only a missing file may be started afresh; one that cannot be read
    // (or is far too large to be a profile) is left alone rather than
    // overwritten with a single key, and gets no lock file beside it.
    std::string content;
    int readError = 0;
    if (!readDataFile(m_path, content, maxFileBytes, &readError) && readError != ENOENT) {
        m_errorNumber = readError;
        return false;
    }
    // The file is read again under the lock, so that what another copy of
    // the programs wrote until now is kept. When no lock can be had (another
    // copy holds it far too long, or the folder has none), the setting is
    // written all the same rather than lost.
    const ProfileLock lock(m_path, profileLockWait);
    content.clear();
    if (!readDataFile(m_path, content, maxFileBytes, &readError)) {
        // By the same rule: another copy may have changed it meanwhile.
        if (readError != ENOENT) {
            m_errorNumber = readError;
            return false;
        }
        content.clear();
    }
    for (const auto &[key, value] : entries) {
        content = withEntry(content, section, trimmed(key), value);
    }
    return replaceFileAtomically(m_path, content, nullptr, &m_errorNumber);
}

} // namespace platform
