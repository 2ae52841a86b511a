#pragma once

#include "support/harness.h"

#include "drill/core/app_state.h"
#include "drill/generators/generators.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace gentest {

// The largest double below 1: the top of Rnd.
inline constexpr double top = 0x1.fffffffffffffp-1;

// The Rnd value that makes Int(Rnd * count) + first give value.
inline double at(int value, int count, int first)
{
    return (value - first + 0.5) / count;
}

// lastDraw as the previous problem left it; slot 0 is unused.
using Last = std::array<double, 6>;
using Values = std::array<int, 5>;

// problemValue(1..5) of the current problem.
inline Values values(const drill::AppState &state)
{
    const auto n = static_cast<std::size_t>(state.currentProblem);
    Values v {};
    for (std::size_t k = 1; k <= 5; ++k) {
        v[k - 1] = state.problemValue[k][n];
    }
    return v;
}

// Makes problem 3 of topic t on scripted Rnd values after `last`; the script
// must be used up exactly.
inline drill::AppState generateScripted(int t, const std::vector<double> &script,
                                        const Last &last = {})
{
    drill::AppState state;
    state.currentProblem = 3;
    state.lastDraw = last;
    testsupport::TestRandom random;
    for (double v : script) {
        random.script({v});
    }
    EXPECT_TRUE(drill::generateProblem(t, state, random));
    EXPECT_EQ(random.scripted(), 0u) << "draws left unused";
    return state;
}

// A problem made from known draws, as the child sees it and as it is stored.
struct Known
{
    const char *what;
    int topic;
    Last last;
    std::vector<double> script;
    Values values; // slots that the topic leaves alone are 0
    std::string text;
    std::string summary;
    std::string answer;
    std::string second = {};
};

inline void expectKnown(const Known &c)
{
    SCOPED_TRACE(testing::Message() << "topic " << c.topic << ": " << c.what);
    const drill::AppState state = generateScripted(c.topic, c.script, c.last);
    EXPECT_EQ(state.problemText[3], c.text);
    EXPECT_EQ(state.problemSummary[3], c.summary);
    EXPECT_EQ(state.correctAnswer[1][3], c.answer);
    EXPECT_EQ(state.correctAnswer[2][3], c.second);
    EXPECT_EQ(values(state), c.values);
}

// Runs `count` problems of topic t one after the other on a seeded source,
// as one long series of drills, and hands each to check with the lastDraw
// that the problem was made after. The slots a topic does not use must keep
// what the previous problem left in them.
inline void forSeededDraws(int t, int count, std::uint64_t seed,
                           const std::function<void(const drill::AppState &, const Last &)> &check,
                           int slotsUsed)
{
    forms::MersenneRandom random(seed);
    drill::AppState state;
    state.lastDraw = {0, 0, 0, 0, 0, -7};
    for (int i = 0; i < count; ++i) {
        state.currentProblem = i % 10 + 1;
        const Last previous = state.lastDraw;
        ASSERT_TRUE(drill::generateProblem(t, state, random));
        const Values v = values(state);
        for (int k = 1; k <= 5; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            if (k <= slotsUsed) {
                ASSERT_EQ(state.lastDraw[slot], v[slot - 1]) << "slot " << k;
            } else {
                ASSERT_EQ(state.lastDraw[slot], previous[slot]) << "slot " << k;
            }
        }
        check(state, previous);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

// The numbers written with ASCII digits in a text, in order.
inline std::vector<long> asciiNumbers(const std::string &text)
{
    std::vector<long> numbers;
    std::string digits;
    for (char c : text + " ") {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (!digits.empty()) {
            numbers.push_back(std::stol(digits));
            digits.clear();
        }
    }
    return numbers;
}

// The numbers written with full-width digits ("０" … "９") in a text, in order.
inline std::vector<long> fullWidthNumbers(const std::string &text)
{
    std::vector<long> numbers;
    std::string digits;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool digit = i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF
            && static_cast<unsigned char>(text[i + 1]) == 0xBC
            && static_cast<unsigned char>(text[i + 2]) >= 0x90
            && static_cast<unsigned char>(text[i + 2]) <= 0x99;
        if (digit) {
            digits += static_cast<char>('0' + static_cast<unsigned char>(text[i + 2]) - 0x90);
            i += 2;
        } else if (!digits.empty()) {
            numbers.push_back(std::stol(digits));
            digits.clear();
        }
    }
    return numbers;
}

inline bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

inline bool endsWith(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size()
        && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A decimal as the answers write it ("4", "0.7", "4.3") in tenths; -1 when
// it is not written so.
inline int tenths(const std::string &text)
{
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos
        || (whole.size() > 1 && whole[0] == '0')) {
        return -1;
    }
    if (point == std::string::npos) {
        return std::stoi(whole) * 10;
    }
    const std::string fraction = text.substr(point + 1);
    if (fraction.size() != 1 || fraction[0] < '1' || fraction[0] > '9') {
        return -1;
    }
    return std::stoi(whole) * 10 + (fraction[0] - '0');
}

} // namespace gentest
