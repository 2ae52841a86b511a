/*
 * Tests the topic table. Each name for topics 1 to 40 must be padded with trailing spaces to a
 * fixed Shift_JIS byte length. Only topics 19, 20, 21 and 37 may use the fraction screen. Review
 * topics 34 to 40 must draw each of their member topics and nothing else, and scripted Rnd values
 * show which member each draw picks.
 */
#include "support/harness.h"

#include "drill/generators/topics.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Topics, EveryNameFillsFortyFiveShiftJisBytesAndTopicTwelveFortyFour)
{
    for (int t = 1; t <= 40; ++t) {
        SCOPED_TRACE(t);
        const std::string name = drill::topicName(t);
        const auto length = platform::cp932Length(name);
        ASSERT_TRUE(length.has_value());
        // cp932Length counts the name in Shift_JIS bytes; topic 12's name is 「円」 (2 bytes) plus 42
        // spaces, 44 bytes, one short of every other topic.
        EXPECT_EQ(*length, t == 12 ? 44u : 45u);
        EXPECT_NE(name.front(), ' ');
        EXPECT_EQ(name.back(), ' ');
    }
    EXPECT_EQ(drill::topicName(0), "");
    EXPECT_EQ(drill::topicName(41), "");
    EXPECT_EQ(drill::topicName(-1), "");
    EXPECT_EQ(drill::topicName(1), "２けたまでのかけ算(あん算)" + std::string(19, ' '));
    EXPECT_EQ(drill::topicName(12), "円" + std::string(42, ' '));
}

TEST(Topics, ScreenRule)
{
    for (int t = 0; t <= 41; ++t) {
        const bool fraction = t == 19 || t == 20 || t == 21 || t == 37;
        EXPECT_EQ(drill::problemScreenFor(t) == drill::ProblemScreen::Fraction, fraction) << t;
    }
}

TEST(Topics, ReviewTopicsDrawEachOfTheirMembersAndNothingElse)
{
    struct Case
    {
        int topic;
        std::set<int> members;
    };
    const std::vector<Case> cases = {
        {34, {1, 2, 3, 4, 5}},  {35, {6, 7, 8, 9, 10, 23, 24}},
        {36, {13, 14, 15, 16}}, {37, {19, 20, 21}},
        {38, {28, 29, 30}},     {39, {25, 26, 27, 32, 33}},
        {40, {11, 12, 22, 31}},
    };
    forms::MersenneRandom random(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.topic);
        std::set<int> drawn;
        for (int i = 0; i < 500; ++i) {
            // 500 draws from one seeded stream are enough for the test to expect every member of
            // up to seven to appear.
            drawn.insert(drill::drawServedTopic(c.topic, random));
        }
        EXPECT_EQ(drawn, c.members);
    }
    // r = Int(Rnd * k) + 1: the bounds of Rnd give the first and last member.
    testsupport::TestRandom scripted;
    // For topic 35 (seven members), 0.0 gives the first member, 6, and 0.9999999 × 7 gives index
    // 6, member 24. For topic 34, 0.2 × 5 gives index 1, member 2, and 0.4 × 5 gives member 3.
    // Topic 17 is not a review topic and comes back as itself.
    scripted.script({0.0, 0.9999999, 0.2, 0.4});
    EXPECT_EQ(drill::drawServedTopic(35, scripted), 6);
    EXPECT_EQ(drill::drawServedTopic(35, scripted), 24);
    EXPECT_EQ(drill::drawServedTopic(34, scripted), 2);
    EXPECT_EQ(drill::drawServedTopic(34, scripted), 3);
    EXPECT_EQ(drill::drawServedTopic(17, scripted), 17);
}

} // namespace
