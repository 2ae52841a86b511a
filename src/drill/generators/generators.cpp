#include "drill/generators/generators.h"

#include "drill/generators/muldiv.h"
#include "forms/random.h"
#include "forms/text_utils.h"

#include <cmath>
#include <string>

namespace drill {

bool generateProblem(int t, AppState &state, forms::Random &random)
{
    if (isMulDivTopic(t)) {
        generateMulDiv(t, state, random);
        return true;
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

} // namespace drill
