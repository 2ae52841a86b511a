#pragma once

#include "drill/core/app_state.h"

#include <string>

namespace forms {
class Random;
}

namespace drill {

// Time problems: topic 6 (seconds and minutes), 7 (the clock time of
// arrival) and 8 (the minutes a walk took).
bool isTimeTopic(int t);

// Draws problem state.currentProblem of topic t (one of the topics above)
// until the topic's conditions hold, then stores the answer, the texts, and
// the draws in problemValue and lastDraw: topic 6 the kind, the seconds and
// the two rooms (slots 1 to 4); topics 7 and 8 the start hour and minute,
// the minutes walked and the two places (slots 1 to 5).
void generateTime(int t, AppState &state, forms::Random &random);

// A room of the school, k = 0 to 5 ("教室" …); empty outside that range.
std::string roomName(int k);

// A place of the town, k = 1 to 6 ("家" …); empty outside that range.
std::string placeName(int k);

} // namespace drill
