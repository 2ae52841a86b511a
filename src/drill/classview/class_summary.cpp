/*
 * Sums a class's records into what the class sheet shows of the class as a whole: how many
 * children, how many distinct places, and per topic how many children tried it and passed its
 * exam. classCell decides each child's cell, and summarizeClass builds the shares from those cells
 * and ranks the hardest topics. passedPercent and classHeadingText then turn the finished summary
 * into text.
 */
#include "drill/classview/class_summary.h"

#include <algorithm>
#include <set>

namespace drill {

ClassCell classCell(const ClassTopic &topic)
{
    if (topic.examPassed) {
        return ClassCell::Passed;
    }
    return topic.drills > 0 ? ClassCell::Tried : ClassCell::NotYet;
}

ClassSummary summarizeClass(const ClassRecords &records, const std::vector<int> &examOrder)
{
    ClassSummary summary;
    summary.children = static_cast<int>(records.children.size());
    // A place is the pair of given-folder index and folder, so two children in one folder count
    // once, while the same folder name under two given folders counts twice.
    std::set<std::pair<int, std::string>> places;
    for (int t = 1; t <= topicCount; ++t) {
        summary.topics[static_cast<std::size_t>(t)].topic = t;
    }
    for (const ClassChild &child : records.children) {
        places.insert({child.given, child.folder});
        for (int t = 1; t <= topicCount; ++t) {
            const ClassCell cell = classCell(child.topics[static_cast<std::size_t>(t)]);
            ClassTopicShare &share = summary.topics[static_cast<std::size_t>(t)];
            // A passed exam counts as tried too, so passed never exceeds tried.
            share.tried += cell != ClassCell::NotYet ? 1 : 0;
            share.passed += cell == ClassCell::Passed ? 1 : 0;
        }
    }
    summary.places = static_cast<int>(places.size());

    std::vector<int> tried;
    // Only topics named in examOrder, within 1..topicCount and tried by someone, are ranked.
    for (const int topic : examOrder) {
        if (topic >= 1 && topic <= topicCount
            && summary.topics[static_cast<std::size_t>(topic)].tried > 0) {
            tried.push_back(topic);
        }
    }
    const auto position = [&examOrder](int topic) {
        return std::find(examOrder.begin(), examOrder.end(), topic) - examOrder.begin();
    };
    std::stable_sort(tried.begin(), tried.end(), [&](int a, int b) {
        const ClassTopicShare &x = summary.topics[static_cast<std::size_t>(a)];
        const ClassTopicShare &y = summary.topics[static_cast<std::size_t>(b)];
        // x.passed / x.tried < y.passed / y.tried, in whole numbers.
        const long left = static_cast<long>(x.passed) * y.tried;
        // Cross-multiplying compares shares without division: 1 of 3 against 2 of 5 gives 5 < 6,
        // so 1/3 ranks harder.
        const long right = static_cast<long>(y.passed) * x.tried;
        if (left != right) {
            return left < right;
        }
        if (x.tried != y.tried) {
            return x.tried > y.tried;
        }
        return position(a) < position(b);
    });
    tried.resize(std::min<std::size_t>(tried.size(), 5));
    summary.hardest = tried;
    return summary;
}

int passedPercent(const ClassTopicShare &share)
{
    // Whole-number division rounds down, e.g. 2 passed of 3 tried gives 66.
    return share.tried == 0 ? -1 : share.passed * 100 / share.tried;
}

std::string classHeadingText(const ClassSummary &summary, int year, int month, int day)
{
    return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日　"
        + std::to_string(summary.children) + "人（" + std::to_string(summary.places) + "か所）";
}

} // namespace drill
