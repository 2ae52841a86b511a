#pragma once

#include "drill/core/app_state.h"

#include <string>

namespace forms {
class Random;
}

namespace drill {

// Multiplication and division word problems: topics 1, 2, 3, 4, 5, 17, 18,
// 25, 26, 27, 32, 33.
bool isMulDivTopic(int t);

// Draws problem state.currentProblem of topic t (one of the topics above)
// until the topic's conditions hold, then stores the formula answer (and the
// remainder where the topic asks for one), a, b, the item and the story kind
// in problemValue(1..4) and lastDraw(1..4), and the texts.
void generateMulDiv(int t, AppState &state, forms::Random &random);

// Name of item 0 to 9 ("りんご" …); empty outside that range.
std::string itemName(int item);

// A word problem as two sentences: the story and the question about it.
struct Story
{
    std::string line;
    std::string question;
};

// The stories of a × b (kinds 1 to 3) and of a ÷ b (kinds 1 to 4), with a and
// b in full-width digits. An unknown kind gives an empty story.
Story buildProductStory(int kind, int a, int b, int item);
Story buildQuotientStory(int kind, int a, int b, int item);

} // namespace drill
