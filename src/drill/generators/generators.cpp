/*
 * Dispatches problem generation by topic and provides the helpers the generators share for drawing
 * numbers, writing full-width digits and recording draws. generateProblem asks each family's
 * predicate in table order and runs the first one that matches.
 */
#include "drill/generators/generators.h"

#include "drill/generators/decimals.h"
#include "drill/generators/figures.h"
#include "drill/generators/large_numbers.h"
#include "drill/generators/length_weight.h"
#include "drill/generators/muldiv.h"
#include "drill/generators/time_problems.h"
#include "forms/random.h"
#include "forms/text_utils.h"

#include <cmath>
#include <string>

namespace drill {

bool generateProblem(int t, AppState &state, forms::Random &random)
{
    using Generator = void (*)(int, AppState &, forms::Random &);
    struct Family
    {
        bool (*serves)(int);
        Generator generate;
    };
    // The first family whose predicate accepts t runs; the entries after it are never asked.
    static const Family families[] = {
        {isMulDivTopic, generateMulDiv},
        {isTimeTopic, generateTime},
        {isLengthWeightTopic, generateLengthWeight},
        {isLargeNumberTopic, generateLargeNumber},
        {isDecimalTopic, generateDecimal},
        {isFigureTopic, generateFigure},
    };
    for (const Family &family : families) {
        if (family.serves(t)) {
            const int n = state.currentProblem;
            // The clear happens before the generator runs, so a second answer left in this slot by
            // an earlier problem cannot carry over into a topic that leaves it unset.
            if (n >= 0 && n <= problemsPerDrill) {
                // Only the topics that ask for a second part fill it.
                state.correctAnswer[2][static_cast<std::size_t>(n)].clear();
            }
            family.generate(t, state, random);
            return true;
        }
    }
    return false;
}

bool hasLayoutDetails(int t)
{
    switch (t) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14:
    case 22:
    case 23:
    case 24:
    case 28:
    case 31:
        return true;
    default:
        return false;
    }
}

int drawInt(forms::Random &random, int count, int first)
{
    if (count <= 1) {
        return first;
    }
    // k is floor(rnd × count), clamped into 0 to count - 1; drawInt(random, 5, 4) gives 4 to 8. A
    // count of 0 or 1 returns first without calling rnd.
    auto k = static_cast<int>(std::floor(random.rnd() * count));
    if (k >= count) {
        k = count - 1;
    }
    if (k < 0) {
        k = 0;
    }
    return first + k;
}

std::string toFullWidthNumber(long long n)
{
    std::string result;
    for (char c : std::to_string(n)) {
        result += forms::fullWidthDigit(std::string(1, c));
    }
    return result;
}

void storeDraws(AppState &state, std::initializer_list<int> values)
{
    const auto n = static_cast<std::size_t>(state.currentProblem);
    std::size_t k = 1;
    for (int v : values) {
        if (k >= state.lastDraw.size()) {
            break;
        }
        // lastDraw is written even when the problem index falls outside the size of problemTopic,
        // which bounds the writes to problemValue.
        if (n < state.problemTopic.size()) {
            state.problemValue[k][n] = v;
        }
        state.lastDraw[k] = v;
        ++k;
    }
}

} // namespace drill
