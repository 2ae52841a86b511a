#pragma once

#include "drill/core/app_state.h"

#include <string>

namespace forms {
class Random;
}

namespace drill {

// Length and weight problems: topics 9 and 23 (metres into kilometres and
// metres and back, grams likewise), 10 and 24 (sums and differences of two
// distances or weights).
bool isLengthWeightTopic(int t);

// Draws problem state.currentProblem of topic t (one of the topics above)
// until the topic's conditions hold, then stores the answer, the texts, and
// the draws in problemValue and lastDraw: topics 9 and 23 the kind and b
// (slots 1, 2); topics 10 and 24 the operation (0 add, 1 subtract), the
// person or item, x, y and whether the answer has a large unit (slots 1 to 5).
void generateLengthWeight(int t, AppState &state, forms::Random &random);

// A person of the stories, k = 1 to 7 ("ともよさん" …); empty outside that range.
std::string personName(int k);

enum class UnitKind { Length = 1, Weight = 2 };

// An amount of v hundred metres or grams as the stories write it: "700ｍ",
// "1ｋｍ700ｍ", "2ｋｍ" (or "ｇ", "ｋｇ").
struct UnitAmount
{
    std::string text;
    bool largeUnit = false; // the text holds "ｋｍ" or "ｋｇ"
};
UnitAmount unitAmountText(int v, UnitKind kind);

} // namespace drill
