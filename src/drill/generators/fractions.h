#pragma once

#include "drill/core/app_state.h"

#include <string>

namespace forms {
class Random;
}

namespace drill {

// The fraction problems of the fraction screen: naming a fraction (topic 19)
// and adding (20) or subtracting (21) two fractions with the same
// denominator.
bool isFractionTopic(int t);

// p/q with at most one division by 4, else 3, else 2 when both are multiples
// of it; for the fractions made here (denominators up to 8) the lowest
// terms. Written p "/" q.
std::string reduceFraction(int p, int q);

// Draws problem state.currentProblem of topic t (19, 20 or 21) until the
// topic's conditions hold, also those against state.lastDraw, and stores both
// accepted answers (as drawn and in lowest terms), the texts and the draws:
// topic 19 kind, d, n; topics 20 and 21 d, a, b, kind, in problemValue(1..)
// and lastDraw(1..). Any other t changes nothing.
void generateFraction(int t, AppState &state, forms::Random &random);

// Name of item 0 to 2 of topic 19 ("りんご", "ケーキ", "メロン"); empty
// outside that range.
std::string fractionItemName(int item);

} // namespace drill
