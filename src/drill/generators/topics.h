#pragma once

#include <span>
#include <string>

namespace forms {
class Random;
}

namespace drill {

inline constexpr int firstTopic = 1;
inline constexpr int lastTopic = 40;

// The name of topic t as every screen shows it: filled out on the right with
// spaces to 45 bytes of its Shift-JIS form (topic 12 to 44). Empty outside
// 1 to 40.
std::string topicName(int t);
// The same without the spaces that fill it out: the topic as a title (a
// worksheet's heading, the prints' list).
std::string topicTitle(int t);

// The topics a review topic (34 to 40) mixes, in the order of its draw; empty
// for every other topic.
std::span<const int> reviewMembers(int t);
bool isReviewTopic(int t);

// The fraction topics run on their own screen.
enum class ProblemScreen { Main, Fraction };
ProblemScreen problemScreenFor(int t);

// A review topic draws one of its members: the r-th with
// r = Int(Rnd * k) + 1 for its k members. Any other topic is served itself.
int drawServedTopic(int t, forms::Random &random);

} // namespace drill
