#pragma once

#include <string>
#include <string_view>

namespace forms {

// "0" … "9" give the full-width digits "０" … "９"; anything else the empty
// text.
std::string fullWidthDigit(std::string_view digit);

// Number of characters (UTF-8 sequences) of a text.
std::size_t characterCount(std::string_view utf8);

// The first n characters of a UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t n);

// Whether a command line's argument is an option (or a value that looks
// like one): "--name", "-x". Both programs' command lines and the drill
// program's print options read arguments by it.
bool looksLikeOption(std::string_view argument);

} // namespace forms
