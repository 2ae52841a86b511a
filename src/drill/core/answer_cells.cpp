#include "drill/core/answer_cells.h"

#include "forms/text_utils.h"

namespace drill {

namespace {

// The first 12 characters of a long answer, a line break and the rest: the
// answers of these topics are too wide for their column in one line.
std::string brokenAfterTwelve(const std::string &text)
{
    const std::string head = forms::firstCharacters(text, 12);
    return head + "\r\n" + text.substr(head.size());
}

std::string commonCell(int t, const std::string &first, const std::string &second)
{
    switch (t) {
    case 3:
    case 25:
    case 26:
        return first + "..." + second;
    case 27:
        return first + "\r\n..." + second;
    case 22:
        return "式:" + first + "\r\n□:" + second;
    default:
        return first;
    }
}

} // namespace

std::string gradingRightAnswer(int t, const std::string &first, const std::string &second)
{
    // The expected formula is always broken, so that the two columns look
    // alike for long numbers.
    return t == 15 || t == 16 ? brokenAfterTwelve(first) : commonCell(t, first, second);
}

std::string gradingGivenAnswer(int t, const std::string &first, const std::string &second)
{
    // A short answer of the child stays on one line.
    if (t == 15 || t == 16) {
        return forms::characterCount(first) < 14 ? first : brokenAfterTwelve(first);
    }
    return commonCell(t, first, second);
}

} // namespace drill
