#include "datafiles/records.h"

#include "platform/byte_fields.h"
#include "platform/cp932.h"

#include <algorithm>

namespace datafiles {

std::string PlayerRecord::encode() const
{
    platform::RecordWriter w(length);
    w.putInt16(Reserved);
    w.putInt16(Laps);
    w.putInt16(Progress);
    // A longer name would push the counters out of the record; cut it on a
    // character boundary so that no half character is stored.
    w.putText(platform::cp932Prefix(Name, maxNameBytes));
    w.putInt16(PracticeCount);
    w.putInt16(PracticePassed);
    w.putInt16(ExamCount);
    w.putInt16(ExamPassed);
    return w.record();
}

std::optional<PlayerRecord> PlayerRecord::decode(std::string_view bytes)
{
    if (bytes.size() != length) {
        return std::nullopt;
    }
    platform::RecordReader r(bytes);
    PlayerRecord p;
    p.Reserved = r.int16();
    p.Laps = r.int16();
    p.Progress = r.int16();
    // The count comes from the file. Anything above 12 cannot be true for a
    // 28-byte record, so read the name as a full 12-byte one: that is where
    // the counters then stand, and nothing is read beyond the record.
    const std::size_t n = std::min<std::size_t>(r.uint16(), maxNameBytes);
    p.Name = r.fixed(n);
    p.PracticeCount = r.int16();
    p.PracticePassed = r.int16();
    p.ExamCount = r.int16();
    p.ExamPassed = r.int16();
    return p;
}

std::string StudyRecord::encode() const
{
    platform::RecordWriter w(length);
    w.putInt16(Kind);
    w.putInt16(Topic);
    w.putFixed(Stamp, 16);
    w.putInt16(ProblemCount);
    w.putInt16(AnsweredCount);
    w.putInt16(RightCount);
    w.putInt16(ElapsedSeconds);
    w.putInt16(Passed);
    return w.record();
}

std::optional<StudyRecord> StudyRecord::decode(std::string_view bytes)
{
    if (bytes.size() != length) {
        return std::nullopt;
    }
    platform::RecordReader r(bytes);
    StudyRecord s;
    s.Kind = r.int16();
    s.Topic = r.int16();
    s.Stamp = r.fixed(16);
    s.ProblemCount = r.int16();
    s.AnsweredCount = r.int16();
    s.RightCount = r.int16();
    s.ElapsedSeconds = r.int16();
    s.Passed = r.int16();
    return s;
}

std::string TopicOrderEntry::encode() const
{
    platform::RecordWriter w(length);
    w.putInt16(Reserved);
    w.putInt16(Topic);
    return w.record();
}

std::optional<TopicOrderEntry> TopicOrderEntry::decode(std::string_view bytes)
{
    if (bytes.size() != length) {
        return std::nullopt;
    }
    platform::RecordReader r(bytes);
    TopicOrderEntry e;
    e.Reserved = r.int16();
    e.Topic = r.int16();
    return e;
}

std::string PlaceRecord::encode() const
{
    platform::RecordWriter w(length);
    w.putInt16(Reserved);
    w.putInt16(X);
    w.putInt16(Y);
    return w.record();
}

std::optional<PlaceRecord> PlaceRecord::decode(std::string_view bytes)
{
    if (bytes.size() != length) {
        return std::nullopt;
    }
    platform::RecordReader r(bytes);
    PlaceRecord p;
    p.Reserved = r.int16();
    p.X = r.int16();
    p.Y = r.int16();
    return p;
}

} // namespace datafiles
