// What the class sheet says of the class as a whole.

#include "drill/classview/class_csv.h"
#include "drill/classview/class_summary.h"

#include <gtest/gtest.h>

namespace {

using drill::ClassCell;
using drill::ClassChild;
using drill::ClassRecords;

// A child with, per topic, a number of drills and whether the exam passed.
ClassChild child(int given, const std::string &folder,
                 const std::vector<std::tuple<int, int, bool>> &topics)
{
    ClassChild c;
    c.given = given;
    c.folder = folder;
    for (const auto &[topic, drills, passed] : topics) {
        c.topics[static_cast<std::size_t>(topic)].drills = drills;
        c.topics[static_cast<std::size_t>(topic)].examPassed = passed;
    }
    return c;
}

TEST(ClassSummary, SharesPlacesAndTheHardestTopics)
{
    ClassRecords records;
    // Topic 3: 1 of 3 passed; topic 5: 0 of 1; topic 7: 0 of 2; topic 9: 2
    // of 2; topic 2: 1 of 2; topic 4: 1 of 2 (after 2 in the order below).
    records.children = {
        child(0, "a", {{3, 2, true}, {5, 1, false}, {7, 1, false}, {9, 1, true}, {2, 1, true}}),
        child(0, "a", {{3, 1, false}, {7, 3, false}, {9, 2, true}, {2, 1, false}, {4, 1, true}}),
        child(1, "a", {{3, 1, false}, {4, 2, false}}),
    };
    const std::vector<int> order = drill::wholeExamOrder(std::vector<int> {});
    const drill::ClassSummary summary = drill::summarizeClass(records, order);
    EXPECT_EQ(summary.children, 3);
    // The same folder name under two folders given is two places.
    EXPECT_EQ(summary.places, 2);
    EXPECT_EQ(summary.topics[3].tried, 3);
    EXPECT_EQ(summary.topics[3].passed, 1);
    EXPECT_EQ(drill::passedPercent(summary.topics[3]), 33);
    EXPECT_EQ(drill::passedPercent(summary.topics[9]), 100);
    EXPECT_EQ(drill::passedPercent(summary.topics[1]), -1);
    // 0 % (7 tried by more children than 5), then 33 %, then 50 % in the
    // exam order; 9 (100 %) is not among the five.
    EXPECT_EQ(summary.hardest, (std::vector<int> {7, 5, 3, 2, 4}));

    EXPECT_EQ(drill::classCell(records.children[0].topics[3]), ClassCell::Passed);
    EXPECT_EQ(drill::classCell(records.children[1].topics[3]), ClassCell::Tried);
    EXPECT_EQ(drill::classCell(records.children[2].topics[40]), ClassCell::NotYet);
    EXPECT_EQ(drill::classHeadingText(summary, 2026, 12, 14), "2026年12月14日　3人（2か所）");
}

TEST(ClassSummary, AClassThatTriedNothingHasNoHardestTopic)
{
    ClassRecords records;
    records.children = {child(0, "a", {})};
    EXPECT_TRUE(
        drill::summarizeClass(records, drill::wholeExamOrder(std::vector<int> {})).hardest.empty());
}

} // namespace
