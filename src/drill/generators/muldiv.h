#pragma once

#include "drill/core/app_state.h"

namespace forms {
class Random;
}

namespace drill {

// Multiplication and division word problems: topics 1, 2, 3, 4, 5, 17, 18,
// 25, 26, 27, 32, 33.
bool isMulDivTopic(int t);
void generateMulDiv(int t, AppState &state, forms::Random &random);

} // namespace drill
