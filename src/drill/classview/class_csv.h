#pragma once

#include "drill/classview/class_records.h"

#include <array>
#include <string>
#include <vector>

namespace drill {

// The exam order of the columns: the topics by position, made an order of
// all 40 as the start makes Order3.dat's (see makeWholeTopicOrder); an empty
// order is the shipped one.
std::vector<int> wholeExamOrder(const std::vector<int> &topics);
std::vector<int> wholeExamOrder(const std::array<TopicOrderEntry, topicCount + 1> &order);
// The exam order of a program folder's Order3.dat, read without creating
// anything (a file that is missing or cannot be read: the shipped order).
std::vector<int> readExamOrder(const std::string &programDir);

// The class as a table for a spreadsheet: UTF-8 with a byte-order mark,
// CR LF line ends, a heading row (名前, 送った人, 場所, 周, 島, 場所の名前,
// しけん, しけんの合格, れんしゅう, れんしゅうの合格, 最後の日, then each
// topic's number in the exam order, then 注意), one row per child in the
// order given: the topics' cells hold the right answers of the latest drill
// of the topic (out of 10), empty for a topic never taken; 注意 says when a
// child's record file could not be read to its end. A field holding a comma,
// a quote or a line break is quoted, its quotes doubled.
std::string classCsv(const ClassRecords &records, const std::vector<int> &examOrder);

// Writes bytes to path, replacing the file whole or not at all. False, with
// a line naming the file ("クラス.csv：ディスクがいっぱいです。") in error,
// when it could not be written.
bool writeClassCsv(const std::string &path, const std::string &bytes, std::string *error = nullptr);

} // namespace drill
