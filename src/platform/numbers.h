#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// Reads a whole text as a number: optional surrounding blanks, an optional
// sign, digits with an optional decimal point and fraction, an optional
// exponent. Nothing when the text is empty or anything else is in it.
std::optional<double> parseNumber(std::string_view text);

// parseNumber rounded halves to even into a 16-bit integer; nothing when the
// text is not a number or the result lies outside -32768..32767.
std::optional<std::int16_t> parseInt16(std::string_view text);

// The leading number of a text as the classic number reading does it:
// leading blanks are skipped, an optional sign, then digits (and, when
// allowFraction, one decimal point and more digits) up to the first other
// character. A text that starts with no digit gives 0 ("x" -> 0, "1x" -> 1).
double leadingNumber(std::string_view text, bool allowFraction = true);

// Plain decimal text of an integer ("20", "-3").
std::string decimal(long long value);

// Decimal with at least width digits, zero-filled ("05").
std::string zeroPadded(long long value, int width);

} // namespace platform
