#pragma once

#include "drill/core/app_state.h"

#include <string>

namespace forms {
class Random;
}

namespace drill {

// The bar graph (topic 11), balls in a tube (12), box equations (22) and
// triangles (31).
bool isFigureTopic(int t);

// Draws problem state.currentProblem of topic t (one of the topics above)
// until the topic's conditions hold, then stores the answer, the texts, and
// the draws in problemValue and lastDraw: topic 11 the scale kind, the bar's
// length and a third number (slots 1 to 3); topic 12 the kind, the diameter
// and the number of balls (slots 1 to 3); topic 22 the operation (1 +, 2 -,
// 3 ×, 4 ÷), the item, x, y and the place of the box (slots 1 to 5), with the
// number in the box as correctAnswer(2); topic 31 the shape and its colour
// (slots 1, 2).
void generateFigure(int t, AppState &state, forms::Random &random);

// The name of triangle shape 1 to 7 as the child picks it; empty outside.
std::string triangleName(int shape);

} // namespace drill
