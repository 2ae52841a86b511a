/*
 * UTF-8 helpers that count and cut text by lead bytes (any byte not of the form 10xxxxxx), make
 * full-width digits, and tell option-like command-line arguments apart.
 */
#include "forms/text_utils.h"

namespace forms {

std::string fullWidthDigit(std::string_view digit)
{
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') {
        return {};
    }
    // U+FF10 FULLWIDTH DIGIT ZERO onwards: EF BC 90 … EF BC 99.
    std::string result = "\xEF\xBC\x90";
    // The third byte is 0x90 plus the digit's value, so "7" gives 0x97.
    result[2] = static_cast<char>(0x90 + (digit[0] - '0'));
    return result;
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string firstCharacters(std::string_view utf8, std::size_t n)
{
    std::size_t chars = 0;
    std::size_t i = 0;
    // The loop stops at the lead byte of character n+1, so a sequence is never cut: n = 0 gives
    // the empty text, and an n past the end gives the whole text.
    for (; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (chars == n) {
                break;
            }
            ++chars;
        }
    }
    return std::string(utf8.substr(0, i));
}

bool looksLikeOption(std::string_view argument)
{
    if (argument.substr(0, 2) == "--") {
        return true;
    }
    // A single dash, or a dash before a digit such as "-5", is not an option.
    return argument.size() > 1 && argument[0] == '-'
        && ((argument[1] >= 'a' && argument[1] <= 'z')
            || (argument[1] >= 'A' && argument[1] <= 'Z'));
}

} // namespace forms
