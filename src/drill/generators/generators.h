#pragma once

#include "drill/core/app_state.h"

#include <initializer_list>
#include <string>

namespace forms {
class Random;
}

namespace drill {

// The problem generators. Each one draws the numbers of problem
// state.currentProblem for its topic (repeating the whole draw until the
// topic's conditions hold, also those against state.lastDraw) and stores the
// expected answer, the drawn values, the texts and the new lastDraw. Laying
// out the answer area is the problem screen's part, before and after this.

// Makes problem state.currentProblem of topic t when t has a generator;
// returns false (and changes nothing) for a topic without one.
bool generateProblem(int t, AppState &state, forms::Random &random);

// Whether the topic's answer area has a second layout step that reads the
// drawn values (it runs after the draw, and in review too).
bool hasLayoutDetails(int t);

// A whole number from first to first + count - 1 as Int(Rnd * count) + first.
// The offset is added after rounding down, so the top of the range holds
// exactly whatever the precision of Rnd.
int drawInt(forms::Random &random, int count, int first);

// A number written with the full-width digits "０" to "９".
std::string toFullWidthNumber(long long n);

// Keeps the accepted draws of problem state.currentProblem: the k-th value
// goes into problemValue(k) and lastDraw(k), k = 1 upwards; the slots after
// the last value keep what they hold.
void storeDraws(AppState &state, std::initializer_list<int> values);

// The instruction line under every word problem answered with a formula.
inline constexpr const char *formulaInstruction = "式に書いて答えましょう。";

} // namespace drill
