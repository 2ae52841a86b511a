/*
 * Reads and writes the numbers found in the programs' texts. parseNumber checks the shape of the
 * whole text itself, using the digit and blank helpers, and only then hands the part after the
 * sign to convert, which wraps from_chars and puts the sign back. parseInt16 builds on parseNumber
 * with roundHalfEven and a range check. leadingNumber reads only a prefix and never fails: it
 * gives 0 when there are no digits and an infinity for a digit run that from_chars cannot hold.
 * decimal and zeroPadded turn integers back into text.
 */
#include "numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

bool isBlank(char c)
{
    // Only space and tab count as blanks, so a text with a trailing line break, such as "5\n", is
    // not a number for parseNumber.
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

// from_chars does not take a leading '+'; the sign is handled here.
std::optional<double> convert(std::string_view digits, bool negative)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                           std::chars_format::general);
    // Too large a magnitude, such as "1e400", gives nothing rather than an infinity.
    if (ec == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    // A partial read counts as a failure: from_chars must consume every character it was given.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // The sign is applied after conversion, so "-0" gives negative zero.
    return negative ? -value : value;
}

} // namespace

double roundHalfEven(double value)
{
    // Exact without touching the floating-point environment: below 2^52 the
    // fraction value - trunc(value) is computed exactly, so an exact half is
    // recognised, and halving an exact half loses nothing either.
    const double whole = std::trunc(value);
    // Worked: 2.5 has fraction 0.5, so 2 * round(1.25) = 2. 3.5 gives 2 * round(1.75) = 4. -2.5
    // has fraction -0.5, so 2 * round(-1.25) = -2.
    if (std::fabs(value - whole) == 0.5) {
        return 2.0 * std::round(value / 2.0);
    }
    // Only non-halves reach here, so the away-from-zero rule of round never decides anything.
    return std::round(value);
}

std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    // One sign at most: with "+-1" the second sign is not a digit, so the text is refused.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Check the form here: from_chars would also take "inf", "nan" and hex.
    std::size_t i = skipDigits(text, 0);
    std::size_t digitCount = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = skipDigits(text, i + 1);
        digitCount += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    // "." alone or an empty text has no digits and gives nothing, while ".5" and "5." both pass
    // this check.
    if (digitCount == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponentEnd = skipDigits(text, j);
        // An exponent needs digits: "1e" and "1e+" are refused.
        if (exponentEnd == j) {
            return std::nullopt;
        }
        i = exponentEnd;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return convert(text, negative);
}

std::optional<std::int16_t> parseInt16(std::string_view text)
{
    const std::optional<double> number = parseNumber(text);
    if (!number) {
        return std::nullopt;
    }
    const double rounded = roundHalfEven(*number);
    // The range is checked after rounding: "32767.5" rounds to the even 32768 and is refused,
    // while "-32768.5" rounds to -32768 and is kept.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min()
          && rounded <= std::numeric_limits<std::int16_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

double leadingNumber(std::string_view text, bool allowFraction)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    i = skipDigits(text, i);
    std::size_t digitCount = i - start;
    // No exponent is read here, so "1e5" gives 1.
    if (allowFraction && i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = skipDigits(text, i + 1);
        digitCount += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    // A sign or point with no digits, such as "-x" or ".", also gives 0.
    if (digitCount == 0) {
        return 0;
    }
    // The substring starts after the sign, which convert applies itself.
    const std::optional<double> value = convert(text.substr(start, i - start), negative);
    if (!value) {
        // Only a run of digits too long for a double gets here.
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return *value;
}

std::string decimal(long long value)
{
    return std::to_string(value);
}

std::string zeroPadded(long long value, int width)
{
    // Through unsigned so that the smallest long long has a magnitude too.
    const bool negative = value < 0;
    // Negating in unsigned arithmetic wraps modulo 2^64, which gives the magnitude of the smallest
    // long long without overflow.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    // The width counts digits only and never cuts: zeroPadded(-5, 2) gives "-05", and
    // zeroPadded(123, 2) gives "123".
    if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

} // namespace platform
