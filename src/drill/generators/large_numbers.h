#pragma once

#include "drill/core/app_state.h"

namespace forms {
class Random;
}

namespace drill {

// Large-number problems: topic 13 (how many tens, hundreds or thousands make
// a number), 14 (the larger of two five-digit numbers), 15 and 16 (sums and
// differences of visitors and inhabitants, answered with the formula).
bool isLargeNumberTopic(int t);

// Draws problem state.currentProblem of topic t (one of the topics above)
// until the topic's conditions hold, then stores the answer, the texts, and
// the draws in problemValue and lastDraw: topic 13 the number and the unit
// it counts (slots 1, 2); topic 14 the two numbers (slots 1, 2); topics 15
// and 16 the two numbers, the story kind and the person (slots 1 to 4).
void generateLargeNumber(int t, AppState &state, forms::Random &random);

} // namespace drill
