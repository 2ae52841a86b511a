#pragma once

#include "drill/classview/class_records.h"

#include <array>
#include <string>
#include <vector>

namespace drill {

// What the class sheet says of the class as a whole, beside each child's row.

// A topic's cell in a child's row: passed (an exam of it passed), tried and
// not passed, or not yet taken.
enum class ClassCell { NotYet, Tried, Passed };
ClassCell classCell(const ClassTopic &topic);

// A topic across the class: how many children tried it and how many passed
// its exam.
struct ClassTopicShare
{
    int topic = 0;
    int tried = 0;
    int passed = 0;
};

struct ClassSummary
{
    int children = 0;
    // How many places (program folders and submission pairs' folders) the
    // children came from.
    int places = 0;
    std::array<ClassTopicShare, topicCount + 1> topics {}; // by topic, element 0 unused
    // At most five topics the class finds hardest: the lowest share passed
    // among the children who tried it; of two alike, the one more children
    // tried, then the earlier in the exam order.
    std::vector<int> hardest;
};

ClassSummary summarizeClass(const ClassRecords &records, const std::vector<int> &examOrder);

// The share passed of a topic in whole per cent of the children who tried
// it (rounded down, so that 100 means everyone); -1 when nobody tried it.
int passedPercent(const ClassTopicShare &share);

// The sheet's heading line: "2026年12月14日　35人（3か所）".
std::string classHeadingText(const ClassSummary &summary, int year, int month, int day);

} // namespace drill
