/*
 * Turns class records into a spreadsheet table and writes it. The exam order is first made whole,
 * and its topic numbers become the columns after the fixed ones. Each child becomes one row of
 * counters, its latest date and its latest right answers per topic. Rows are built as field
 * vectors and joined by csvLine, which guards and quotes each field. readExamOrder supplies the
 * order from a program folder's file, and writeClassCsv replaces the target file in one step.
 */
#include "drill/classview/class_csv.h"

#include "datafiles/whole_records.h"
#include "drill/core/data_files.h"
#include "platform/file_error_words.h"
#include "platform/file_ops.h"

#include <cerrno>
#include <string_view>

namespace drill {

namespace {

// A line of fields as a spreadsheet reads it back: a field is quoted when
// it holds a comma, a quote or a line break, its quotes doubled. A field
// that a spreadsheet would take for a formula (a name typed as "=…", "+…",
// "-…" or "@…") gets a leading apostrophe, so it is shown as the text it is
// and never run.
std::string csvLine(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A name typed as =1+2 is written '=1+2, and a field that starts with a tab or carriage
        // return gets the apostrophe too.
        const std::string field = !fields[i].empty()
                && std::string_view("=+-@\t\r").find(fields[i].front()) != std::string_view::npos
            ? "'" + fields[i]
            : fields[i];
        if (i > 0) {
            line += ',';
        }
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            line += field;
            continue;
        }
        // Example: the field a"b,c becomes "a""b,c".
        line += '"';
        for (const char c : field) {
            line += c;
            if (c == '"') {
                line += '"';
            }
        }
        line += '"';
    }
    return line + "\r\n";
}

std::string number(int value)
{
    return std::to_string(value);
}

} // namespace

std::vector<int> wholeExamOrder(const std::array<TopicOrderEntry, topicCount + 1> &order)
{
    // makeWholeTopicOrder works on a copy, so the caller's order is left untouched. Entry 0 is no
    // position and is not read.
    std::array<TopicOrderEntry, topicCount + 1> whole = order;
    makeWholeTopicOrder(whole);
    std::vector<int> topics;
    for (int n = 1; n <= topicCount; ++n) {
        topics.push_back(whole[static_cast<std::size_t>(n)].Topic);
    }
    return topics;
}

std::vector<int> wholeExamOrder(const std::vector<int> &topics)
{
    std::array<TopicOrderEntry, topicCount + 1> order {};
    // Item n of the list goes to entry n + 1, and items beyond topicCount are dropped.
    for (std::size_t n = 0; n < topics.size() && n < static_cast<std::size_t>(topicCount); ++n) {
        // A number that does not fit is no topic either way.
        const int topic = topics[n];
        order[n + 1].Topic
            = static_cast<std::int16_t>(topic >= 1 && topic <= topicCount ? topic : 0);
    }
    return wholeExamOrder(order);
}

std::vector<int> readExamOrder(const std::string &programDir)
{
    std::array<TopicOrderEntry, topicCount + 1> order {};
    std::size_t n = 0;
    datafiles::streamRecords(
        platform::joinPath(programDir, orderFileName), TopicOrderEntry::length,
        [&](std::string_view bytes) {
            // Only the first topicCount records are taken, into entries 1 onwards. decode cannot
            // fail here, since streamRecords hands on only whole records of this length. A missing
            // or unreadable file leaves every entry zero.
            if (n < static_cast<std::size_t>(topicCount)) {
                order[++n] = *TopicOrderEntry::decode(bytes);
            }
        },
        false);
    return wholeExamOrder(order);
}

std::string classCsv(const ClassRecords &records, const std::vector<int> &examOrder)
{
    // The order is made whole again, so the columns form a full order whatever the caller passed.
    const std::vector<int> columns = wholeExamOrder(examOrder);
    std::string csv = "\xEF\xBB\xBF";
    std::vector<std::string> fields = {"名前",       "送った人",         "場所",    "周",
                                       "島",         "場所の名前",       "しけん",  "しけんの合格",
                                       "れんしゅう", "れんしゅうの合格", "最後の日"};
    for (const int topic : columns) {
        fields.push_back(number(topic));
    }
    fields.emplace_back("注意");
    csv += csvLine(fields);

    for (const ClassChild &child : records.children) {
        fields = {child.name,
                  child.senderName,
                  child.place,
                  number(child.laps),
                  number(child.progress),
                  child.placeName,
                  number(child.examCount),
                  number(child.examPassed),
                  number(child.practiceCount),
                  number(child.practicePassed),
                  latestDateText(child)};
        for (const int topic : columns) {
            // child.topics is indexed by the topic number itself, not by the column.
            const ClassTopic &t = child.topics[static_cast<std::size_t>(topic)];
            fields.push_back(t.drills == 0 ? std::string() : number(t.latest));
        }
        fields.emplace_back(child.recordsUnreadable ? "記録を最後まで読めませんでした" : "");
        csv += csvLine(fields);
    }
    return csv;
}

bool writeClassCsv(const std::string &path, const std::string &bytes, std::string *error)
{
    int errorNumber = 0;
    // An error number left at zero is taken as EIO, so the error line still names a cause.
    if (!platform::replaceFileAtomically(path, bytes, nullptr, &errorNumber)) {
        if (error) {
            *error = platform::fileErrorLine(path, errorNumber != 0 ? errorNumber : EIO);
        }
        return false;
    }
    return true;
}

} // namespace drill
