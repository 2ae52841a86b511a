#pragma once

#include "drill/core/app_state.h"

#include <string>

namespace forms {
class Random;
}

namespace drill {

// Decimal problems with one decimal place: topic 28 (a length or volume in
// two units written as one decimal), 29 and 30 (sums and differences,
// answered with the formula).
bool isDecimalTopic(int t);

// Draws problem state.currentProblem of topic t (one of the topics above)
// until the topic's conditions hold, then stores the answer, the texts, and
// the draws in problemValue and lastDraw: topic 28 the unit kind and v
// (slots 1, 2); topic 29 x, y, the story kind and the object (slots 1 to 4);
// topic 30 x, y and the story kind (slots 1 to 3). Amounts are tenths.
void generateDecimal(int t, AppState &state, forms::Random &random);

// v tenths as a decimal: 7 is "0.7", 43 is "4.3", 40 is "4".
std::string tenthsText(int v);

} // namespace drill
