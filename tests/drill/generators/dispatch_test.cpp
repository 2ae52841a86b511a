#include "generator_test.h"

#include "drill/generators/topics.h"

#include <set>

namespace {

// Every topic of the problem screen has its generator; the fraction topics
// and the reviews are served elsewhere (the fraction screen, the dispatcher).
TEST(Dispatch, EveryTopicOfTheProblemScreenMakesAProblem)
{
    forms::MersenneRandom random(3);
    for (int t = -1; t <= 41; ++t) {
        SCOPED_TRACE(t);
        drill::AppState state;
        state.currentProblem = 4;
        state.correctAnswer[2][4] = "stale";
        const bool served = (t >= 1 && t <= 18) || (t >= 22 && t <= 33);
        EXPECT_EQ(drill::generateProblem(t, state, random), served);
        if (!served) {
            EXPECT_EQ(state.problemText[4], "");
            EXPECT_EQ(state.correctAnswer[2][4], "stale");
            continue;
        }
        EXPECT_NE(state.problemText[4], "");
        EXPECT_NE(state.problemSummary[4], "");
        EXPECT_NE(state.correctAnswer[1][4], "");
        // Only a remainder and the number in the box fill the second part
        // (the written divisions leave it empty when they come out even).
        if (t < 25 || t > 27) {
            EXPECT_EQ(state.correctAnswer[2][4].empty(), t != 3 && t != 22);
        }
        EXPECT_NE(state.lastDraw[1], 0);
    }
}

// A review topic's problems come from its members, each made by its own
// generator.
TEST(Dispatch, ReviewTopicsServeTheirMembers)
{
    forms::MersenneRandom random(5);
    for (int review : {35, 36, 38, 40}) {
        SCOPED_TRACE(review);
        drill::AppState state;
        std::set<int> served;
        for (int i = 0; i < 200; ++i) {
            state.currentProblem = i % 10 + 1;
            const int t = drill::drawServedTopic(review, random);
            served.insert(t);
            ASSERT_TRUE(drill::generateProblem(t, state, random));
        }
        const auto members = drill::reviewMembers(review);
        EXPECT_EQ(served, std::set<int>(members.begin(), members.end()));
    }
}

} // namespace
