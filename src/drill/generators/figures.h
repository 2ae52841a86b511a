#pragma once

#include "drill/core/app_state.h"

#include <array>
#include <optional>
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

// The bar graph's scale labels at 5, 10 and 15 grid steps for scale kind 1
// to 4 (the label at 0 is "0"); empty texts for any other kind.
std::array<std::string, 3> barGraphScale(int kind);

// The three edges of triangle shape 1 to 7, each from (x1, y1) to (x2, y2)
// in twips of the problem screen; none for any other shape.
using TriangleEdges = std::array<std::array<int, 4>, 3>;
std::optional<TriangleEdges> triangleEdges(int shape);

// The four names the child chooses from, in the order of the screen's
// buttons.
inline constexpr std::array<const char *, 4> triangleNames
    = {"正三角形", "二等辺三角形", "直角三角形", "その他の三角形"};

} // namespace drill
