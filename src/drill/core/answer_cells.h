#pragma once

#include <string>

namespace drill {

// How the grading table writes an answer of a problem of topic t in its
// columns: the two parts of an expected answer (正しい答え) or of the child's
// answer (きみの答え). Division with a remainder puts "..." before the
// remainder (on a line of its own for topic 27), the long formulas of topics
// 15 and 16 are broken after 12 characters, topic 22 names the formula and
// the number in □ on two lines; every other topic shows the first part only.
// Lines are broken with CR LF.
std::string gradingRightAnswer(int t, const std::string &first, const std::string &second);
std::string gradingGivenAnswer(int t, const std::string &first, const std::string &second);

} // namespace drill
